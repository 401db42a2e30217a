// The collision world over Bullet: one collision object per registered collider, synced from the
// scene, and the sweeps, rays and overlap tests behind Physics. The only file that sees Bullet.
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Brisela::Platform {

// The world's record of one registered collider.
struct PhysicsBody {
    uint64_t id = 0;
    size_t index = 0;  // in Impl::bodies
    Ref<Collider> collider;
    ColliderShape volume;  // as last synced
    bool trigger = false;
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
    btVector3 aabbMin, aabbMax;  // tight, unlike the broadphase's padded one

    void Place(const btTransform& pose) {
        object.setWorldTransform(pose);
        shape->getAabb(pose, aabbMin, aabbMax);
    }
};

namespace {
constexpr float kSkin = Physics::kContactSkin;
// Bullet rounds a box's edges by its margin: small, so that thin tiles keep their corners.
constexpr float kBoxMargin = 0.001f;
constexpr float kRoundOff = 1e-5f;  // world units: below this a sweep's distance reads 0

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

btTransform Pose(const glm::vec3& center, const glm::quat& rotation) {
    glm::quat r = glm::normalize(rotation);
    return btTransform(btQuaternion(r.x, r.y, r.z, r.w), ToBt(center));
}

bool Finite(const ColliderShape& v) {
    auto finite = [](const glm::vec3& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    };
    return finite(v.center) && finite(v.halfExtents) && std::isfinite(v.radius) &&
           std::isfinite(v.halfHeight) && std::isfinite(v.rotation.w) &&
           std::isfinite(v.rotation.x) && std::isfinite(v.rotation.y) &&
           std::isfinite(v.rotation.z);
}

std::unique_ptr<btBoxShape> MakeBox(const glm::vec3& halfExtents) {
    glm::vec3 h = glm::max(halfExtents, glm::vec3(0));
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    // setMargin keeps the outer extents: the margin is carved from inside the box.
    box->setMargin(std::min({kBoxMargin, h.x, h.y, h.z}));
    return box;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& v) {
    switch (v.kind) {
        case ColliderShape::Kind::Box:
            return MakeBox(v.halfExtents);
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(0.0f, v.radius));
        case ColliderShape::Kind::Capsule: {
            float r = std::max(0.0f, v.radius), h = 2 * std::max(0.0f, v.halfHeight);
            if (v.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (v.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return MakeBox(v.halfExtents);
}

PhysicsBody& BodyOf(const btCollisionObject* object) {
    return *static_cast<PhysicsBody*>(object->getUserPointer());
}
PhysicsBody& BodyOf(const btBroadphaseProxy* proxy) {
    return BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Boxes that overlap by no more than `depth` along some axis: their contents cannot
// interpenetrate deeper than that. Cheaper than the narrow phase it spares.
bool Apart(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin,
           const btVector3& bMax, float depth = 0) {
    for (int i = 0; i < 3; ++i)
        if (aMax[i] - bMin[i] <= depth || bMax[i] - aMin[i] <= depth) return true;
    return false;
}

bool Contains(const std::vector<const PhysicsBody*>& bodies, const PhysicsBody* body) {
    return std::find(bodies.begin(), bodies.end(), body) != bodies.end();
}

// The deepest signed distance between a probe and each admitted body it touches.
template <class Admit>
struct ContactCollector final : btCollisionWorld::ContactResultCallback {
    ContactCollector(const btCollisionObject* probeObject, Admit admitBody)
        : probe(probeObject), admit(std::move(admitBody)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return admit(BodyOf(proxy));
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int, const btCollisionObjectWrapper* second, int, int) override {
        const btCollisionObject* hit = first->getCollisionObject() == probe
                                           ? second->getCollisionObject()
                                           : first->getCollisionObject();
        PhysicsBody* body = &BodyOf(hit);
        // Bullet reports the points of one object together: only the last entry can match.
        if (!found.empty() && found.back().first == body)
            found.back().second = std::min(found.back().second, point.getDistance());
        else
            found.emplace_back(body, point.getDistance());
        return 0;
    }

    const btCollisionObject* probe;
    Admit admit;
    std::vector<std::pair<PhysicsBody*, float>> found;
};

// Gathers a sweep's broadphase candidates without testing them: the caller orders them. Fed
// either by Bullet's sweep walk or by a box query.
struct SweepCandidates final : btCollisionWorld::ConvexResultCallback, btBroadphaseAabbCallback {
    SweepCandidates(const QueryFilter& queryFilter, std::vector<const PhysicsBody*> startOverlaps,
                    const btVector3& sweptMin, const btVector3& sweptMax)
        : filter(queryFilter), excluded(std::move(startOverlaps)), lo(sweptMin), hi(sweptMax) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Consider(proxy);
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override { return 1; }
    bool process(const btBroadphaseProxy* proxy) override {
        Consider(proxy);
        return true;
    }

    void Consider(const btBroadphaseProxy* proxy) const {
        PhysicsBody& body = BodyOf(proxy);
        Collider* c = body.collider.get();
        // Volumes beside the swept box (the neighbours of a tile) never meet it.
        if (c && !Apart(body.aabbMin, body.aabbMax, lo, hi) && filter.Admits(*c) &&
            !Contains(excluded, &body))
            found.push_back(&body);
    }

    const QueryFilter& filter;
    std::vector<const PhysicsBody*> excluded;
    btVector3 lo, hi;
    mutable std::vector<PhysicsBody*> found;  // Bullet's filter hook is const
};

// The hit of a sweep against one collision object, if any.
struct SweepHit final : btCollisionWorld::ConvexResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        hit = true;
        fraction = result.m_hitFraction;
        point = ToGlm(result.m_hitPointLocal);
        normal = ToGlm(result.m_hitNormalLocal);
        return fraction;
    }

    bool hit = false;
    float fraction = 1;
    glm::vec3 point{}, normal{};
};

// How far a box [lo, hi] moving along `direction` goes before its box meets [bLo, bHi]: a lower
// bound of where the shapes inside could meet.
float Entry(const btVector3& lo, const btVector3& hi, const glm::vec3& direction,
            const btVector3& bLo, const btVector3& bHi) {
    float entry = 0;
    for (int i = 0; i < 3; ++i) {
        float gap = direction[i] > 0 ? bLo[i] - hi[i] : lo[i] - bHi[i];
        if (gap > 0 && direction[i] != 0) entry = std::max(entry, gap / std::abs(direction[i]));
    }
    return entry;
}

// The signed depth of a point inside a volume (negative outside).
float PointDepth(const ColliderShape& v, const glm::vec3& point) {
    glm::vec3 local = glm::inverse(glm::normalize(v.rotation)) * (point - v.center);
    switch (v.kind) {
        case ColliderShape::Kind::Box: {
            glm::vec3 room = v.halfExtents - glm::abs(local);
            return std::min({room.x, room.y, room.z});
        }
        case ColliderShape::Kind::Sphere:
            return v.radius - glm::length(local);
        case ColliderShape::Kind::Capsule: {
            glm::vec3 onAxis{0, 0, 0};
            onAxis[v.axis] = std::clamp(local[v.axis], -v.halfHeight, v.halfHeight);
            return v.radius - glm::length(local - onAxis);
        }
    }
    return -1;
}

// Every hit of a ray, skipping the volumes it starts in.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const QueryFilter& queryFilter, std::vector<const PhysicsBody*> startOverlaps)
        : filter(queryFilter), excluded(std::move(startOverlaps)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody& body = BodyOf(proxy);
        Collider* c = body.collider.get();
        return c && filter.Admits(*c) && !Contains(excluded, &body);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform()
                                                        .getBasis() *
                                                    result.m_hitNormalLocal;
        hits.push_back({&BodyOf(result.m_collisionObject), result.m_hitFraction,
                        ToGlm(normal)});
        return m_closestHitFraction;
    }

    struct Hit {
        PhysicsBody* body;
        float fraction;
        glm::vec3 normal;
    };
    const QueryFilter& filter;
    std::vector<const PhysicsBody*> excluded;
    std::vector<Hit> hits;
};
}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    uint64_t nextId = 1;
    size_t triggerCount = 0;

    ~Impl() {
        for (auto& body : bodies) world.removeCollisionObject(&body->object);
    }

    // Reads the collider's volume and pose; false once the collider is gone.
    bool Sync(PhysicsBody& body) {
        Collider* collider = body.collider.get();
        if (!collider) return false;
        if (collider->isTrigger != body.trigger) {
            body.trigger = collider->isTrigger;
            if (body.trigger) ++triggerCount;
            else --triggerCount;
        }
        ColliderShape v = collider->WorldShape();
        if (!Finite(v)) return true;  // a broken transform keeps the last good pose
        bool reshaped = !v.SameForm(body.volume);
        if (!reshaped && v.center == body.volume.center && v.rotation == body.volume.rotation)
            return true;
        if (reshaped) {
            body.shape = MakeShape(v);
            body.object.setCollisionShape(body.shape.get());
        }
        body.volume = v;
        body.Place(Pose(v.center, v.rotation));
        // The tight box: the padding updateSingleAabb adds serves contact generation only.
        broadphase.setAabb(body.object.getBroadphaseHandle(), body.aabbMin, body.aabbMax,
                           &dispatcher);
        return true;
    }

    void Erase(size_t index) {
        PhysicsBody& body = *bodies[index];
        world.removeCollisionObject(&body.object);
        if (body.trigger) --triggerCount;
        bodies[index] = std::move(bodies.back());
        bodies[index]->index = index;
        bodies.pop_back();
    }

    // How far a sweep must go along `direction` to pass every volume in the world.
    float Reach(const glm::vec3& from, const glm::vec3& direction, float probeRadius) const {
        if (bodies.empty()) return 0;
        btVector3 lo, hi;
        broadphase.getBroadphaseAabb(lo, hi);
        float farthest = -Physics::kInfinity;
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 p{corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(),
                        corner & 4 ? hi.z() : lo.z()};
            farthest = std::max(farthest, glm::dot(p - from, direction));
        }
        return std::max(0.0f, farthest + probeRadius + 1);
    }

    template <class Admit>
    std::vector<std::pair<PhysicsBody*, float>> Contacts(btCollisionObject& probe, Admit admit) {
        ContactCollector<Admit> collector(&probe, std::move(admit));
        world.contactTest(&probe, collector);
        return std::move(collector.found);
    }

    // Admitted bodies that the probe at its pose penetrates deeper than `depth`.
    std::vector<const PhysicsBody*> Penetrating(btCollisionShape& shape, const btTransform& pose,
                                                const QueryFilter& filter, float depth) {
        glm::vec3 centre = ToGlm(pose.getOrigin());
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(pose);
        btVector3 lo, hi;
        shape.getAabb(pose, lo, hi);
        std::vector<const PhysicsBody*> result;
        auto admit = [&](const PhysicsBody& b) {
            Collider* c = b.collider.get();
            if (!c || Apart(b.aabbMin, b.aabbMax, lo, hi, depth) || !filter.Admits(*c))
                return false;
            // The probe's centre deep inside (the caster's own collider): no narrow phase.
            if (PointDepth(b.volume, centre) <= depth) return true;
            result.push_back(&b);
            return false;
        };
        for (auto& [body, distance] : Contacts(probe, admit))
            if (distance < -depth) result.push_back(body);
        return result;
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine), _impl(std::make_unique<Impl>()) {
    _fixedStepSystem = _engine.AddSystem(FramePhase::FixedStep, [this] { FixedStep(); });
    _triggerSystem = _engine.AddSystem(FramePhase::Triggers, [this] { _triggers.Deliver(); });
}

PhysicsWorld::~PhysicsWorld() {
    _engine.RemoveSystem(_fixedStepSystem);
    _engine.RemoveSystem(_triggerSystem);
    for (auto& body : _impl->bodies)
        if (Collider* c = body->collider.get()) c->_body = nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider._body) return;
    auto body = std::make_unique<PhysicsBody>();
    body->id = _impl->nextId++;
    body->index = _impl->bodies.size();
    body->collider = &collider;
    body->trigger = collider.isTrigger;
    if (body->trigger) ++_impl->triggerCount;
    body->volume = collider.WorldShape();
    if (!Finite(body->volume)) body->volume = ColliderShape{};
    body->shape = MakeShape(body->volume);
    body->object.setCollisionShape(body->shape.get());
    body->Place(Pose(body->volume.center, body->volume.rotation));
    body->object.setUserPointer(body.get());
    // A zero mask keeps the broadphase from pairing objects: no dynamics, queries test directly.
    _impl->world.addCollisionObject(&body->object, btBroadphaseProxy::DefaultFilter, 0);
    collider._body = body.get();
    _impl->bodies.push_back(std::move(body));
}

