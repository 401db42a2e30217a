// Type information (names, bases, execution priority, the registry) and reflected field lists.
#include <gtest/gtest.h>

#include "tests/platform/core/Probes.h"

namespace Brisela::Testing {
namespace {

using Platform::FieldKind;
using Platform::FieldList;
using Platform::TypeRegistry;

// Checks type descriptors first and then the field lists that Wired fills in through Reflect.
// Descriptors are compared by address, so each type must have one single descriptor, shared by
// StaticType, the registry and live objects. Field slots are tested in two ways: for what they say
// about a member, and as a means to read and write it. The base fixture's SetUp registers the
// probe types, which the lookup by name relies on.
class ReflectionTest : public ProbeFixture {};

TEST_F(ReflectionTest, TypesKnowTheirBaseAndPriorityAndAreFoundByName) {
    const auto& early = EarlyProbe::StaticType();
    EXPECT_EQ(early.name, "EarlyProbe");
    EXPECT_EQ(early.executionOrder, -100);
    EXPECT_EQ(Probe::StaticType().executionOrder, 0);
    EXPECT_TRUE(early.IsA(Probe::StaticType()));
    EXPECT_TRUE(early.IsA(Platform::Component::StaticType()));
    EXPECT_TRUE(early.IsA(Platform::Object::StaticType()));
    // IsA goes from derived to base only: an EarlyProbe is a Probe, but not the other way round.
    EXPECT_FALSE(Probe::StaticType().IsA(early));
    EXPECT_FALSE(early.IsA(Platform::Transform::StaticType()));

    EXPECT_EQ(TypeRegistry::Find("EarlyProbe"), &early);
    EXPECT_EQ(TypeRegistry::Find("Transform"), &Platform::Transform::StaticType());
    EXPECT_EQ(TypeRegistry::Find("NoSuchType"), nullptr);

    // The caller owns the new object and sees it only as an Object, so the checks below have to
    // find its real type at run time.
    std::unique_ptr<Platform::Object> made = early.create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->type(), &early);
    EXPECT_TRUE(Probe::StaticType().isInstance(made.get()));
    // EarlyProbe and LateProbe are siblings under Probe, and a common base does not make one an
    // instance of the other.
    EXPECT_FALSE(LateProbe::StaticType().isInstance(made.get()));
}

TEST_F(ReflectionTest, FieldListDescribesEachFieldWithItsKind) {
    Wired w;
    FieldList fields;
    w.Reflect(fields);
    struct Case {
        const char* name;
        FieldKind kind;
    };
    for (Case c : {Case{"count", FieldKind::Int}, Case{"mask", FieldKind::UInt},
                   Case{"speed", FieldKind::Float}, Case{"flag", FieldKind::Bool},
                   Case{"text", FieldKind::String}, Case{"size", FieldKind::Vec2},
                   Case{"offset", FieldKind::Vec3}, Case{"colour", FieldKind::Vec4},
                   Case{"turn", FieldKind::Quat}, Case{"mood", FieldKind::Enum},
                   Case{"numbers", FieldKind::List}, Case{"target", FieldKind::Ref},
                   Case{"targets", FieldKind::List}, Case{"hits", FieldKind::Int}}) {
        const Platform::FieldSlot* slot = fields.Find(c.name);
        ASSERT_NE(slot, nullptr) << c.name;
        EXPECT_EQ(slot->kind, c.kind) << c.name;
        // Only hits is added with State, yet it still reports its kind as Int. The name is wrapped
        // in a std::string to compare text and not pointers.
        EXPECT_EQ(slot->stateOnly, std::string(c.name) == "hits") << c.name;
    }
    EXPECT_EQ(fields.Find("nothing"), nullptr);
    EXPECT_EQ(fields.Find("target")->refType, &Platform::GameObject::StaticType());
    EXPECT_EQ(fields.Find("probe")->refType, &Probe::StaticType());
    // For a list, refType describes what the elements refer to, not the list itself.
    EXPECT_EQ(fields.Find("targets")->elementKind, FieldKind::Ref);
    EXPECT_EQ(fields.Find("targets")->refType, &Platform::GameObject::StaticType());
}

TEST_F(ReflectionTest, SlotsReadAndWriteTheMembersTheyDescribe) {
    Wired w;
    // The slots point straight into w, so w must outlive every use of this list.
    FieldList fields;
    w.Reflect(fields);
    *static_cast<int32_t*>(fields.Find("count")->ptr) = 12;
    EXPECT_EQ(w.count, 12);
    const Platform::FieldSlot* mood = fields.Find("mood");
    // The integer is the enumerator's value and not its position: Mood has 0, 2 and 7, so 2 means
    // Angry.
    mood->enumSet(mood->ptr, 2);
    EXPECT_EQ(w.mood, Mood::Angry);
    EXPECT_EQ(mood->enumGet(mood->ptr), 2);

    const Platform::FieldSlot* numbers = fields.Find("numbers");
    numbers->listResize(numbers->ptr, 3);
    EXPECT_EQ(numbers->listSize(numbers->ptr), 3u);
    // Indices start at 0, so this is the middle of three elements. Its pointer leads into the
    // vector's storage, and a resize that reallocates would leave it dangling.
    Platform::FieldSlot second = numbers->Element(1);
    EXPECT_EQ(second.kind, FieldKind::Int);
    *static_cast<int32_t*>(second.ptr) = 5;
    // The elements added by the resize start at 0, and only the middle one was written.
    EXPECT_EQ(w.numbers, (std::vector<int32_t>{0, 5, 0}));
}

}  // namespace
}  // namespace Brisela::Testing
