/*
 * Stores preferences in a real file in the save folder, breaks the conditions around it, and
 * checks what a later run reads back. Changes are readable at once but last only once a flush
 * succeeds, so most tests set, flush, and then restart or quit and start again. Failures are
 * brought about through size limits, file permissions, killed child processes and damaged bytes.
 * The log is counted as well, since a failure should be told once and not on each flush.
 */
#include "engine/platform/preferences.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "support/raw_preferences.h"
#include "support/runtime_fixture.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public RuntimeTest {
protected:
    // A suffix gives the name of a file kept beside the store, such as ".damaged".
    fs::path File(const std::string& suffix = "") const {
        return settings.saveDir + "/prefs.sqlite" + suffix;
    }

    /// The names and bytes of every file in the save folder.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> files;
        for (const auto& file : fs::directory_iterator(settings.saveDir)) {
            files[file.path().filename()] =
                (std::ostringstream() << std::ifstream(file.path()).rdbuf()).str();
        }
        return files;
    }
};

/// Runs `work` in a child process that, unlike root, is held back by the permissions of files. Gives the
/// child's exit status.
int AsAnOrdinaryUser(const std::function<int()>& work) {
    // The identity of a process cannot be taken back once root is given up, so this happens in a
    // child. Expectations that fail in there do not reach the parent; `work` has to report through
    // its exit status.
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        // The group goes first, because after setuid the process no longer has the right to change
        // it. Status 100 tells a failed switch from the results of `work`.
        if (geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) _exit(100);
        // Leaves without the exit handlers and buffers inherited from the parent, which would
        // otherwise run or be written twice.
        _exit(work());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which no exit status can be.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// While it lives, no file of this process can grow past a size.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &usual);
        // Only the soft limit is lowered. The hard one stays, so that an ordinary process can
        // raise the limit again at the end.
        const rlimit limit{bytes, usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        // The limit is lifted before the signal gets its handler back, so that no write in between
        // can end the process.
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, usualHandler);
    }

private:
    rlimit usual{};
    // Runs before the body of the constructor sets the limit. By default SIGXFSZ ends the process;
    // when it is ignored, a write past the limit fails with an error that the store can handle.
    void (*usualHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

TEST_F(PreferencesTest, WhatWasFlushedComesBackWithItsKind) {
    // The length is given because the text has a zero byte in it, where a plain C string would
    // end: 8 single bytes and 3 for the last character.
    const std::string awkward("'); --\0\xff测", 11);
    Start();
    Preferences::SetString(awkward, awkward);
    Preferences::SetString("digits", "007");
    Preferences::SetString("empty", "");
    Preferences::SetInt("number", INT32_MIN);
    Preferences::SetInt("deleted", 1);
    EXPECT_TRUE(Preferences::Flush());
    // Deleted after it was stored, so the second flush has to take the row out of the file and not
    // just forget a pending change.
    Preferences::DeleteKey("deleted");
    EXPECT_TRUE(Preferences::Flush());
    // Never flushed: it can be read in this run and is gone in the next.
    Preferences::SetInt("late", 1);
    EXPECT_EQ(Preferences::GetInt("late"), 1);
    EXPECT_EQ(Preferences::FlushCount(), 2);

    Restart();
    EXPECT_EQ(Preferences::GetString(awkward), awkward);
    EXPECT_EQ(Preferences::GetString("digits"), "007");
    // Text made of digits is still text, so reading it as a number gives the fallback.
    EXPECT_EQ(Preferences::GetInt("digits", -1), -1);
    EXPECT_EQ(Preferences::GetString("empty", "absent"), "");
    EXPECT_EQ(Preferences::GetInt("number"), INT32_MIN);
    EXPECT_FALSE(Preferences::HasKey("deleted"));
    EXPECT_FALSE(Preferences::HasKey("late"));

    Preferences::DeleteAll();
    // Set after DeleteAll and before the flush, so it has to outlive the clearing, while "number"
    // does not.
    Preferences::SetString("digits", "007");
    Preferences::Flush();
    Restart();
    EXPECT_TRUE(Preferences::HasKey("digits"));
    EXPECT_FALSE(Preferences::HasKey("number"));
}

TEST_F(PreferencesTest, AFlushOnAFullDiskStoresNothingAndIsMadeUpFor) {
    const auto failToStore = [](int coins) {
        // The small value would fit under the limit by itself and the long one would not. If the
        // two were not stored as one, "coins" would be left without its "purchase".
        Preferences::SetInt("coins", coins);
        Preferences::SetString("purchase", std::string(1'000'000, 'x'));
        // Ends with the lambda, so later flushes have room again.
        const FullDisk full(100'000);
        EXPECT_FALSE(Preferences::Flush());
    };
    Start();
    failToStore(1);
    Restart();
    EXPECT_FALSE(Preferences::HasKey("coins"));

    failToStore(2);
    Preferences::FailNextFlushes();
    // Nothing is set between these flushes. The one that succeeds must still have the changes of
    // those that failed, or 2 coins would be lost.
    EXPECT_FALSE(Preferences::Flush());
    EXPECT_TRUE(Preferences::Flush());
    // Once for each run, where the failing began.
    EXPECT_EQ(Logged("could not be stored"), 2);
    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 2);
}

TEST_F(PreferencesTest, FlushesThatKeepFailingAreLoggedWhenTheyBeginAndWhenTheyEnd) {
    Start();
    EXPECT_EQ(Preferences::FlushFailure(), "");
    for (int stretch = 1; stretch <= 2; ++stretch) {
        Preferences::SetInt("coins", stretch);
        Preferences::FailNextFlushes(500);
        // 500 failures in a row add one line to the log, and the success after them adds another.
        for (int i = 0; i < 500; ++i) EXPECT_FALSE(Preferences::Flush());
        EXPECT_EQ(Preferences::FlushFailure(), "database or disk is full");
        EXPECT_EQ(Logged("could not be stored: database or disk is full"), stretch);
        EXPECT_EQ(Logged("stored again"), stretch - 1);

        EXPECT_TRUE(Preferences::Flush());
        EXPECT_EQ(Preferences::FlushFailure(), "");
        EXPECT_EQ(Logged("stored again, after 500 flushes that failed"), stretch);
    }
    EXPECT_TRUE(Preferences::Flush());
    // Two stretches with a beginning and an end each make 4 lines; the flush just above, after a
    // success, adds none.
    EXPECT_EQ(Logged(""), 4);
    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 2);
}

