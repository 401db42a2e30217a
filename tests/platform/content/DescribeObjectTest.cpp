// Printed object state: name, active flags, world position, children's names and every
// component's reflected fields, references printed as paths and resources.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/content/ContentJson.h"
#include "tests/platform/content/ContentFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::GameObject;
using Platform::Json;

// Builds a small object tree whose Hero carries a filled-in Wired component, prints it with
// DescribeObject and compares the JSON with expected values. SetUp keeps raw pointers into the
// tree, so a test can change an object or the component and print again to see the difference. The
// last test points references at content loaded from files, which relies on the temporary
// resources root of the base fixture.
class DescribeObjectTest : public ContentFixture {
protected:
    // World (10, 0, 0) { Hero (1, 2, 3) { Sword, Shield } } with a Wired on Hero.
    void SetUp() override {
        ContentFixture::SetUp();
        world = Create("World");
        world->transform()->SetLocalPosition({10, 0, 0});
        hero = Create("Hero", world);
        hero->transform()->SetLocalPosition({1, 2, 3});
        sword = Create("Sword", hero);
        Create("Shield", hero);
        wired = hero->AddComponent<Wired>();
        wired->count = 4;
        wired->speed = -3.2f;
        wired->text = "brave";
        wired->mood = Mood::Sleepy;
        wired->turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        wired->numbers = {1, 2};
        wired->target = sword;
        wired->anchor = world->transform();
        wired->hits = 7;
    }

    // The printed Wired of `object`.
    static Json WiredOf(const Json& object) {
        // The first component of that type wins. An object without one gives JSON null, which the
        // is_object check in the field test catches.
        for (const Json& c : object["components"])
            if (c["type"] == "Wired") return c;
        return nullptr;
    }

    GameObject* world = nullptr;
    GameObject* hero = nullptr;
    GameObject* sword = nullptr;
    Wired* wired = nullptr;
};

TEST_F(DescribeObjectTest, PrintsNameActivityWorldPositionAndChildren) {
    Json j = Platform::DescribeObject(*hero);
    EXPECT_EQ(j["name"], "Hero");
    EXPECT_EQ(j["active"], true);
    EXPECT_EQ(j["activeInHierarchy"], true);
    // World's (10, 0, 0) plus Hero's local (1, 2, 3), with no rotation or scale set on either.
    EXPECT_EQ(j["position"], Json::parse("[11, 2, 3]")) << "world, not local";
    EXPECT_EQ(j["children"], Json::parse(R"(["Sword", "Shield"])"));

    // Switching off the parent must leave Hero's own flag true and change only the flag for the
    // whole hierarchy.
    world->SetActive(false);
    j = Platform::DescribeObject(*hero);
    EXPECT_EQ(j["active"], true);
    EXPECT_EQ(j["activeInHierarchy"], false);
    hero->SetActive(false);
    EXPECT_EQ(Platform::DescribeObject(*hero)["active"], false);
}

TEST_F(DescribeObjectTest, PrintsEveryReflectedFieldOfEveryComponent) {
    Json j = Platform::DescribeObject(*hero);
    // The Transform counts as a component and comes first, although the test added only Wired.
    ASSERT_EQ(j["components"].size(), 2u);
    const Json& transform = j["components"][0];
    EXPECT_EQ(transform["type"], "Transform");
    EXPECT_EQ(transform["localPosition"], Json::parse("[1, 2, 3]"));
    EXPECT_EQ(transform["localScale"], Json::parse("[1, 1, 1]"));

    Json w = WiredOf(j);
    ASSERT_TRUE(w.is_object());
    EXPECT_EQ(w["enabled"], true);
    EXPECT_EQ(w["count"], 4);
    // Widening -3.2f to double gives about -3.2000000477, which is not equal to the double -3.2.
    // The comparison holds only when the float goes through its shortest decimal form.
    EXPECT_EQ(w["speed"], -3.2) << "floats print with their own shortest digits";
    EXPECT_EQ(w["text"], "brave");
    EXPECT_EQ(w["mood"], 7);
    EXPECT_EQ(w["numbers"], Json::parse("[1, 2]"));
    ASSERT_EQ(w["turn"].size(), 3u);
    EXPECT_NEAR(w["turn"][1].get<double>(), 90, 1e-3) << "rotations as euler degrees";
    EXPECT_EQ(w["hits"], 7) << "runtime state is printed too";
    EXPECT_EQ(w["target"], Json::parse(R"({"path": "World/Hero/Sword"})"));
    // A reference to a component adds its type to the path, while the one to a GameObject above
    // has the path alone.
    EXPECT_EQ(w["anchor"], Json::parse(R"({"path": "World", "type": "Transform"})"));
    EXPECT_TRUE(w["probe"].is_null());
    EXPECT_EQ(w["targets"], Json::array());
    // SetUp leaves these fields at their defaults, so only their presence is checked.
    for (const char* field : {"mask", "flag", "size", "offset", "colour"})
        EXPECT_TRUE(w.contains(field)) << field;

    wired->SetEnabled(false);
    EXPECT_EQ(WiredOf(Platform::DescribeObject(*hero))["enabled"], false);
}

TEST_F(DescribeObjectTest, ReferencesToResourcesNameTheResource) {
    Write("Prefabs/Coin.json",
          R"({"kind": "template", "root": {"name": "Coin", "children": [{"name": "Face"}]}})");
    Write("Tables/Alpha.json", R"({"kind": "asset", "type": "Table"})");
    auto* coin = Platform::Resources::Load<GameObject>("Prefabs/Coin");
    ASSERT_NE(coin, nullptr);
    // Face belongs to the loaded template, not to the scene, so its path starts at the template's
    // root and the resource is named beside it.
    wired->target = coin->FindChild("Face");
    Json w = WiredOf(Platform::DescribeObject(*hero));
    EXPECT_EQ(w["target"], Json::parse(R"({"resource": "Prefabs/Coin", "path": "Coin/Face"})"));

    auto* table = Platform::Resources::Load<Table>("Tables/Alpha");
    ASSERT_NE(table, nullptr);
    Platform::FieldList fields;
    table->Reflect(fields);
    // The field list was filled before this assignment and still prints the new value, so a slot
    // refers to the live member. Pointing the table at itself also shows that a reference is
    // printed by name, without following it.
    table->next = table;
    Json next = Platform::FieldValueToJson(*fields.Find("next"));
    EXPECT_EQ(next, Json::parse(R"({"resource": "Tables/Alpha", "name": "Alpha"})"));
}

}  // namespace
}  // namespace Brisela::Testing
