/*
 * Checks that a log call reaches both the log sink and the event sink uncut, and that the shared
 * notification center delivers posts by name and copes with observers that change its list while
 * being called. The center outlives each test, so the fixture uses the addresses of its own ints
 * as targets and takes them off at the end. Observers append to calls, whose full contents each
 * notification test compares.
 */
#include <gtest/gtest.h>

#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "tests/support/LogCapture.h"

using engine::NotificationCenter;

TEST(Log, FormatsLinesForTheSinkAndTheEventLog) {
    std::vector<std::string> texts;
    engine::setEventSink([&](const std::string& event, const std::vector<engine::EventField>& f) {
        if (event == "log" && f.size() == 1 && f[0].key == "text") texts.push_back(f[0].value);
    });
    LogCapture log;
    engine::log("Chose %s images", "hd");
    engine::log("%s", std::string(5000, 'x').c_str());
    // The sink writes to texts by reference, so it is taken off before texts goes away, and before
    // an ASSERT can end the test early.
    engine::setEventSink(nullptr);

    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "Chose hd images");
    EXPECT_EQ(log.lines[1].size(), 5000u);
    EXPECT_EQ(texts, log.lines);
}

namespace {
class Notifications : public ::testing::Test {
protected:
    ~Notifications() override {
        // Callbacks left in the center would refer to a destroyed fixture. Targets a test never
        // added are removed too, so removal must accept an unknown target.
        for (const int* target : {&a, &b, &c}) center.removeObserver(target);
    }

    NotificationCenter& center = NotificationCenter::shared();
    int a = 0, b = 0, c = 0;
    std::vector<std::string> calls;
};
}  // namespace

TEST_F(Notifications, ObserversOfTheNameAreCalledInOrderWithTheObject) {
    engine::Ref* seen = reinterpret_cast<engine::Ref*>(&c);
    center.addObserver(&a, "event_come_to_foreground", [&](engine::Ref*) { calls.push_back("a"); });
    center.addObserver(&b, "other", [&](engine::Ref*) { calls.push_back("b"); });
    center.addObserver(&c, "event_come_to_foreground", [&](engine::Ref* object) {
        calls.push_back(object == seen ? "c+object" : "c");
    });
    center.postNotification("event_come_to_foreground", seen);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c+object"}));
}

TEST_F(Notifications, RemovingByTargetOrByTargetAndName) {
    center.addObserver(&a, "one", [&](engine::Ref*) { calls.push_back("a1"); });
    center.addObserver(&a, "two", [&](engine::Ref*) { calls.push_back("a2"); });
    center.addObserver(&b, "one", [&](engine::Ref*) { calls.push_back("b1"); });
    center.removeObserver(&a, "one");
    EXPECT_FALSE(center.hasObserver(&a, "one"));
    EXPECT_TRUE(center.hasObserver(&a, "two"));
    center.postNotification("one");
    center.postNotification("two");
    center.removeObserver(&a);
    center.postNotification("two");
    EXPECT_EQ(calls, (std::vector<std::string>{"b1", "a2"}));
}

TEST_F(Notifications, ObserversMayRemoveThemselvesAndOthersWhileNotified) {
    // In the first post a removes itself and b before b's turn, while c, added meanwhile, has to
    // wait. The second post finds c alone.
    center.addObserver(&a, "n", [&](engine::Ref*) {
        calls.push_back("a");
        center.removeObserver(&a);
        center.removeObserver(&b);
        center.addObserver(&c, "n", [&](engine::Ref*) { calls.push_back("c"); });
    });
    center.addObserver(&b, "n", [&](engine::Ref*) { calls.push_back("b"); });
    center.postNotification("n");
    center.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}
