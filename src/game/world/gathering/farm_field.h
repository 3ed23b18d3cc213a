#pragma once

#include "game/world/gathering/yield.h"

/// One crop, which grows in real time and is harvested by walking into it.
class FarmFieldUnit final : public Component {
public:
    using DropData = Yield;

    /// Shows the stage that matches GrowProgress.
    void SetProgress();
    Task Collect();

    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Ref<Collider> other) override;

    float MatureOnAwakeChance = 0.1f;
    /// The stages of growth. The last is the ripe one.
    List<Ref<SceneObject>> ProgressStepGO;
    List<Ref<SceneObject>> ProgressStepGO_unMature;
    /// Real seconds from bare to ripe.
    float ProgressDuration = 10;
    Reactive<float> GrowProgress;
    Ref<Collider> Trigger;
    List<DropData> dropDatas;

private:
    void ShowRipe();
    void ShowGrowing(float progress);
    void ShakeCell();
};

/// Lays out a grid of crops.
class FarmField final : public Component {
public:
    /// Replaces the cells of the last layout.
    void PreBuild();

    Ref<FarmFieldUnit> Unit_Prefab;
    bool RandomRotation = true;
    List<Ref<FarmFieldUnit>> AllUnit;
    /// Cells along X and along Z.
    int width = 0;
    int length = 0;
    float distance = 0.5f;
    Vec3 StartPoint;
};
