// The real game, headless: the service hub from its template, then the game scene, then one
// frame so that the session has entered home.
#pragma once

#include "game/board/Map.h"
#include "game/flow/DataManager.h"
#include "game/flow/Game.h"
#include "game/flow/ResourcesManager.h"
#include "game/screens/Menus.h"
#include "platform/ui/Button.h"
#include "services/ADataManager.h"
#include "services/AnalyticsManager.h"
#include "services/QVBootstrapper.h"
#include "services/QVDataManager.h"
#include "services/QVManager.h"
#include "services/SoundManager.h"
#include "tests/support/EngineFixture.h"

namespace Brisela::Testing {

class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BootGame();
    }

    void BootGame() {
        ASSERT_TRUE(Pelloway::QVBootstrapper::ExecuteQVManager());
        engine->LoadScene(Platform::Resources::LoadScene("Scenes/Game"));
        Frames(1);
        ASSERT_NE(game(), nullptr);
    }

    Game* game() const { return QVBehaviour::GAME.get(); }
    Pelloway::QVManager* hub() const { return Pelloway::QVManager::instance.get(); }

    void Click(const std::string& path) {
        Platform::GameObject* object = engine->FindByPath(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->GetComponent<Platform::Button>()->Click()) << path;
        Frames(1);
    }
};

}  // namespace Brisela::Testing