void PhysicsWorld::Remove(Collider& collider) {
    PhysicsBody* body = collider._body;
    if (!body) return;
    collider._body = nullptr;
    _triggers.Forget(body->id);
    _impl->Erase(body->index);
}

size_t PhysicsWorld::colliderCount() const { return _impl->bodies.size(); }

void PhysicsWorld::SyncTransforms() {
    auto& bodies = _impl->bodies;
    for (size_t i = 0; i < bodies.size();) {
        if (_impl->Sync(*bodies[i])) {
            ++i;
            continue;
        }
        // Gone without its OnDisable (the engine tearing down): drop the stale record.
        _triggers.Forget(bodies[i]->id);
        _impl->Erase(i);
    }
}

void PhysicsWorld::FixedStep() {
    SyncTransforms();
    // Bullet's broadphase upkeep (tree balancing, moving still objects to its static set).
    _impl->world.computeOverlappingPairs();

    std::vector<TriggerPair> overlapping;
    if (_impl->triggerCount > 0) {
        for (auto& body : _impl->bodies) {
            Collider* trigger = body->collider.get();
            if (!body->trigger || !trigger || !trigger->isActiveAndEnabled()) continue;
            auto admit = [&](const PhysicsBody& other) {
                Collider* c = other.collider.get();
                return c && !Apart(body->aabbMin, body->aabbMax, other.aabbMin, other.aabbMax,
                                   kSkin) &&
                       c->isActiveAndEnabled() && c->gameObject() != trigger->gameObject();
            };
            for (auto& [other, distance] : _impl->Contacts(body->object, admit)) {
                if (distance >= -kSkin) continue;
                bool first = body->id < other->id;
                PhysicsBody& a = first ? *body : *other;
                PhysicsBody& b = first ? *other : *body;
                overlapping.push_back({a.id, b.id, a.collider, b.collider});
            }
        }
    }
    _triggers.Update(std::move(overlapping));
}