TEST_F(PreferencesTest, AKilledProcessLeavesBothChangesOrNeither) {
    for (int round = 1; round <= 10; ++round) {
        int flushed[2];
        ASSERT_EQ(pipe(flushed), 0);
        // Forked while no run is going on, so parent and child do not share an open database. The
        // parent starts its own only after the child is gone.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Start();
            for (int count = Preferences::GetInt("paid") + 1;; ++count) {
                Preferences::SetInt("bought", count);
                Preferences::SetInt("paid", count);
                // The mark follows a successful flush, so by the time the parent reads it that
                // count is stored.
                if (!Preferences::Flush() || write(flushed[1], "+", 1) != 1) _exit(1);
            }
        }
        // Without this end open in the parent, a child that dies early makes read return 0 instead
        // of waiting forever.
        close(flushed[1]);
        char mark = 0;
        for (int i = 0; i < round * 10; ++i) EXPECT_EQ(read(flushed[0], &mark, 1), 1);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(flushed[0]);

        Start();
        // The child may have flushed further before the signal came, so the marks read give only a
        // lower bound.
        EXPECT_GE(Preferences::GetInt("paid"), round * 10);
        EXPECT_EQ(Preferences::GetInt("bought"), Preferences::GetInt("paid"));
        Quit();
    }
}

