#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "engine/base/build_info.h"
#include "engine/platform/analytics.h"
#include "engine/platform/haptics.h"
#include "engine/platform/local_ads.h"
#include "engine/platform/remote_content.h"
#include "engine/ui/text.h"
#include "support/player.h"
#include "support/runtime_fixture.h"

namespace {

using LocalAds::Ending;
using testing::ElementsAre;
using testing::IsEmpty;

// Listens to both loading and playing. It keeps the last loaded video, which a later failed load
// leaves in place, and records the other callbacks as short words in order of arrival.
struct Viewer : VideoLoadListener, VideoPlayListener {
    void OnError(int code, const std::string& message) override { heard.push_back("no video"); }
    void OnVideoLoaded(Shared<RewardedVideo> loaded) override { video = loaded; }

    void OnShown() override { heard.push_back("shown"); }
    void OnBarClicked() override { heard.push_back("bar"); }
    void OnVideoComplete() override { heard.push_back("complete"); }
    void OnRewardVerified(bool verified, int amount, const std::string& rewardName) override {
        heard.push_back(verified ? "reward" : "unverified");
    }
    void OnSkipped() override { heard.push_back("skipped"); }
    void OnVideoError() override { heard.push_back("error"); }
    void OnClosed() override { heard.push_back("closed"); }

    Shared<RewardedVideo> video;
    List<std::string> heard;
};

class LocalAdsTest : public RuntimeTest {
protected:
    void StartNetwork() {
        AdNetwork::Start({}, [this](bool success, const std::string&) { started = success; });
    }

    // The answer to a load comes with a frame, so one is run before the caller looks at the
    // viewer.
    void Load() {
        AdNetwork::CreateLoader()->LoadRewardedVideo({}, viewer);
        RunFrames();
    }

    // Needs a load that succeeds, because the video is dereferenced at once. The listener is set
    // before Show so that it hears the play from its beginning.
    void LoadAndShow() {
        Load();
        viewer->video->SetPlayListener(viewer);
        viewer->video->Show();
    }

    // Runs two frames first so that callbacks still waiting are included, then empties the list
    // for the next check.
    List<std::string> TakeHeard() {
        RunFrames(2);
        return std::exchange(viewer->heard, {});
    }

