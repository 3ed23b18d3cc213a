/*
 * Gives the rest of the game one place to open panels, dialogs, toasts and damage numbers. The
 * manager registers itself when it is created, and It() returns it from then on. The loading panel
 * and the button panel are made at the first request and kept, dialogs and toasts are copied anew
 * for each use, and damage numbers come from the pool. CommonEventBridge offers some of this to
 * content by name; its dialogs go through the manager, while its toasts use its own template.
 */
#include "game/ui/ui_manager.h"

#include "engine/content/reflect.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "game/core/common_text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/guide/guide_control.h"
#include "game/guide/guide_overlay.h"
#include "game/rpg/equipment_obj.h"
#include "game/screens/equipment/equipment_detail.h"
#include "game/screens/equipment/equipment_screen.h"
#include "game/screens/hud/building_btn.h"
#include "game/screens/hud/control_panel.h"
#include "game/screens/hud/top_bar.h"
#include "game/screens/loading_panel.h"
#include "game/ui/func_button_panel.h"
#include "game/ui/publish_panel.h"
#include "game/ui/tips.h"
#include "game/units/damage_content.h"
#include "game/units/spells/skill_obj.h"
#include "game/units/spells/spell_panels.h"
#include "game/world/items/items.h"

namespace {

PerRun<Ref<UIManager>> instance;

/// Width over height of the screen that the UI is designed for.
constexpr float ReferenceAspect = 0.5625f;

constexpr int OkText = 139;

// With no parent given, the copy goes under the UI root. Show also activates it, so the template
// may be inactive.
Ref<TipsContent> ShowToast(const Ref<TipsContent>& prefab, const std::string& str, float time) {
    const Ref<TipsContent> toast = UIBase::CreateInstance(prefab);
    toast->Show(str, TipsContent::DurationOf(str, time));
    return toast;
}

void GrantRandomEquipment() {
    const auto& definitions = Registry().EquipmentObjs;
    // An empty list has no index to draw.
    if (definitions.empty()) return;
    RPG::EquipmentObj& piece = *definitions[Random::Range(0, definitions.Count())];
    piece.AddCount(1);
    UIManager::It()->ShowTips("增加一件装备 " + LanguageConfig::Get(piece.nameID));
}

void GrantTestEquipment() {
    for (const Ref<RPG::EquipmentObj>& piece : Registry().EquipmentObjs) {
        // Stops at the first piece of that name; without one, nothing is granted.
        if (piece->Name() == "测试装备") return piece->AddCount(1);
    }
}

} // namespace

Ref<UIManager> UIManager::It() {
    return *instance;
}

void UIManager::OnCreate() {
    *instance = this;
    thisCanvasGrp = GetComponent<CanvasGroup>();

    SceneObject& root = *Node().Root();
    const Vec2 size = Widget::Of(root).Size();
    // A screen of 1536 by 2048 has the ratio 0.75 and gets 1. One of 1080 by 1920 has exactly
    // 0.5625, which is not greater, and gets 0.
    root.GetComponent<CanvasScaler>()->SetMatch(size.x / size.y > ReferenceAspect ? 1 : 0);
}

void UIManager::Init() {
    GuideControl()->Init_New(GameGuideUI);
    StartTopContent->Init();
}

// Asking for the guide also moves it behind its siblings in order, and so in front of them on the
// screen.
Ref<GuideControl> UIManager::GuideControl() const {
    guideControl->Node().SetAsLastSibling();
    return guideControl;
}

Ref<LoadingPanel> UIManager::LoadingPanel() {
    // The field holds the template until the first call and the live panel afterwards, so the copy
    // and its Init happen once.
    if (LoadPanelPrefab->Node().IsTemplate()) {
        // Placed beside this object and not under it, so that as the last sibling it covers the
        // whole of this UI.
        LoadPanelPrefab = UIBase::CreateInstance(LoadPanelPrefab, Node().Parent());
        LoadPanelPrefab->Init();
    }
    LoadPanelPrefab->Node().SetAsLastSibling();
    return LoadPanelPrefab;
}

