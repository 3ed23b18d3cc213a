/*
 * Plays an ad network on this machine. Starts and loads post their answers to a Courier, which
 * delivers them later in the order of posting, on its own thread or, headless, once a frame. Show
 * opens a screen and a countdown, and EndVideo closes them and posts the outcome, whether the
 * countdown or the skip button asks for it. Account is shared between the threads under its mutex;
 * Playback belongs to the main thread, so callbacks carry their listener with them.
 */
#include "engine/platform/local_ads.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/async/wait.h"
#include "engine/base/application.h"
#include "engine/base/per_run.h"
#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/content/content.h"
#include "engine/content/reflect.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

/// The face of the placeholder video. Content wires its buttons to Skip and ClickBar.
class VideoScreen final : public Component {
public:
    void ShowTimeLeft(float seconds) const {
        // Rounds up, so 2.1 seconds left read as 3, and 0 does not show while time remains.
        if (countdown) countdown->SetText(ToText(CeilToInt(seconds)));
        if (progress) progress->SetFillAmount(1 - seconds / LocalAds::VideoSeconds);
    }

    void Skip() { LocalAds::EndVideo(LocalAds::Ending::Skip); }
    void ClickBar() { LocalAds::ClickBar(); }

    Ref<Text> countdown;
    Ref<Image> progress;
};

namespace {

using LocalAds::Ending;

constexpr int NotStartedCode = 1;
constexpr int NoVideoCode = 2;

/// Runs callbacks later and in order, on a thread of its own or once a frame. Any thread may post one.
class Courier : public std::enable_shared_from_this<Courier> {
public:
    void Start(bool onOwnThread) {
        if (onOwnThread) {
            thread = std::thread(&Courier::DeliverAsTheyCome, this);
        } else {
            DeliverEachFrame();
        }
    }

    /// When it returns no callback is running, and none will.
    void Stop() {
        // Destroyed at the end, outside the lock: what the callbacks hold may post again as it
        // goes, and the mutex cannot be taken twice.
        Batch dropped;
        {
            const std::lock_guard lock(mutex);
            stopped = true;
            dropped.swap(waiting);
        }
        posted.notify_one();
        // Waits for the batch in hand to finish. A second Stop finds nothing to join, so the quit
        // event and the Network's destructor may both call it. The courier's own thread must not,
        // as it cannot join itself.
        if (thread.joinable()) thread.join();
    }

    void Post(std::function<void()> callback) {
        const std::lock_guard lock(mutex);
        if (!stopped) waiting.push_back(std::move(callback));
        posted.notify_one();
    }

private:
    using Batch = std::deque<std::function<void()>>;

    Task DeliverEachFrame() {
        for (;;) {
            // Waiting first keeps a callback from running inside the call that posted it. The lock
            // lives for one turn, so it is not held across the wait.
            co_await NextFrame();
            std::unique_lock lock(mutex);
            Deliver(lock);
        }
    }

    void DeliverAsTheyCome() {
        std::unique_lock lock(mutex);
        while (!stopped) {
            posted.wait(lock, [this] { return stopped || !waiting.empty(); });
            Deliver(lock);
        }
    }

    /// Lets go of the lock meanwhile, since a callback may post another.
    void Deliver(std::unique_lock<std::mutex>& lock) {
        if (waiting.empty()) return;
        // What is posted during these callbacks goes into the emptied queue and waits for the next
        // round, a frame later when headless.
        Batch batch = std::exchange(waiting, {});
        lock.unlock();
        for (; !batch.empty(); batch.pop_front()) Guard("an ad network callback", batch.front());
        lock.lock();
    }

    std::mutex mutex;
    std::condition_variable posted;
    Batch waiting;
    bool stopped = false;
    std::thread thread;
};

/// What starts and loads depend on and leave behind. Both threads use it, under its mutex.
struct Account {
    std::mutex mutex;
    bool failsToStart = false;
    bool started = false;
    int loadsToFail = 0;
    int loadCount = 0;
    AdPrivacy privacy;
    AdSlot lastSlot;
};

/// The video that is on the screen. Only the main thread uses it.
struct Playback {
    Shared<VideoPlayListener> listener;
    Ref<VideoScreen> screen;
    Task countdown;
};

struct Network {
    Network() {
        courier->Start(!Application::Settings().headless);
        Application::OnQuit().Add([courier = courier] { courier->Stop(); });
    }
    // The callbacks use the account, so the last of them must end before the members go.
    ~Network() { courier->Stop(); }

    Shared<Courier> courier = MakeShared<Courier>();
    Account account;
    std::optional<Playback> playback;
};

PerRun<Network> network;

void ReportEnding(const Shared<VideoPlayListener>& listener, Ending ending) {
    network->courier->Post([listener, ending] {
        switch (ending) {
            case Ending::Reward:
            case Ending::UnverifiedReward:
                listener->OnVideoComplete();
                listener->OnRewardVerified(ending == Ending::Reward, 1, "reward");
                break;
            case Ending::Skip: listener->OnSkipped(); break;
            case Ending::Error: listener->OnVideoError(); break;
            case Ending::CloseOnly: break;
        }
    });
    network->courier->Post([listener] { listener->OnClosed(); });
}

Ref<VideoScreen> OpenScreen() {
    const Ref<VideoScreen> prototype = Content::Load<VideoScreen>(LocalAds::ScreenTemplate);
    // Without the template the video still runs its time and reports as usual, with nothing to
    // see.
    if (!prototype) return {};
    const Ref<VideoScreen> screen = Instantiate(prototype);
    Scenes::KeepAcrossLoads(screen->Node());
    return screen;
}

Task CountDown(Ref<VideoScreen> screen) {
    const double end = Time::RealExact() + LocalAds::VideoSeconds;
    while (Time::RealExact() < end) {
        if (screen) screen->ShowTimeLeft(static_cast<float>(end - Time::RealExact()));
        co_await NextFrame();
    }
    LocalAds::EndVideo(Ending::Reward);
}

class LocalVideo final : public RewardedVideo {
public:
    void SetPlayListener(Shared<VideoPlayListener> value) override { listener = std::move(value); }

