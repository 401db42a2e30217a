// Trigger notices: enter once when a pair with a trigger starts overlapping, exit when it
// separates, told to every receiver of both objects; leavers drop their pairs silently.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerReceiver.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace Brisela::Testing {
namespace {
using Platform::BoxCollider;
using Platform::Collider;
using Platform::GameObject;

struct Notice {
    bool enter;
    std::string other;
    float watchedX;  // where the watched object was when told
};

class Recorder : public Platform::Component, public Platform::TriggerReceiver {
    MT_TYPE(Recorder, Component)

public:
    void OnTriggerEnter(Collider& other) override { Record(true, other); }
    void OnTriggerExit(Collider& other) override { Record(false, other); }

    std::vector<Notice> notices;
    // When this points elsewhere, the recorder's own list stays empty, so read the other list and
    // not the recorder.
    std::vector<Notice>* log = &notices;  // elsewhere, to outlive the object
    Platform::Ref<Platform::Transform> watch;

private:
    // The name and position are copied out at the moment of the call, so a notice stays readable
    // after the other collider is gone. Without a watched object the position reads 0.
    void Record(bool enter, Collider& other) {
        log->push_back({enter, other.name(), watch ? watch->position().x : 0.0f});
    }
};

// Removes the other object's collider from the world on enter, as game code may.
class Remover : public Platform::Component, public Platform::TriggerReceiver {
    MT_TYPE(Remover, Component)

public:
    // Must be set before the first notice arrives, since calling an empty std::function throws.
    std::function<void(Collider&)> remove;
    void OnTriggerEnter(Collider& other) override { remove(other); }
};

// Reduces notices to true for enter and false for exit, so one comparison checks their kind, order
// and number.
std::vector<bool> Kinds(const std::vector<Notice>& notices) {
    std::vector<bool> kinds;
    for (auto& n : notices) kinds.push_back(n.enter);
    return kinds;
}
std::vector<bool> Kinds(const Recorder& r) { return Kinds(r.notices); }

class TriggerNotices : public PhysicsFixture {
protected:
    // Covers x from 4 to 6, so a unit box on the same line overlaps it while its centre is between
    // 3.5 and 6.5.
    BoxCollider* Zone() {
        return Place<BoxCollider>("Zone", {5, 0, 0}, [](BoxCollider& b) {
            b.size = {2, 2, 2};
            b.isTrigger = true;
        });
    }
    // Moves the object by `dx` per frame of 1/60 s for `frames` frames, as a tween does.
    void Tween(GameObject* object, float dx, int frames) {
        // The move comes before the frame, so a fixed step that falls in that frame works with the
        // new position.
        for (int i = 0; i < frames; ++i) {
            object->transform()->Translate({dx, 0, 0});
            Frames(1);
        }
    }
};

TEST_F(TriggerNotices, AMoverPassingThroughAZoneTellsEveryReceiverOfBothObjectsOnce) {
    BoxCollider* zone = Zone();
    BoxCollider* mover = Box("Mover", {0, 0, 0});
    auto* zoneReceiver = zone->gameObject()->AddComponent<Recorder>();
    auto* moverFirst = mover->gameObject()->AddComponent<Recorder>();
    auto* moverSecond = mover->gameObject()->AddComponent<Recorder>();
    // All three watch the mover, the zone's recorder too, so their positions can be held to the
    // same bounds.
    for (Recorder* r : {zoneReceiver, moverFirst, moverSecond}) r->watch = mover->transform();
    Frames(2);

    Tween(mover->gameObject(), 0.1f, 100);  // x from 0 to 10 through the zone at 4..6
    for (Recorder* r : {zoneReceiver, moverFirst, moverSecond}) {
        // Many steps pass while the boxes overlap, so a notice repeated per step would fail here.
        // The assertion also guards the reads of the first two notices below.
        ASSERT_EQ(Kinds(*r), (std::vector<bool>{true, false}));
        // The first fixed step that synced an overlap, within the two frames a step may lag.
        EXPECT_GT(r->notices[0].watchedX, 3.5f);
        // Two frames of lag at 0.1 each make 0.2, and the remaining 0.05 is slack.
        EXPECT_LE(r->notices[0].watchedX, 3.5f + 0.25f);
        // The lower bound sits slightly under 6.5 because an overlap must be deeper than the skin
        // to count, so contact may end just before the faces part.
        EXPECT_GT(r->notices[1].watchedX, 6.5f - 0.05f);
        EXPECT_LE(r->notices[1].watchedX, 6.5f + 0.25f);
    }
    EXPECT_EQ(zoneReceiver->notices[0].other, "Mover");
    EXPECT_EQ(moverFirst->notices[0].other, "Zone");
    EXPECT_EQ(moverSecond->notices[1].other, "Zone");

    Tween(mover->gameObject(), -0.1f, 100);  // and back: a new contact
    // The list was not cleared, so the return trip adds its own enter and exit to the first two.
    EXPECT_EQ(Kinds(*zoneReceiver), (std::vector<bool>{true, false, true, false}));
}

TEST_F(TriggerNotices, OnlyPairsWithATriggerAmongThemAreTold) {
    struct Case {
        bool aTrigger, bTrigger, told;
    };
    for (Case c : {Case{false, false, false}, {true, false, true}, {false, true, true},
                   {true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "a " << c.aTrigger << " b " << c.bTrigger);
        BoxCollider* a = Place<BoxCollider>("A", {0, 0, 0}, [&](BoxCollider& b) {
            b.isTrigger = c.aTrigger;
        });
        BoxCollider* b = Place<BoxCollider>("B", {0.5f, 0, 0}, [&](BoxCollider& x) {
            x.isTrigger = c.bTrigger;
        });
        auto* ra = a->gameObject()->AddComponent<Recorder>();
        auto* rb = b->gameObject()->AddComponent<Recorder>();
        // Three steps in unbroken contact must still give a single enter.
        Step(3);
        EXPECT_EQ(Kinds(*ra), c.told ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(Kinds(*rb), c.told ? std::vector<bool>{true} : std::vector<bool>{});
        // Both objects go at once, so the next row's pair meets nothing but each other.
        engine->DestroyImmediate(a->gameObject());
        engine->DestroyImmediate(b->gameObject());
    }
}

TEST_F(TriggerNotices, ALeavingColliderDropsItsPairWithoutExitAndReturningEntersAgain) {
    BoxCollider* zone = Zone();
    BoxCollider* mover = Box("Mover", {5, 0, 0});
    auto* zoneReceiver = zone->gameObject()->AddComponent<Recorder>();
    GameObject* moverObject = mover->gameObject();
    struct Case {
        std::string what;
        std::function<void(bool present)> set;
    };
    // The last row switches off the zone's own collider while its object and recorder stay active;
    // the recorder must still hear no exit.
    const Case cases[] = {
        {"collider disabled", [&](bool v) { mover->SetEnabled(v); }},
        {"object inactive", [&](bool v) { moverObject->SetActive(v); }},
        {"zone disabled", [&](bool v) { zone->SetEnabled(v); }},
    };
    Step();
    ASSERT_EQ(Kinds(*zoneReceiver), std::vector<bool>{true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zoneReceiver->notices.clear();
        c.set(false);
        Step(2);
        EXPECT_EQ(Kinds(*zoneReceiver), std::vector<bool>{});
        // The pair itself must be gone, not merely silent, or the return below would count as the
        // old contact going on.
        EXPECT_TRUE(engine->Module<Platform::PhysicsWorld>().triggerPairs().empty());
        c.set(true);
        Step();
        // Nothing has moved since the first enter, so this second one comes only from the collider
        // rejoining the world.
        EXPECT_EQ(Kinds(*zoneReceiver), std::vector<bool>{true});
    }
}

TEST_F(TriggerNotices, DestroyingAColliderDuringContactIsSafeAndTellsNoExit) {
    BoxCollider* zone = Zone();
    auto* zoneReceiver = zone->gameObject()->AddComponent<Recorder>();
    BoxCollider* mover = Box("Mover", {5, 0, 0});
    Step();
    auto& world = engine->Module<Platform::PhysicsWorld>();
    ASSERT_EQ(world.triggerPairs().size(), 1u);
    Platform::Object::Destroy(mover->gameObject());
    // The object leaves at the end of the first frame; the second step then runs with the pair's
    // other half gone.
    Step(2);
    EXPECT_TRUE(world.triggerPairs().empty());
    EXPECT_EQ(Kinds(*zoneReceiver), std::vector<bool>{true});
    // Only the zone is left.
    EXPECT_EQ(world.colliderCount(), 1u);
}

// The zone is told first (it joined the world first); what it does to the other collider
// decides whether the other's receivers still hear of the pair.
TEST_F(TriggerNotices, AReceiverRemovingTheOtherColliderCutsTheNoticeShort) {
    struct Case {
        std::string what;
        std::function<void(Collider&)> remove;
        bool othersTold;  // the victim's receivers, and the zone's after the remover
    };
    auto& e = *engine;
    // Destruction at frame end is the one removal that still tells everyone, because the collider
    // is still in the world while the notices go out. The last row removes nothing and shows what
    // an uncut notice looks like.
    const Case cases[] = {
        {"destroyed at once", [&](Collider& c) { e.DestroyImmediate(c.gameObject()); }, false},
        {"destroyed at frame end", [](Collider& c) { Collider::Destroy(c.gameObject()); },
         true},
        {"collider disabled", [](Collider& c) { c.SetEnabled(false); }, false},
        {"object deactivated", [](Collider& c) { c.gameObject()->SetActive(false); }, false},
        {"left alone", [](Collider&) {}, true},
    };
    BoxCollider* zone = Zone();
    // Added before the recorder so that it is told first. The recorder on the same object then
    // shows whether the zone's later receivers are cut off too.
    auto* remover = zone->gameObject()->AddComponent<Remover>();
    auto* zoneReceiver = zone->gameObject()->AddComponent<Recorder>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        remover->remove = c.remove;
        zoneReceiver->notices.clear();
        // Spans x from 4 to 5, within the zone, so the first step finds the contact. It is made
        // anew for each row, after the zone, which keeps the zone first in line.
        BoxCollider* victim = Box("Victim", {4.5f, 0, 0});
        std::vector<Notice> victimLog;
        // The log lives in the test body because a row may destroy the victim, and its recorder
        // with it, before the log is read.
        victim->gameObject()->AddComponent<Recorder>()->log = &victimLog;
        // Held through a Ref rather than a plain pointer, since in two rows the object has already
        // been destroyed when the clean-up below is reached.
        Platform::Ref<GameObject> victimObject = victim->gameObject();
        Step();
        auto told = c.othersTold ? std::vector<bool>{true} : std::vector<bool>{};
        EXPECT_EQ(Kinds(*zoneReceiver), told);
        EXPECT_EQ(Kinds(victimLog), told);
        engine->DestroyImmediate(victimObject);
        Step();
        // No pair may carry over into the next row, where the same zone meets a new victim.
        EXPECT_TRUE(engine->Module<Platform::PhysicsWorld>().triggerPairs().empty());
    }
}

TEST_F(TriggerNotices, CollidersOfOneObjectDoNotPairWithEachOther) {
    BoxCollider* solid = Box("Both", {0, 0, 0});
    // Two colliders on one object share its pose and so overlap all the time; with one of them a
    // trigger, they would be told about each other if they were allowed to pair.
    auto* trigger = solid->gameObject()->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    auto* receiver = solid->gameObject()->AddComponent<Recorder>();
    Step(2);
    EXPECT_EQ(Kinds(*receiver), std::vector<bool>{});
    Box("Visitor", {0.5f, 0, 0});
    Step();
    // The visitor overlaps both colliders, but only its pair with the trigger is told, so the
    // receiver hears one enter and not two.
    EXPECT_EQ(Kinds(*receiver), std::vector<bool>{true});
}

}  // namespace
}  // namespace Brisela::Testing
