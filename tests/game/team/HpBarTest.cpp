// Health bars on the real monster models: the style by grade, the step marks, colour and fill.
#include <gtest/gtest.h>

#include "game/screens/Cam.h"
#include "game/team/HpBar.h"
#include "tests/support/BoardFixture.h"

namespace Brisela::Testing {
namespace {

// Checks the health bar that belongs to a monster model. BarOf creates the monster in slot 0, sets
// its health and side, and runs one frame before returning the bar found below it. The tests then
// read the style in use through barToUse: its step marks, colour, fill and direction. Monsters
// from earlier rounds of a loop stay in the slot, but each bar is looked up from its own monster,
// so they don't mix.
class HpBarTest : public BoardFixture {
protected:
    HpBar* BarOf(const std::string& path, int maxHp, bool enemy = false) {
        auto* def = Platform::Resources::Load<Monster>(path);
        Monster* m = engine->Instantiate(*def, slot(0));
        // Health and side are set before the frame runs, so the bar is already up to date for them
        // when it is returned.
        m->hp = m->maxHp = maxHp;
        m->set_isEnemy(enemy);
        Frames(1);
        return m->gameObject()->GetComponentInChildren<HpBar>(true);
    }
    // A hidden mark is still a child, only scaled to zero, so the return value includes it and the
    // hidden count is handed back separately.
    int Steps(HpBar* bar, int* hidden) const {
        Platform::Transform* steps = bar->barToUse()->barStepTransform;
        *hidden = 0;
        for (int i = 0; i < steps->childCount(); ++i)
            if (steps->GetChild(i)->localScale() == glm::vec3(0)) ++*hidden;
        return steps->childCount();
    }
};

TEST_F(HpBarTest, OneStepMarkPerTenHealthTheLastHidden) {
    struct Case {
        int maxHp, marks;
    };
    // Whole tens count: 30 gives 3 marks, 22 gives 2, and 9 gives none, in which case there is
    // nothing to hide either.
    for (Case c : {Case{30, 3}, Case{22, 2}, Case{9, 0}}) {
        int hidden = 0;
        HpBar* bar = BarOf("Monsters/Monster1", c.maxHp);
        EXPECT_EQ(Steps(bar, &hidden), c.marks) << c.maxHp;
        EXPECT_EQ(hidden, c.marks > 0 ? 1 : 0) << c.maxHp;
    }
}

TEST_F(HpBarTest, TheGradeChoosesTheBarAndTheSideItsColour) {
    struct Case {
        const char* path;
        const char* shown;
        bool enemy;
    };
    for (Case c : {Case{"Monsters/Monster1", "Normal", false}, Case{"Monsters/Monster13", "Evolved", true},
                   Case{"Monsters/Monster97", "Legendary", false}}) {
        HpBar* bar = BarOf(c.path, 30, c.enemy);
        // All three styles are checked, so a second bar left visible beside the right one fails
        // the test too.
        for (const char* style : {"Normal", "Evolved", "Legendary"})
            EXPECT_EQ(bar->transform()->Find(style)->gameObject()->activeSelf(),
                      std::string(style) == c.shown)
                << c.path << " " << style;
        // Red for an enemy and green for the player's side, whatever the grade.
        EXPECT_EQ(bar->barToUse()->hpBarImage->color,
                  c.enemy ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 1, 0, 1));
    }
}

TEST_F(HpBarTest, FillFollowsHealthAndTheBarFacesTheCamera) {
    HpBar* bar = BarOf("Monsters/Monster1", 30);
    // Only the current health changes; the maximum stays 30, so the fill is 15 / 30 = 0.5 after
    // the next frame.
    bar->gameObject()->GetComponentInParent<Monster>()->hp = 15;
    Frames(1);
    EXPECT_FLOAT_EQ(bar->barToUse()->hpBarImage->fillAmount, 0.5f);
    glm::vec3 facing = bar->barToUse()->transform()->forward();
    glm::vec3 camera = QVBehaviour::CAM->qvCamera->transform()->forward();
    // Both vectors have length one, so a dot product of 1 means equal directions. The bar is
    // aligned with the camera's view direction rather than turned toward its position.
    EXPECT_NEAR(glm::dot(facing, camera), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace Brisela::Testing
