#pragma once

#include <deque>
#include <set>

#include "support/game/game_fixture.h"
#include "support/game/restless_player.h"

struct SoakOptions {
    std::uint64_t seed = 1;
    double minutes = 1;
    /// Empty for a temporary folder.
    std::string saveDir;
    std::optional<double> clock;
    bool journal = false;
    bool allowFaults = false;
    bool verbose = false;
    std::string screenshot;
    /// Runs after each whim, just before the checks look. Tests make faults with it by hand.
    std::function<void(GameTest&)> meddle;
};

/// Plays the whole soak that the options describe, and hands `report` what it reached: on a failure also the
/// last whims, the seed and the reason. False on a failure.
bool RunSoak(const SoakOptions& options, const std::function<void(const std::string&)>& report);

/// Lets a restless player loose on the game, and watches for anything that must never happen.
class Soak final : public GameTest {
public:
    explicit Soak(SoakOptions chosen);
    /// The game reports to these fields until it has quit.
    ~Soak() override { Quit(); }

    /// Throws, with the reason, as soon as something is wrong.
    void Play();

    std::string Reached() const;
    /// The rare sights of play that it came to, for the last line.
    std::string Milestones() const;
    std::string LastWhims() const;
    double SecondsPlayed() const;

private:
    void TestBody() override {}
    void OnStarted() override;

    void Note(const std::string& whim);
    void TakeBreak();
    void LookAround();

    void CheckFaults();
    void CheckPositions() const;
    void CheckFreedom();

    SoakOptions options;
    RandomGenerator random;
    RestlessPlayer restless;

    double secondsOfEarlierRuns = 0;
    double nextBreak = 0;
    int starts = 0;

    // On the clock of SecondsPlayed.
    double lastFree = 0;
    double leftLastSpot = 0;
    Vec3 lastSpot;

    std::deque<std::string> whims;
    std::set<std::string> maps;
    std::set<std::string> panels;
    std::set<std::string> eventNames;
    std::string progress;
    /// The step at which the tutorial was first seen; empty while it was never seen running.
    std::string firstStep;
    /// When the tutorial was seen over, on the clock of SecondsPlayed; none while it was not.
    std::optional<double> finishedTutorial;
};
