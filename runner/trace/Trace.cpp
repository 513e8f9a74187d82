/*
 * Builds one JSON line per event and hands it first to the sink, then to the file or standard
 * output, whichever are set.
 */
#include "runner/trace/Trace.h"

namespace runner {

TraceWriter::~TraceWriter() {
    if (out_ && ownsFile_)
        std::fclose(out_);
    else if (out_)
        std::fflush(out_);
}

bool TraceWriter::open(const std::string& path) {
    if (path == "-") {
        out_ = stdout;
        ownsFile_ = false;
        return true;
    }
    out_ = std::fopen(path.c_str(), "w");
    ownsFile_ = out_ != nullptr;
    return out_ != nullptr;
}

std::string TraceWriter::formatLine(double t, const std::string& event, const Fields& fields) {
    char head[48];
    std::snprintf(head, sizeof head, "{\"t\":%.3f,\"ev\":", t);
    std::string line = head;
    line += nlohmann::json(event).dump();
    // Replace invalid UTF-8 rather than throwing on odd names.
    const std::string rest = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // An empty object dumps as {} and adds nothing; otherwise the opening brace is dropped, so
    // {"x":1} becomes ,"x":1} and its own brace closes the line.
    if (rest.size() > 2) {
        line += ',';
        line.append(rest, 1, rest.size() - 1);
    } else {
        line += '}';
    }
    return line;
}

void TraceWriter::write(const std::string& event, const Fields& fields) {
    if (!out_ && !sink_) return;
    const std::string line = formatLine(clock_ ? clock_() : 0.0, event, fields);
    if (sink_) sink_(line);
    if (out_) {
        std::fputs(line.c_str(), out_);
        std::fputc('\n', out_);
        // Standard output is flushed line by line, so a reading tool sees events as they happen.
        if (out_ == stdout) std::fflush(out_);
    }
}

}  // namespace runner
