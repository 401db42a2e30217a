// The clocks: scaled and unscaled time, the capped frame duration, and fixed steps of 0.02 s of
// scaled time.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "tests/platform/core/Probes.h"

namespace Brisela::Testing {
namespace {

using Platform::Time;

class TimeTest : public ProbeFixture {
protected:
    // The scale is static, so it is put back before the next test can see it.
    void TearDown() override {
        Time::SetTimeScale(1);
        ProbeFixture::TearDown();
    }
};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    struct Case {
        float scale;
        int fixedSteps;  // in one second of 60 frames
    };
    // One real second gives scale / 0.02 fixed steps: 50 at scale 1, 25 at 0.5, 100 at 2, none at
    // 0. Update depends on frames alone and stays at 60 throughout.
    for (Case c : {Case{1, 50}, Case{0.5f, 25}, Case{2, 100}, Case{0, 0}}) {
        SCOPED_TRACE(c.scale);
        Journal().clear();
        Probe* probe = Probed("Physics");
        Frames(1);  // started, so that every step of the second below counts
        Journal().clear();
        Time::SetTimeScale(c.scale);
        Seconds(1);
        EXPECT_EQ(CountOf("Physics.FixedUpdate"), c.fixedSteps);
        EXPECT_EQ(CountOf("Physics.Update"), 60);
        // Put back here because the next case begins with a frame that is meant to run at normal
        // speed.
        Time::SetTimeScale(1);
        Platform::Object::DestroyImmediate(probe->gameObject());
    }
}

TEST_F(TimeTest, InsideAFixedStepTimeReadsTheFixedClock) {
    struct Seen {
        float delta = -1;
        double time = -1;
        bool inFixed = false;
    };
    std::vector<Seen> seen;
    // The journal counts calls but does not hold clock readings, so this component samples the
    // clock from inside the step itself.
    class Sampler : public Platform::Component {
    public:
        std::vector<Seen>* out = nullptr;
        void FixedUpdate() override {
            out->push_back({Time::deltaTime(), Time::time(), Time::inFixedStep()});
        }
        MT_TYPE(Sampler, Platform::Component)
    };
    // out must be set before the first fixed step, as FixedUpdate uses it without a check.
    Create("S")->AddComponent<Sampler>()->out = &seen;
    Time::SetTimeScale(0.5f);
    Frames(1);
    // The frame before added 1/120 s of game time, too little for a step. Six frames of 0.05 s at
    // scale 0.5 bring the total to about 0.158 s, which holds seven steps of 0.02 s and leaves a
    // remainder.
    for (int i = 0; i < 6; ++i) engine->Frame(0.05f);  // 0.15 s of game time: 7 steps
    ASSERT_EQ(seen.size(), 7u);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_FLOAT_EQ(seen[i].delta, 0.02f) << "the step is in scaled time, whatever the scale";
        // The steps read 0.02, 0.04 and so on up to 0.14, though several of them may run within
        // one frame.
        EXPECT_NEAR(seen[i].time, 0.02 * static_cast<double>(i + 1), 1e-6);
        EXPECT_TRUE(seen[i].inFixed);
    }
    EXPECT_FALSE(Time::inFixedStep());
    EXPECT_NEAR(Time::time(), 1.0 / 120 + 0.15, 1e-6) << "between steps: the frame clock";
}

TEST_F(TimeTest, DeltaTimeIsScaledAndCappedUnscaledDeltaIsNeither) {
    struct Case {
        float scale, frame;
        float delta;  // scaled, after the 1/3 s cap
    };
    // The cap is applied before the scale: 1 s at scale 2 becomes 1/3 s and then 2/3 s, whereas
    // scaling first would give 1/3 s.
    for (Case c : {Case{1, 0.1f, 0.1f}, Case{0.5f, 0.1f, 0.05f}, Case{0, 0.1f, 0},
                   Case{1, 2.0f, 1.0f / 3}, Case{2, 1.0f, 2.0f / 3}}) {
        SCOPED_TRACE(testing::Message() << c.scale << " x " << c.frame);
        Time::SetTimeScale(c.scale);
        // The clocks run on from case to case, so the checks compare differences and not absolute
        // times.
        double timeBefore = Time::time(), unscaledBefore = Time::unscaledTime();
        int64_t framesBefore = Time::frameCount();
        engine->Frame(c.frame);
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.delta);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.frame);
        EXPECT_NEAR(Time::time() - timeBefore, c.delta, 1e-6);
        EXPECT_NEAR(Time::unscaledTime() - unscaledBefore, c.frame, 1e-6);
        EXPECT_EQ(Time::frameCount(), framesBefore + 1);
    }
}

TEST_F(TimeTest, TimeScaleIsClampedAtZero) {
    // Without the clamp the next frame of 0.1 s would give a delta of -0.3 s and run the game
    // clock backwards.
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    engine->Frame(0.1f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    engine->Frame(-1);  // a clock that went backwards counts as no time
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.0f);
}

}  // namespace
}  // namespace Brisela::Testing
