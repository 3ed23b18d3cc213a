#pragma once

#include "engine/render/gradient.h"
#include "game/prelude.h"

namespace engine {
class Light;
class PostVolume;
} // namespace engine

/// Day and night. It sits on the sun's pivot, and every load of a map starts at noon.
class EnvirTimeMgr final : public Component {
public:
    void OnStart() override;
    void OnFrame() override;

    float DayTime = 3600;
    float currentDayTime = 1800;
    Ref<Light> SunLight;
    /// From midnight to noon.
    Gradient FogColor;
    /// How much faster the night passes.
    float NightTimeMulti = 10;
    float lightTargetIntesity = 1;
    bool TimeGoesBy = false;
    float configYRotate = 0;

private:
    void StartClock();
    float DayFraction() const { return currentDayTime / DayTime; }
};

/// Sets the wind in which grass and leaves sway.
class EnvironmentManager final : public Component {
public:
    void OnFrame() override;

    float baseWindPower = 3;
    float baseWindSpeed = 1;
    float burstsPower = 0.5f;
    float burstsSpeed = 5;
    float burstsScale = 10;
    float microPower = 0.1f;
    float microSpeed = 1;
    float microFrequency = 3;
    float renderDistance = 30;
    bool showWind = false;
};

/// Lays a look of stress over the view for a while.
class PostVolumeController final : public Component {
public:
    static Ref<PostVolumeController> It();

    /// `stresstime` is in game seconds, from the start of the fade-in to that of the fade-out.
    Task Stress(float stresstime);

    void OnCreate() override;

    Ref<PostVolume> StressVolume;

private:
    void FadeStressTo(float weight);
};
