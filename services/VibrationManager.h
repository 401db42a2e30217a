// Haptics by kind. Until the haptics layer is wired, ticks are recorded (kind, key) with the
// repeat suppression already applied.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/BaseManager.h"

namespace Brisela::Pelloway {

class VibrationManager : public BaseManager {
    MT_TYPE_ORDER(VibrationManager, BaseManager, -15)

public:
    // Drops a repeat of the same kind and key sooner than `delta` s of game time.
    void LightImpact(float delta = 0.03f, const std::string& key = "");
    void SoftImpact(float delta = 0.03f, const std::string& key = "");

    const std::vector<std::string>& played() const { return _played; }

    void Awake() override;

private:
    void Play(const std::string& kind, float delta, const std::string& key);

    std::vector<std::string> _played;
    std::map<std::string, double> _lastPlay;
};

}  // namespace Brisela::Pelloway
