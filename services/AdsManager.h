// Rewarded ads. Until the ad mediation layer is wired no ad is ever ready: a request reports
// false at once, and no ad is on screen.
#pragma once

#include <functional>

#include "services/BaseManager.h"

namespace Brisela::Pelloway {

class AdsManager : public BaseManager {
    MT_TYPE_ORDER(AdsManager, BaseManager, -10)

public:
    // Calls `callback(true)` once a rewarded video was watched to its end, `callback(false)` when
    // none could be shown or it was closed early.
    void ShowRewarded(const std::function<void(bool)>& callback) { callback(false); }
    bool IsInterstitialOrRewardedVisible() const { return false; }

    void Awake() override;
};

}  // namespace Brisela::Pelloway
