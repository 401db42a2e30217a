// Logging: Log, LogWarning and LogError with an optional context object, sent to every sink.
// The console sink writes to standard error; tests add a capture sink and may silence the console.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brisela::Platform {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;  // name of the context object, empty when none was given
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Writes "[level] message (context)" lines to standard error.
class ConsoleLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override;
};

// Appends the same lines to a file, flushed after each line.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    void Write(const LogEntry& entry) override;

private:
    std::FILE* _file = nullptr;
};

// Keeps every entry, for tests.
class CaptureLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override { entries.push_back(entry); }
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;
    std::vector<LogEntry> entries;
};

class Logger {
public:
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);
};

void Log(std::string_view message, const Object* context = nullptr);
void LogWarning(std::string_view message, const Object* context = nullptr);
void LogError(std::string_view message, const Object* context = nullptr);

// Captures log entries for the life of the scope and silences the console meanwhile:
// tests that provoke an error use it to check the message without printing it.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    const CaptureLogSink& sink() const { return *_sink; }
    bool Contains(std::string_view text) const { return _sink->Contains(text); }

private:
    std::shared_ptr<CaptureLogSink> _sink;
    bool _consoleWas;
};

}  // namespace Brisela::Platform
