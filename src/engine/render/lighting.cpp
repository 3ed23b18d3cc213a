/*
 * Keeps lists of the enabled lights, atmospheres and post volumes, which the components join in
 * OnEnable and leave in OnDisable. For lights and atmospheres the last entry is the current one,
 * so disabling it brings back the one enabled before it. Post volumes are handed out as a whole
 * list.
 */
#include "engine/render/lighting.h"

#include "engine/base/per_run.h"
#include "engine/content/reflect.h"

namespace engine {

namespace {
PerRun<List<Ref<Light>>> lights;
PerRun<List<Ref<Atmosphere>>> atmospheres;
PerRun<Air> fairDay;
PerRun<List<Ref<PostVolume>>> volumes;
} // namespace

Ref<Light> Light::Current() {
    return lights->empty() ? Ref<Light>() : lights->back();
}

void Light::OnEnable() {
    lights->push_back(this);
}

void Light::OnDisable() {
    lights->Remove(this);
}

Air& Atmosphere::Current() {
    // Without an atmosphere, callers share fairDay, so a change made through this reference is
    // seen by later calls too.
    return Exists() ? *atmospheres->back() : *fairDay;
}

bool Atmosphere::Exists() {
    return !atmospheres->empty();
}

void Atmosphere::OnEnable() {
    atmospheres->push_back(this);
}

void Atmosphere::OnDisable() {
    atmospheres->Remove(this);
}

const List<Ref<PostVolume>>& PostVolume::Showing() {
    return *volumes;
}

void PostVolume::OnEnable() {
    volumes->push_back(this);
}

void PostVolume::OnDisable() {
    volumes->Remove(this);
}

} // namespace engine

REFLECT(engine::Light, engine::Component) {
    FIELDS(color, intensity);
}

REFLECT(engine::Atmosphere, engine::Component) {
    FIELDS(skyLight, groundLight, nightTint, fogColor, fogStart, fogEnd, shadowDistance);
}

REFLECT(engine::PostVolume, engine::Component) {
    FIELDS(weight, tint, vignette);
}
