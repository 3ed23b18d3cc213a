#pragma once

#include "game/core/game_manager.h"
#include "game/core/utility.h"

/// Zeroes the daily counters at the first start of each day. Days change at midnight UTC.
class DayUpLineRefreshTask final : public GameTask {
public:
    /// False only when `time2` lies on an earlier day, so a clock that is set back resets nothing.
    static bool IsCommonDay(const DateTime& time1, const DateTime& time2);

    void DayFirstUpLineInit();
    void IsNewDayFunc() const;

    void OnStart() override { DayFirstUpLineInit(); }

    bool IsTodayFirstUpline = false;
};
