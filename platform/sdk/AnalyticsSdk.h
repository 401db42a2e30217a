// The analytics SDK kind: named events with optional parameters. The local implementation
// appends one JSON line per event to a file; the recording one keeps them for tests.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Brisela::Platform {

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void LogEvent(const std::string& name,
                          const nlohmann::ordered_json& parameters = nlohmann::ordered_json::object()) = 0;

    // The SDK the services log through; a recording one until the app installs another.
    static AnalyticsSdk& Current();
    static void SetCurrent(std::unique_ptr<AnalyticsSdk> sdk);
};

class RecordingAnalyticsSdk : public AnalyticsSdk {
public:
    struct Event {
        std::string name;
        nlohmann::ordered_json parameters;
    };
    void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) override {
        events.push_back({name, parameters});
    }
    std::vector<Event> events;
};

class JsonLinesAnalyticsSdk : public AnalyticsSdk {
public:
    explicit JsonLinesAnalyticsSdk(const std::string& path);
    ~JsonLinesAnalyticsSdk() override;
    void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) override;

private:
    std::FILE* _file = nullptr;
};

}  // namespace Brisela::Platform
