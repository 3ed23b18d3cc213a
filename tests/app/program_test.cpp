// These run the real program, which is built into the same folder as the tests.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/text.h"

namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;
using testing::AllOf;
using testing::HasSubstr;
using testing::MatchesRegex;

struct Outcome {
    /// -1 when a signal killed it.
    int status = -1;
    /// Both streams together.
    std::string output;
};

// Owns one child process and the reading end of a pipe that carries both its streams. The
// constructor starts it, WaitFor follows its output while it runs, and Wait or End collects the
// rest along with the exit status. The output gathers in one string, so an Outcome also holds what
// WaitFor has already read.
class Program {
public:
    explicit Program(Words arguments) {
        // The link leads to the test's own executable, and only the last part of that path is
        // replaced: /build/tests becomes /build/varn. The working directory therefore does not
        // matter.
        arguments.insert(arguments.begin(), fs::read_symlink("/proc/self/exe").replace_filename("varn"));
        std::vector<char*> argv;
        // The pointers lead into the strings of the list, so nothing may be inserted into it from
        // here until the process has started.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);

        int ends[2];
        // The flag closes both original ends in the child. The copies made by dup2 do not inherit
        // it, so the child keeps the pipe only as its two output streams.
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        // The call returns its error number instead of setting errno.
        const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // While the parent held a writing end, the pipe would never report its end, and Wait would
        // hang after the child had gone.
        close(ends[1]);
        stream = ends[0];
        if (error != 0) throw std::runtime_error("cannot start " + arguments[0]);
    }

    ~Program() {
        // A nonzero pid means that nobody has waited for the child yet. This stops it even when a
        // failed assertion leaves the test early.
        if (pid != 0) End(SIGKILL);
        close(stream);
    }

    /// False when it ends without printing the text.
    bool WaitFor(std::string_view text) {
        // The whole output is searched after each read, so a text split between two reads is still
        // found.
        while (!engine::ContainsText(output, text)) {
            if (!ReadMore()) return false;
        }
        return true;
    }

    Outcome Wait() {
        // The pipe is emptied before the wait. A child that filled it would block while writing
        // and never exit.
        while (ReadMore()) {
        }
        int status = 0;
        // The pid is cleared as it is used, so the destructor cannot signal a number that the
        // system may have given to another process.
        waitpid(std::exchange(pid, 0), &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

    Outcome End(int signal) {
        // The signal may let the program shut down in order, and Wait still collects what it
        // prints on the way.
        kill(pid, signal);
        return Wait();
    }

private:
    // Blocks until the child prints something. It returns false at the end of the stream, where
    // read gives 0, and on an error, where it gives -1.
    bool ReadMore() {
        char buffer[4096];
        const ssize_t count = read(stream, buffer, sizeof(buffer));
        if (count > 0) output.append(buffer, count);
        return count > 0;
    }

    pid_t pid = 0;
    int stream = -1;
    std::string output;
};

class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the six X's, so the folder is valid for the other
        // methods only from here on.
        ASSERT_TRUE(mkdtemp(folder.data()));
        // An empty project is enough for a run that ends with status 0.
        WriteFile("content/project.json", "{}");
    }
    void TearDown() override { fs::remove_all(folder); }

    void WriteFile(const std::string& path, const std::string& text) const {
        fs::create_directories((fs::path(folder) / path).parent_path());
        std::ofstream(fs::path(folder) / path) << text;
    }

    std::string ReadFile(const std::string& path) const {
        return (std::ostringstream() << std::ifstream(fs::path(folder) / path).rdbuf()).str();
    }

    /// The arguments of a headless run on this test's own content and save folder.
    Words Headless(Words more) const {
        more.insert(more.end(),
                    {"--headless", "--content", folder + "/content", "--save-dir", folder + "/save"});
        return more;
    }

    Outcome RunBriefly() const { return Program(Headless({"--seconds", "0.5"})).Wait(); }

    std::string folder = fs::temp_directory_path() / "varn-test-XXXXXX";
};

