/*
 * Passes each message to the installed sink or, without one, to stderr. One mutex guards the sink,
 * its user pointer and the set of seen keys, so threads may log at the same time.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace engine {
namespace {

std::mutex gMutex;
LogSink gSink = nullptr;
void* gSinkUser = nullptr;
std::set<std::string, std::less<>> gSeen;

const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void log(LogLevel level, std::string_view tag, std::string_view message) {
    std::lock_guard lock(gMutex);
    if (gSink) {
        // Runs with gMutex held, which is not recursive: a sink must not log or call setLogSink
        // itself.
        gSink(level, tag, message, gSinkUser);
        return;
    }
    // A string_view need not end in a zero byte, so the lengths are passed along.
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(message.size()), message.data());
}

void logOnce(std::string_view key, LogLevel level, std::string_view tag, std::string_view message) {
    {
        // Held for this block only: log() below takes the same mutex and would deadlock otherwise.
        std::lock_guard lock(gMutex);
        if (!gSeen.emplace(key).second) return;
    }
    log(level, tag, message);
}

void setLogSink(LogSink sink, void* user) {
    std::lock_guard lock(gMutex);
    gSink = sink;
    gSinkUser = user;
}

void resetLogOnce() {
    std::lock_guard lock(gMutex);
    gSeen.clear();
}

}  // namespace engine
