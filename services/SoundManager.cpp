/*
 * Records effects and drops quick repeats, with both overloads ending in the one that takes a
 * pitch.
 */
#include "services/SoundManager.h"

#include "platform/core/Time.h"
#include "services/QVManager.h"

namespace Brisela::Pelloway {

void SoundManager::Awake() { qvManager()->soundManager = this; }

void SoundManager::PlayEffect(const std::string& soundName, float volume, const std::string& key,
                              float delta) {
    PlayEffect(soundName, volume, 1.0f, key, delta);
}

void SoundManager::PlayEffect(const std::string& soundName, float volume, float pitch,
                              const std::string& key, float delta) {
    std::pair<std::string, std::string> repeatKey{soundName, key};
    double now = Platform::Time::time();
    auto it = _lastPlay.find(repeatKey);
    // A dropped call does not restart the wait. With delta 0.03, calls at 1.00, 1.02 and 1.04 play
    // the first and third.
    if (it != _lastPlay.end() && now - it->second < delta) return;
    _lastPlay[repeatKey] = now;
    _played.push_back({soundName, volume, pitch, key});
}

}  // namespace Brisela::Pelloway