TEST_F(ProgramTest, PlaysTheGamesContentHeadlessInTheDefaultSaveFolder) {
    // The child gets this process's environment, so its default save folder becomes "varn" inside
    // the test's own folder.
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    const Outcome outcome =
        Program({"--headless", "--seconds", "2", "--seed", "7", "--clock", "1800000000"}).Wait();
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(outcome.status, 0);
    // Two seconds make 120 frames, at 60 a second. The expression must match the entire output, so
    // a second line would fail it too.
    EXPECT_THAT(outcome.output, MatchesRegex("120 frames [^\n]* seed 7, [^\n]* 0 faults\n"));
    EXPECT_THAT(ReadFile("varn/varn.log"), HasSubstr("seed 7"));
    EXPECT_TRUE(fs::exists(folder + "/varn/prefs.sqlite"));
}

TEST_F(ProgramTest, WithoutADisplayItTakesAScreenshotButOpensNoWindow) {
    // Without these variables the child finds neither an X11 nor a Wayland display.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(Program(Headless({"--seconds", "0", "--screenshot", folder + "/shot.png"})).Wait().status, 0);
    EXPECT_THAT(ReadFile("shot.png"), testing::StartsWith("\x89PNG"));
    // The folder "no" does not exist, so the picture cannot be written and the run must say so by
    // its status.
    EXPECT_EQ(Program(Headless({"--seconds", "0", "--screenshot", folder + "/no/shot.png"})).Wait().status,
              3);

    const Outcome windowed = Program({"--save-dir", folder + "/save"}).Wait();
    EXPECT_EQ(windowed.status, 3);
    EXPECT_THAT(windowed.output, MatchesRegex("[^\n]*no display[^\n]*\n"));
}

TEST_F(ProgramTest, ABadCommandLineNamesTheOptionAndRunsNothing) {
    const Words cases[] = {{"--nonsense"},      {"--size", "540"},    {"--size", "0x960"},
                           {"--seconds", "-1"}, {"--seconds", "nan"}, {"--clock", "noon"},
                           {"--seed", "many"}};
    for (const Words& words : cases) {
        const Outcome outcome = Program(Headless(words)).Wait();
        // Mistakes on the command line have a status of their own, apart from 2 for bad content
        // and 3 for an environment that does not let the program work.
        EXPECT_EQ(outcome.status, 64) << words.back();
        EXPECT_THAT(outcome.output, HasSubstr(words.front()));
    }
    EXPECT_EQ(Program(Headless({"--help"})).Wait().status, 0);
    // No save folder means that the program stopped before it touched the disk.
    EXPECT_FALSE(fs::exists(folder + "/save"));
}

TEST_F(ProgramTest, ANumberThatDoesNotFitItsOptionIsAMistake) {
    // Many of these would pass a careless conversion by wrapping around. In 64 bits,
    // -18446744073709551615 becomes 1 and 18446744073709551616, which is 2 to the power of 64,
    // becomes 0. In 32 bits, 4294967297 becomes 1 and 4294967296 becomes 0.
    const Words wrong[] = {
        {"--seed", "-1"},
        {"--seed", "-0x1"},
        {"--seed", " -18446744073709551615"},
        {"--seed", "18446744073709551616"},
        {"--seed", "99999999999999999999"},
        {"--seed", "0x10000000000000000"},
        {"--seed", ""},
        {"--seconds", "-0.5"},
        {"--seconds", "1e999"},
        {"--clock", "-1"},
        {"--clock", "253402300800"},
        {"--room-port", "-1"},
        {"--room-port", "65536"},
        {"--beacon-port", "4294967297"},
        {"--beacon-port", "0"},
        {"--size", "-540x960"},
        {"--size", "540x4294967296"},
    };
    for (const Words& words : wrong) {
        // A run that took the number would otherwise go on until it is stopped.
        Words run = words;
        // The cases about --seconds keep the single value that they test.
        if (words.front() != "--seconds") run.insert(run.end(), {"--seconds", "0"});
        const Outcome outcome = Program(Headless(run)).Wait();
        EXPECT_EQ(outcome.status, 64) << words.front() << " " << words.back();
        EXPECT_THAT(outcome.output, HasSubstr(words.front())) << words.back();
    }
    EXPECT_FALSE(fs::exists(folder + "/save"));

    // A seed that fits is read as before, in each of its forms.
    const std::pair<std::string, std::string> seeds[] = {{"18446744073709551615", "18446744073709551615"},
                                                         {"0xff", "255"},
                                                         {"010", "8"},
                                                         {"+7", "7"},
                                                         {"-0", "0"}};
    // The prefix chooses the base: 0xff is 15 * 16 + 15 = 255, and 010 is octal for 8.
    for (const auto& [seed, meaning] : seeds) {
        const Outcome outcome = Program(Headless({"--seconds", "0", "--seed", seed})).Wait();
        EXPECT_EQ(outcome.status, 0) << seed;
        // The space and the comma enclose the number, so 8 cannot be found inside 18 or 80.
        EXPECT_THAT(outcome.output, HasSubstr(" seed " + meaning + ",")) << seed;
    }
}

