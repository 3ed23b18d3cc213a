/*
 * Builds the game's analytics events and sends them through one function. The report methods shape
 * their own parameters and end in DesignEvent, which drops everything until OnStart has published
 * the instance, then adds the common parameters and stores the play clock. OnCreate restores that
 * clock and OnFrame advances it. Reports that may go out only once, such as the install, are
 * marked in the preferences.
 */
#include "game/services/analytics_mgr.h"

#include "engine/base/application.h"
#include "engine/content/reflect.h"
#include "engine/platform/preferences.h"
#include "game/core/game_manager.h"
#include "game/save/player_data_helper.h"
#include "game/screens/settings.h"
#include "game/units/enemy/enemy.h"
#include "game/world/items/items.h"

namespace {

constexpr std::string_view PlayClockKey = "TimeSinceGamePlayedInRealtime";
/// Names both the event and the preference that records it.
constexpr const char* InstallEvent = "analytic_init";

PerRun<Ref<AnalyticsMgr>> instance;

} // namespace

Ref<AnalyticsMgr> AnalyticsMgr::It() {
    return *instance;
}

void AnalyticsMgr::OnCreate() {
    // This must come before OnStart publishes the instance: an event sent with the clock at zero
    // would overwrite the stored seconds.
    TimeSinceGamePlayedInRealtime = Preferences::GetInt(PlayClockKey);
}

void AnalyticsMgr::OnStart() {
    *instance = this;
    StartService();
}

void AnalyticsMgr::OnFrame() {
    TimeSinceGamePlayedInRealtime += Time::RealDelta();
}

Task AnalyticsMgr::StartService() {
    co_await Analytics::Start();
    // Leaving here also skips the install mark, so a later run can still report the install.
    if (!Analytics::IsStarted()) co_return;
    if (Preferences::GetInt(InstallEvent) == 0) {
        Preferences::SetInt(InstallEvent, 1);
        DesignEvent(InstallEvent);
    }
    // Added last, so a quality set before the service has started is not reported.
    SettingContent::qualitySetEvent->Add(&QualitySet);
}

void AnalyticsMgr::DesignEvent(const std::string& name, Analytics::Parameters parameters) {
    if (!It()) return;
    const int secondsPlayed = ToInt(It()->TimeSinceGamePlayedInRealtime);
    parameters.Add("tribe_lv", PlayerDataHelper::GetBuildingLevel(AllEnums::BuildID::Tribe));
    parameters.Add("play_realtime", secondsPlayed);
    parameters.Add("version", Application::Version());
    parameters.Add("first_install_version", PlayerDatas::It().FirstInstallVersion->Value());
    // The next run resumes from this value. If the last event came at 125 seconds and 40 more
    // passed without one, it starts again at 125.
    Preferences::SetInt(PlayClockKey, secondsPlayed);
    Analytics::Send(name, parameters);
}

void AnalyticsMgr::hero_died(Ref<Enemy> killer) {
    // Checked here as well, because DesignEvent would drop the report only after the death had
    // been counted.
    if (!It()) return;
    AutoSaveData<int>& deaths = *PlayerDatas::It().HeroDiedCount;
    deaths.SetValue(SaturatingAdd(deaths.Value(), 1));
    // An enemy without a roleObj has no key to report and gets the fallback text too.
    const bool named = killer && killer->roleObj;
    DesignEvent("hero_died", {{"killer_name", named ? killer->roleObj->saveKey : "not is enemy"}});
}

void AnalyticsMgr::killed_enemy(const std::string& name) {
    DesignEvent("killed", {{"gameobject_name", name}});
}

void AnalyticsMgr::map_unlock(int index) {
    DesignEvent("map_unlock", {{"index", index}});
}

void AnalyticsMgr::fix(const std::string& name, int index) {
    DesignEvent("fix", {{"index", index}, {"gameobject_name", name}});
}

void AnalyticsMgr::transport_point_open(int index) {
    DesignEvent("transport_point_open", {{"index", index}});
}

void AnalyticsMgr::vending_machine() {
    DesignEvent("vending_machine");
}

void AnalyticsMgr::QualitySet(int level) {
    DesignEvent("quality_set", {{"level", level}});
}

void AnalyticsMgr::click_button(const std::string& buttonName, bool onlyOnce) {
    // Leaving before the mark is written matters: a dropped report would otherwise count as sent,
    // and the button would never be reported.
    if (!It()) return;
    if (onlyOnce) {
        // A button named shop gets the key anaEvent_shop, and only the presence of that key is
        // tested.
        const std::string reportedKey = "anaEvent_" + buttonName;
        if (Preferences::HasKey(reportedKey)) return;
        Preferences::SetString(reportedKey, "");
    }
    DesignEvent("click_button", {{"button_name", buttonName}});
}

void AnalyticsMgr::guide_event(const std::string& name, int progress) {
    DesignEvent(name, {{"ftue_progress", progress}});
}

void AnalyticsMgr::CommonResourceReport() {
    if (!It()) return;
    const List<std::string> reported{"wood", "food", "mineral", "dragonbone"};
    Analytics::Parameters counts;
    for (const Ref<ItemObj>& item : Registry().itemObjs) {
        if (!reported.Contains(item->saveKey)) continue;
        // Holding 40 of the item with the key wood gives wood_count the value 40.
        counts.Set(item->saveKey + "_count", PlayerDataHelper::GetItem(item).count);
    }
    DesignEvent("com_res_rep", std::move(counts));
}

REFLECT(AnalyticsMgr, Component) {
    METHODS(CommonResourceReport, click_button);
}