std::vector<RaycastHit> PhysicsWorld::SweepBox(const glm::vec3& center,
                                               const glm::vec3& halfExtents,
                                               const glm::quat& rotation,
                                               const glm::vec3& direction, float maxDistance,
                                               const QueryFilter& filter, bool nearestOnly) {
    glm::vec3 half = glm::abs(halfExtents);
    // The probe is the box shrunk by the skin, so that volumes merely touching the start are
    // apart from it and Bullet's sweep judges them by the direction alone.
    float length = std::min(maxDistance + kSkin,
                            _impl->Reach(center, direction, glm::length(half)));
    if (!(length > 0)) return {};
    std::unique_ptr<btBoxShape> probe = MakeBox(half - kSkin);
    btTransform from = Pose(center, rotation);
    btTransform to = Pose(center + direction * length, rotation);

    btVector3 lo, hi, endLo, endHi, sweptLo, sweptHi;
    probe->getAabb(from, lo, hi);
    probe->getAabb(to, endLo, endHi);
    sweptLo = lo;
    sweptLo.setMin(endLo);
    sweptHi = hi;
    sweptHi.setMax(endHi);
    // Bullet may report volumes that overlap the start at any fraction, or not at all.
    SweepCandidates gather(filter, _impl->Penetrating(*probe, from, filter, 0), sweptLo, sweptHi);
    int axes = (direction.x != 0) + (direction.y != 0) + (direction.z != 0);
    if (axes == 1) {
        // Along an axis the swept bounds are tight: a box query beats Bullet's ray walk.
        _impl->broadphase.aabbTest(sweptLo, sweptHi, gather);
    } else {
        _impl->world.convexSweepTest(probe.get(), from, to, gather);
    }

    struct Candidate {
        PhysicsBody* body;
        float entry;
        uint64_t sequence;
    };
    std::vector<Candidate> candidates;
    for (PhysicsBody* body : gather.found)
        candidates.push_back({body, Entry(lo, hi, direction, body->aabbMin, body->aabbMax),
                              body->collider->sequence()});
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.entry != b.entry ? a.entry < b.entry : a.sequence < b.sequence;
    });

    std::vector<RaycastHit> hits;
    float nearest = Physics::kInfinity;  // travel of the shrunk probe
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates) {
        if (nearestOnly && best) {
            // Entries only grow from here: nothing further can come nearer.
            if (c.entry > nearest + kSkin) break;
            // Nothing beats distance 0, and a later collider loses the tie.
            if (nearest - kSkin < kRoundOff && c.sequence > best->sequence) continue;
        }
        SweepHit one;
        btCollisionWorld::objectQuerySingle(probe.get(), from, to, &c.body->object,
                                            c.body->shape.get(),
                                            c.body->object.getWorldTransform(), one, 0);
        if (!one.hit) continue;
        float travel = one.fraction * length;
        // Rounding noise off contact at the start: a resting neighbour is at 0 exactly.
        float distance = travel - kSkin < kRoundOff ? 0 : travel - kSkin;
        if (distance > maxDistance) continue;
        if (travel < nearest) {
            nearest = travel;
            best = &c;
        }
        hits.push_back({c.body->collider.get(), one.point, one.normal, distance});
    }
    return hits;
}

