// The attribution fan-out: which bindings it keeps, how Init starts them, and that events and
// consent reach every kept binding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/services/ServicesTestSupport.h"

namespace Brisela::Testing {
namespace {

// Drives the MmpManager through Init, SendEvent and SetConsent and reads the effect from the
// RecordingMmp component, which keeps each call it receives. Each test first writes a hub template
// that decides whether and where the manager finds that binding, then boots the hub, because the
// kept list is already checked before Init is called.
class ServicesAttribution : public ServicesFixture {};

TEST_F(ServicesAttribution, TheBindingIsKeptOnlyWhenAttributionIsEnabledAndOneIsSet) {
    struct Case {
        bool enabled;
        bool bindingSet;
        size_t kept;
    };
    for (Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
        Json components = TempResources::HubComponents();
        // Index 3 is the MmpManager entry of HubComponents, so reordering that array breaks this
        // line. The RecordingMmp component itself stays on the hub, which lets binding() still be
        // read to prove that no call arrived.
        if (!c.bindingSet) components[3]["attributionSdkManager"] = nullptr;
        UseTestHub({{"MmpAttributionEnabled", c.enabled}}, components);
        NewRun();
        ASSERT_EQ(mmp()->mmps().size(), c.kept) << c.enabled << c.bindingSet;
        mmp()->Init();
        mmp()->SendEvent("custom");
        mmp()->SetConsent(true);
        EXPECT_EQ(binding()->initCount, static_cast<int>(c.kept));
        EXPECT_EQ(binding()->sent.size(), c.kept);
        EXPECT_EQ(binding()->consents.size(), c.kept);
        EXPECT_TRUE(mmp()->IsInit()) << "initialised even with no binding";
    }
}

// Events and consents are recorded in separate lists, so the order is checked within each list and
// not between the two.
TEST_F(ServicesAttribution, EventsAndConsentReachTheBindingInOrder) {
    UseTestHub();
    Boot();
    mmp()->SendEvent("a");
    mmp()->SetConsent(false);
    mmp()->SendEvent("b");
    mmp()->SetConsent(true);
    EXPECT_EQ(binding()->sent, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(binding()->consents, (std::vector<bool>{false, true}));
}

TEST_F(ServicesAttribution, InitActivatesAndStartsTheBindingsBeforeTellingSubscribers) {
    TempResources& res = UseTestHub();
    Json components = TempResources::HubComponents();
    components.erase(components.size() - 1);  // the binding moves to an inactive child
    // The path now names the child object that carries the binding, instead of the hub object
    // itself.
    components[3]["attributionSdkManager"] = {{"path", "QVManager/Attribution"}};
    res.WriteJson("QVManager.json",
                  {{"kind", "template"},
                   {"root",
                    {{"name", "QVManager"},
                     {"components", components},
                     {"children", Json::array({{{"name", "Attribution"},
                                                {"active", false},
                                                {"components", {{{"type", "RecordingMmp"}}}}}})}}}});
    Boot();
    // The argument includes inactive objects. The binding() helper looks only on the hub's own
    // object and would not find the one on the child.
    auto* sdk = hub()->gameObject()->GetComponentInChildren<RecordingMmp>(true);
    ASSERT_NE(sdk, nullptr);
    ASSERT_EQ(mmp()->mmps().size(), 1u);
    EXPECT_FALSE(sdk->gameObject()->activeSelf());
    EXPECT_FALSE(mmp()->IsInit());

    // Starting at -1 tells a listener that never ran from one that ran before the binding was
    // started, which would leave 0.
    int raised = 0, initCountSeen = -1;
    mmp()->OnMmpsInit.AddListener([&] {
        ++raised;
        initCountSeen = sdk->initCount;
    });
    mmp()->Init();
    EXPECT_TRUE(sdk->gameObject()->activeSelf());
    EXPECT_EQ(sdk->initCount, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(initCountSeen, 1) << "bindings start before subscribers hear of it";
    EXPECT_TRUE(mmp()->IsInit());
}

}  // namespace
}  // namespace Brisela::Testing