// Replaces its template at the first call as LoadingPanel does, but lives under this object and is
// not brought to the front.
Ref<FuncButtonPanel> UIManager::ModelPopupPanel() {
    if (ModelPopupPanelPrefab->Node().IsTemplate()) {
        ModelPopupPanelPrefab = UIBase::CreateInstance(ModelPopupPanelPrefab, Node());
    }
    return ModelPopupPanelPrefab;
}

// The other overloads and the bridge build on this one. Each call makes a new dialog, even if
// another is open, and returns it already open, so descriptions and buttons are added afterwards.
Ref<PublishPanel> UIManager::ShowPublishPanel(const std::string& name) {
    const Ref<PublishPanel> dialog = UIBase::CreateInstance(PublishPanelPrefab, Node());
    dialog->Init();
    dialog->SetTitle(name);
    dialog->Open(true);
    return dialog;
}

Ref<PublishPanel> UIManager::ShowPublishPanel(const std::string& name, const std::string& desc,
                                              bool oneLineDesc) {
    const Ref<PublishPanel> dialog = ShowPublishPanel(name);
    return oneLineDesc ? dialog->AddOneLineDesc(desc) : dialog->AddMultiLineDesc(desc);
}

Ref<PublishPanel> UIManager::ShowPublishPanel(const std::string& name, const std::string& desc,
                                              const std::string& btnName, Action btnFunc) {
    const Ref<PublishPanel> dialog = ShowPublishPanel(name, desc, false);
    dialog->AddFuncBtn(btnName, std::move(btnFunc));
    return dialog;
}

Ref<TipsContent> UIManager::ShowTips(const std::string& str, float time) {
    return ShowToast(TipsContentPrefab, str, time);
}

Ref<TipsContent> UIManager::ShowTips(int textID, float time) {
    return ShowTips(LanguageConfig::Get(textID), time);
}

// The toast is neither filled nor timed yet. It stays until the caller uses Show or Show_dontMove,
// which start the routine that destroys it.
Ref<TipsContent> UIManager::CreateTipsUI() {
    return Instantiate(TipsContentPrefab, Node());
}

void UIManager::CreateDamageUI(const DamageData& data, Vec3 worldPos) {
    const Ref<DamageContent> number = UIBase::CreateInstanceFromPool(DamageContentPrefab, screenItemContent);
    // The pool leaves activation to its user, so this is needed for a number to be seen.
    number->SetActive(true);
    number->Init(data, worldPos);
}

// The kinds are tried in turn and the first that fits decides. An object of another kind shows
// nothing.
void UIManager::ShowItemObjDetailContent(Ref<ItemBaseObj> baseObj) {
    if (const auto item = baseObj.As<ItemObj>()) {
        SpellTipsPanel::Create(*item, item->descID)->Open(true);
    } else if (const auto spell = baseObj.As<SkillObj>()) {
        SpellTipsPanel::Create(*spell, spell->descID)->Open(true);
    } else if (const auto package = baseObj.As<ItemPackage>()) {
        SpellTipsPanel::Create(*package, package->descID)->Open(true);
    } else if (const auto equipment = baseObj.As<RPG::EquipmentObj>()) {
        ShowEquipmentDetail(equipment);
    }
}

// The details are filled from the piece's cell in the bag, not from the piece itself, so the bag's
// content is looked up first.
void UIManager::ShowEquipmentDetail(Ref<RPG::EquipmentObj> equipment) {
    const Ref<PopupPanel> panel = GameControllPanel->EquipmentPanelBtn->FuncPanel();
    // Includes inactive objects, since the equipment panel may be closed at this moment.
    const auto bag = panel->GetComponentInChildren<EquipmentUIContent>(Search::IncludeInactive);
    const Ref<EquipmentUIItem> cell = bag->GetItem(equipment);
    // Leaves before the dialog is opened, so a piece without a cell does not bring up an empty
    // one.
    if (!cell) return;

    const Ref<PublishPanel> dialog = ShowPublishPanel(LanguageConfig::Get(equipment->nameID));
    const auto detail = dialog->AddCustomChild(bag->EquipmentDetailContentPrefab, dialog->itemContent);
    detail->Init(cell);
    detail->SetActive(true);
    // With these buttons and the lock hidden, the details can be read here but not changed.
    for (const auto& row : detail->affixContents) row.affixBtn->SetActive(false);
    detail->lockBtn->SetActive(false);
}

