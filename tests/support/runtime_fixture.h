#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/runtime.h"
#include "game/prelude.h"

/// The real runtime on a temporary save folder, with a fixed seed and wall clock.
/// The test fails on any fault that it did not take with TakeFaults.
class RuntimeTest : public testing::Test {
public:
    static constexpr double FrameDuration = 1.0 / 60;

    RuntimeTest();
    ~RuntimeTest() override;

    /// Before Start: adds a content file, or replaces one of the game's.
    void AddFile(const std::string& path, std::string text);
    /// Before Start: loads the game's own content, whose first scene then starts the game.
    /// The test then also fails when a sound is played that the content lacks.
    void UseGameContent();

    void Start();
    void Quit();
    /// Quits and starts again on the same save folder, after that much time on the wall clock.
    void Restart(double secondsAway = 0);
    bool IsRunning() const { return runtime != nullptr; }
    engine::Runtime& TheRuntime() { return *runtime; }

    void RunFrames(int count = 1);
    /// Seconds of real time, whatever the time scale.
    void RunSeconds(double seconds);
    /// False when the time is up first.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double timeLimit = 10);

    /// How many lines of the log hold the text.
    int Logged(std::string_view text) const;
    /// The faults so far, which then no longer fail the test.
    List<std::string> TakeFaults();

    /// Adds a check that every test makes just before each of its runs ends. Meant for a constant at
    /// namespace scope.
    static bool CheckEveryRun(void (*check)());

    RunSettings settings;

protected:
    /// Follows every start, before its first frame.
    virtual void OnStarted() {}

private:
    struct Record;

    std::string folder;
    std::shared_ptr<Record> record;
    std::unique_ptr<engine::Runtime> runtime;
};
