// Events (listener order, changes while invoking) and the log (sinks, context, capture).
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Brisela::Platform {
namespace {

// Exercises the event and log classes by letting callbacks and sinks fill plain containers, then
// comparing these with exact expected lists. Event tests give each listener its own tag, so the
// list shows who ran and in what order. The log test works on global logger state: captures and a
// hand-added sink are stacked in nested blocks, and a block's end is what finishes a capture.
TEST(Event, ListenersRunInTheOrderTheyWereAdded) {
    Event<int> event;
    std::vector<std::string> calls;
    event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    int b = event.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.AddListener([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Invoke(1);
    event.RemoveListener(b);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    EXPECT_EQ(event.listenerCount(), 2);
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(calls.size(), 5u);
}

TEST(Event, ChangesMadeWhileInvokingApplyFromTheNextInvocation) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared before the listeners because the first one captures it by reference; the real id
    // arrives only when the second listener is added.
    int second = 0;
    event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(second);
        event.AddListener([&] { calls.push_back("added"); });
    });
    second = event.AddListener([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Invoke();
    // The second invocation also adds a listener, but that one would first run in a third, so
    // "added" appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Log, CaptureSeesEveryLevelWithItsContextAndRestoresTheConsole) {
    bool consoleBefore = Logger::ConsoleEnabled();
    {
        ScopedLogCapture log;
        EXPECT_FALSE(Logger::ConsoleEnabled()) << "expected errors print nothing";
        GameObject context("Board");
        Log("info line");
        LogWarning("warning line", &context);
        LogError("error line", &context);
        // Stops the test here if the count is wrong, since entries[2] is read next.
        ASSERT_EQ(log.sink().entries.size(), 3u);
        EXPECT_EQ(log.sink().entries[2].context, "Board");
        EXPECT_EQ(log.sink().entries[0].context, "");
        EXPECT_EQ(log.sink().Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("warning line"));
        EXPECT_FALSE(log.Contains("missing line"));
    }
    EXPECT_EQ(Logger::ConsoleEnabled(), consoleBefore);
    // A finished capture hears nothing more.
    auto sink = std::make_shared<CaptureLogSink>();
    Logger::AddSink(sink);
    {
        ScopedLogCapture inner;
        LogError("both");
        EXPECT_TRUE(inner.Contains("both"));
    }
    Logger::RemoveSink(sink);
    {
        ScopedLogCapture quiet;
        LogWarning("after");
    }
    // The one entry is "both", which reached the inner capture and this sink alike; "after" was
    // logged once the sink had been removed.
    EXPECT_EQ(sink->entries.size(), 1u);
}

}  // namespace
}  // namespace Brisela::Platform
