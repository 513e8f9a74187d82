#pragma once

#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Writes one line "[level] tag: message" to the platform log (stderr on the desktop).
void log(LogLevel level, std::string_view tag, std::string_view message);
inline void logDebug(std::string_view tag, std::string_view m) { log(LogLevel::Debug, tag, m); }
inline void logInfo(std::string_view tag, std::string_view m) { log(LogLevel::Info, tag, m); }
inline void logWarning(std::string_view tag, std::string_view m) { log(LogLevel::Warning, tag, m); }
inline void logError(std::string_view tag, std::string_view m) { log(LogLevel::Error, tag, m); }

// Logs only the first time a given key is seen in this process (missing files and the like),
// so a scene that asks for a missing image every frame does not flood the log.
void logOnce(std::string_view key, LogLevel level, std::string_view tag, std::string_view message);

// Tests capture the log; nullptr restores stderr.
using LogSink = void (*)(LogLevel, std::string_view tag, std::string_view message, void* user);
void setLogSink(LogSink sink, void* user);
// Forget which keys were logged (tests start each case fresh).
void resetLogOnce();

}  // namespace engine