void UIManager::GameStartEvent() {
    // Hidden before the event, so listeners already find the start panel gone.
    StartMainPanel->SetActive(false);
    GameMamager::It()->OnStartGame.Raise();
}

void UIManager::GameBackEvent() {
    StartMainPanel->SetActive(true);
}

// Reads a number typed while `key` is held: holding it, pressing 4 and 2 and letting go yields 42.
// `value` changes, and the result is true, just in the frame of the release and if the text
// parses. The digits are kept in one member for all keys, so pressing another polled key starts
// them afresh.
bool UIManager::InputUpdate(KeyCode key, int& value) {
    if (Input::KeyDown(key)) InputStr.clear();
    if (Input::KeyHeld(key)) {
        for (const char digit : std::string_view("0123456789")) {
            // Relies on the key codes of the digits being equal to their characters.
            if (Input::KeyDown(static_cast<KeyCode>(digit))) InputStr += digit;
        }
    }
    const std::optional<int> number = Input::KeyUp(key) ? ParseInt(InputStr) : std::nullopt;
    if (number) value = *number;
    return number.has_value();
}

void UIManager::OnFrame() {
    if (Input::KeyDown(KeyCode::LeftAlt)) LanguageConfig::ChangeToNextLanguage();
    if (Input::KeyDown(KeyCode::L)) GrantRandomEquipment();
    if (Input::KeyDown(KeyCode::K)) GrantTestEquipment();
}

void CommonEventBridge::ShowTips(int key) {
    // Drops the message while the loading panel is up. The question itself creates that panel if
    // there is none yet.
    if (UIManager::It()->LoadingPanel()->Node().ActiveSelf()) return;
    ShowTips(LanguageConfig::Get(key), UIManager::UsualToastTime);
}

// Unlike the overload for text ids, this one shows its toast during loading too.
void CommonEventBridge::ShowTips(const std::string& str, float time) {
    ShowToast(TipsContentPrefab, str, time);
}

void CommonEventBridge::ShowTipsPanel_DescID(int descID) {
    const Ref<PublishPanel> dialog = UIManager::It()->ShowPublishPanel(
        LanguageConfig::Get(CommonText::Notice), LanguageConfig::Get(descID), false);
    // The button needs Close as its action, because a click alone leaves the dialog open.
    dialog->AddFuncBtn(LanguageConfig::Get(OkText), Action(dialog, &PublishPanel::Close));
    dialog->SetExitBtn(false);
}

void CommonEventBridge::OpenPublishPanel(Ref<UIBase> content) {
    const Ref<PublishPanel> dialog =
        UIManager::It()->ShowPublishPanel(LanguageConfig::Get(CommonText::Notice));
    // The dialog gets a copy, so `content` can be a template and stays as it is.
    dialog->AddCustomChild(content, dialog->itemContent);
}

REFLECT(UIManager, Component) {
    FIELDS(screenItemContent, DamageContentPrefab, GameControllPanel, StartMainPanel, StartTopContent,
           TipsContentPrefab, PublishPanelPrefab, guideControl, CommonEvent, RightTopBtnContent, GlobalMask,
           GameGuideUI, ModelPopupPanelPrefab, LoadPanelPrefab);
}

REFLECT(CommonEventBridge, SingleScriptableObject) {
    FIELDS(PublishPanelPrefab, TipsContentPrefab);
    METHODS(ShowTipsPanel_DescID, OpenPublishPanel);
    // ShowTips is overloaded, so the cast has to pick the version that takes a text id.
    type.Method("ShowTips", static_cast<void (Self::*)(int)>(&Self::ShowTips));
}
