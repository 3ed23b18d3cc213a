/*
 * Checks what a headless run reports when something fails at its end, and how much disk a log may
 * take. Two small components, placed in scenes written as JSON, cause the trouble: one throws
 * while the game quits, the other makes flushes of the preferences fail. The tests compare exit
 * status, terminal output and log file.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless_loop.h"
#include "app/log_file.h"
#include "engine/content/reflect.h"
#include "engine/platform/preferences.h"
#include "support/runtime_fixture.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class BadLoser : public Component {
public:
    void OnStart() override {
        Log::Error("only a complaint");
        // The exception comes only when the application quits, after the frames have run.
        Application::OnQuit().Add([] { throw std::runtime_error("will not go"); });
    }
};

/// Stores something in every frame, while its first flushes fail.
class Hoarder : public Component {
public:
    void OnStart() override { Preferences::FailNextFlushes(failures); }
    void OnFrame() override {
        // Each frame changes the value before the flush, so there is something new to store each
        // time.
        Preferences::SetInt("frames", Preferences::GetInt("frames") + 1);
        Preferences::Flush();
    }

    int failures = 0;
};

using HeadlessTest = RuntimeTest;

TEST_F(HeadlessTest, EvenAFaultWhileQuittingReachesTheTerminalAndFailsTheRun) {
    AddFile("project.json", R"({ "scenes": ["first"] })");
    AddFile("scenes/first.json", R"({ "children": { "Culprit": { "BadLoser": {} } } })");
    const auto log = std::make_shared<app::LogFile>(settings.saveDir, false);
    // The sink shares ownership of the log, so the file object lives as long as either holder.
    settings.logSink = [log](LogLevel level, std::string_view text) { log->Write(level, text); };

    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunHeadless({.settings = settings, .seconds = 0.1}), app::ExitStatus::Fault);
    // The terminal shows the fault but not the message that was merely logged as an error. The
    // file below must hold both.
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                AllOf(HasSubstr("will not go"), Not(HasSubstr("complaint"))));

    // The log object is still alive here, so the lines must have reached the file without waiting
    // for its destructor.
    const std::string logged =
        (std::ostringstream() << std::ifstream(settings.saveDir + "/varn.log").rdbuf()).str();
    EXPECT_THAT(logged, AllOf(HasSubstr("will not go"), HasSubstr("complaint")));
}

TEST_F(HeadlessTest, ARunWhoseLastSaveFailedSaysSoAndFails) {
    AddFile("project.json", R"({ "scenes": ["first"] })");
    // A run of 0.1 seconds has about six frames, each with a flush. Three failures are used up
    // before the end, so a later flush saves everything; 1000 outlast the run, so its last save
    // fails too.
    const struct {
        int failures;
        app::ExitStatus status;
        std::string summaryEnd;
        std::string complaint;
    } cases[] = {
        {3, app::ExitStatus::Success, " 0 faults\n", ""},
        {1000, app::ExitStatus::CannotRun, " 0 faults, and the last save failed\n",
         "varn: the last save failed (database or disk is full), so the latest progress is missing from " +
             settings.saveDir + "/prefs.sqlite\n"}};
    for (const auto& each : cases) {
        AddFile("scenes/first.json", R"({ "children": { "Saver": { "Hoarder": { "failures": )" +
                                         std::to_string(each.failures) + "} } } }");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(app::RunHeadless({.settings = settings, .seconds = 0.1}), each.status) << each.failures;
        EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::EndsWith(each.summaryEnd));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), each.complaint);
    }
}

TEST_F(HeadlessTest, ALogThatNeverStopsCannotFillTheDisk) {
    constexpr std::size_t megabyte = std::size_t{1} << 20;
    app::LogFile log(settings.saveDir, false);
    // This writes 30 megabytes in all.
    for (int i = 0; i < 30; ++i) log.Write(LogLevel::Error, std::string(megabyte, 'x'));

    std::uintmax_t total = 0;
    // The sum covers the whole folder, so a log that was split into several files is counted in
    // full. The lower bound shows that a good part of the text is kept, the upper one that the
    // rest is dropped.
    for (const auto& file : std::filesystem::directory_iterator(settings.saveDir)) total += file.file_size();
    EXPECT_GT(total, 8 * megabyte);
    EXPECT_LT(total, 20 * megabyte);
}

} // namespace

// Registration is what lets the scene files name these classes, and FIELDS lets them set the
// failures.
REFLECT(BadLoser, Component) {}
REFLECT(Hoarder, Component) {
    FIELDS(failures);
}