    // Stays empty until the network answers, which tells "no answer yet" apart from a failed
    // start.
    std::optional<bool> started;
    Shared<Viewer> viewer = MakeShared<Viewer>();
};

TEST_F(LocalAdsTest, AVideoPaysAfterItsCountdownEvenWhileTheGameIsPaused) {
    Start();
    Time::SetScale(0);
    StartNetwork();
    // The start is answered during a later frame, not inside the call; the frame run by Load
    // delivers it.
    EXPECT_EQ(started, std::nullopt);
    LoadAndShow();
    EXPECT_EQ(started, true);
    EXPECT_THAT(viewer->heard, IsEmpty());

    // Time is scaled to 0, so the countdown has to follow real seconds. A tenth before its end,
    // nothing but "shown" may have arrived.
    RunSeconds(LocalAds::VideoSeconds - 0.1);
    EXPECT_THAT(TakeHeard(), ElementsAre("shown"));
    RunSeconds(0.1);
    EXPECT_THAT(TakeHeard(), ElementsAre("complete", "reward", "closed"));

    viewer->video->SetPlayListener(viewer);
    viewer->video->Show();
    // The second play fails without a "shown", but still ends with "closed", so a game waiting for
    // the close is not left hanging.
    EXPECT_THAT(TakeHeard(), ElementsAre("error", "closed")) << "a video is good for one play";
}

TEST_F(LocalAdsTest, AnEarlyEndingIsReportedOnceAndBeforeTheClose) {
    const std::pair<Ending, List<std::string>> cases[] = {
        {Ending::Skip, {"shown", "skipped", "closed"}},
        {Ending::Error, {"shown", "error", "closed"}},
        {Ending::CloseOnly, {"shown", "closed"}},
        {Ending::UnverifiedReward, {"shown", "complete", "unverified", "closed"}},
    };
    Start();
    StartNetwork();
    for (const auto& [ending, expected] : cases) {
        LoadAndShow();
        // Stops a second short of the full length, so the ending comes from EndVideo and not from
        // the countdown.
        RunSeconds(LocalAds::VideoSeconds - 1);
        LocalAds::EndVideo(ending);
        // The video is already over, so this second ending must add nothing, least of all a
        // reward.
        LocalAds::EndVideo(Ending::Reward);
        EXPECT_EQ(TakeHeard(), expected);
    }
}

TEST_F(LocalAdsTest, ThePlaceholderScreenCountsDownAndAnswersTaps) {
    // Puts the screen from the source tree's content folder among the test's files, so the layout
    // checked is the real one. A file that cannot be opened would yield empty text here. It has to
    // be added before Start.
    const std::string file = std::string(LocalAds::ScreenTemplate) + ".json";
    AddFile(
        file,
        (std::ostringstream() << std::ifstream(BuildInfo::SourceDir() + "/content/" + file).rdbuf()).str());
    Start();
    StartNetwork();
    LoadAndShow();
    RunSeconds(1.5);
    EXPECT_EQ(FindObject("Countdown")->GetComponent<Text>()->GetText(), "2");
    // Looks at every active text, and the path in the message names the one that does not fit its
    // box.
    for (const Ref<Text>& text : FindObjectsOfType<Text>()) EXPECT_FALSE(text->Overflows()) << text->Path();

    Player player(*this);
    // A tap on the bar is reported but leaves the video running; otherwise the tap on Skip could
    // not be heard after it.
    player.Tap(FindObject("Bar"));
    player.Tap(FindObject("Skip"));
    EXPECT_THAT(TakeHeard(), ElementsAre("shown", "bar", "skipped", "closed"));
    EXPECT_FALSE(FindObject("VideoScreen"));
}

TEST_F(LocalAdsTest, StartsAndLoadsFailAsScripted) {
    Start();
    StartNetwork();
    // Still takes effect after StartNetwork because the answer to the start is pending until a
    // frame runs.
    LocalAds::FailStart();
    Load();
    EXPECT_EQ(started, false);
    EXPECT_THAT(TakeHeard(), ElementsAre("no video"));

    Restart();
    StartNetwork();
    LocalAds::FailLoads(2);
    // The first two loads fail and the third succeeds. No earlier load in this test gave a video,
    // so the one found below comes from the third.
    for (int i = 0; i < 3; ++i) Load();
    EXPECT_THAT(TakeHeard(), ElementsAre("no video", "no video"));
    EXPECT_TRUE(viewer->video);
}

TEST_F(LocalAdsTest, WithAWindowCallbacksComeFromAnotherThreadAndStopWithTheRun) {
    // Asks for the next video from within each load callback, so a request is always under way
    // when the run is ended. It must be owned by a shared_ptr for shared_from_this to work.
    struct Glutton : VideoLoadListener, std::enable_shared_from_this<Glutton> {
        void Ask() { AdNetwork::CreateLoader()->LoadRewardedVideo({}, shared_from_this()); }
        void OnVideoLoaded(Shared<RewardedVideo>) override {
            // Compares with exactly 3 because a promise accepts one value; setting it again on a
            // later load would throw.
            if (++loads == 3) thread.set_value(std::this_thread::get_id());
            Ask();
        }

        int loads = 0;
        std::promise<std::thread::id> thread;
    };
    settings.headless = false;
    Start();
    const auto glutton = std::make_shared<Glutton>();
    auto thread = glutton->thread.get_future();
    AdNetwork::Start({}, [glutton](bool, const std::string&) { glutton->Ask(); });
    // get() blocks this thread without running frames, so the callbacks must come from elsewhere
    // for the test to go on at all.
    EXPECT_NE(thread.get(), std::this_thread::get_id());

    Quit();
    // The start callback and the pending load each hold a reference, so a count of 1 shows that
    // Quit has released them all.
    EXPECT_EQ(glutton.use_count(), 1) << "a callback is still running or waiting";
}

using LocalServicesTest = RuntimeTest;

TEST_F(LocalServicesTest, AnalyticsWritesALineForEachEventAndKeepsItsFilesSmall) {
    const std::string path = settings.saveDir + "/analytics.jsonl";
    Start();
    // Even when the start fails, the event must still reach the file.
    Analytics::FailStart();
    Analytics::Start();
    Analytics::Send("bought", {{"what", "木\n\xff"}, {"count", 3}, {"by_ads", true}, {"error", nullptr}});
    RunFrames();
    EXPECT_FALSE(Analytics::IsStarted());
    std::string line;
    std::getline(std::ifstream(path), line);
    // The line break in the text is written as an escape, which keeps an event on one line, and
    // the byte 0xff, invalid in UTF-8, becomes the replacement character.
    EXPECT_EQ(line, R"({"time":1800000000,"name":"bought","parameters":)"
                    R"({"what":"木\n�","count":3,"by_ads":true,"error":null}})");

    Restart();
    Analytics::Start();
    RunFrames();
    EXPECT_TRUE(Analytics::IsStarted());
    // The texts alone come to 2.5 million bytes, enough to make the log move on to a new file.
    for (int i = 0; i < 25; ++i) Analytics::Send("long", {{"text", std::string(100'000, 'x')}});
    for (const std::string& file : {path, settings.saveDir + "/analytics.previous.jsonl"}) {
        // file_size throws for a missing file, so this also proves that the previous file was
        // made.
        EXPECT_LE(std::filesystem::file_size(file), std::uintmax_t{Analytics::LargestFileBytes});
    }
}

TEST_F(LocalServicesTest, HapticsAreSilentWhileDisabled) {
    Start();
    Haptics::Pulse(Haptics::Impact::Soft);
    Haptics::SetEnabled(false);
    Haptics::Pulse(Haptics::Impact::Rigid);
    EXPECT_THAT(Haptics::Recorded(), ElementsAre(Haptics::Impact::Soft));
}

TEST_F(LocalServicesTest, ARemoteSceneIsDownloadedOnceAndThenLoaded) {
    const std::string text = R"({ "children": { "Island": {} } })";
    AddFile("remote/default.json", text);
    Start();
    // Downloads must progress while game time stands still.
    Time::SetScale(0);
    const auto size = RemoteContent::QueryDownloadSize("");
    const auto load = RemoteContent::LoadScene("");
    RunSeconds(0.5);
    EXPECT_TRUE(size->IsDone());
    EXPECT_EQ(size->status.totalBytes, std::ssize(text));
    // Half a second gives about half the download, so the simulated transfer takes roughly one
    // second; the tolerance allows for progress in whole frames.
    EXPECT_NEAR(load->status.Fraction(), 0.5f, 0.06f);

    ASSERT_TRUE(RunUntil([&] { return load->status.Fraction() == 1; }));
    // A full fraction covers the download only. The scene is loaded after that, and the request is
    // done once it exists.
    EXPECT_FALSE(load->IsDone());
    ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }));
    EXPECT_EQ(FindObject("Island")->GetScene(), load->scene);
    // Content already downloaded leaves nothing to fetch, so the size is now 0.
    EXPECT_EQ(RemoteContent::QueryDownloadSize("")->status.totalBytes, 0);
}

TEST_F(LocalServicesTest, ARemoteRequestThatFailsEndsAndCanBeTriedAgain) {
    AddFile("remote/island.json", "{}");
    AddFile("scenes/home.json", "{}");
    Start();
    RemoteContent::FailNextDownload();
    // Three ways to fail: the scripted failure, a key without a file, and a key that leads out of
    // the remote folder. The last names a file that does exist, so it must be refused for its
    // path.
    for (const char* key : {"island", "unknown", "../scenes/home"}) {
        const auto load = RemoteContent::LoadScene(key);
        ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }));
        EXPECT_TRUE(load->failed) << key;
        EXPECT_FALSE(load->scene);
    }

    // The scripted failure was used up by the first request, so the same key now works. The 2
    // bytes are the text "{}", and a bare download loads no scene.
    const auto again = RemoteContent::Download("island");
    ASSERT_TRUE(RunUntil([&] { return again->IsDone(); }));
    EXPECT_EQ(again->status.downloadedBytes, 2);
    EXPECT_FALSE(Scenes::Find("island"));
}

} // namespace
