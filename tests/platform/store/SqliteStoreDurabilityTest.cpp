// A write that has returned is on disk: a child process writes, then is killed outright
// before any destructor or exit handler could save for it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace Brisela::Platform {
namespace {

TEST(SqliteStoreDurability, WritesSurviveTheProcessBeingKilled) {
    Testing::TempFolder folder;
    const std::string path = folder.File("store.db");
    { SqliteStore(path).SetString("stale", "old"); }

    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqliteStore store(path);
        store.DeleteKey("stale");
        store.SetFloat("volume", 0.7f);
        store.SetString("name", "Ada");
        store.SetInt("level", 42);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    ScopedLogCapture log;
    SqliteStore store(path);
    EXPECT_EQ(log.sink().entries.size(), 0u);
    EXPECT_EQ(store.GetInt("level", 0), 42);
    EXPECT_EQ(store.GetFloat("volume", 0.0f), 0.7f);
    EXPECT_EQ(store.GetString("name", ""), "Ada");
    EXPECT_FALSE(store.HasKey("stale"));
}

}  // namespace
}  // namespace Brisela::Platform
