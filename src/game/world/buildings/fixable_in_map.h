#pragma once

#include "engine/tween/tween.h"
#include "game/core/all_enums.h"
#include "game/save/player_datas.h"

class FixableHeadUI;

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

/// Something broken that the hero repairs by walking into it with its cost in the bag. It may stay locked
/// until a building has reached a level.
class FixableInMap : public Component {
public:
    virtual void Setup();
    virtual void OnHeroContact(Ref<Collider> other);
    virtual void OnHeroStay(Ref<Collider> other);
    virtual void Tick();
    /// Repairs it without payment, as when a saved repair is restored.
    virtual void Fixed();

    /// One attempt at a repair, if the collider is the hero's.
    void Touch(Ref<Collider> other);
    void SetCanFix(bool flag);
    /// Shows the cost above it.
    void InitFixUI();

    void OnStart() final { Setup(); }
    void OnTriggerEnter(Ref<Collider> other) final { OnHeroContact(other); }
    void OnTriggerStay(Ref<Collider> other) final { OnHeroStay(other); }
    void OnFrame() final { Tick(); }

    /// Keeps the repair in the record that all maps share.
    bool IsGlobalSave = false;
    /// Its identity in the record. With 0 the repair is not saved.
    int Index = 0;
    /// Plain items only.
    List<PlayerDatas::ItemCountData> fixNeedDatas;
    List<Ref<Collider>> deactive_after_fixed;
    List<Ref<Collider>> active_after_fixed;
    bool fightingCanFix = true;
    bool TransparentBeforeFix = false;
    /// The seconds between two attempts.
    float AskingCooldown = 2;
    /// While false it waits for the building and the level that follow.
    bool canFix = true;
    AllEnums::BuildID buildIDCondition{};
    int buildIDLevelCondition = 1;
    bool isFixed = false;
    Ref<FixableHeadUI> headUI;
    /// Optional. Shown at a paid repair.
    Ref<SceneObject> FixableVFX;
    WiredEvent<> OnUnlockAction;
    /// Raised by a restored repair too.
    WiredEvent<> OnFixedAction;
    WiredEvent<> OnStartAction;
    /// Raised after a paid repair, and whenever the hero comes back.
    WiredEvent<> OnFixedTouchAction;
    bool DoShakeWhenNeedNoEnough = true;
    /// Where the cost is shown. The object itself unless content names another.
    Ref<SceneObject> UIPoint;

private:
    void ShowAsGhost();
    void ShowAsBuilt() const;
    PlayerDatas::MapData Record() const;
    void RecordRepair() const;
    void PayAndRepair();
    void ShowShortage();

    static inline PerRun<Ref<Material>> TransparentMat;

    List<Ref<MeshRenderer>> allchildR;
    /// What each of those wore before it became see-through.
    List<List<Ref<Material>>> allchildMat;
    float _askingCooldown = 0;
    Tween shakeTweener;
};

/// A bridge to repair.
class BridgeController final : public FixableInMap {};

/// Rocks an object that turns the hero away, unless `last` still does. Gives the shake that now plays.
Tween ShakeInRefusal(Ref<SceneObject> object, const Tween& last);
