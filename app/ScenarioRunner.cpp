/*
 * Reads a script line by line, parses each line as a JSON object and carries out its single member
 * as a step against the current engine, the store or the bots. Time moves only in steps that run
 * frames, so a click or a call is followed by no frame unless a later step asks for one. Failures
 * surface as ScenarioError and stop the script at that line, while the effects of earlier steps
 * remain. Results of get, print and autoplay go to the stream given at construction.
 */
#include "app/ScenarioRunner.h"

#include "app/AutoPlay.h"
#include "app/TapBot.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/content/ContentJson.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "services/ADataManager.h"

namespace Brisela::App {
namespace {
using Json = nlohmann::ordered_json;
using Platform::Engine;
using Platform::GameObject;

// Never returns null: a path that is not a string or matches no object throws, so the steps use
// the result without a check.
GameObject* ObjectAt(const Json& path) {
    if (!path.is_string()) throw ScenarioError("a path must be a string, got " + path.dump());
    GameObject* object = Engine::Current().FindByPath(path.get<std::string>());
    if (!object) throw ScenarioError("no object at path \"" + path.get<std::string>() + "\"");
    return object;
}

void RunFrames(long count) {
    for (long i = 0; i < count; ++i) Engine::Current().Frame(ScenarioRunner::kFrame);
}

// The one typed member of a set or get step besides "key".
std::pair<std::string, Json> TypedValue(const Json& body, const char* step) {
    if (!body.is_object() || !body.contains("key") || !body["key"].is_string())
        throw ScenarioError(std::string("\"") + step + "\" needs {\"key\": \"...\", TYPE: VALUE}");
    std::pair<std::string, Json> found;
    int count = 0;
    for (const char* type : {"int", "float", "string", "bool"})
        if (body.contains(type)) {
            found = {type, body[type]};
            ++count;
        }
    // Both tests are needed. A count of 1 rejects a missing or second type, and a size of 2
    // rejects unknown extra members, as in {"key": "K", "int": 1, "x": 2}, where the count alone
    // would pass.
    if (count != 1 || body.size() != 2)
        throw ScenarioError(std::string("\"") + step +
                            "\" takes the key and exactly one of int, float, string, bool");
    const Json& v = found.second;
    // An "int" must be written as an integer, so 2.0 is refused, while "float" takes 2 as well as
    // 2.5.
    bool ok = (found.first == "int" && v.is_number_integer()) ||
              (found.first == "float" && v.is_number()) ||
              (found.first == "string" && v.is_string()) || (found.first == "bool" && v.is_boolean());
    if (!ok) throw ScenarioError("the value " + v.dump() + " is not a " + found.first);
    return found;
}

}  // namespace

void ScenarioRunner::RunStep(const Json& step) {
    // The size test also guarantees that begin() below points at a member, since an empty object
    // has none.
    if (!step.is_object() || step.size() != 1)
        throw ScenarioError("a step is a JSON object with exactly one member");
    const std::string& name = step.begin().key();
    const Json& arg = step.begin().value();

    if (name == "frames") {
        if (!arg.is_number_integer() || arg.get<long>() < 0)
            throw ScenarioError("\"frames\" needs a whole number of frames, 0 or more");
        RunFrames(arg.get<long>());
    } else if (name == "wait") {
        if (!arg.is_number() || arg.get<double>() < 0)
            throw ScenarioError("\"wait\" needs a number of seconds, 0 or more");
        // Rounds up to whole frames: 0.11 s is about 6.6 frames and runs 7. Taking off 1e-6 first
        // keeps a quotient that lands a hair above a whole number through float error from costing
        // an extra frame. A wait of 0 runs none.
        RunFrames(std::lround(std::ceil(arg.get<double>() / kFrame - 1e-6)));
    } else if (name == "click") {
        GameObject* object = ObjectAt(arg);
        auto* button = object->GetComponent<Platform::Button>();
        if (!button) throw ScenarioError("the object at \"" + object->path() + "\" has no Button");
        // Calls the button directly, without the screen point and event system that "tap" goes
        // through, so an object in front of the button plays no part in finding it.
        if (!button->Click())
            throw ScenarioError("the button at \"" + object->path() +
                                "\" is inactive or not interactable");
    } else if (name == "tap" || name == "tap_at") {
        glm::vec2 at;
        if (name == "tap") {
            GameObject* object = ObjectAt(arg);
            auto point = Platform::EventSystem::ScreenPointOf(object);
            if (!point) throw ScenarioError("the object at \"" + object->path() + "\" is not on the screen");
            at = *point;
        } else {
            if (!arg.is_array() || arg.size() != 2 || !arg[0].is_number() || !arg[1].is_number())
                throw ScenarioError("\"tap_at\" needs [x, y] in screen pixels");
            at = {arg[0].get<float>(), arg[1].get<float>()};
        }
        Platform::EventSystem::Current().Tap(at);
        // The tap is dispatched in the next frame's input step, as a finger's would be.
        RunFrames(1);
    } else if (name == "bot") {
        // The loop below tests the count before calling TapOnce, so N is a firm upper limit and 0
        // taps nothing.
        if (!arg.is_number_integer() || arg.get<long>() < 0)
            throw ScenarioError("\"bot\" needs a whole number of taps, 0 or more");
        // A person's pace: one tap, then 12 frames; stops when no tile can be tapped.
        for (long i = 0; i < arg.get<long>() && TapBot::TapOnce(); ++i) RunFrames(12);
    } else if (name == "autoplay") {
        if (!arg.is_number_integer() || arg.get<long>() < 0)
            throw ScenarioError("\"autoplay\" needs a whole number of levels, 0 or more");
        std::vector<LevelResult> results;
        for (long i = 0; i < arg.get<long>(); ++i) {
            results.push_back(AutoPlay::PlayLevel());
            // Each line is flushed as soon as its level ends, so a long run shows its progress;
            // with 0 levels only the summary is printed.
            _out << AutoPlay::Describe(results.back()) << std::endl;
        }
        _out << AutoPlay::Summary(results) << std::endl;
    } else if (name == "call") {
        if (!arg.is_object() || !arg.contains("path") || !arg.contains("component") ||
            !arg.contains("method"))
            throw ScenarioError("\"call\" needs {\"path\", \"component\", \"method\"}");
        GameObject* object = ObjectAt(arg["path"]);
        // A value that is not a string becomes empty, so the step ends in one of the errors below
        // instead of a JSON type exception.
        std::string type = arg["component"].is_string() ? arg["component"].get<std::string>() : "";
        std::string method = arg["method"].is_string() ? arg["method"].get<std::string>() : "";
        for (auto& c : object->components()) {
            // The first component with exactly this type name decides: if it lacks the method the
            // step fails, and a second component of the same type is not tried.
            if (c->type().name != type) continue;
            Platform::FieldList fields;
            // Reflect fills the list of methods the component exposes; a method it does not list
            // cannot be called from a script.
            c->Reflect(fields);
            for (auto& m : fields.methods)
                if (m.name == method) {
                    m.invoke();
                    // Leaving at once means neither loop goes on over a component list that the
                    // called method may have changed.
                    return;
                }
            throw ScenarioError(type + " has no method \"" + method + "\" that scripts may call");
        }
        throw ScenarioError("the object at \"" + object->path() + "\" has no " + type);
    } else if (name == "set") {
        auto [type, value] = TypedValue(arg, "set");
        std::string key = arg["key"].get<std::string>();
        if (type == "int") {
            // TypedValue only proved that this is an integer. Without the range test, the
            // conversion to int32_t would silently wrap 2147483648 to -2147483648.
            if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN ||
                value.get<int64_t>() > INT32_MAX)
                throw ScenarioError("the int " + value.dump() + " does not fit in 32 bits");
            ADataManager::SetInt(key, value.get<int32_t>());
        } else if (type == "float") {
            ADataManager::SetFloat(key, value.get<float>());
        } else if (type == "string") {
            ADataManager::SetString(key, value.get<std::string>());
        } else {
            ADataManager::SetBool(key, value.get<bool>());
        }
    } else if (name == "get") {
        // The typed member does two jobs: its type picks the getter and its value is the default
        // handed to it.
        auto [type, fallback] = TypedValue(arg, "get");
        std::string key = arg["key"].get<std::string>();
        Json out = Json::object();
        out["key"] = key;
        if (type == "int") out["value"] = ADataManager::GetInt(key, fallback.get<int32_t>());
        else if (type == "float") out["value"] = ADataManager::GetFloat(key, fallback.get<float>());
        else if (type == "string")
            out["value"] = ADataManager::GetString(key, fallback.get<std::string>());
        else out["value"] = ADataManager::GetBool(key, fallback.get<bool>());
        _out << out.dump() << std::endl;
    } else if (name == "print") {
        _out << Platform::DescribeObject(*ObjectAt(arg)).dump() << std::endl;
    } else {
        throw ScenarioError("unknown step \"" + name + "\"");
    }
}

void ScenarioRunner::RunLines(std::istream& in, const std::string& source) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and # lines are counted too, so the number in an error matches the line in the
        // script.
        ++number;
        // Counting \r as white space lets blank lines in files with Windows line ends be skipped.
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            Json step;
            try {
                step = Json::parse(line);
            } catch (const nlohmann::json::parse_error& e) {
                // Rethrown as a ScenarioError inside the outer try, so a parse failure also gets
                // the source name and line number.
                throw ScenarioError(std::string("not valid JSON: ") + e.what());
            }
            RunStep(step);
        } catch (const ScenarioError& e) {
            throw ScenarioError(source + " line " + std::to_string(number) + ": " + e.what());
        } catch (const std::exception& e) {
            // Other exceptions raised by a step are converted too, because the callers that run
            // scripts catch only ScenarioError.
            throw ScenarioError(source + " line " + std::to_string(number) + ": " + e.what());
        }
    }
}

void ScenarioRunner::RunFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScenarioError("cannot read the script " + path);
    RunLines(in, path);
}

}  // namespace Brisela::App
