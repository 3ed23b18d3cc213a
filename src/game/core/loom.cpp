/*
 * Carries work from any thread to the main thread, for the next frame or after a delay, and runs
 * jobs on a limited number of worker threads. The static functions find the Mailbox through
 * Current and leave their work in it under a lock; OnFrame takes out what is ready and runs it
 * with no lock held. Init has to publish the mailbox before other threads can post. Both quitting
 * and destroying the dispatcher wait for the running jobs.
 */
#include "game/core/loom.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/base/application.h"
#include "engine/content/reflect.h"

namespace Varn::Util {

namespace {

// Taken during static initialisation, so it is right only if that happens on the main thread.
const std::thread::id mainThread = std::this_thread::get_id();

double Now(bool realtime) {
    return realtime ? Time::RealExact() : Time::GameExact();
}

} // namespace

/// The part of the dispatcher that other threads touch. They cannot follow a Ref, so they find it here.
class Loom::Mailbox {
public:
    /// Null for another thread while there is no dispatcher, as after the end of the run.
    static std::shared_ptr<Mailbox> Current() {
        if (std::this_thread::get_id() == mainThread) return It()->mailbox;
        const std::scoped_lock lock(publishedLock);
        // The caller receives shared ownership, so the mailbox cannot disappear between this test
        // and its use.
        auto current = published.lock();
        if (!current) Log::Warning("Loom: work from another thread is dropped, since there is no dispatcher");
        return current;
    }

    static void Publish(const std::shared_ptr<Mailbox>& mailbox) {
        const std::scoped_lock lock(publishedLock);
        published = mailbox;
    }

    void Post(Action action) {
        const std::scoped_lock lock(actionsLock);
        _actions.push_back(std::move(action));
    }

    void Post(Shared<DelayedQueueItem> item) {
        const std::scoped_lock lock(delayedLock);
        _delayed.push_back(std::move(item));
    }

    List<Action> TakeActions() {
        const std::scoped_lock lock(actionsLock);
        // Taking the whole list keeps the lock short and lets an action queue another one without
        // a deadlock. That one lands in the new list and waits for the next frame.
        return std::exchange(_actions, {});
    }

    List<Shared<DelayedQueueItem>> TakeDue() {
        const auto isDue = [](const auto& item) { return item->time <= Now(item->isRealtime); };
        const std::scoped_lock lock(delayedLock);
        List<Shared<DelayedQueueItem>> due;
        std::copy_if(_delayed.begin(), _delayed.end(), std::back_inserter(due), isDue);
        std::erase_if(_delayed, isDue);
        return due;
    }

    void StartJob(std::function<void()> job) {
        std::unique_lock lock(jobsLock);
        // The caller, even the main thread, blocks here while maxThreads jobs are running.
        jobEnded.wait(lock, [this] { return numThreads < maxThreads; });
        // Erasing a worker joins its thread. This cannot block for long, since the flag is set
        // under the lock as the thread's last piece of work.
        std::erase_if(workers, [](const Worker& worker) { return *worker.done; });
        auto done = std::make_shared<bool>(false);
        workers.push_back({done, std::jthread([this, done, job = std::move(job)]() mutable {
                               // The exchange destroys the job and its captures before the job
                               // counts as ended, and outside the lock.
                               RunDiscardingFailure(std::exchange(job, nullptr));
                               const std::scoped_lock ending(jobsLock);
                               *done = true;
                               --numThreads;
                               // StartJob and JoinJobs wait on this one condition for different
                               // things, so all waiters have to be woken.
                               jobEnded.notify_all();
                           })});
        // The new thread needs the lock to count itself out, so even a very short job cannot do so
        // before it is counted in.
        ++numThreads;
    }

    void JoinJobs() {
        std::unique_lock lock(jobsLock);
        // While the main thread waits here no frame runs, so a job must not itself wait for an
        // action that it has queued.
        jobEnded.wait(lock, [this] { return numThreads == 0; });
        workers.clear();
    }

private:
    struct Worker {
        std::shared_ptr<bool> done;
        std::jthread thread;
    };

    static void RunDiscardingFailure(const std::function<void()>& job) {
        try {
            job();
        } catch (...) { // NOLINT(bugprone-empty-catch): a job has nobody to report to.
        }
    }

    // Not a PerRun, which only the main thread may make or free. It expires with the dispatcher instead.
    static inline std::weak_ptr<Mailbox> published;
    static inline std::mutex publishedLock;

    List<Action> _actions;
    std::mutex actionsLock;

    List<Shared<DelayedQueueItem>> _delayed;
    std::mutex delayedLock;

    // Counts running jobs, while workers may also hold finished threads not yet erased. jobsLock
    // guards both, and the done flags too.
    int numThreads = 0;
    std::mutex jobsLock;
    std::condition_variable jobEnded;
    std::vector<Worker> workers;
};

Loom::~Loom() {
    // There is no mailbox if Init has not run.
    if (mailbox) mailbox->JoinJobs();
}

void Loom::Init() {
    Scenes::KeepAcrossLoads(Node());
    mailbox = std::make_shared<Mailbox>();
    Mailbox::Publish(mailbox);
    Application::OnQuit().Add(this, [this] { mailbox->JoinJobs(); });
}

void Loom::QueueOnMainThread(Action action) {
    if (const auto current = Mailbox::Current()) current->Post(std::move(action));
}

Shared<Loom::DelayedQueueItem> Loom::RunInMainThread(Action action, float time, bool realtime) {
    const auto current = Mailbox::Current();
    const auto item = MakeShared<DelayedQueueItem>();
    item->isRealtime = realtime;
    item->action = std::move(action);
    if (current) {
        // The due time is on the clock that TakeDue later compares it with: a delay of 2 posted at
        // 10 is due from 12 on.
        item->time = Now(realtime) + time;
        current->Post(item);
    }
    // The caller gets an item even when there is no dispatcher, but its action then does not run.
    return item;
}

void Loom::RunInAsync(std::function<void()> job) {
    if (const auto current = Mailbox::Current()) current->StartJob(std::move(job));
}

// Each action is a step of its own: the rest of a batch may hold an ad reward or a socket's completion.
void Loom::OnFrame() {
    if (!mailbox) return;
    const Ref<Loom> self = this;
    const List<Action> _currentActions = mailbox->TakeActions();
    for (const Action& action : _currentActions) Guard(self, action);

    const List<Shared<DelayedQueueItem>> _currentDelayed = mailbox->TakeDue();
    for (const auto& item : _currentDelayed) {
        // The flag is read only when the item's turn comes, so an earlier action of the same batch
        // can still cancel it.
        if (!item->cancelFlag) Guard(self, item->action);
    }
}

} // namespace Varn::Util

REFLECT(Varn::Util::Loom, Component) {}
