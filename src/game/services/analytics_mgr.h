#pragma once

#include "engine/platform/analytics.h"
#include "game/prelude.h"

class Enemy;

/// The front through which the game reports its events. Until the front has started every report is dropped
/// whole, so a sender need not ask first.
///
///     AnalyticsMgr::DesignEvent("use_spell", {{"save_key", spell->saveKey}});
class AnalyticsMgr final : public Component {
public:
    /// Empty until the component starts.
    static Ref<AnalyticsMgr> It();

    /// Sends the event, with the tribe's level, the play time and the two versions after its own parameters.
    static void DesignEvent(const std::string& name, Analytics::Parameters parameters = {});

    /// Counts the death as well. The killer may be empty.
    static void hero_died(Ref<Enemy> killer);
    static void killed_enemy(const std::string& name);
    static void map_unlock(int index);
    static void fix(const std::string& name, int index);
    static void transport_point_open(int index);
    static void vending_machine();
    static void QualitySet(int level);
    /// With `onlyOnce`, a button that this installation has reported so before is skipped.
    static void click_button(const std::string& buttonName, bool onlyOnce);
    static void guide_event(const std::string& name, int progress);
    /// Stories are not reported.
    static void story_read(int index) {}
    /// Reports how much of the four main resources the player holds.
    static void CommonResourceReport();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    /// In seconds, over all runs. It is stored with each event.
    double TimeSinceGamePlayedInRealtime = 0;

private:
    static Task StartService();
};
