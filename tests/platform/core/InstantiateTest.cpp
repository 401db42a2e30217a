// Instantiate: a deep copy whose references into the original point into the copy, with values
// copied, runtime state left behind, and the lifecycle run for the copy only.
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "tests/platform/core/Probes.h"

namespace Brisela::Testing {
namespace {

using Platform::GameObject;
using Platform::Ref;
using Strings = std::vector<std::string>;

// Builds a detached template in SetUp, copies it with Instantiate and compares the copy with the
// template, field by field and through the journal. The template lies outside every scene, so its
// probes write nothing and the journal entries come from copies alone. The Wired component carries
// the references and values under test, while the labelled probes show when lifecycle steps run.
// Tests may change the template or a copy first, since each test gets a freshly built fixture.
class InstantiateTest : public ProbeFixture {
protected:
    // Enemy { Eye (probe), Hidden (inactive) } with a Wired on the root pointing inside and
    // outside the template.
    void SetUp() override {
        // Must come first: it registers the probe types and empties the journal that the tests
        // compare in full.
        ProbeFixture::SetUp();
        outside = Create("World");
        tpl = std::make_unique<GameObject>("Enemy");
        tpl->set_tag("Foe");
        tpl->set_layer(3);
        tpl->transform()->SetLocalPosition({1, 2, 3});
        tpl->transform()->SetLocalScale({2, 2, 2});
        eye = DetachedChild(tpl.get(), "Eye");
        eyeProbe = eye->AddComponent<Probe>();
        eyeProbe->label = "eye";
        eye->transform()->SetLocalPosition({0, 1, 0});
        hidden = DetachedChild(tpl.get(), "Hidden");
        hidden->SetActive(false);
        hidden->AddComponent<Probe>()->label = "hidden";
        wired = tpl->AddComponent<Wired>();
        wired->target = eye;
        wired->probe = eyeProbe;
        wired->anchor = tpl->transform();
        // One entry for each case the copy has to tell apart: a child inside the template, an
        // object outside it, the template root itself, and null.
        wired->targets = {eye, outside, tpl.get(), nullptr};
        // The values from here on differ from the defaults in Wired, so a field that was not
        // copied would show up as a mismatch.
        wired->count = -7;
        wired->mask = 0xF0F0u;
        wired->speed = 2.5f;
        wired->flag = true;
        wired->text = "grr";
        wired->size = {3, 4};
        wired->offset = {5, 6, 7};
        wired->colour = {0.1f, 0.2f, 0.3f, 0.4f};
        wired->turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
        wired->mood = Mood::Sleepy;
        wired->numbers = {4, 8, 15};
        // Reflected with State instead of Field, so a copy is expected to hold the default 0 and
        // not 99.
        wired->hits = 99;
    }

    GameObject* outside = nullptr;
    // Owns the whole template hierarchy; eye, hidden, eyeProbe and wired are plain pointers into
    // it and are valid only while it lives.
    std::unique_ptr<GameObject> tpl;
    GameObject* eye = nullptr;
    GameObject* hidden = nullptr;
    Probe* eyeProbe = nullptr;
    Wired* wired = nullptr;
};

TEST_F(InstantiateTest, ReferencesIntoTheTemplatePointIntoTheCopyOthersKeepTheirTarget) {
    GameObject* copy = engine->Instantiate(*tpl);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, tpl.get());
    Wired* w = copy->GetComponent<Wired>();
    ASSERT_NE(w, nullptr);
    GameObject* copyEye = copy->transform()->Find("Eye")->gameObject();
    ASSERT_NE(copyEye, eye);

