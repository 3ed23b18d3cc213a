/*
 * Plays the game through a random player, and ends at the first check that throws. Play starts the
 * game and prepares a new save by the seed, then repeats one whim, the checks, a look at what was
 * reached and perhaps a break that restarts the game. RunSoak turns an exception into a report.
 * SecondsPlayed, which runs on across breaks, is the clock for the limits on being stuck.
 */
#include "soak.h"

#include <fmt/ranges.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <stdexcept>

#include "engine/render/drawing.h"
#include "flush_journal.h"
#include "game/core/startup.h"
#include "game/guide/guide_control.h"
#include "game/save/player_data_helper.h"
#include "game/ui/popup_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "support/game/saves.h"

namespace {

constexpr std::size_t WhimsKept = 30;

// In seconds of play.
constexpr float LongestSitting = 700;
constexpr double LongestHindrance = 180;
constexpr double LongestOnOneSpot = 420;
/// A restart would hide a game that is stuck, so the player takes no break after being held up this long.
constexpr double LongestHindranceBeforeBreak = 15;

/// From a moment to more than a week. The clock may also have been set back.
constexpr double BreakLengths[] = {0, 20, 600, 3 * 3600, 26 * 3600, 9 * 24 * 3600, -2 * 3600};
/// In seconds on the machine's own clock. One whim that computes for longer is a hang.
constexpr unsigned LongestWhim = 300;

constexpr float SpotRadius = 3;
constexpr float BelowTheWorld = -20;
/// The soldier whose attributes a panel lists is made out of sight, this far along every axis.
constexpr float OutOfSight = -999;

void Require(bool holds, const std::string& complaint) {
    if (!holds) throw std::runtime_error(complaint);
}

void CheckTree(const SceneObject& object) {
    if (!object.ActiveSelf()) return;
    const Vec3 position = object.Position();
    // One sum is enough, as a NaN or an infinity in one coordinate leaves it not finite; opposite
    // infinities add up to NaN.
    if (!std::isfinite(position.x + position.y + position.z)) {
        throw std::runtime_error("the position of " + object.Path() + " is not a number");
    }
    for (const Ref<SceneObject>& child : object.Children()) CheckTree(*child);
}

/// Ports of this process's own, so that runs side by side do not meet.
LanSettings PrivateLan() {
    // Process 34567 gets port 24567; the range ends at 29999, which fits 16 bits.
    const auto port = static_cast<std::uint16_t>(20'000 + getpid() % 10'000);
    return {.roomPort = port, .beaconPort = port};
}

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

// Members are initialised in the order soak.h declares them: random needs the seed in options, and
// restless a draw from random. Moving a declaration could read a field not yet made.
Soak::Soak(SoakOptions chosen)
    : options(std::move(chosen)), random(options.seed), restless(*this, random.Next()) {
    skipIntro = skipTutorial = false;
    settings.seed = options.seed;
    settings.language = options.seed % 4 == 0 ? SystemLanguage::ChineseSimplified : SystemLanguage::English;
    settings.lan = PrivateLan();
    if (!options.saveDir.empty()) settings.saveDir = options.saveDir;
    if (options.clock) settings.wallClock = options.clock;
    restless.usesLanRooms = options.seed % 10 == 0;
    restless.onWhim = [this](const std::string& whim) { Note(whim); };
}

void Soak::OnStarted() {
    Analytics::OnSent().Add([this](const std::string& name, const auto&) { eventNames.insert(name); });
    if (options.journal) KeepFlushJournal(settings.saveDir);
    ++starts;
    nextBreak = SecondsPlayed() + random.Range(0.f, LongestSitting);
}

void Soak::Play() {
    Start();
    // A save folder from an earlier run may hold progress, and such a save is played as it is.
    if (PlayerDatas::It().SoldierDatas->Get("hero").level == 1 &&
        PlayerDatas::It().OpenGameCount->Value() == 0) {
        if (options.seed % 3 == 2) PrepareRichSave();
        // Multiples of 6 are multiples of 3 too, so the weak hero below goes with a late save:
        // seed 6 gets both, seed 9 the late save alone.
        if (options.seed % 3 == 0) PrepareLateSave();
        // A weak hero far from home meets the game's ways of dying.
        if (options.seed % 6 == 0) PlayerDatas::It().SoldierDatas->Set("hero", {.level = 2});
    }
    while (SecondsPlayed() < options.minutes * 60) {
        // Each turn winds the alarm up again. Left unhandled, SIGALRM ends the process without an
        // exception, so RunSoak reports nothing then.
        alarm(LongestWhim);
        restless.Act();
        if (options.meddle) options.meddle(*this);
        CheckFaults();
        CheckPositions();
        CheckFreedom();
        LookAround();
        // Needs the lastFree that CheckFreedom has just updated. A player held up since second 100
        // may still leave before 115; after that, an overdue break waits until the player is free
        // again.
        if (SecondsPlayed() > nextBreak && SecondsPlayed() < lastFree + LongestHindranceBeforeBreak)
            TakeBreak();
    }
    // Taken before Quit, as SecondsPlayed drops the current sitting once the game no longer runs.
    secondsOfEarlierRuns = SecondsPlayed();
    Quit();
    CheckFaults();
}

double Soak::SecondsPlayed() const {
    return secondsOfEarlierRuns + (IsRunning() ? Time::RealExact() : 0);
}

void Soak::Note(const std::string& whim) {
    const Vec3 hero = Hero::GetHeroPosition();
    whims.push_back(fmt::format("{:8.2f} s  map {} ({:.1f}, {:.1f})  {}", SecondsPlayed(),
                                Startup::CurrentMapName(), hero.x, hero.z, whim));
    if (options.verbose) fmt::print("{}\n", whims.back());
    if (whims.size() > WhimsKept) whims.pop_front();
}

void Soak::TakeBreak() {
    const double away = BreakLengths[random.Range(0, static_cast<int>(std::size(BreakLengths)))];
    Note(fmt::format("quits for {} s", away));
    // From here until the old game stops, SecondsPlayed counts this sitting twice, so no note or
    // check belongs in between.
    secondsOfEarlierRuns = SecondsPlayed();
    // Drawn from the soak's own generator, so the seeds of later sittings still follow from the
    // first one.
    settings.seed = random.Next();
    Restart(away);
}

void Soak::LookAround() {
    if (!Startup::CurrentGameScene()) return;
    maps.insert(Startup::CurrentMapName());
    for (const Ref<UIBase>& part : FindObjectsOfType<UIBase>()) {
        const std::string& name = part->TypeOfObject().name;
        if (name.ends_with("Panel") || name.ends_with("Content")) panels.insert(name);
    }
    const GuideControl& guide = *UIManager::It()->guideControl;
    const bool inGuide = guide.InGuide() && guide.currentGuide;
    if (inGuide && firstStep.empty()) firstStep = guide.currentGuide->saveKey;
    if (!inGuide && !firstStep.empty() && !finishedTutorial) finishedTutorial = SecondsPlayed();
    const std::string tutorial = firstStep.empty() ? "over"
                                 : inGuide
                                     ? fmt::format("from {} at {}", firstStep, guide.currentGuide->saveKey)
                                     : fmt::format("from {} finished", firstStep);
    // Kept as text because, on a pass, Reached is called after the game has quit.
    progress =
        fmt::format("tutorial {}, tribe level {}, hero level {}, {} deaths, best floor {}", tutorial,
                    PlayerDataHelper::GetBuildingLevel(AllEnums::BuildID::Tribe), TheHero()->Level,
                    PlayerDatas::It().HeroDiedCount->Value(), PlayerDatas::It().TowerData->Value()->maxLevel);
}

void Soak::CheckFaults() {
    const List<std::string> faults = TakeFaults();
    // Returning skips the check below for this turn only: a googletest failure stays set, so the
    // next turn without a fault still ends the soak.
    if (!faults.empty() && options.allowFaults) return Note("sees the fault " + faults.front());
    if (!faults.empty()) throw std::runtime_error("fault: " + faults.front());
    Require(!testing::UnitTest::GetInstance()->Failed(), "a text or a sound is missing");
}

void Soak::CheckPositions() const {
    for (const Ref<Scene>& scene : Scenes::Loaded()) {
        for (const Ref<SceneObject>& root : scene->Roots()) CheckTree(*root);
    }
    for (const Ref<RoleBase>& unit : FindObjectsOfType<RoleBase>()) {
        const Vec3 position = unit->Position();
        // The panel's soldier is known by x alone: at x = -998.5 any height passes, while at x = 0
        // a height of -20 already fails.
        Require(position.y > BelowTheWorld || std::abs(position.x - OutOfSight) < 1,
                fmt::format("{} fell out of the world at ({:.1f}, {:.1f})", unit->Path(), position.x,
                            position.z));
    }
}

void Soak::CheckFreedom() {
    const double now = SecondsPlayed();
    const std::string hindrance = restless.Hindrance();
    // While held up, lastFree stands still: a player last free at second 1000 fails at 1180.
    if (hindrance.empty()) lastFree = now;
    Require(now < lastFree + LongestHindrance, "the game is stuck: " + hindrance);

    // lastSpot is an anchor, not the previous position. Pacing within 3 of it never restarts the
    // time, but slow steps in one direction add up until they do.
    if (Distance(Hero::GetHeroPosition(), lastSpot) > SpotRadius) {
        lastSpot = Hero::GetHeroPosition();
        leftLastSpot = now;
    }
    Require(now < leftLastSpot + LongestOnOneSpot, "the hero cannot get away");
}

std::string Soak::Reached() const {
    return fmt::format("progress: {} starts, {}\nmaps: {}\npanels: {}\nevents: {}", starts, progress,
                       fmt::join(maps, " "), fmt::join(panels, " "), fmt::join(eventNames, " "));
}

std::string Soak::Milestones() const {
    List<std::string> reached;
    // Rounded up to count minutes from one: second 61 lies in minute 2.
    if (finishedTutorial)
        reached.push_back(
            fmt::format("finished the tutorial in minute {:.0f}", std::ceil(*finishedTutorial / 60)));
    if (panels.contains("HeroDeathBeStrongerContent")) reached.push_back("opened the be-stronger offer");
    return reached.empty() ? "no milestone" : fmt::format("{}", fmt::join(reached, ", "));
}

std::string Soak::LastWhims() const {
    return fmt::format("{}", fmt::join(whims, "\n"));
}

bool RunSoak(const SoakOptions& options, const std::function<void(const std::string&)>& report) {
    Soak soak(options);
    try {
        soak.Play();
    } catch (const std::exception& failure) {
        // Reported before the screenshot, so that trouble in taking one cannot swallow the reason.
        report(fmt::format("{}\n{}\nseed {} FAILED: {}", soak.Reached(), soak.LastWhims(), options.seed,
                           failure.what()));
        if (soak.IsRunning() && !options.screenshot.empty())
            Drawing::CaptureScreen().SavePng(options.screenshot);
        return false;
    }
    // Processor time of the whole process, not time on the wall: 10 minutes of play for 20 seconds
    // of it make 30 times real time.
    const double computed = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    report(fmt::format("{}\nseed {} passed ({}): {:.1f} minutes at {:.0f} times real time, at most {} MB",
                       soak.Reached(), options.seed, soak.Milestones(), soak.SecondsPlayed() / 60,
                       soak.SecondsPlayed() / computed, PeakMegabytes()));
    return true;
}