TEST_F(ProgramTest, BadContentGivesEveryMistakeAndStatus2) {
    // Two files are wrong in different ways, which shows that loading goes on after the first
    // mistake and names each one.
    WriteFile("content/templates/one.json", R"({ "NoSuchClass": {} })");
    WriteFile("content/templates/two.json", R"({ "TweenAnimation": { "duration": "long" } })");
    const Outcome outcome = RunBriefly();
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.output, AllOf(HasSubstr("templates/one"), HasSubstr("NoSuchClass"),
                                      HasSubstr("templates/two"), HasSubstr("duration")));

    // Content that is not there at all counts as bad content too.
    fs::remove_all(folder + "/content");
    EXPECT_EQ(RunBriefly().status, 2);
}

TEST_F(ProgramTest, ASaveFolderThatCannotBeWrittenGivesOneLine) {
    // Permissions would not stop root, but a file in the folder's place stops anyone.
    WriteFile("save", "");
    const Outcome outcome = RunBriefly();
    EXPECT_EQ(outcome.status, 3);
    EXPECT_THAT(outcome.output, MatchesRegex("varn: the save folder [^\n]*/save cannot be written[^\n]*\n"));
}

TEST_F(ProgramTest, AStoreOutOfReachEndsTheGameWithOneLineBeforeItStarts) {
    // A folder in the file's place stops anyone.
    fs::create_directories(folder + "/save/prefs.sqlite");
    const Outcome outcome =
        Program({"--headless", "--seconds", "0.5", "--save-dir", folder + "/save"}).Wait();
    EXPECT_EQ(outcome.status, 3);
    EXPECT_THAT(outcome.output, MatchesRegex("varn: [^\n]*/save/prefs.sqlite cannot be opened: [^\n]*\n"));
}

TEST_F(ProgramTest, ASecondInstanceIsRefusedUntilTheFirstIsGone) {
    Program first(Headless({"--verbose"}));
    // The printed seed shows that the first program is up. It has no time limit, so it still runs
    // when the second one starts.
    ASSERT_TRUE(first.WaitFor("seed"));
    const Outcome second = RunBriefly();
    EXPECT_EQ(second.status, 3);
    EXPECT_THAT(second.output, MatchesRegex("varn: [^\n]* in use by another instance\n"));
    EXPECT_FALSE(fs::exists(folder + "/save/varn.previous.log")) << "the first one's log was taken away";

    // SIGKILL leaves no chance to tidy up, so whatever marks the folder as in use must vanish with
    // the process.
    first.End(SIGKILL);
    EXPECT_EQ(RunBriefly().status, 0);
}

TEST_F(ProgramTest, SignalsEndTheRunInGoodOrder) {
    for (const int signal : {SIGTERM, SIGINT}) {
        Program program(Headless({"--verbose"}));
        ASSERT_TRUE(program.WaitFor("seed"));
        const Outcome outcome = program.End(signal);
        // Death by the signal itself would give -1, so 0 shows that the program caught it and
        // ended by itself.
        EXPECT_EQ(outcome.status, 0);
        EXPECT_THAT(outcome.output, HasSubstr(" 0 faults\n"));
    }
}

} // namespace
