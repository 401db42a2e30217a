/*
 * Sends each message to the console, if enabled, and then to the registered sinks in the order
 * they were added. The free functions choose a level and pass through Logger::Write, which builds
 * one entry for all receivers. Sinks and the console switch live in one process-wide state, which
 * ScopedLogCapture changes for its own lifetime and then puts back.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Object.h"

namespace Brisela::Platform {
namespace {

struct LogState {
    std::vector<std::shared_ptr<LogSink>> sinks;
    ConsoleLogSink console;
    bool consoleEnabled = true;
};

LogState& State() {
    // Built on the first call, so logging also works from the constructors of other static
    // objects.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

std::string FormatLine(const LogEntry& e) {
    std::string line = std::string("[") + LevelName(e.level) + "] " + e.message;
    // An error "no clip" with context "Door" becomes "[error] no clip (Door)"; without a context
    // the brackets are dropped.
    if (!e.context.empty()) line += " (" + e.context + ")";
    return line;
}

}  // namespace

void ConsoleLogSink::Write(const LogEntry& entry) {
    std::string line = FormatLine(entry);
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Appends to an existing file. If opening fails, `_file` is null and Write drops its entries
// silently.
FileLogSink::FileLogSink(const std::string& path) : _file(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (_file) std::fclose(_file);
}

void FileLogSink::Write(const LogEntry& entry) {
    if (!_file) return;
    std::string line = FormatLine(entry);
    std::fprintf(_file, "%s\n", line.c_str());
    // Flushed per line, so lines already written are not lost in the buffer if the process
    // crashes.
    std::fflush(_file);
}

bool CaptureLogSink::Contains(std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

int CaptureLogSink::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

void Logger::AddSink(std::shared_ptr<LogSink> sink) { State().sinks.push_back(std::move(sink)); }

void Logger::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    auto& sinks = State().sinks;
    // Removes every match, so a sink added twice is gone after one call.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Logger::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }
bool Logger::ConsoleEnabled() { return State().consoleEnabled; }

void Logger::Write(LogLevel level, std::string_view message, const Object* context) {
    // The name is copied as text, so a stored entry stays readable after the object is gone.
    LogEntry entry{level, std::string(message), context ? context->name() : std::string()};
    LogState& state = State();
    if (state.consoleEnabled) state.console.Write(entry);
    // A sink may remove itself while writing; walk a copy.
    auto sinks = state.sinks;
    // The copied pointers keep a sink alive if it is removed during the loop.
    for (auto& sink : sinks) sink->Write(entry);
}

void Log(std::string_view message, const Object* context) {
    Logger::Write(LogLevel::Info, message, context);
}
void LogWarning(std::string_view message, const Object* context) {
    Logger::Write(LogLevel::Warning, message, context);
}
void LogError(std::string_view message, const Object* context) {
    Logger::Write(LogLevel::Error, message, context);
}

ScopedLogCapture::ScopedLogCapture() : _sink(std::make_shared<CaptureLogSink>()) {
    // Saved so that captures can nest: an inner one finds the console off and leaves it off, and
    // the outer one restores the first setting.
    _consoleWas = Logger::ConsoleEnabled();
    Logger::AddSink(_sink);
    Logger::SetConsoleEnabled(false);
}

ScopedLogCapture::~ScopedLogCapture() {
    Logger::RemoveSink(_sink);
    Logger::SetConsoleEnabled(_consoleWas);
}

}  // namespace Brisela::Platform
