#pragma once

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace runner {

// Writes what the module does as JSON Lines: one object a line, `t` (game seconds, three
// decimals) first, then `ev` and its fields in a fixed order. Tools read this format.
class TraceWriter {
public:
    using Fields = nlohmann::ordered_json;

    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // "-" is standard output. False (and nothing traced) when the file cannot be opened.
    bool open(const std::string& path);
    bool isOpen() const { return out_ != nullptr; }
    // Where `t` comes from.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // One line: {"t":..,"ev":event, ...fields}.
    void write(const std::string& event, const Fields& fields = Fields::object());
    // Every line also goes here (tests read events without a file).
    void setSink(std::function<void(const std::string& line)> sink) { sink_ = std::move(sink); }

    static std::string formatLine(double t, const std::string& event, const Fields& fields);

private:
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
    std::function<double()> clock_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace runner
