// A headless engine with helpers to place colliders and to run whole fixed steps.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace Brisela::Testing {

class PhysicsFixture : public EngineFixture {
protected:
    // Exactly `n` fixed steps: frames of one fixed step each.
    void Step(int n = 1) {
        double before = Platform::Time::fixedTime();
        for (int i = 0; i < n; ++i) engine->Frame(Platform::Time::kFixedDeltaTime);
        ASSERT_NEAR(Platform::Time::fixedTime() - before, n * Platform::Time::kFixedDeltaTime,
                    1e-6);
    }

    // An object at `position` with a collider set up by `setup` before it enables, as content
    // loading does it.
    template <class T, class Setup>
    T* Place(const std::string& name, const glm::vec3& position, Setup setup,
             Platform::GameObject* parent = nullptr) {
        Platform::GameObject* object = Create(name, parent);
        object->SetActive(false);
        object->transform()->SetPosition(position);
        T* collider = object->AddComponent<T>();
        setup(*collider);
        object->SetActive(true);
        return collider;
    }
    Platform::BoxCollider* Box(const std::string& name, const glm::vec3& position,
                               const glm::vec3& size = {1, 1, 1}) {
        return Place<Platform::BoxCollider>(name, position,
                                            [&](Platform::BoxCollider& b) { b.size = size; });
    }
    Platform::SphereCollider* Sphere(const std::string& name, const glm::vec3& position,
                                     float radius) {
        return Place<Platform::SphereCollider>(
            name, position, [&](Platform::SphereCollider& s) { s.radius = radius; });
    }

    static std::vector<std::string> Names(const std::vector<Platform::RaycastHit>& hits) {
        std::vector<std::string> names;
        for (auto& h : hits) names.push_back(h.collider ? h.collider->name() : "<null>");
        return names;
    }
    static std::vector<std::string> Names(const std::vector<Platform::Collider*>& colliders) {
        std::vector<std::string> names;
        for (auto* c : colliders) names.push_back(c ? c->name() : "<null>");
        return names;
    }
};

}  // namespace Brisela::Testing
