// LineRenderer: editing its points, reporting bad indices, world placement of object-space
// points, and its fields authored in content.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtx/string_cast.hpp>

#include "platform/anim/LineRenderer.h"
#include "platform/content/Resources.h"
#include "tests/platform/anim/AnimFixture.h"

namespace glm {
// GoogleTest finds this printer by argument-dependent lookup, so it has to sit in vec3's own
// namespace. With it, a failed comparison of a point, or of a whole vector of points, shows
// coordinates in place of raw bytes.
inline void PrintTo(const vec3& v, std::ostream* out) { *out << to_string(v); }
}  // namespace glm

namespace Brisela::Testing {
namespace {

using Platform::GameObject;
using Platform::LineRenderer;
using Platform::LogLevel;
using Points = std::vector<glm::vec3>;

class LineRenderers : public AnimFixture {
protected:
    // Makes a new object on each call, so the cases in a loop don't share points. The name "Line"
    // matters: the bad-index test looks for it in the error text.
    LineRenderer* Line() { return Create("Line")->AddComponent<LineRenderer>(); }
};

// One line goes through all the steps in order, so each expected list builds on the step before.
// Moving or removing a step changes what the later ones should see.
TEST_F(LineRenderers, PointsAreSetByIndexAndTheCountKeepsTheFirstOnes) {
    LineRenderer* line = Line();
    EXPECT_EQ(line->positionCount(), 0);
    struct Step {
        const char* label;
        std::function<void()> act;
        Points expected;
    };
    // The second growth shows that dropped points are forgotten: shrinking to 2 discards {4,5,6},
    // and growing to 4 puts origins at indices 2 and 3, not the old value.
    const Step steps[] = {
        {"grow from empty", [&] { line->SetPositionCount(3); }, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"set the middle", [&] { line->SetPosition(1, {1, 2, 3}); },
         {{0, 0, 0}, {1, 2, 3}, {0, 0, 0}}},
        {"set the last", [&] { line->SetPosition(2, {4, 5, 6}); },
         {{0, 0, 0}, {1, 2, 3}, {4, 5, 6}}},
        {"shrink drops the last", [&] { line->SetPositionCount(2); }, {{0, 0, 0}, {1, 2, 3}}},
        {"grow again adds origins", [&] { line->SetPositionCount(4); },
         {{0, 0, 0}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}}},
        {"replace all", [&] { line->SetPositions({{7, 7, 7}}); }, {{7, 7, 7}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        s.act();
        // The public list, the count and the indexed getter are all checked after each step, since
        // content fills the list directly while code may go through the methods.
        EXPECT_EQ(line->positions, s.expected);
        EXPECT_EQ(line->positionCount(), static_cast<int>(s.expected.size()));
        for (size_t i = 0; i < s.expected.size(); ++i)
            EXPECT_EQ(line->GetPosition(static_cast<int>(i)), s.expected[i]);
    }
}

// A bad index leaves both points as they were, but a negative count is treated differently: it is
// reported and the list ends up empty.
TEST_F(LineRenderers, BadIndicesAreReportedAndChangeNothing) {
    struct Case {
        const char* label;
        std::function<void(LineRenderer&)> act;
        const char* error;
        Points expected;
    };
    // Index 2 is the first invalid one for two points, so it catches an off-by-one in the upper
    // bound. A failed get still has to return something, and the origin is what callers receive.
    const Case cases[] = {
        {"set before the start", [](LineRenderer& l) { l.SetPosition(-1, {9, 9, 9}); },
         "cannot set position -1 of 2", {{1, 0, 0}, {2, 0, 0}}},
        {"set past the end", [](LineRenderer& l) { l.SetPosition(2, {9, 9, 9}); },
         "cannot set position 2 of 2", {{1, 0, 0}, {2, 0, 0}}},
        {"get past the end",
         [](LineRenderer& l) { EXPECT_EQ(l.GetPosition(7), glm::vec3(0, 0, 0)); },
         "no position 7 of 2", {{1, 0, 0}, {2, 0, 0}}},
        {"negative count", [](LineRenderer& l) { l.SetPositionCount(-3); },
         "position count -3 is negative", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh capture for each case keeps the expected count at one; a shared one would also
        // hold the errors of earlier cases.
        Platform::ScopedLogCapture log;
        LineRenderer* line = Line();
        line->SetPositions({{1, 0, 0}, {2, 0, 0}});
        c.act(*line);
        EXPECT_EQ(Matching(log, LogLevel::Error, {"LineRenderer on \"Line\"", c.error}), 1);
        EXPECT_EQ(line->positions, c.expected);
    }
}

TEST_F(LineRenderers, ObjectSpacePointsFollowTheObjectWorldSpacePointsDoNot) {
    struct Case {
        const char* label;
        bool useWorldSpace;
        glm::vec3 position, euler, scale;
        glm::vec3 point, world;
    };
    // In the last case scale comes before the move: (1,1,1) times (2,3,4) is (2,3,4), and adding z
    // 3 gives (2,3,7). A yaw of 90 takes +Z to +X, hence (0,0,1) to (1,0,0). If the world-space
    // case did follow its object, it would give (5,0,-2).
    const Case cases[] = {
        {"world space ignores the object", true, {5, 0, 0}, {0, 90, 0}, {2, 2, 2}, {1, 0, 0},
         {1, 0, 0}},
        {"moved", false, {5, 1, 0}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {6, 1, 0}},
        {"turned", false, {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
        {"scaled and moved", false, {0, 0, 3}, {0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {2, 3, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LineRenderer* line = Line();
        line->useWorldSpace = c.useWorldSpace;
        line->transform()->SetPosition(c.position);
        line->transform()->SetEulerAngles(c.euler);
        line->transform()->SetLocalScale(c.scale);
        line->SetPositions({c.point});
        glm::vec3 world = line->WorldPosition(0);
        // Compared by axis with a tolerance, because the sine and cosine of 90 degrees are not
        // exact in floats.
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(world[axis], c.world[axis], 1e-5);
    }
}

TEST_F(LineRenderers, FieldsAuthoredInATemplateReachEachCopy) {
    WriteResource("Effects/Beam.json", R"({"kind": "template", "root": {"name": "Beam",
        "components": [{"type": "LineRenderer", "enabled": false,
            "positions": [[0, 0, 0], [0, 1, 2]], "useWorldSpace": false,
            "startWidth": 0.5, "endWidth": 0.05, "color": "#FF000080"}]}})");
    auto* tpl = Platform::Resources::Load<GameObject>("Effects/Beam");
    ASSERT_NE(tpl, nullptr);
    // The checks read the instantiated copy, not the loaded template, so they cover both the
    // parsing of the fields and their copying.
    auto* line = engine->Instantiate(*tpl)->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(line->positions, (Points{{0, 0, 0}, {0, 1, 2}}));
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_EQ(line->startWidth, 0.5f);
    EXPECT_EQ(line->endWidth, 0.05f);
    EXPECT_NEAR(line->color.x, 1, 1e-6);
    EXPECT_NEAR(line->color.y, 0, 1e-6);
    // The last two hex digits are alpha: 0x80 is 128, so about 0.502 of 255.
    EXPECT_NEAR(line->color.w, 128 / 255.0f, 1e-6);
}

}  // namespace
}  // namespace Brisela::Testing