    void Show() override {
        // The listener's owner may well hold this video, so it is not kept beyond the play.
        Shared<VideoPlayListener> hearer = std::exchange(listener, nullptr);
        if (!hearer) hearer = MakeShared<VideoPlayListener>();
        // The exchange comes first, so a refused Show spends the video too: one shown while
        // another plays cannot be shown later. The one that is playing goes on.
        if (std::exchange(used, true) || LocalAds::IsPlaying()) return ReportEnding(hearer, Ending::Error);

        const Ref<VideoScreen> screen = OpenScreen();
        network->playback = Playback{hearer, screen, CountDown(screen)};
        // Posted now, ahead of whatever EndVideo posts later, so OnShown comes first.
        network->courier->Post([hearer] { hearer->OnShown(); });
    }

private:
    Shared<VideoPlayListener> listener;
    bool used = false;
};

void AnswerLoad(VideoLoadListener& listener) {
    Account& account = network->account;
    // Decided on delivery, so a load asked for right after Start finds the start already answered.
    // With loadsToFail at 2, the next two loads after a successful start fail and the third
    // succeeds.
    std::unique_lock lock(account.mutex);
    const bool started = account.started;
    const bool fails = started && account.loadsToFail > 0;
    if (fails) --account.loadsToFail;
    // The listener may ask for another load at once, which takes this mutex again.
    lock.unlock();

    if (!started) return listener.OnError(NotStartedCode, "the ad network has not started");
    if (fails) return listener.OnError(NoVideoCode, "no video is available");
    listener.OnVideoLoaded(MakeShared<LocalVideo>());
    listener.OnVideoCached();
}

class LocalLoader final : public AdLoader {
public:
    void LoadRewardedVideo(const AdSlot& slot, Shared<VideoLoadListener> listener) override {
        Account& account = network->account;
        // Post takes the courier's mutex while this one is held. The courier runs callbacks with
        // its own released, so the two are not taken in the opposite order.
        const std::lock_guard lock(account.mutex);
        ++account.loadCount;
        account.lastSlot = slot;
        network->courier->Post([listener] { AnswerLoad(*listener); });
    }
};

/// Tells whether the start has succeeded.
bool AnswerStart() {
    Account& account = network->account;
    const std::lock_guard lock(account.mutex);
    account.started = !account.failsToStart;
    return account.started;
}

} // namespace

namespace AdNetwork {

void Start(const AdPrivacy& privacy, std::function<void(bool success, const std::string& message)> onDone) {
    const std::lock_guard lock(network->account.mutex);
    network->account.privacy = privacy;
    network->courier->Post([onDone = std::move(onDone)] {
        // Reads failsToStart now, so a FailStart that follows Start still counts. The mutex is
        // free again before onDone runs, which may therefore load at once.
        const bool success = AnswerStart();
        onDone(success, success ? "" : "the ad network cannot be reached");
    });
}

Shared<AdLoader> CreateLoader() {
    return MakeShared<LocalLoader>();
}

} // namespace AdNetwork

namespace LocalAds {

void FailStart() {
    const std::lock_guard lock(network->account.mutex);
    network->account.failsToStart = true;
}

void FailLoads(int count) {
    const std::lock_guard lock(network->account.mutex);
    // Replaces what was left of an earlier count and does not add to it.
    network->account.loadsToFail = count;
}

void EndVideo(Ending ending) {
    // Emptied first, so if a skip and the end of the countdown both arrive, the second finds
    // nothing and the listener hears one ending. From here on another video may be shown.
    const std::optional<Playback> ended = std::exchange(network->playback, std::nullopt);
    if (!ended) return;
    ended->countdown.Stop();
    if (ended->screen) Destroy(ended->screen->Node());
    ReportEnding(ended->listener, ending);
}

void ClickBar() {
    if (!IsPlaying()) return;
    // Takes the listener along, since the play may be over by the time of delivery.
    network->courier->Post([listener = network->playback->listener] { listener->OnBarClicked(); });
}

bool IsPlaying() {
    return network->playback.has_value();
}

int LoadCount() {
    const std::lock_guard lock(network->account.mutex);
    return network->account.loadCount;
}

AdPrivacy Privacy() {
    const std::lock_guard lock(network->account.mutex);
    return network->account.privacy;
}

AdSlot LastSlot() {
    const std::lock_guard lock(network->account.mutex);
    return network->account.lastSlot;
}

} // namespace LocalAds

} // namespace engine

REFLECT(engine::VideoScreen, engine::Component) {
    FIELDS(countdown, progress);
    METHODS(Skip, ClickBar);
}
