// Sound effects: what is recorded, and the repeat of one name and key dropped within `delta`
// seconds of game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "tests/services/ServicesTestSupport.h"

namespace Brisela::Testing {
namespace {

// Every test starts from a booted service hub. The sound manager is fetched only after Boot(), and
// a null one fails the fatal assertion in SetUp, so the test body is not run.
class ServicesSound : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Boot();
        sound = hub()->soundManager.get();
        ASSERT_NE(sound, nullptr);
    }
    // Gives the recorded effects in list order as "name/key"; an empty key leaves a trailing
    // slash, as in "ab/".
    std::vector<std::string> PlayedNames() const {
        std::vector<std::string> names;
        for (auto& p : sound->played()) names.push_back(p.soundName + "/" + p.key);
        return names;
    }
    Pelloway::SoundManager* sound = nullptr;
};

TEST_F(ServicesSound, EffectsAreRecordedWithVolumePitchAndKey) {
    sound->PlayEffect("Win", 0.5f, 1.25f, "combo");
    // The third argument here is the key, not the pitch, so pitch must stay at 1.
    sound->PlayEffect("Lose", 0.75f, "menu");
    sound->PlayEffect("Tap");
    ASSERT_EQ(sound->played().size(), 3u);
    const auto& win = sound->played()[0];
    EXPECT_EQ(win.soundName, "Win");
    EXPECT_FLOAT_EQ(win.volume, 0.5f);
    EXPECT_FLOAT_EQ(win.pitch, 1.25f);
    EXPECT_EQ(win.key, "combo");
    EXPECT_FLOAT_EQ(sound->played()[1].pitch, 1.0f);
    EXPECT_EQ(sound->played()[1].key, "menu");
    EXPECT_FLOAT_EQ(sound->played()[2].volume, 1.0f);
    EXPECT_EQ(sound->played()[2].key, "");
}

TEST_F(ServicesSound, ARepeatOfTheSameNameAndKeyWithinDeltaIsDropped) {
    sound->PlayEffect("Tap", 1, "a");
    sound->PlayEffect("Tap", 1, "a");
    sound->PlayEffect("Tap", 1, "b");
    sound->PlayEffect("Pop", 1, "a");
    // No frame runs between the calls, so only the second "Tap/a" is dropped; a different key or
    // name is enough to be recorded.
    EXPECT_EQ(PlayedNames(), (std::vector<std::string>{"Tap/a", "Tap/b", "Pop/a"}));
}

// All three pairs join to "ab", so comparing the bare concatenation would wrongly drop the last
// two.
TEST_F(ServicesSound, NameAndKeyAreNotConfusedWhenTheirTextsJoinAlike) {
    sound->PlayEffect("ab", 1, "");
    sound->PlayEffect("a", 1, "b");
    sound->PlayEffect("", 1, "ab");
    EXPECT_EQ(PlayedNames(), (std::vector<std::string>{"ab/", "a/b", "/ab"}));
}

TEST_F(ServicesSound, TheSameEffectPlaysAgainOnceDeltaHasPassed) {
    struct Case {
        float delta;
        int framesBetween;
        bool playsAgain;
    };
    // At 1/60 s a frame, 1 frame is 0.017 s and 2 are 0.033 s, either side of 0.03; 61 frames
    // clear 1 s without resting on an exact tie.
    const Case cases[] = {
        {0.03f, 1, false}, {0.03f, 2, true}, {1.0f, 30, false}, {1.0f, 61, true}, {0.0f, 0, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh name per case keeps an earlier case's play from suppressing this one.
        const std::string name = "Effect" + std::to_string(n++);
        sound->PlayEffect(name, 1, "", c.delta);
        Frames(c.framesBetween);
        size_t before = sound->played().size();
        sound->PlayEffect(name, 1, "", c.delta);
        EXPECT_EQ(sound->played().size() - before, c.playsAgain ? 1u : 0u)
            << "delta " << c.delta << " after " << c.framesBetween << " frames";
    }
}

TEST_F(ServicesSound, ADroppedRepeatDoesNotPostponeTheNextPlay) {
    sound->PlayEffect("Tap", 1, "", 0.05f);
    Frames(2);  // 0.033 s
    sound->PlayEffect("Tap", 1, "", 0.05f);
    Frames(2);  // 0.067 s since the first play, 0.033 s since the dropped one
    sound->PlayEffect("Tap", 1, "", 0.05f);
    // Had the dropped call restarted the wait, the third would be dropped too and the count would
    // be 1.
    EXPECT_EQ(sound->played().size(), 2u);
}

TEST_F(ServicesSound, PausedGameTimeKeepsTheRepeatDropped) {
    sound->PlayEffect("Tap");
    Platform::Time::SetTimeScale(0);
    Frames(30);
    sound->PlayEffect("Tap");
    EXPECT_EQ(sound->played().size(), 1u) << "half a real second passed, no game time";
    Platform::Time::SetTimeScale(1);
    // Two frames add about 0.033 s of game time, which must exceed the default delta.
    Frames(2);
    sound->PlayEffect("Tap");
    EXPECT_EQ(sound->played().size(), 2u);
}

}  // namespace
}  // namespace Brisela::Testing
