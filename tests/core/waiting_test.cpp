/*
 * Covers the ways in which game code waits: actions handed to Loom for the main thread, jobs run
 * on its worker threads, and WaitTime values that are awaited or carry an action. Most tests
 * append letters to one string, so its content gives both what ran and in which order.
 */
#include <latch>
#include <semaphore>
#include <thread>

#include "game/core/loom.h"
#include "game/core/wait_time.h"
#include "support/runtime_fixture.h"

namespace {

class WaitingTest : public RuntimeTest {
public:
    WaitingTest() { Start(); }

    Action Note(char letter) {
        return [this, letter] { calls += letter; };
    }

    // The awaitable is taken by value, so the coroutine keeps its own copy while it waits. If the
    // wait is already over, the letter is added before the call returns.
    template <class Awaitable>
    Task NoteAfter(Awaitable awaitable, char letter) {
        co_await awaitable;
        calls += letter;
    }

    std::string calls;
};

TEST_F(WaitingTest, PlainActionsPrecedeDelayedOnesAndAFailureCostsOnlyItself) {
    const Action fail = [] { throw std::runtime_error("no"); };
    Loom::RunInMainThread(fail, 0, true);
    // Queued before a and b but run after them: an action with an argument does not count as a
    // plain one.
    Loom::QueueOnMainThread([this](char letter) { calls += letter; }, 'c');
    Loom::RunInMainThread(Note('x'), 0, false)->cancelFlag = true;
    Loom::RunInMainThread(Note('d'), 0, true);
    Loom::QueueOnMainThread(Note('a'));
    Loom::QueueOnMainThread(fail);
    // An action queued by a running action waits for a later frame, so e is missing from the first
    // check.
    Loom::QueueOnMainThread([this] { Loom::QueueOnMainThread(Note('e')); });
    Loom::QueueOnMainThread(Note('b'));

    RunFrames();
    EXPECT_EQ(calls, "abcd");
    EXPECT_EQ(TakeFaults().Count(), 2);
    RunFrames(2);
    EXPECT_EQ(calls, "abcde");
}

TEST_F(WaitingTest, APauseHoldsBackOnlyWhatWaitsForGameTime) {
    Time::SetScale(0);
    Loom::It();
    std::jthread([this] {
        Loom::QueueOnMainThread(Note('a'));
        Loom::RunInMainThread(Note('b'), 0, false);
        Loom::RunInMainThread(Note('c'), 0.5f, true);
        Loom::RunInMainThread(Note('e'), 0.5f, false);
    }).join();
    NoteAfter(WaitTime(1, true), 'd');
    NoteAfter(WaitTime(1, false), 'f');

    RunSeconds(0.4);
    EXPECT_EQ(calls, "ab");
    RunSeconds(2);
    EXPECT_EQ(calls, "abcd");
    // At half speed, e needs 0.5 game seconds, or 1 real one, and f needs 2 real ones. After 1.9
    // only e has run.
    Time::SetScale(0.5f);
    RunSeconds(1.9);
    EXPECT_EQ(calls, "abcde");
    RunSeconds(0.2);
    EXPECT_EQ(calls, "abcdef");
}

TEST_F(WaitingTest, AWaitCountsFromItsConstructionAndOutlivesItsValue) {
    const WaitTime wait(1, false, Note('a'));
    std::ignore = WaitTime(1.5f, false, Note('d'));
    RunSeconds(0.5);
    // Awaited at 0.5 s, yet over at 1 s rather than 1.5 s, because the wait began when it was
    // constructed.
    NoteAfter(wait, 'b');
    RunSeconds(0.45);
    EXPECT_TRUE(wait.keepWaiting());
    RunSeconds(0.1);
    EXPECT_FALSE(wait.keepWaiting());
    NoteAfter(wait, 'c');
    EXPECT_EQ(calls, "abc");
    RunSeconds(0.5);
    EXPECT_EQ(calls, "abcd");
}

TEST_F(WaitingTest, AnAwaiterCallsItsLatestContinuation) {
    auto awaiter = IEnumeratorEmss::GetAwaiter(WaitTime(0.5f, true));
    awaiter.OnCompleted(Note('x'));
    awaiter.OnCompleted(Note('a'));
    NoteAfter(awaiter, 'b');
    NoteAfter(Varn::Async::AwaiterMonoDispatcher::It()->WaitTime(0.55f, true), 'c');
    RunSeconds(0.4);
    EXPECT_FALSE(awaiter.IsCompleted());
    RunSeconds(0.2);
    EXPECT_TRUE(awaiter.IsCompleted());
    EXPECT_EQ(calls, "abc");
}

TEST_F(WaitingTest, ANinthJobWaitsForAFreeThreadAndTheRunWaitsForAll) {
    std::counting_semaphore<> mayEnd(0);
    std::latch allRunning(Loom::maxThreads);
    std::atomic<int> ended = 0;
    for (int i = 0; i < Loom::maxThreads; ++i) {
        Loom::RunInAsync([&] {
            allRunning.count_down();
            mayEnd.acquire();
            ++ended;
            throw std::runtime_error("discarded");
        });
    }
    // All slots must be taken before the extra job is submitted, or it could start at once.
    allRunning.wait();

    int endedBeforeNinth = -1;
    mayEnd.release();
    Loom::RunInAsync([&] {
        endedBeforeNinth = ended;
        mayEnd.release(Loom::maxThreads - 1);
    });
    // The jobs refer to locals of this test, so they must all have ended before those are read and
    // destroyed.
    Quit();
    EXPECT_EQ(endedBeforeNinth, 1);
    EXPECT_EQ(ended, Loom::maxThreads);
}

} // namespace