TEST_F(PreferencesTest, EveryDamagedFileIsKeptUnderANameOfItsOwn) {
    const std::string noise(5000, '?');
    std::ofstream(File()) << noise;
    Start();
    // Makes the file longer than the 10,000 bytes it is cut to below.
    Preferences::SetString("long", std::string(50'000, 'x'));
    EXPECT_TRUE(Preferences::Flush());
    Quit();

    fs::resize_file(File(), 10'000);
    Start();
    EXPECT_FALSE(Preferences::HasKey("long"));
    EXPECT_EQ(fs::file_size(File(".damaged")), noise.size());
    // The second damaged file gets a number, since the plain name is taken and the first must not
    // be overwritten.
    EXPECT_EQ(fs::file_size(File(".damaged-2")), 10'000u);
    EXPECT_EQ(Logged("was moved to"), 2);
}

TEST_F(PreferencesTest, AFileThatTakesNoCommitIsRefusedAtOnceAndLeftAsItWas) {
    Start();
    Preferences::SetString("progress", "much");
    EXPECT_TRUE(Preferences::Flush());
    Quit();
    // Lets the other user create files in the folder, so that the store itself is all that refuses
    // the write.
    fs::permissions(settings.saveDir, fs::perms::all);
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto before = Folder();

    // Such a file can be read, and only a write would fail.
    EXPECT_EQ(AsAnOrdinaryUser([this] {
                  Start();
                  try {
                      Preferences::Open();
                  } catch (const std::runtime_error& error) {
                      const std::string expected = File().string() + " cannot be written: ";
                      return std::string_view(error.what()).starts_with(expected) ? 0 : 2;
                  }
                  return 1;
              }),
              0);
    // Names and bytes are compared, so a journal or other file left beside the store would show
    // too.
    EXPECT_EQ(Folder(), before);

    // A first start on a disk without room for the first commit leaves no file either.
    fs::remove(File());
    {
        const FullDisk full(1000);
        Start();
        EXPECT_THROW(Preferences::Open(), std::runtime_error);
        // Quits while the limit still holds, so that nothing can be written late on the way out.
        Quit();
    }
    EXPECT_TRUE(Folder().empty());

    // Nor does a damaged file on such a disk: it is kept aside, and the new one that cannot begin goes.
    const std::string noise(500, '?');
    std::ofstream(File()) << noise;
    {
        const FullDisk full(1000);
        Start();
        try {
            Preferences::Open();
            ADD_FAILURE() << "a new file began on a full disk";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::StartsWith(File().string() + " cannot be written: "));
        }
        Quit();
    }
    EXPECT_EQ(Folder(), (std::map<std::string, std::string>{{"prefs.sqlite.damaged", noise}}));
}

TEST_F(PreferencesTest, ValuesOfKindsThatTheStoreNeverWritesAreToldApartAndReadAsBefore) {
    Start();
    Preferences::SetString("text", "{}");
    Preferences::SetInt("small", -3);
    EXPECT_TRUE(Preferences::Flush());
    Quit();
    // Written between two runs, while the store is closed. This number is 2^53 + 1, which a double
    // cannot hold: on the way through one it would end in 2.
    StoreRawPreference(settings.saveDir, "large", "9007199254740993");
    StoreRawPreference(settings.saveDir, "real", "1.5");
    StoreRawPreference(settings.saveDir, "fine", "0.1 + 0.2");
    StoreRawPreference(settings.saveDir, "blob", "x'7b7d'");
    StoreRawPreference(settings.saveDir, "null", "NULL");

    Start();
    using Kind = Preferences::Kind;
    const struct {
        const char* key;
        Kind kind;
        const char* text;
        // Only integers and absent keys give the fallback. A null is there and reads as empty
        // text, so only its kind tells it from a stored empty string.
        const char* asString;
    } cases[] = {{"text", Kind::Text, "{}", "{}"},
                 {"small", Kind::Integer, "-3", "fallback"},
                 {"large", Kind::Integer, "9007199254740993", "fallback"},
                 {"real", Kind::Real, "1.5", "1.5"},
                 // The copy of a damaged value must give back the same number.
                 {"fine", Kind::Real, "0.30000000000000004", "0.3"},
                 {"blob", Kind::Blob, "{}", "{}"},
                 {"null", Kind::Null, "", ""},
                 {"absent", Kind::Absent, "", "fallback"}};
    for (const auto& each : cases) {
        EXPECT_EQ(Preferences::KindOf(each.key), each.kind) << each.key;
        EXPECT_EQ(Preferences::StoredText(each.key), each.text) << each.key;
        EXPECT_EQ(Preferences::GetString(each.key, "fallback"), each.asString) << each.key;
    }

    // What is set is stored as set, also when it reads as what was there.
    Preferences::SetString("blob", "{}");
    Preferences::DeleteKey("real");
    EXPECT_TRUE(Preferences::Flush());
    Restart();
    EXPECT_EQ(Preferences::KindOf("blob"), Kind::Text);
    EXPECT_EQ(Preferences::KindOf("real"), Kind::Absent);
    EXPECT_EQ(Preferences::KindOf("null"), Kind::Null);
}

TEST_F(PreferencesTest, AFileThatIsOutOfReachIsNotTakenForAFirstStart) {
    // A folder in place of the file can be neither opened nor read as damaged. Taking it for
    // damage would move it aside and begin anew, and the player's progress would seem lost.
    fs::create_directory(File());
    Start();
    EXPECT_THROW(Preferences::Open(), std::runtime_error);
    EXPECT_FALSE(fs::exists(File(".damaged")));
}

} // namespace
