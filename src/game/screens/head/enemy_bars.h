#pragma once

#include "game/ui/head_ui.h"

class Enemy;

/// The bar over an enemy: its health, its level, and how dangerous it is to the squad.
class EnemyHeadUI final : public HeadUIBase {
public:
    using HeadUIBase::Init;
    void Init(Ref<Enemy> owner, Vec3 _offset);
    void ShowAffixName(const std::string& desc);

    void RefreshView() override;
    void OnEnterScreen() override;
    void OnExitScreen() override;
    /// In the tower the bars show where the last enemies are.
    bool IsClaimInScreen() const override;
    void OnDestroy() override;

    Ref<SceneObject> healthContent;
    Ref<Image> fg;
    /// Takes the colour of the danger.
    Ref<Image> icon;
    Ref<Text> lvT;
    Ref<Text> affixNameT;
    /// What the boss bar says when the enemy's affix triggers.
    std::string affixDesc;
    Ref<SceneObject> InScreenShowGo;
    Ref<SceneObject> OutScreenShowGo;
    Ref<Enemy> enemy;
};

/// The HUD's bar for the boss that the hero aims at. Its texts come from the boss's own, hidden, head bar.
class BossHealthUI final : public UIBase {
public:
    void SetTarget(Ref<Enemy> target);
    void ComputeIconColor();
    /// Shows what the enemy's affix does for a few seconds.
    Task ShowAffixDesc();
    void ShowAffixName(const std::string& desc);

    /// Hides the bar once its enemy is gone.
    void RefreshView() override;
    void OnFrame() override { RefreshView(); }

    Ref<SceneObject> healthContent;
    Ref<Image> fg;
    Ref<Image> icon;
    Ref<Text> lvT;
    Ref<Text> affixNameT;
    /// The column round `affixDescT`.
    Ref<SceneObject> affixDescContent;
    /// A canvas group above it fades it.
    Ref<Text> affixDescT;
    Ref<Enemy> enemy;
};
