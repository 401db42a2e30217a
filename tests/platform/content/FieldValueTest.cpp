// One field's value to and from JSON, as tools and scenario steps use it.
#include <gtest/gtest.h>

#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "platform/content/ContentJson.h"
#include "tests/platform/core/Probes.h"

namespace Brisela::Testing {
namespace {

using Platform::FieldList;
using Platform::Json;

// Turns reflected fields into JSON with FieldValueToJson and back with ReadFieldValue, using plain
// Wired objects without a fixture. Reflect fills a list of slots bound to the object's members, so
// reading into a slot changes the object itself. One test copies a filled object into a blank one
// slot by slot, and the other feeds in unfit values and checks the error messages.
TEST(FieldValue, PrintedValuesReadBackIntoTheSameValues) {
    Wired from;
    from.count = -5;
    // Above 2147483647, so the value survives only if it is never squeezed through a signed 32-bit
    // integer.
    from.mask = 4000000000u;
    from.speed = 0.1f;
    from.flag = true;
    from.text = "two words";
    from.size = {1.5f, -2};
    from.offset = {0.25f, 8, -1};
    from.colour = {0, 0.5f, 1, 0.75f};
    from.turn = glm::angleAxis(glm::radians(40.0f), glm::normalize(glm::vec3(1, 2, 0)));
    from.mood = Mood::Sleepy;
    from.numbers = {3, -1, 4};
    Wired to;
    FieldList source, target;
    from.Reflect(source);
    to.Reflect(target);
    for (size_t i = 0; i < source.slots.size(); ++i) {
        const Platform::FieldSlot& slot = source.slots[i];
        // References are left out because ReadFieldValue takes nothing but null for them. The
        // second test catches slots that carry a reference type under another kind.
        if (slot.kind == Platform::FieldKind::Ref || slot.refType) continue;
        // Matching by index works because both lists come from the same Reflect and so have the
        // same order.
        Platform::ReadFieldValue(target.slots[i], Platform::FieldValueToJson(slot));
    }
    EXPECT_EQ(to.count, from.count);
    EXPECT_EQ(to.mask, from.mask);
    EXPECT_EQ(to.speed, from.speed);
    EXPECT_EQ(to.flag, from.flag);
    EXPECT_EQ(to.text, from.text);
    EXPECT_EQ(to.size, from.size);
    EXPECT_EQ(to.offset, from.offset);
    EXPECT_EQ(to.colour, from.colour);
    // A quaternion and its negation are the same rotation, so the dot product may come back as 1
    // or -1.
    EXPECT_NEAR(std::abs(glm::dot(to.turn, from.turn)), 1.0f, 1e-5f);
    EXPECT_EQ(to.mood, from.mood);
    EXPECT_EQ(to.numbers, from.numbers);
}

TEST(FieldValue, BadValuesThrowWithTheProblem) {
    Wired w;
    FieldList fields;
    w.Reflect(fields);
    struct Case {
        const char* field;
        const char* json;
        const char* problem;
    };
    // Each message must contain the given fragment. List elements are counted from zero, so the
    // 2.5 in [1, 2.5] is element 1.
    for (Case c : {Case{"count", R"("7")", "expected an integer"},
                   Case{"mask", "-3", "unsigned"},
                   Case{"colour", R"("#ABCDEFGH")", "colour"},
                   Case{"numbers", "[1, 2.5]", "element 1"},
                   Case{"target", R"({"path": "A"})", "references cannot be set here"},
                   Case{"target", "3", "expected null"}}) {
        SCOPED_TRACE(c.field);
        try {
            Platform::ReadFieldValue(*fields.Find(c.field), Json::parse(c.json));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
    Platform::ReadFieldValue(*fields.Find("target"), nullptr);
    EXPECT_TRUE(w.target == nullptr) << "null clears a reference";
    EXPECT_EQ(w.count, 0) << "a refused value leaves the field alone";
}

}  // namespace
}  // namespace Brisela::Testing
