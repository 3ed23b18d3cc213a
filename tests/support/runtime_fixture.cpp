/*
 * Gives each test its own runtime, save folder and log record, and turns faults left in the log
 * into failures. The constructor fills `settings`, tests may change them, and Start builds the
 * runtime from them. Quit makes the registered checks while the runtime still exists, then keeps
 * its clock for a later start. The destructor quits before it reads the faults, so those of the
 * shutdown count as well.
 */
#include "support/runtime_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/audio/sound.h"
#include "engine/base/build_info.h"

namespace {

/// 2027-01-15 08:00:00 UTC.
constexpr double StartOfTestClock = 1'800'000'000;
/// A lasting fault repeats in every frame; the first few say it all.
constexpr int FaultsShown = 5;

// The list is made on first use, because constants in other source files register their checks
// before main, in no fixed order.
List<void (*)()>& ChecksOfEveryRun() {
    static List<void (*)()> checks;
    return checks;
}

} // namespace

struct RuntimeTest::Record {
    std::mutex mutex;
    List<std::string> lines;
    List<std::string> faults;
};

RuntimeTest::RuntimeTest()
    : folder(std::filesystem::temp_directory_path() / "varn-test-XXXXXX"),
      record(std::make_shared<Record>()) {
    // mkdtemp replaces the X's in the string itself, so `folder` holds the real name afterwards.
    if (!mkdtemp(folder.data())) ADD_FAILURE() << "cannot make " << folder;
    settings.saveDir = folder;
    // The random seed is 0 unless one is given, and becomes 1 here.
    settings.seed = static_cast<unsigned>(std::max(1, GTEST_FLAG_GET(random_seed)));
    settings.wallClock = StartOfTestClock;
    // The sink shares ownership of the record, so it stays valid for as long as any copy of the
    // settings holds the sink.
    settings.logSink = [record = record](LogLevel level, std::string_view line) {
        const std::lock_guard lock(record->mutex);
        record->lines.emplace_back(line);
        if (level == LogLevel::Fault) record->faults.emplace_back(line);
    };
}

RuntimeTest::~RuntimeTest() {
    Quit();
    const List<std::string> faults = TakeFaults();
    for (int i = 0; i < faults.Count() && i < FaultsShown; ++i) ADD_FAILURE() << "fault: " << faults[i];
    std::filesystem::remove_all(folder);
}

void RuntimeTest::AddFile(const std::string& path, std::string text) {
    settings.extraContent.Set(path, std::move(text));
}

void RuntimeTest::UseGameContent() {
    settings.contentDir = BuildInfo::SourceDir() + "/content";
}

void RuntimeTest::Start() {
    runtime = std::make_unique<engine::Runtime>(settings);
    OnStarted();
}

bool RuntimeTest::CheckEveryRun(void (*check)()) {
    ChecksOfEveryRun().push_back(check);
    return true;
}

void RuntimeTest::Quit() {
    // A second call does nothing, so a test may quit by itself before the destructor does.
    if (!runtime) return;
    for (const auto check : ChecksOfEveryRun()) check();
    if (runtime && !settings.contentDir.empty()) {
        for (const std::string& name : Sound::UnknownNames()) ADD_FAILURE() << "no sound bank has " << name;
    }
    // Read before the runtime goes, so that Restart continues from the time the run had reached.
    settings.wallClock = Time::UnixSeconds();
    runtime.reset();
}

void RuntimeTest::Restart(double secondsAway) {
    Quit();
    settings.wallClock = settings.wallClock.value_or(StartOfTestClock) + secondsAway;
    Start();
}

void RuntimeTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) runtime->RunFrame(FrameDuration);
}

void RuntimeTest::RunSeconds(double seconds) {
    RunFrames(RoundToInt(seconds / FrameDuration));
}

bool RuntimeTest::RunUntil(const std::function<bool()>& condition, double timeLimit) {
    // The condition is tested before the first frame and again after the last: 10 s make 600
    // frames and up to 601 tests. A limit of 0 tests it once.
    for (int frames = RoundToInt(timeLimit / FrameDuration); !condition(); --frames) {
        if (frames == 0) return false;
        RunFrames();
    }
    return true;
}

int RuntimeTest::Logged(std::string_view text) const {
    const std::lock_guard lock(record->mutex);
    int count = 0;
    for (const std::string& line : record->lines) count += ContainsText(line, text);
    return count;
}

List<std::string> RuntimeTest::TakeFaults() {
    const std::lock_guard lock(record->mutex);
    // Leaves the list empty, so faults that were taken are not reported at the end.
    return std::exchange(record->faults, {});
}
