// The hub's creation from its template: once, and not at all from a missing or broken template.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "tests/services/ServicesTestSupport.h"

namespace Brisela::Testing {
namespace {

// Calls ExecuteQVManager directly, without the fixture's Boot, and checks its return value, the
// hub instance and the number of objects left behind. The success case uses the resources root set
// up by the base fixture; the failure cases each write a temporary root and then remove or replace
// its template.
class ServicesBootstrapper : public ServicesFixture {
protected:
    // Counts the roots of both scenes, so a half-built hub is noticed whether or not it was
    // already moved to the persistent scene.
    int ObjectCount() const {
        return engine->activeScene().rootCount() + engine->persistentScene().rootCount();
    }
};

TEST_F(ServicesBootstrapper, CreatesTheHubOnceAndKeepsItAcrossSceneLoads) {
    Platform::ScopedLogCapture log;
    ASSERT_TRUE(Pelloway::QVBootstrapper::ExecuteQVManager());
    Pelloway::QVManager* first = hub();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Pelloway::QVBootstrapper::ExecuteQVManager());
    EXPECT_EQ(hub(), first);
    EXPECT_EQ(ObjectCount(), 1);
    EXPECT_EQ(engine->persistentScene().FindRoot("QVManager"), first->gameObject());
}

TEST_F(ServicesBootstrapper, AMissingOrBrokenTemplateCreatesNothing) {
    struct Case {
        const char* what;
        std::string file;  // empty: no template at all
        const char* logged;
    };
    const Case cases[] = {
        {"missing", "", nullptr},
        {"not JSON", R"({"kind": "template", "root": )", "QVManager.json"},
        {"unknown type", R"({"kind": "template", "root": {"name": "QVManager",
            "components": [{"type": "NoSuchService"}]}})", "QVManager.json"},
        {"no hub in it", R"({"kind": "template", "root": {"name": "QVManager",
            "components": [{"type": "SoundManager"}]}})", nullptr},
    };
    for (const Case& c : cases) {
        UseTestHub();
        // UseTestHub has just written a valid template, so it is removed first; the missing case
        // then leaves no file at all.
        std::filesystem::remove(files->root() / "QVManager.json");
        if (!c.file.empty()) files->WriteText("QVManager.json", c.file);
        // A fresh capture for each case keeps a message of an earlier case from satisfying this
        // one.
        Platform::ScopedLogCapture log;
        EXPECT_FALSE(Pelloway::QVBootstrapper::ExecuteQVManager()) << c.what;
        EXPECT_EQ(hub(), nullptr) << c.what;
        EXPECT_EQ(ObjectCount(), 0) << c.what;
        // A null text means the case makes no claim about the log.
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        }
    }
}

}  // namespace
}  // namespace Brisela::Testing
