#pragma once

#include "game/core/singleton.h"

/// The only owner of the time scale.
class TimeMgr final : public SingleTonMono<TimeMgr> {
public:
    /// Also stops a running slow motion.
    static void SetTimeScale(float val);
    /// Stops the game for that many real seconds. The scale is 1 afterwards, whatever it was before.
    static Task PauseTime(float time);
    /// By chance, drops the scale to `val` and eases it back to 1 over `_duration` of the slowed time.
    /// A running slow motion stops where it is, whether the chance passes or not.
    static void InstantBulletTime(float val, float _duration, float bulletTimeChance);

    void OnCreate() override;
};
