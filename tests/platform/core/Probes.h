// Small components for the engine tests: probes that write each lifecycle step into one shared
// journal, with optional hooks, and a component with one reflected field of every kind.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "tests/support/EngineFixture.h"

namespace Brisela::Testing {

// Every probe step of the current test, as "who.Step".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// The journal entries of one step, in order, without the step name.
inline std::vector<std::string> StepsOf(const std::string& step) {
    std::vector<std::string> who;
    const std::string suffix = "." + step;
    for (const std::string& line : Journal())
        if (line.size() > suffix.size() && line.ends_with(suffix))
            who.push_back(line.substr(0, line.size() - suffix.size()));
    return who;
}

inline int CountOf(const std::string& line) {
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), line));
}

class Probe : public Platform::Component {
    MT_TYPE(Probe, Platform::Component)

public:
    std::string label;  // journal name; the object's name when empty
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onDestroy, onDisable;

    std::string Who() const { return label.empty() ? gameObject()->name() : label; }

    void Awake() override { Step("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Step("OnDisable", onDisable); }
    void Start() override { Step("Start", onStart); }
    void Update() override { Step("Update", onUpdate); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Step("OnDestroy", onDestroy); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    void Reflect(Platform::FieldList& fields) override { fields.Field("label", label); }

private:
    void Note(const char* step) { Journal().push_back(Who() + "." + step); }
    void Step(const char* step, const std::function<void(Probe&)>& hook) {
        Note(step);
        if (!hook) return;
        auto run = hook;  // a hook may clear itself, or destroy this probe
        run(*this);
    }
};

class EarlyProbe : public Probe {
    MT_TYPE_ORDER(EarlyProbe, Probe, -100)
};

class LateProbe : public Probe {
    MT_TYPE_ORDER(LateProbe, Probe, 100)
};

enum class Mood { Calm = 0, Angry = 2, Sleepy = 7 };

// One reflected field of each kind, references included, and one runtime-state field.
class Wired : public Platform::Component {
    MT_TYPE(Wired, Platform::Component)

public:
    int32_t count = 0;
    uint32_t mask = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    glm::vec2 size{0, 0};
    glm::vec3 offset{0, 0, 0};
    glm::vec4 colour{0, 0, 0, 0};
    glm::quat turn{1, 0, 0, 0};
    Mood mood = Mood::Calm;
    std::vector<int32_t> numbers;
    Platform::Ref<Platform::GameObject> target;
    Platform::Ref<Probe> probe;
    Platform::Ref<Platform::Transform> anchor;
    std::vector<Platform::Ref<Platform::GameObject>> targets;
    int32_t hits = 0;  // runtime state

    void Reflect(Platform::FieldList& fields) override {
        fields.Field("count", count);
        fields.Field("mask", mask);
        fields.Field("speed", speed);
        fields.Field("flag", flag);
        fields.Field("text", text);
        fields.Field("size", size);
        fields.Field("offset", offset);
        fields.Field("colour", colour);
        fields.Field("turn", turn);
        fields.Field("mood", mood);
        fields.Field("numbers", numbers);
        fields.Field("target", target);
        fields.Field("probe", probe);
        fields.Field("anchor", anchor);
        fields.Field("targets", targets);
        fields.State("hits", hits);
    }
};

// A data asset for the content tests: values, a template reference and a reference to another
// table.
class Table : public Platform::Asset {
    MT_TYPE(Table, Platform::Asset)

public:
    int32_t rows = 0;
    std::string title;
    Platform::Ref<Platform::GameObject> prefab;
    Platform::Ref<Wired> wired;
    Platform::Ref<Table> next;

    void Reflect(Platform::FieldList& fields) override {
        fields.Field("rows", rows);
        fields.Field("title", title);
        fields.Field("prefab", prefab);
        fields.Field("wired", wired);
        fields.Field("next", next);
    }
};

// A child built outside every scene (no lifecycle runs), for templates and scenes not yet loaded.
inline Platform::GameObject* DetachedChild(Platform::GameObject* parent, const std::string& name) {
    return parent->AddDetachedChild(std::make_unique<Platform::GameObject>(name));
}

// The engine fixture with the probe types registered and the journal cleared.
class ProbeFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::TypeRegistry::Register<Probe>();
        Platform::TypeRegistry::Register<EarlyProbe>();
        Platform::TypeRegistry::Register<LateProbe>();
        Platform::TypeRegistry::Register<Wired>();
        Platform::TypeRegistry::Register<Table>();
        Journal().clear();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        Journal().clear();
    }

    // An object with a probe of type T; the probe's Awake runs at once in a live scene.
    template <class T = Probe>
    T* Probed(const std::string& name, Platform::GameObject* parent = nullptr) {
        return Create(name, parent)->AddComponent<T>();
    }
};

}  // namespace Brisela::Testing
