// Loading content from files: templates with references inside the file and to other resources,
// scenes, data assets, folders of resources, and the cache.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/content/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "tests/platform/content/ContentFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::GameObject;
using Platform::Resources;
using Strings = std::vector<std::string>;

// Writes small JSON files into the temporary root, loads them through Resources and compares the
// resulting objects with the text. Templates and assets are cached by path, so tests often load
// the same path again and compare pointers to prove that a reference leads to the shared object.
// Scenes are built anew on each load and start their lifecycle only when handed to the engine.
constexpr const char* kCoin = R"({"kind": "template", "root": {"name": "Coin"}})";

// Covers the three forms of reference: a path inside the file, which starts with the root's own
// name, another resource, and null. Wired on the root refers to Eye, which appears later in the
// text, so references can be settled only once the whole tree exists.
constexpr const char* kEnemy = R"({
  "kind": "template",
  "root": {
    "name": "Enemy", "tag": "Foe", "layer": 2,
    "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "components": [
      {"type": "Wired", "count": -3, "mask": 7, "speed": 1.5, "flag": true, "text": "hi",
       "size": [1, 2], "offset": [4, 5, 6], "colour": "#FF000080", "turn": [0, 90, 0],
       "mood": 2, "numbers": [1, 2, 3],
       "target": {"path": "Enemy/Eye"}, "probe": {"path": "Enemy/Eye"},
       "anchor": {"path": "Enemy"},
       "targets": [{"path": "Enemy/Eye"}, {"resource": "Prefabs/Coin"}, null]}
    ],
    "children": [
      {"name": "Eye", "active": false,
       "components": [{"type": "Probe", "label": "eye", "enabled": false}]}
    ]
  }
})";

class ResourcesTest : public ContentFixture {};

