#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

// The decoded effects a backend keeps, by path, under a byte budget. Ogg decodes to about
// ten times its size, so keeping every effect a session has played would grow without end;
// the least recently played go first, and one that still sounds is never dropped (a backend
// cannot free what a channel is reading). `Data` is the backend's own handle to the samples.
template <typename Data>
class DecodedSounds {
public:
    // About 24 s of decoded stereo: a scene's loops and touch sounds stay, while the voice
    // lines of a dish, heard once, give way to the next dish's.
    static constexpr std::size_t kDefaultBudgetBytes = 4u << 20;

    explicit DecodedSounds(std::size_t budgetBytes = kDefaultBudgetBytes) : budget_(budgetBytes) {}

    // The decoded sound for `file`, marked as just used; null when not kept.
    const Data* find(const std::string& file) {
        auto it = entries_.find(file);
        if (it == entries_.end()) return nullptr;
        it->second.lastUse = ++clock_;
        return &it->second.data;
    }

    void add(const std::string& file, Data data, std::size_t bytes) {
        auto [it, fresh] = entries_.try_emplace(file, Entry{std::move(data), bytes, ++clock_});
        if (fresh) bytes_ += bytes;
    }

    // Drops the least recently used sounds while over the budget, leaving `keep` (the one
    // about to play) and those `sounding(data)` says are still heard; `release(data)` frees one.
    template <typename Sounding, typename Release>
    void trim(const std::string& keep, Sounding sounding, Release release) {
        while (bytes_ > budget_) {
            auto oldest = entries_.end();
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                if (it->first == keep || sounding(it->second.data)) continue;
                if (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
            }
            if (oldest == entries_.end()) return;
            release(oldest->second.data);
            bytes_ -= oldest->second.bytes;
            entries_.erase(oldest);
        }
    }

    // Takes `file` out, handing its data to `release`; false when it was not kept.
    template <typename Release>
    bool remove(const std::string& file, Release release) {
        auto it = entries_.find(file);
        if (it == entries_.end()) return false;
        release(it->second.data);
        bytes_ -= it->second.bytes;
        entries_.erase(it);
        return true;
    }

    template <typename Release>
    void clear(Release release) {
        for (auto& [file, entry] : entries_)
            release(entry.data);
        entries_.clear();
        bytes_ = 0;
    }

    bool contains(const std::string& file) const { return entries_.count(file) != 0; }
    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }
    std::size_t budget() const { return budget_; }
    void setBudget(std::size_t bytes) { budget_ = bytes; }

private:
    struct Entry {
        Data data;
        std::size_t bytes;
        std::uint64_t lastUse;
    };
    std::unordered_map<std::string, Entry> entries_;
    std::size_t bytes_ = 0;
    std::size_t budget_;
    std::uint64_t clock_ = 0;
};

}  // namespace engine
