#pragma once

#include "game/ui/popup_panel.h"

namespace engine {
class Camera;
}

/// A menu of icon buttons on an arc below an object of the world, which it follows on the screen.
class FuncButtonPanel final : public PopupPanel {
public:
    struct FuncData {
        /// Optional.
        Ref<Sprite> icon;
        /// Optional: stands in for `btnPrefab`.
        Ref<Button> customBtnPrefab;
        WiredEvent<> btnAction;
    };

    using PopupPanel::Open;
    /// Replaces the buttons by one for each entry. The name is not shown.
    void Open(Ref<SceneObject> _worldPosT, const std::string& name, const List<FuncData>& funcDatas);
    /// A click on the button runs the entry's action and closes the menu.
    void CreateBtn(const FuncData& data, Vec3 localPostion);

    void OnFrame() override;

    Ref<Text> nameT;
    Ref<Camera> camera;
    Ref<SceneObject> worldPosT;
    Ref<SceneObject> btnContent;
    Ref<Button> btnPrefab;
    List<Ref<Button>> allBtn;
    /// The number of places on the full circle.
    int maxCount = 8;
};
