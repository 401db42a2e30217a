// An engine with the animation types registered, clips made in code, a component whose
// reflected methods record the frame of each call, and a temporary resources root.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "tests/support/EngineFixture.h"

namespace Brisela::Testing {

// Lists the methods "HitTarget" and "Footstep"; each call is kept as (method, frame).
class AnimEventProbe : public Platform::Component {
    MT_TYPE(AnimEventProbe, Platform::Component)

public:
    struct Call {
        std::string method;
        int64_t frame;
    };
    std::vector<Call> calls;
    // May be left empty. Tests set it to act in the middle of event delivery, for example to
    // destroy a listener.
    std::function<void(const std::string&)> onCall;

    int Count(const std::string& method) const {
        int n = 0;
        for (const Call& c : calls) n += c.method == method;
        return n;
    }
    std::vector<int64_t> Frames(const std::string& method) const {
        std::vector<int64_t> frames;
        for (const Call& c : calls)
            if (c.method == method) frames.push_back(c.frame);
        return frames;
    }

    // An animation event reaches this probe only through the names listed here, so a clip event
    // such as "Roar" finds no method on it.
    void Reflect(Platform::FieldList& fields) override {
        Component::Reflect(fields);
        fields.Method("HitTarget", [this] { Record("HitTarget"); });
        fields.Method("Footstep", [this] { Record("Footstep"); });
    }

private:
    void Record(const std::string& method) {
        // The call is stored before onCall runs, so a handler that asks for Count already sees the
        // present call included. The frame is the engine's running count, so tests subtract a
        // starting value to get frames of their own.
        calls.push_back({method, Platform::Time::frameCount()});
        if (onCall) onCall(method);
    }
};

class AnimFixture : public EngineFixture {
protected:
    using Events = std::vector<std::pair<float, std::string>>;

    void SetUp() override {
        EngineFixture::SetUp();
        Platform::RegisterAnimTypes();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        // Set only if WriteResource ran. The root goes back to the source resources before the
        // folder is deleted, so that later tests do not look in a folder that is gone. The error
        // code overload keeps a failed removal from throwing.
        if (!_tempRoot.empty()) {
            Platform::Resources::SetRoot(MT_SOURCE_RESOURCES);
            std::error_code ec;
            std::filesystem::remove_all(_tempRoot, ec);
        }
    }

    // A clip owned by the test.
    Platform::AnimationClip* Clip(const std::string& name, float duration, bool loop,
                                  const Events& events = {}) {
        auto clip = std::make_unique<Platform::AnimationClip>();
        clip->set_name(name);
        clip->duration = duration;
        clip->loop = loop;
        // Events go in as the caller lists them, which need not be in time order; some tests
        // depend on that.
        for (const auto& [time, function] : events) clip->AddEvent(time, function);
        // The vector may move its unique_ptrs as it grows, but the clips stay where they are, so
        // pointers returned earlier hold until the fixture is destroyed.
        _clips.push_back(std::move(clip));
        return _clips.back().get();
    }

    // An object with an Animator and an event probe.
    Platform::Animator* Animated(const std::string& name = "Monster",
                                 Platform::GameObject* parent = nullptr) {
        Platform::GameObject* o = Create(name, parent);
        auto* animator = o->AddComponent<Platform::Animator>();
        // Each call replaces the probe, so a test with several animated objects must save the
        // earlier one before it creates the next.
        probe = o->AddComponent<AnimEventProbe>();
        return animator;
    }

    // Writes `text` to `relative` (extension included) under a fresh resources root.
    void WriteResource(const std::string& relative, const std::string& text) {
        // The first call makes the folder and later calls share it, so files that refer to each
        // other by path end up under one root.
        if (_tempRoot.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "mt-anim-XXXXXX").string();
            // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and
            // afterwards the string holds the real path.
            if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed: " + pattern);
            _tempRoot = pattern;
            Platform::Resources::SetRoot(_tempRoot);
        }
        std::filesystem::path file = _tempRoot / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
        // A stream that failed to open also ignores the write and stays failed, so this one check
        // covers both.
        if (!out) throw std::runtime_error("cannot write " + file.string());
    }

    // Counts the entries that have the given level and contain each of the fragments, in whatever
    // order. An entry counts once however often a fragment occurs in it.
    static int Matching(const Platform::ScopedLogCapture& log, Platform::LogLevel level,
                        const std::vector<std::string>& fragments) {
        int n = 0;
        for (const Platform::LogEntry& e : log.sink().entries) {
            bool all = e.level == level;
            for (const std::string& f : fragments)
                all = all && e.message.find(f) != std::string::npos;
            n += all;
        }
        return n;
    }

    AnimEventProbe* probe = nullptr;  // the probe of the last Animated object

private:
    std::vector<std::unique_ptr<Platform::AnimationClip>> _clips;
    std::filesystem::path _tempRoot;
};

}  // namespace Brisela::Testing
