// The collider pairs that overlap with a trigger among them, from one fixed step to the next, and
// the enter and exit notices their changes give. A pair one of whose colliders leaves the world
// (disabled, deactivated, destroyed) is dropped without an exit notice: the leaver may be gone
// before the notice could name it. Re-entering the world while overlapping gives a new enter.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace Brisela::Platform {

class Collider;

struct TriggerPair {
    uint64_t idA = 0, idB = 0;  // registration ids, idA < idB
    Ref<Collider> a, b;
};

class TriggerTracker {
public:
    // The pairs overlapping at this step: new ones queue an enter, ended ones an exit.
    void Update(std::vector<TriggerPair> overlapping);
    // A registration ends: its pairs and queued notices go, silently.
    void Forget(uint64_t id);
    // Tells the receivers of both objects of every queued notice, exits first. Receivers may
    // disable or destroy colliders: notices of pairs that lost a collider are skipped.
    void Deliver();

    const std::vector<TriggerPair>& pairs() const { return _pairs; }

private:
    struct Notice {
        bool enter = true;
        bool dropped = false;
        TriggerPair pair;
    };

    static void Tell(Notice& notice, bool toA);

    std::vector<TriggerPair> _pairs;  // sorted by (idA, idB)
    std::vector<Notice> _queued;
    std::vector<Notice> _delivering;
};

}  // namespace Brisela::Platform
