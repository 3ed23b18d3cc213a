/*
 * Lays out a popup's action buttons on an arc around a point that follows a world object. Open
 * rebuilds the buttons through CreateBtn, and OnFrame then moves the whole panel.
 */
#include "game/ui/func_button_panel.h"

#include "engine/camera/camera.h"
#include "engine/content/reflect.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/utility.h"

namespace {

constexpr float RingRadius = 200;

/// Counter-clockwise from straight down.
Vec3 PointOnRing(int degrees) {
    const float angle = static_cast<float>(degrees) * DegToRad;
    return Vec3(std::sin(angle), -std::cos(angle), 0) * RingRadius;
}

} // namespace

void FuncButtonPanel::Open(Ref<SceneObject> _worldPosT, const std::string& name,
                           const List<FuncData>& funcDatas) {
    PopupPanel::Open(false);
    worldPosT = _worldPosT;
    camera = FindObjectOfType<Camera>();
    Utility::DestroyList(allBtn);

    const int count = funcDatas.Count();
    const int step = 360 / maxCount;
    // Centres the arc on straight down. With a maxCount of 8 the step is 45: three buttons stand
    // at -45, 0 and 45, four at -67, -22, 23 and 68, as half of 45 is cut to 22.
    const int start = -((count % 2 == 0 ? step / 2 : 0) + step * ((count - 1) / 2));
    for (int i = 0; i < count; ++i) CreateBtn(funcDatas[i], PointOnRing(start + step * i));
}

void FuncButtonPanel::CreateBtn(const FuncData& data, Vec3 localPostion) {
    const Ref<Button> button =
        Instantiate(data.customBtnPrefab ? data.customBtnPrefab : btnPrefab, btnContent);
    // With an icon, the prefab needs a first child with an Image in it or below it.
    if (data.icon) button->Node().Child(0)->GetComponentInChildren<Image>()->sprite = data.icon;
    button->Node().SetLocalPosition(localPostion);
    button->SetActive(true);

    button->onClick = data.btnAction;
    // Keeps Close from being attached twice if the assigned action already holds it.
    button->onClick.Remove(this, &FuncButtonPanel::Close);
    button->onClick.Add(this, &FuncButtonPanel::Close);
    allBtn.push_back(button);
}

void FuncButtonPanel::OnFrame() {
    if (worldPosT && camera) Node().SetPosition(camera->WorldToScreenPoint(worldPosT->Position()));
}

REFLECT(FuncButtonPanel::FuncData) {
    FIELDS(icon, customBtnPrefab, btnAction);
}

REFLECT(FuncButtonPanel, PopupPanel) {
    FIELDS(nameT, btnContent, btnPrefab, maxCount);
    type.Check([](const FuncButtonPanel& menu, const ReportMistake& report) {
        // Open divides 360 by maxCount, so 0 would be a division by zero.
        if (menu.maxCount < 1) report("expected a maxCount of 1 or more");
    });
}