TEST_F(ResourcesTest, TemplateLoadsWithItsValuesAndReferences) {
    // Enemy refers to Prefabs/Coin, so both files have to be in place before the load below.
    Write("Prefabs/Coin.json", kCoin);
    Write("Prefabs/Enemy.json", kEnemy);
    Platform::ScopedLogCapture log;
    auto* enemy = Resources::Load<GameObject>("Prefabs/Enemy");
    ASSERT_NE(enemy, nullptr);
    // A value that was skipped with just a message would show up here.
    EXPECT_TRUE(log.sink().entries.empty());
    EXPECT_TRUE(enemy->isTemplate());
    EXPECT_EQ(enemy->tag(), "Foe");
    EXPECT_EQ(enemy->layer(), 2);
    EXPECT_EQ(enemy->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(enemy->transform()->localScale(), glm::vec3(2, 2, 2));
    // The angle is compared with a tolerance because it is derived from the stored rotation, not
    // kept as the number in the file.
    EXPECT_NEAR(enemy->transform()->localEulerAngles().y, 90, 1e-3);

    GameObject* eye = enemy->FindChild("Eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_FALSE(eye->activeSelf());
    Probe* eyeProbe = eye->GetComponent<Probe>();
    ASSERT_NE(eyeProbe, nullptr);
    EXPECT_EQ(eyeProbe->label, "eye");
    EXPECT_FALSE(eyeProbe->enabled());

    auto* w = enemy->GetComponent<Wired>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->count, -3);
    EXPECT_EQ(w->mask, 7u);
    EXPECT_EQ(w->speed, 1.5f);
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->text, "hi");
    EXPECT_EQ(w->size, glm::vec2(1, 2));
    EXPECT_EQ(w->offset, glm::vec3(4, 5, 6));
    // The digits are red, green, blue and alpha in pairs: FF is 255/255 = 1, and the final 80 is
    // 128/255, about 0.502.
    EXPECT_NEAR(w->colour.x, 1.0f, 1e-6);
    EXPECT_EQ(w->colour.y, 0.0f);
    EXPECT_NEAR(w->colour.w, 128.0f / 255.0f, 1e-6);
    EXPECT_NEAR(std::abs(glm::dot(w->turn, enemy->transform()->localRotation())), 1.0f, 1e-6)
        << "rotations are euler degrees wherever they appear";
    // The file gives the enum as its number, here 2.
    EXPECT_EQ(w->mood, Mood::Angry);
    EXPECT_EQ(w->numbers, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(w->target.get(), eye);
    // This field and the one before have the same path in the file. The type of the field decides
    // whether the object or its component is stored.
    EXPECT_EQ(w->probe.get(), eyeProbe) << "the object's component of the field's type";
    EXPECT_EQ(w->anchor.get(), enemy->transform());
    ASSERT_EQ(w->targets.size(), 3u);
    EXPECT_EQ(w->targets[0].get(), eye);
    // Loading Coin again must give the same pointer, so the reference went through the cache. The
    // next line rules out that both sides are merely null.
    EXPECT_EQ(w->targets[1].get(), Resources::Load<GameObject>("Prefabs/Coin"));
    EXPECT_NE(w->targets[1].get(), nullptr);
    EXPECT_TRUE(w->targets[2] == nullptr);
    EXPECT_TRUE(Journal().empty()) << "loaded content is a template: no lifecycle";
}

TEST_F(ResourcesTest, LoadsAreCachedAndTypedByWhatTheFileHolds) {
    Write("Prefabs/Coin.json", kCoin);
    Write("Prefabs/Enemy.json", kEnemy);
    auto* enemy = Resources::Load<GameObject>("Prefabs/Enemy");
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Enemy"), enemy);
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Enemy/"), enemy) << "trailing slash";
    // Asking for a component type gives the component on the template's root, from the same cached
    // object.
    EXPECT_EQ(Resources::Load<Wired>("Prefabs/Enemy"), enemy->GetComponent<Wired>());
    EXPECT_EQ(Resources::Load<Platform::Transform>("Prefabs/Enemy"), enemy->transform());
    // Enemy does have a Probe, but it sits on the child Eye.
    EXPECT_EQ(Resources::Load<Probe>("Prefabs/Enemy"), nullptr) << "only on the root";
    EXPECT_EQ(Resources::Load<Table>("Prefabs/Enemy"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Nowhere"), nullptr);
    EXPECT_EQ(Resources::PathOf(enemy), "Prefabs/Enemy");
    // The path belongs to the loaded root object; its components have none of their own.
    EXPECT_EQ(Resources::PathOf(enemy->GetComponent<Wired>()), "");

    // After this the path is forgotten as well as the cached object, and the next Load has to read
    // the file again.
    Resources::UnloadAll();
    EXPECT_EQ(Resources::PathOf(enemy), "");
    EXPECT_NE(Resources::Load<GameObject>("Prefabs/Enemy"), nullptr);
}

TEST_F(ResourcesTest, InstantiatedTemplateFromAFileRunsItsLifecycle) {
    Write("Prefabs/Coin.json", kCoin);
    Write("Prefabs/Enemy.json", kEnemy);
    GameObject* copy = engine->Instantiate(*Resources::Load<GameObject>("Prefabs/Enemy"));
    auto* w = copy->GetComponent<Wired>();
    // References within the template are redirected to the matching object in the copy, so the
    // copy does not point back into the template.
    EXPECT_EQ(w->target.get(), copy->FindChild("Eye"));
    EXPECT_EQ(w->targets[1].get(), Resources::Load<GameObject>("Prefabs/Coin"))
        << "a reference to another resource keeps pointing at it";
    // Eye is inactive in the file, so its probe has run nothing yet. Activating it runs Awake even
    // though the component is disabled, but neither OnEnable nor Start.
    copy->FindChild("Eye")->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"eye.Awake"})) << "the disabled probe waits for enabling";
}

TEST_F(ResourcesTest, SceneLoadsFreshEachTimeAndRunsItsLifecycleInOrder) {
    Write("Prefabs/Coin.json", kCoin);
    // Board refers to Hud/Score, which belongs to a root further down the file, so paths have to
    // be settled after every root has been built.
    Write("Scenes/Level.json", R"({
      "kind": "scene", "name": "Level",
      "roots": [
        {"name": "Board",
         "components": [{"type": "Probe"},
                        {"type": "Wired", "target": {"path": "Hud/Score"},
                         "targets": [{"resource": "Prefabs/Coin"}]}],
         "children": [{"name": "Tile", "components": [{"type": "Probe"}]}]},
        {"name": "Hud", "children": [{"name": "Score", "components": [{"type": "Probe"}]}]}
      ]
    })");
    auto scene = Resources::LoadScene("Scenes/Level");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "Level");
    // Loading only builds the objects. No lifecycle step runs until the engine receives the scene.
    EXPECT_TRUE(Journal().empty());
    auto again = Resources::LoadScene("Scenes/Level");
    EXPECT_NE(again->FindRoot("Board"), scene->FindRoot("Board")) << "scenes are not cached";

    // The scene is handed over here, so the objects are looked up through the engine from now on.
    engine->LoadScene(std::move(scene));
    // Roots go in file order and a parent comes before its children. Hud is absent because it has
    // no probe.
    EXPECT_EQ(StepsOf("Awake"), (Strings{"Board", "Tile", "Score"}));
    GameObject* score = engine->FindByPath("Hud/Score");
    ASSERT_NE(score, nullptr);
    auto* w = engine->FindByPath("Board")->GetComponent<Wired>();
    EXPECT_EQ(w->target.get(), score) << "a path reaches any top object of the file";
    EXPECT_EQ(w->targets[0].get(), Resources::Load<GameObject>("Prefabs/Coin"));
}

