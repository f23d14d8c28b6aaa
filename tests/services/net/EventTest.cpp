/*
 * Checks the event queues between the network side and the scripts. In events wait until
 * processInEvents, while out events run inside fireOut unless the queue is paused. Handlers are
 * registered under an event name, an owner address and a handler name, and the tests write each
 * call into a list whose order they compare. The queues are static, so each test starts and ends
 * by clearing them.
 */
#include "services/net/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/ReportCapture.h"

using Pellnet::Event;

namespace {

class EventTest : public lktest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        Event::clear();
    }
    void TearDown() override {
        // The handlers from Note hold a pointer to this fixture, so they must be gone before it is
        // destroyed.
        Event::clear();
        ReportTest::TearDown();
    }
    Event::Method Note(const std::string& what) {
        return [this, what](const Event::Args& args) {
            // Writes the name alone for an event without arguments; otherwise the first argument
            // must be a std::string, or the cast throws.
            calls.push_back(what + (args.empty() ? "" : ":" + std::any_cast<std::string>(args[0])));
        };
    }
    std::vector<std::string> calls;
    // Only the addresses count, as owners of the registrations; the values are not read.
    int a = 0, b = 0;
};

TEST_F(EventTest, InEventsWaitForTheMainThreadAndRunInOrder) {
    Event::registerIn("e", &a, "first", Note("a"));
    Event::registerIn("e", &b, "second", Note("b"));
    Event::fireIn("e", {std::string("x")});
    Event::fireIn("nobody", {});
    EXPECT_TRUE(calls.empty());
    Event::processInEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:x", "b:x"}));
}

TEST_F(EventTest, RegisteringAgainReplacesAndDeregisteringDropsQueuedEvents) {
    Event::registerIn("e", &a, "h", Note("old"));
    Event::registerIn("e", &a, "h", Note("new"));
    Event::fireIn("e");
    Event::processInEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
    Event::fireIn("e");
    // Removes by owner alone, and the call already queued for that owner goes with the
    // registration.
    Event::deregisterIn(&a);
    Event::processInEvents();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(Event::hasRegisterIn("e"));
}

TEST_F(EventTest, OutEventsRunAtOnceUnlessPausedAndFireAllQueuesBoth) {
    Event::registerOut("o", &a, "h", Note("out"));
    Event::fireOut("o");
    EXPECT_EQ(calls.size(), 1u);
    Event::pause();
    Event::fireOut("o");
    // Processing while paused leaves the event in the queue, so the count changes only after the
    // resume.
    Event::processOutEvents();
    EXPECT_EQ(calls.size(), 1u);
    Event::resume();
    Event::processOutEvents();
    EXPECT_EQ(calls.size(), 2u);
    Event::registerIn("o", &b, "h", Note("in"));
    // Even the out handler waits here, although the queue is not paused, so the order of the two
    // process calls decides that "in" comes before "out".
    Event::fireAll("o");
    EXPECT_EQ(calls.size(), 2u);
    Event::processInEvents();
    Event::processOutEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"out", "out", "in", "out"}));
}

TEST_F(EventTest, AFailingHandlerIsReportedAndTheNextEventRuns) {
    Event::registerIn("e", &a, "bad", [](const Event::Args&) { throw std::runtime_error("broken"); });
    Event::registerIn("e", &b, "good", Note("good"));
    Event::fireIn("e");
    Event::processInEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"good"}));
    // An empty handler is refused with false and a report, which is the second message below.
    EXPECT_FALSE(Event::registerIn("f", &a, "missing", nullptr));
    StepFrames(30, 0.25f);
    auto msgs = reportMessages();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_NE(msgs[0].find("Event::processInEvents: event=e::bad\nbroken"), std::string::npos);
    EXPECT_NE(msgs[1].find("not found method[missing]"), std::string::npos);
}

}  // namespace