std::vector<RaycastHit> PhysicsWorld::CastRay(const glm::vec3& origin,
                                              const glm::vec3& direction, float maxDistance,
                                              const QueryFilter& filter) {
    float length = std::min(maxDistance, _impl->Reach(origin, direction, 0));
    if (!(length > 0)) return {};
    // Bullet reports a sphere or capsule the ray starts in at distance 0: find those first. A
    // point deeper than the skin inside a volume starts in it.
    btSphereShape point(kSkin);
    btTransform at = Pose(origin, glm::quat(1, 0, 0, 0));
    RayCollector ray(filter, _impl->Penetrating(point, at, filter, 2 * kSkin));
    // The GJK cast: the default one misses surfaces closer than about 0.01 to the origin.
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    _impl->world.rayTest(ToBt(origin), ToBt(origin + direction * length), ray);

    std::vector<RaycastHit> hits;
    for (auto& h : ray.hits) {
        float distance = h.fraction * length;
        hits.push_back({h.body->collider.get(), origin + direction * distance, h.normal,
                        distance});
    }
    return hits;
}

std::vector<Collider*> PhysicsWorld::Overlap(const ColliderShape& volume,
                                             const QueryFilter& filter) {
    if (_impl->bodies.empty() || !Finite(volume)) return {};
    std::unique_ptr<btCollisionShape> shape = MakeShape(volume);
    std::vector<Collider*> found;
    for (const PhysicsBody* body :
         _impl->Penetrating(*shape, Pose(volume.center, volume.rotation), filter, kSkin))
        found.push_back(body->collider.get());
    return found;
}

}  // namespace Brisela::Platform