    EXPECT_EQ(w->target.get(), copyEye);
    EXPECT_EQ(w->probe.get(), copyEye->GetComponent<Probe>());
    EXPECT_EQ(w->anchor.get(), copy->transform());
    ASSERT_EQ(w->targets.size(), 4u);
    EXPECT_EQ(w->targets[0].get(), copyEye);
    EXPECT_EQ(w->targets[1].get(), outside) << "a reference outside the template is kept";
    EXPECT_EQ(w->targets[2].get(), copy);
    EXPECT_TRUE(w->targets[3] == nullptr);
    EXPECT_EQ(wired->target.get(), eye) << "the template is untouched";
}

TEST_F(InstantiateTest, ValuesAreCopiedRuntimeStateIsNot) {
    GameObject* copy = engine->Instantiate(*tpl);
    Wired* w = copy->GetComponent<Wired>();
    EXPECT_EQ(w->count, -7);
    EXPECT_EQ(w->mask, 0xF0F0u);
    EXPECT_EQ(w->speed, 2.5f);
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->text, "grr");
    EXPECT_EQ(w->size, glm::vec2(3, 4));
    EXPECT_EQ(w->offset, glm::vec3(5, 6, 7));
    EXPECT_EQ(w->colour, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    // Exact equality works here because the quaternion is copied, not computed again from the
    // angle.
    EXPECT_EQ(w->turn, wired->turn);
    EXPECT_EQ(w->mood, Mood::Sleepy);
    EXPECT_EQ(w->numbers, (std::vector<int32_t>{4, 8, 15}));
    EXPECT_EQ(w->hits, 0) << "runtime state starts fresh";

    EXPECT_EQ(copy->name(), "Enemy");
    EXPECT_EQ(copy->tag(), "Foe");
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_EQ(copy->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy->transform()->localScale(), glm::vec3(2, 2, 2));
    GameObject* copyHidden = copy->transform()->Find("Hidden")->gameObject();
    EXPECT_FALSE(copyHidden->activeSelf());
    // World position of the child: its local (0, 1, 0) is doubled by the root's scale to (0, 2,
    // 0), then moved by the root's (1, 2, 3), giving (1, 4, 3).
    EXPECT_EQ(copy->transform()->Find("Eye")->position(), glm::vec3(1, 4, 3));
}

TEST_F(InstantiateTest, TheCopyRunsItsLifecycleTheTemplateNever) {
    Frames(2);
    EXPECT_TRUE(Journal().empty()) << "a template is outside every scene";
    GameObject* copy = engine->Instantiate(*tpl);
    // The lower-case "eye" is the proof: Who() falls back to the object's name while the label is
    // empty, so an Awake that ran before the fields were copied would be logged as "Eye.Awake".
    EXPECT_EQ(Journal(), (Strings{"eye.Awake", "eye.OnEnable"}))
        << "fields are copied before Awake; the inactive child waits";
    Frames(2);
    EXPECT_EQ(CountOf("eye.Start"), 1);
    // Two frames with one live probe give 2; an updating template would raise it to 4.
    EXPECT_EQ(CountOf("eye.Update"), 2) << "one probe updates: the copy's";

    copy->transform()->Find("Hidden")->gameObject()->SetActive(true);
    EXPECT_EQ(CountOf("hidden.Awake"), 1);
    engine->Instantiate(*tpl);
    EXPECT_EQ(CountOf("eye.Awake"), 2) << "each copy has its own lifecycle";
}

TEST_F(InstantiateTest, CopyOfALiveObjectLeavesItsStateBehind) {
    GameObject* first = engine->Instantiate(*tpl);
    first->GetComponent<Wired>()->hits = 5;
    first->GetComponent<Wired>()->count = 11;
    // The source is now a live copy, not the template. Its changed count of 11 is a reflected
    // field and carries over, while hits goes back to 0.
    GameObject* second = engine->Instantiate(*first);
    EXPECT_EQ(second->GetComponent<Wired>()->hits, 0);
    EXPECT_EQ(second->GetComponent<Wired>()->count, 11);
    // References are redirected relative to the object being copied: first's target was its own
    // Eye, so second's target must be second's Eye.
    EXPECT_EQ(second->GetComponent<Wired>()->target.get(),
              second->transform()->Find("Eye")->gameObject());
}

TEST_F(InstantiateTest, CopyUnderAParentKeepsItsLocalValuesAndFollowsTheParentsActivity) {
    GameObject* holder = Create("Holder");
    holder->transform()->SetLocalPosition({10, 0, 0});
    GameObject* copy = engine->Instantiate(*tpl, holder->transform());
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->transform()->localPosition(), glm::vec3(1, 2, 3));
    // The parent's (10, 0, 0) plus the unchanged local (1, 2, 3).
    EXPECT_EQ(copy->transform()->position(), glm::vec3(11, 2, 3));
    // Awake and OnEnable of the eye probe; the probe on the inactive Hidden child adds nothing.
    EXPECT_EQ(Journal().size(), 2u);

    GameObject* off = Create("Off");
    off->SetActive(false);
    engine->Instantiate(*tpl, off->transform());
    EXPECT_EQ(Journal().size(), 2u) << "no Awake under an inactive parent";
    off->SetActive(true);
    // One Awake came from the copy under Holder, the other from this activation.
    EXPECT_EQ(CountOf("eye.Awake"), 2);
}

TEST_F(InstantiateTest, InstantiateOfAComponentReturnsTheCopysComponentAtTheSamePlace) {
    // Only the Eye object is copied, not the Enemy above it, so the result has no parent and the
    // journal holds a single probe's steps.
    Probe* copyProbe = engine->Instantiate(*eyeProbe);
    ASSERT_NE(copyProbe, nullptr);
    EXPECT_NE(copyProbe, eyeProbe);
    EXPECT_EQ(copyProbe->label, "eye");
    EXPECT_EQ(copyProbe->gameObject()->name(), "Eye");
    EXPECT_EQ(copyProbe->gameObject()->parent(), nullptr) << "the component's object, as a root";
    EXPECT_EQ(copyProbe->transform()->localPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(Journal(), (Strings{"eye.Awake", "eye.OnEnable"}));
}

TEST_F(InstantiateTest, DisabledComponentsStayDisabledInTheCopy) {
    eyeProbe->SetEnabled(false);
    GameObject* copy = engine->Instantiate(*tpl);
    EXPECT_FALSE(copy->transform()->Find("Eye")->gameObject()->GetComponent<Probe>()->enabled());
    // Being disabled holds back OnEnable but not Awake.
    EXPECT_EQ(Journal(), (Strings{"eye.Awake"}));
}

}  // namespace
}  // namespace Brisela::Testing
