// Every effect the game plays while levels are played has a clip in Sounds/Effects that is not
// silent, so the sound service always finds something to play.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/AutoPlay.h"
#include "tests/support/GameFixture.h"

namespace Brisela::Testing {
namespace {

// The largest absolute sample of a 16-bit PCM WAV file, or -1 when it cannot be read.
int Peak(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF") return -1;
    int peak = 0;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (bytes[i + 1] << 8));
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

class SoundClipsTest : public GameFixture {};

TEST_F(SoundClipsTest, EveryEffectPlayedInLevelsHasAClip) {
    for (int i = 0; i < 3; ++i) App::AutoPlay::PlayLevel();
    std::set<std::string> names;
    for (auto& played : hub()->soundManager->played()) names.insert(played.soundName);
    ASSERT_GE(names.size(), 6u) << "levels play cards, pops, births, punches and verdicts";
    for (const std::string& name : names) {
        std::filesystem::path clip =
            std::filesystem::path(MT_SOURCE_RESOURCES) / "Sounds" / "Effects" / (name + ".wav");
        EXPECT_GT(Peak(clip), 1000) << name << " has no clip, or a silent one";
    }
}

}  // namespace
}  // namespace Brisela::Testing
