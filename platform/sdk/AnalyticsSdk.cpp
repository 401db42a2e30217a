/*
 * Keeps one process-wide SDK in a function-local static, which Current fills with a recording one
 * whenever it is empty. The file-backed SDK opens its file once for appending and, if that fails,
 * ignores events.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <chrono>

#include "platform/core/Log.h"

namespace Brisela::Platform {
namespace {
std::unique_ptr<AnalyticsSdk>& Installed() {
    static std::unique_ptr<AnalyticsSdk> sdk;
    return sdk;
}
}  // namespace

AnalyticsSdk& AnalyticsSdk::Current() {
    if (!Installed()) Installed() = std::make_unique<RecordingAnalyticsSdk>();
    return *Installed();
}

// Destroys the SDK installed before, so a reference from Current must not be kept across this
// call.
void AnalyticsSdk::SetCurrent(std::unique_ptr<AnalyticsSdk> sdk) { Installed() = std::move(sdk); }

JsonLinesAnalyticsSdk::JsonLinesAnalyticsSdk(const std::string& path)
    : _file(std::fopen(path.c_str(), "a")) {
    if (!_file) LogWarning("[Analytics SDK] cannot open " + path + "; events are dropped");
}

JsonLinesAnalyticsSdk::~JsonLinesAnalyticsSdk() {
    if (_file) std::fclose(_file);
}

void JsonLinesAnalyticsSdk::LogEvent(const std::string& name,
                                     const nlohmann::ordered_json& parameters) {
    if (!_file) return;
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    nlohmann::ordered_json line = {{"time_ms", now}, {"event", name}, {"parameters", parameters}};
    std::string text = line.dump() + "\n";
    std::fputs(text.c_str(), _file);
    // Flushed per event, so lines already logged survive a crash of the process.
    std::fflush(_file);
}

}  // namespace Brisela::Platform
