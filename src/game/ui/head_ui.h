#pragma once

#include "game/core/singleton.h"
#include "game/ui/ui_base.h"

namespace engine {
class Camera;
}

/// Something on the screen that UIFollowSystem keeps over a place in the world.
class IFollowUI {
public:
    virtual ~IFollowUI() = default;

    /// The group that is moved, and whose alpha shows and hides it.
    virtual Ref<CanvasGroup> canvasGroup() const = 0;
    virtual void OnEnterScreen() = 0;
    virtual void OnExitScreen() = 0;
};

/// The base of the widgets that hang over an object of the world, such as health bars and price tags.
class HeadUIBase : public UIBase, public IFollowUI {
public:
    /// Begins to follow the target, provided there is a `CG`.
    virtual void Init(Ref<SceneObject> _target, Vec3 _offset);
    /// Whether it stays at the screen's edge where others would hide.
    virtual bool IsClaimInScreen() const { return false; }

    Ref<CanvasGroup> canvasGroup() const override { return CG; }
    void OnEnterScreen() override { RefreshView(); }
    void OnExitScreen() override {}
    /// Stops following, so an override must call it.
    void OnDestroy() override;

    Ref<CanvasGroup> CG;
    Ref<SceneObject> target;
    /// It hides when its target is this far from the hero.
    float hideDistance_withHero = 25;
    Vec3 offset;
    /// Shows even when the map stands between the camera and the target.
    bool CanNotBeenBlock = false;
};

/// Places every head UI over its target in each frame, and hides those whose target cannot be seen.
class UIFollowSystem final : public SingleTonMono<UIFollowSystem> {
public:
    struct Data {
        Ref<IFollowUI> ui;
        Ref<SceneObject> follow;
        Vec3 offset;
        bool clampInScreen = false;
        float maxHideDistance = 0;
        bool canNotBeenBlock = false;
        /// Whether the last placement showed it.
        bool inScreen = false;
    };

    /// A second registration replaces the first.
    void Rigeter(Ref<IFollowUI> ui, Ref<SceneObject> follow, Vec3 offset, float maxHideDistance,
                 bool clampInScreen, bool canNotBeenBlock);
    void UnRigester(Ref<IFollowUI> ui);

    void OnFrame() override;

    Dictionary<Ref<IFollowUI>, Shared<Data>> followDatas;
};
