#pragma once

#include "game/prelude.h"

class BuffEffectDataObj;
class GamingSpellContent;
class Joystick;
class ProjectileBase;
class SkillObj;
class Spell_3_item;

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

/// The button of a spell. A cast costs one charge and starts a cooldown; without charges the button hides.
class Spell_base : public Component {
public:
    /// Casts and pays, or tells the player why not.
    void PreCastSpell(Vec3 dir);
    virtual void CastSpell(Vec3 dir);
    /// Throws a pooled copy of the template at the aim marker's target, or else ahead of the hero.
    virtual void ThrowRigidTo(Ref<SceneObject> item);

    /// In the tower the charges are the run's own.
    void AddCount(int count);
    void ClearCount() {}
    void OnCountChange();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    Ref<SkillObj> skillObj;
    /// May be absent.
    Ref<Button> button;
    Ref<Image> IconImg;
    Ref<Image> CDImage;
    Ref<Text> CountText;
    /// The cooldown in seconds, before the hero's SpellCoolScale.
    float CD = 2;
    float cdTimer = 0;
    /// The length of the cooldown that was last started.
    float realityCD = 0;
    bool NeedAimTarget = true;
    int leftCount = 0;
};

/// A spell that is aimed with a little joystick while time stands still. A tap casts it straight ahead.
class Spell_UIDrag_Base : public Spell_base {
public:
    virtual void HideRangeUI() {}
    /// `dir` is level, in world axes, and at most 1 long.
    virtual void SetRangeUI(Vec3 dir) {}

    void OnCreate() override;
    void OnFrame() override;

    Ref<Joystick> joystickButton;
    Ref<Image> joystickBg;
    float maxDis = 15;
    Ref<GamingSpellContent> content;
    Color joystickBgColor;
    bool clicked = false;

private:
    void OnFingerDown();
    void OnDrag();
    void OnTap();
    void OnFingerUp();
    void ShowBackground(bool shown);
    Vec3 StickDirection() const;
};

/// Gives a package of buffs for a few seconds.
class Spell_1 final : public Spell_base {
public:
    void CastSpell(Vec3 dir) override;

    Ref<BuffEffectDataObj> addBuffData;
    int BuffTime = 4;
};

/// Throws a decoy.
class Spell_2 final : public Spell_base {
public:
    void CastSpell(Vec3 dir) override;

    Ref<SceneObject> item;
};

/// Lobs a bomb.
class Spell_3 final : public Spell_UIDrag_Base {
public:
    void CastSpell(Vec3 dir) override;
    void SetRangeUI(Vec3 dir) override;
    void HideRangeUI() override;

    Ref<Spell_3_item> itemPrefab;
    Vec3 spawnOffset{0, 1, 0};
};

/// Shoots a projectile in a straight line.
class Spell_4 final : public Spell_UIDrag_Base {
public:
    void CastSpell(Vec3 dir) override;
    void SetRangeUI(Vec3 dir) override;
    void HideRangeUI() override;

    Ref<ProjectileBase> projectile;
    Vec3 spawnOffset{0, 1.4f, 0};
};
