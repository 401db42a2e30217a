// Sound effects by clip name. Until the audio layer is wired, effects are recorded (name,
// volume, pitch, key) with the repeat suppression already applied.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "services/BaseManager.h"

namespace Brisela::Pelloway {

class SoundManager : public BaseManager {
    MT_TYPE_ORDER(SoundManager, BaseManager, -12)

public:
    struct Played {
        std::string soundName;
        float volume;
        float pitch;
        std::string key;
    };

    // Drops a repeat of the same name and key that comes sooner than `delta` s of game time.
    void PlayEffect(const std::string& soundName, float volume = 1, const std::string& key = "",
                    float delta = 0.03f);
    void PlayEffect(const std::string& soundName, float volume, float pitch,
                    const std::string& key = "", float delta = 0.03f);

    const std::vector<Played>& played() const { return _played; }

    void Awake() override;

private:
    std::vector<Played> _played;
    // By (name, key) kept apart: joined texts would let "ab"+"" silence "a"+"b".
    std::map<std::pair<std::string, std::string>, double> _lastPlay;
};

}  // namespace Brisela::Pelloway
