#pragma once

#include "engine/tween/tween.h"
#include "game/save/player_datas.h"
#include "game/units/homan_fight_role.h"

class HeroObj;
class Pickup;
class PublishPanel;
class Team;

namespace engine {
class Camera;
class Material;
class Mesh;
class SkinRenderer;
} // namespace engine

/// The player's unit: it runs under the joystick, carries things, and attacks the aim marker's target when it
/// stands still. There is one, and it lasts across maps.
class Hero : public HomanFightRole {
public:
    /// What the worn pieces apply to the hero; see hero_equipment.h.
    class HeroEquipData;

    Hero();

    /// Empty until start-up has created the hero.
    static Ref<Hero> Instance();
    /// The hero's squad; empty while there is none.
    static Ref<Team> Squad();
    /// Zero without a hero.
    static Vec3 GetHeroPosition();
    /// While set, the joystick does not move the hero.
    static inline PerRun<bool> LockInput;

    void Init(Ref<FightRoleObj> obj) override;
    /// Also leaves home, drops what is carried, and ends the camera's shot and the fight.
    void Transport(Vec3 pos) override;

    /// Whether the joystick is deflected, even while the input is locked.
    bool IsMoving() const;
    /// The camera rig's main camera; empty without a rig.
    Ref<Camera> cacheCamera() const;
    void ToggleFight();
    bool CanDoClaimWork() const;

    // Touching the joystick picks up what lies at hand, and letting go drops it.
    void OnFingerDown();
    void OnFingerUp();
    void DetectdPickup();
    void ReleasePickup();

    virtual void DoAttack(int arg) = 0;
    virtual void AttackAnimationTimeAction(int arg) = 0;
    virtual void AttackAnimationComplete() = 0;

    // Death

    Task Die(Ref<FightRole> releaser) override;
    Task Rebirth() override;
    /// The game over of the open world, which costs resources.
    void GameFailed();
    void OpenOverPanel(const List<PlayerDatas::ItemCountData>& dropItems);
    Task OverPanelBackBtnClick(Ref<PublishPanel> targetPanel);
    Task TryShowWantBeStrongerPanel();
    Task TryShowGuideToHeroPanel();

    // Level, equipment and looks

    /// Ends every buff on the hero, too.
    void UpdateProperty() override;
    virtual void SetDefaultSkin();
    virtual void UpdateSkin();
    virtual void SetDefaultWeapon() {}
    virtual void UpdateWeapon() {}

    void OnCreate() override;
    void OnFrame() override;

    Reactive<bool> AtHome;
    Ref<Team> team;
    /// The aim marker's object: its template, until start-up puts the instance in its place.
    Ref<SceneObject> AimTargetTrans;
    Reactive<bool> Fight_Mode;
    /// The seconds from the end of one attack to the next.
    float AttackGap = 0.5f;
    float attackGapTimer = 0;
    /// The seconds that the attack animation takes at its own pace.
    float attackAnimTime = 1;
    /// What the map's cameras follow, and what the portrait's does.
    Ref<SceneObject> CameraCenter;
    Ref<SceneObject> CameraCenter2;
    Vec3 moveDir_WorldSpace;
    /// The chance that a game over is followed by the offer of a buff.
    float DeathPopupAdsPanelProbability = 1;
    /// Steers by the camera's pose at the time of the touch, so that a turning camera does not bend the way.
    bool UsingCameraTransformOfTouchDown = false;
    Mat4 CameraTransformWhenTouchDown;
    Vec2 InputMove;
    Ref<SceneObject> PickupPoint;
    Ref<Pickup> currentPushable;
    Tween pickuptweener;
    Shared<HeroEquipData> equipments;
    /// The quality tier of the hero's level.
    Ref<HeroObj> currentLevelObj;
    float recoveryTimer = 0;
    /// The body, and its looks without equipment.
    Ref<SkinRenderer> Skin;
    Ref<Mesh> defaultSkinMesh;
    Ref<Material> defaultSkinMat;

protected:
    /// Dead or staggered.
    bool IsDown() const;

private:
    void OnAtHomeChanged(bool atHome);
    void OnFightModeChanged(bool fighting);
    void CreateHeadUI();
    void MoveUpdate();
    void UpdateAutoAttack();
    void BreakOffAttack();
    void Regenerate();
};
