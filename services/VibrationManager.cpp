/*
 * Records haptic ticks by kind; both public methods share Play, which drops quick repeats.
 */
#include "services/VibrationManager.h"

#include "platform/core/Time.h"
#include "services/QVManager.h"

namespace Brisela::Pelloway {

void VibrationManager::Awake() { qvManager()->vibrationManager = this; }

void VibrationManager::LightImpact(float delta, const std::string& key) { Play("LightImpact", delta, key); }
void VibrationManager::SoftImpact(float delta, const std::string& key) { Play("SoftImpact", delta, key); }

void VibrationManager::Play(const std::string& kind, float delta, const std::string& key) {
    double now = Platform::Time::time();
    auto it = _lastPlay.find(kind + key);
    // Measured from the last accepted tick, not the last request. The kind is part of the map key,
    // so a light and a soft tick at the same instant both pass.
    if (it != _lastPlay.end() && now - it->second < delta) return;
    _lastPlay[kind + key] = now;
    _played.push_back(kind);
}

}  // namespace Brisela::Pelloway
