#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "game/core/singleton.h"

namespace Varn::Util {

/// Hands work to the main thread, for its next frame or after a delay. Any thread may queue once the
/// dispatcher exists; reaching It or queueing on the main thread creates it.
class Loom final : public SingleTonMono<Loom> {
public:
    struct DelayedQueueItem {
        /// When it is due, on the real or the game clock.
        double time = 0;
        bool isRealtime = false;
        Action action;
        /// Set it to have the item dropped unrun.
        std::atomic<bool> cancelFlag = false;
    };

    static constexpr int maxThreads = 8;

    ~Loom() override;

    static void QueueOnMainThread(Action action);

    /// Queues `action(arg)` as a delayed action that is due at once, so it follows the frame's plain ones.
    template <class F, class Arg>
    static void QueueOnMainThread(F action, Arg arg) {
        RunInMainThread([action = std::move(action), arg = std::move(arg)] { action(arg); }, 0, false);
    }

    /// Runs the action in the first frame at least `time` seconds from now.
    static Shared<DelayedQueueItem> RunInMainThread(Action action, float time, bool realtime);

    /// Runs a job on another thread and discards its failure. Blocks while `maxThreads` jobs are running.
    /// The run does not end before its jobs have.
    static void RunInAsync(std::function<void()> job);

    void OnFrame() override;

protected:
    void Init() override;

private:
    class Mailbox;

    std::shared_ptr<Mailbox> mailbox;
};

} // namespace Varn::Util

using Varn::Util::Loom;
