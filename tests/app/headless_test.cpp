#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless_loop.h"
#include "app/log_file.h"
#include "engine/content/reflect.h"
#include "support/runtime_fixture.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class BadLoser : public Component {
public:
    void OnStart() override {
        Log::Error("only a complaint");
        Application::OnQuit().Add([] { throw std::runtime_error("will not go"); });
    }
};

using HeadlessTest = RuntimeTest;

TEST_F(HeadlessTest, EvenAFaultWhileQuittingReachesTheTerminalAndFailsTheRun) {
    AddFile("project.json", R"({ "scenes": ["first"] })");
    AddFile("scenes/first.json", R"({ "children": { "Culprit": { "BadLoser": {} } } })");
    const auto log = std::make_shared<app::LogFile>(settings.saveDir, false);
    settings.logSink = [log](LogLevel level, std::string_view text) { log->Write(level, text); };

    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunHeadless({.settings = settings, .seconds = 0.1}), app::ExitStatus::Fault);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                AllOf(HasSubstr("will not go"), Not(HasSubstr("complaint"))));

    const std::string logged =
        (std::ostringstream() << std::ifstream(settings.saveDir + "/varn.log").rdbuf()).str();
    EXPECT_THAT(logged, AllOf(HasSubstr("will not go"), HasSubstr("complaint")));
}

TEST_F(HeadlessTest, ALogThatNeverStopsCannotFillTheDisk) {
    constexpr std::size_t megabyte = std::size_t{1} << 20;
    app::LogFile log(settings.saveDir, false);
    for (int i = 0; i < 30; ++i) log.Write(LogLevel::Error, std::string(megabyte, 'x'));

    std::uintmax_t total = 0;
    for (const auto& file : std::filesystem::directory_iterator(settings.saveDir)) total += file.file_size();
    EXPECT_GT(total, 8 * megabyte);
    EXPECT_LT(total, 20 * megabyte);
}

} // namespace

REFLECT(BadLoser, Component) {}