TEST_F(ResourcesTest, AssetLoadsWithValuesAndReferencesToOtherResources) {
    Write("Prefabs/Coin.json", kCoin);
    Write("Prefabs/Enemy.json", kEnemy);
    // Alpha is written before the Beta it refers to, which is fine because nothing is read until
    // the load. The wired field names a whole template and receives the Wired on its root.
    Write("Tables/Alpha.json", R"({"kind": "asset", "type": "Table", "fields": {
        "rows": 3, "title": "first", "prefab": {"resource": "Prefabs/Coin"},
        "wired": {"resource": "Prefabs/Enemy"}, "next": {"resource": "Tables/Beta"}}})");
    Write("Tables/Beta.json", R"({"kind": "asset", "type": "Table", "fields": {"rows": 2}})");
    auto* alpha = Resources::Load<Table>("Tables/Alpha");
    ASSERT_NE(alpha, nullptr);
    // The name is the last segment of the resource path; the file itself gives none.
    EXPECT_EQ(alpha->name(), "Alpha");
    EXPECT_EQ(alpha->resourcePath(), "Tables/Alpha");
    EXPECT_EQ(alpha->rows, 3);
    EXPECT_EQ(alpha->title, "first");
    EXPECT_EQ(alpha->prefab.get(), Resources::Load<GameObject>("Prefabs/Coin"));
    EXPECT_EQ(alpha->wired.get(), Resources::Load<Wired>("Prefabs/Enemy"));
    ASSERT_NE(alpha->next.get(), nullptr);
    EXPECT_EQ(alpha->next.get(), Resources::Load<Table>("Tables/Beta"));
    EXPECT_EQ(alpha->next->rows, 2);
    EXPECT_EQ(Resources::Load<GameObject>("Tables/Alpha"), nullptr);
}

TEST_F(ResourcesTest, LoadAllGivesTheResourcesOfTheTypeDirectlyInAFolderByName) {
    // Written out of alphabetical order, so that the sorted result cannot come from the order of
    // creation.
    for (const char* name : {"Gamma", "Alpha", "Beta"})
        Write(std::string("Tables/") + name + ".json",
              std::string(R"({"kind": "asset", "type": "Table", "fields": {"title": ")") + name +
                  "\"}}");
    Write("Tables/Odd.json", kCoin);                  // a template, not a table
    Write("Tables/Deeper/Delta.json", R"({"kind": "asset", "type": "Table"})");
    Write("Tables/notes.txt", "not content");

    auto tables = Resources::LoadAll<Table>("Tables");
    Strings names, titles;
    for (auto& [name, table] : tables) {
        names.push_back(name);
        titles.push_back(table->title);
    }
    EXPECT_EQ(names, (Strings{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(titles, names) << "each name goes with its own file";
    // List gives names whatever the type, so Odd is included. The subfolder and the text file are
    // left out.
    EXPECT_EQ(Resources::List("Tables"), (Strings{"Alpha", "Beta", "Gamma", "Odd"}));
    auto objects = Resources::LoadAll<GameObject>("Tables/");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].first, "Odd");
    // A folder that does not exist gives an empty result, not an error.
    EXPECT_TRUE(Resources::LoadAll<Table>("Nowhere").empty());
}

TEST_F(ResourcesTest, RootWithATrailingSeparatorWorks) {
    Write("Prefabs/Coin.json", kCoin);
    // Replaces the root set by the fixture with the same folder spelled differently. Lookups and
    // listed names must not change.
    Resources::SetRoot(root.string() + "/");
    EXPECT_NE(Resources::Load<GameObject>("Prefabs/Coin"), nullptr);
    EXPECT_EQ(Resources::List("Prefabs"), (Strings{"Coin"}));
}

}  // namespace
}  // namespace Brisela::Testing
