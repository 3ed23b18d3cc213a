#pragma once

#include "game/core/prefab_list.h"
#include "game/ui/ui_base.h"

class CommonEventBridge;
class DamageContent;
class FuncButtonPanel;
class GameControllPanel;
class GameGuideUIContent;
class GuideControl;
class LoadingPanel;
class PublishPanel;
class StartMainPanel;
class StartTopContent;
class TipsContent;
struct DamageData;

namespace engine {
enum class KeyCode;
}

/// The root of the UI. It holds the HUD, and shows dialogs, toasts, damage numbers and item details.
class UIManager final : public Component {
public:
    static constexpr float UsualToastTime = 3;

    /// Empty until the UI scene is loaded.
    static Ref<UIManager> It();

    /// Starts the tutorial and then the top bar. Once, before the first map.
    void Init();

    // Each of these two brings its object to the front of its siblings.
    Ref<::GuideControl> GuideControl() const;
    /// Made on first use, beside the UI root.
    Ref<::LoadingPanel> LoadingPanel();
    /// The radial menu, made on first use.
    Ref<FuncButtonPanel> ModelPopupPanel();

    // Each opens a new dialog, which pauses the game, and returns it for further building.
    Ref<PublishPanel> ShowPublishPanel(const std::string& name);
    Ref<PublishPanel> ShowPublishPanel(const std::string& name, const std::string& desc, bool oneLineDesc);
    Ref<PublishPanel> ShowPublishPanel(const std::string& name, const std::string& desc,
                                       const std::string& btnName, Action btnFunc);

    /// A toast for `time` seconds of real time; when that is negative, for as long as the text takes to read.
    Ref<TipsContent> ShowTips(const std::string& str, float time = UsualToastTime);
    Ref<TipsContent> ShowTips(int textID, float time = UsualToastTime);
    /// A toast that the caller shows.
    Ref<TipsContent> CreateTipsUI();
    void CreateDamageUI(const DamageData& data, Vec3 worldPos);
    /// Tells what a plain item, a spell, a package or a piece of equipment in the bag is.
    void ShowItemObjDetailContent(Ref<ItemBaseObj> baseObj);

    void GameStartEvent();
    void GameBackEvent();
    void GameRandomEventTickFunc() {}

    /// For developers, once a frame: collects the digits typed while `key` is held. True when the key goes up
    /// on a number.
    bool InputUpdate(KeyCode key, int& value);

    void OnCreate() override;
    void OnFrame() override;

    /// The parent of everything on the screen that follows the world.
    Ref<SceneObject> screenItemContent;
    Ref<DamageContent> DamageContentPrefab;
    Ref<::GameControllPanel> GameControllPanel;
    Ref<::StartMainPanel> StartMainPanel;
    Ref<::StartTopContent> StartTopContent;
    Ref<TipsContent> TipsContentPrefab;
    Ref<CanvasGroup> thisCanvasGrp;
    Ref<PublishPanel> PublishPanelPrefab;
    Ref<::GuideControl> guideControl;
    Ref<CommonEventBridge> CommonEvent;
    /// The parent of the hot keys that features add.
    Ref<SceneObject> RightTopBtnContent;
    /// Takes every touch while it is active.
    Ref<SceneObject> GlobalMask;
    Ref<GameGuideUIContent> GameGuideUI;
    // Each of these two holds the template until its first use, and the instance from then on.
    Ref<FuncButtonPanel> ModelPopupPanelPrefab;
    Ref<::LoadingPanel> LoadPanelPrefab;

private:
    void ShowEquipmentDetail(Ref<RPG::EquipmentObj> equipment);

    std::string InputStr;
};

/// Lets content wire buttons to toasts and dialogs.
class CommonEventBridge final : public SingleScriptableObject {
public:
    /// Shows nothing during a map change.
    void ShowTips(int key);
    void ShowTips(const std::string& str, float time);
    /// A dialog with that text and one button, which closes it.
    void ShowTipsPanel_DescID(int descID);
    /// A dialog around a copy of the template.
    void OpenPublishPanel(Ref<UIBase> content);

    Ref<PublishPanel> PublishPanelPrefab;
    Ref<TipsContent> TipsContentPrefab;
};
