// Pair bookkeeping and delivery of trigger notices to the TriggerReceiver components.
#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TriggerReceiver.h"

namespace Brisela::Platform {
namespace {
// Orders by ids alone, idA first: (1, 9) comes before (2, 3). Entries with the same ids count as
// the same pair whatever their references hold.
bool Before(const TriggerPair& x, const TriggerPair& y) {
    return std::tie(x.idA, x.idB) < std::tie(y.idA, y.idB);
}
bool Involves(const TriggerPair& p, uint64_t id) { return p.idA == id || p.idB == id; }
}  // namespace

// Both lists must be in Before order for the set differences. Repeats are dropped first, since a
// second copy of a new pair would queue a second enter. With (1,2), (1,3) stored and (1,3), (2,4)
// passed in, (1,2) ends, (2,4) starts and (1,3) gives no notice.
void TriggerTracker::Update(std::vector<TriggerPair> overlapping) {
    std::sort(overlapping.begin(), overlapping.end(), Before);
    overlapping.erase(std::unique(overlapping.begin(), overlapping.end(),
                                  [](auto& x, auto& y) { return !Before(x, y) && !Before(y, x); }),
                      overlapping.end());
    std::vector<TriggerPair> ended, started;
    std::set_difference(_pairs.begin(), _pairs.end(), overlapping.begin(), overlapping.end(),
                        std::back_inserter(ended), Before);
    std::set_difference(overlapping.begin(), overlapping.end(), _pairs.begin(), _pairs.end(),
                        std::back_inserter(started), Before);
    for (TriggerPair& p : ended) _queued.push_back({false, false, std::move(p)});
    for (TriggerPair& p : started) _queued.push_back({true, false, std::move(p)});
    _pairs = std::move(overlapping);
}

void TriggerTracker::Forget(uint64_t id) {
    // Erasing keeps the remaining order, so the stored pairs are still sorted for the next Update.
    std::erase_if(_pairs, [&](const TriggerPair& p) { return Involves(p, id); });
    std::erase_if(_queued, [&](const Notice& n) { return Involves(n.pair, id); });
    // These are marked, not erased: Deliver may be walking this list, and Tell holds a reference
    // into it.
    for (Notice& n : _delivering)
        if (Involves(n.pair, id)) n.dropped = true;
}

void TriggerTracker::Deliver() {
    if (_queued.empty()) return;
    // Notices queued while receivers run land in the other list and wait for the next Deliver.
    _delivering.swap(_queued);
    _queued.clear();
    // Indices, not iterators: Forget may mark entries while receivers run.
    for (size_t i = 0; i < _delivering.size(); ++i) {
        Tell(_delivering[i], true);
        Tell(_delivering[i], false);
    }
    _delivering.clear();
}

void TriggerTracker::Tell(Notice& notice, bool toA) {
    if (notice.dropped) return;
    Collider* self = toA ? notice.pair.a.get() : notice.pair.b.get();
    if (!self) return;
    // The loop runs over its own list of references, so a receiver that adds or removes components
    // cannot invalidate it.
    std::vector<Ref<Component>> components;
    for (auto& c : self->gameObject()->components()) components.emplace_back(c.get());
    for (auto& ref : components) {
        // Re-read both sides for each receiver: the previous one may have removed either.
        Collider* other = toA ? notice.pair.b.get() : notice.pair.a.get();
        if (notice.dropped || !other) return;
        // TriggerReceiver is no base of Component, so only a runtime cast can reach it; a null
        // reference also yields null.
        auto* receiver = dynamic_cast<TriggerReceiver*>(ref.get());
        if (!receiver) continue;
        if (notice.enter) receiver->OnTriggerEnter(*other);
        else receiver->OnTriggerExit(*other);
    }
}

}  // namespace Brisela::Platform
