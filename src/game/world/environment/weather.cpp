/*
 * Drives the look of the sky, the wind and the stress effect. The day clock turns its time into a
 * fraction of the day, and sun angle, light and fog all follow from that fraction. The wind
 * settings are copied to global shader values on each frame, so a change to a field shows at once.
 * Stress fades the weight of a volume in, waits, and fades it out.
 */
#include "game/world/environment/weather.h"

#include "engine/content/reflect.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"

namespace {

constexpr float ClockStartDelay = 2;
// As fractions of the day.
constexpr float Sunrise = 0.25f;
constexpr float Noon = 0.5f;
constexpr float Sunset = 0.75f;

constexpr float StressFadeTime = 0.5f;

PerRun<Ref<PostVolumeController>> postVolumes;

} // namespace

void EnvirTimeMgr::OnStart() {
    CallAfter(ClockStartDelay, [this] { StartClock(); });
}

void EnvirTimeMgr::StartClock() {
    // The heading is read before OnFrame first writes the rotation, which then changes only the
    // pitch.
    configYRotate = EulerAngles(Rotation()).y;
    TimeGoesBy = true;
}

void EnvirTimeMgr::OnFrame() {
    if (!TimeGoesBy) return;
    const bool isNight = DayFraction() > Sunset || DayFraction() < Sunrise;
    // With the defaults, the day half of the cycle takes 1800 seconds and the night half 1800 / 10
    // = 180.
    currentDayTime += Time::Delta() * (isNight ? NightTimeMulti : 1);
    if (currentDayTime > DayTime) currentDayTime = 0;

    const float fraction = DayFraction();
    // The pitch is 0 at sunrise (0.25), 90 at noon (0.5) and 180 at sunset (0.75).
    Node().SetRotation(Euler(fraction * 360 - 90, configYRotate, 0));
    lightTargetIntesity = fraction > Sunrise && fraction < Sunset ? 1 : 0;
    // Closes a part of the gap on each frame, so the light fades over some seconds instead of
    // switching.
    SunLight->intensity = Lerp(SunLight->intensity, lightTargetIntesity, Time::Delta());
    // PingPong rises to 0.5 at noon and falls again, and doubling stretches that to 0..1.
    // Fractions 0.25 and 0.75 both read the gradient at 0.5.
    Atmosphere::Current().fogColor = FogColor.Evaluate(2 * PingPong(fraction, Noon));
}

void EnvironmentManager::OnFrame() {
    ShaderValues& values = GlobalShaderValues();
    values.SetFloat("WindPower", baseWindPower);
    values.SetFloat("WindSpeed", baseWindSpeed);
    values.SetFloat("WindBurstsPower", burstsPower);
    values.SetFloat("WindBurstsSpeed", burstsSpeed);
    values.SetFloat("WindBurstsScale", burstsScale);
    values.SetFloat("MicroPower", microPower);
    values.SetFloat("MicroSpeed", microSpeed);
    values.SetFloat("MicroFrequency", microFrequency);
    values.SetFloat("GrassRenderDist", renderDistance);
    values.SetKeyword("_WINDDEBUGVIEW_ON", showWind);
}

Ref<PostVolumeController> PostVolumeController::It() {
    return *postVolumes;
}

void PostVolumeController::OnCreate() {
    *postVolumes = this;
    StressVolume->weight = 0;
}

Task PostVolumeController::Stress(float stresstime) {
    FadeStressTo(1);
    co_await Seconds(stresstime);
    // The volume may have gone during the wait, for instance with its map.
    if (StressVolume) FadeStressTo(0);
}

void PostVolumeController::FadeStressTo(float weight) {
    // Starting from the present weight avoids a jump when a fade is still under way.
    Tweens::Value(StressVolume, StressVolume->weight, weight, StressFadeTime,
                  [volume = StressVolume](float value) { volume->weight = value; });
}

REFLECT(EnvirTimeMgr, Component) {
    FIELDS(DayTime, currentDayTime, SunLight, FogColor, NightTimeMulti);
}

REFLECT(EnvironmentManager, Component) {
    FIELDS(baseWindPower, baseWindSpeed, burstsPower, burstsSpeed, burstsScale, microPower, microSpeed,
           microFrequency, renderDistance, showWind);
}

REFLECT(PostVolumeController, Component) {
    FIELDS(StressVolume);
    METHODS(Stress);
}
