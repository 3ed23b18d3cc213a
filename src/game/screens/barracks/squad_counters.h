#pragma once

#include "game/ui/ui_base.h"

class SoldierObj;
enum class AttackEleType;

/// The top bar's count of the people who are free, waiting to return, and there in all. Its two hints lead to
/// the barracks.
class PeopleItemUI final : public Component {
public:
    void Init();
    void UpdateShow();

    Ref<Image> icon;
    Ref<Text> countT;
    /// The hint that somebody is not allotted.
    Ref<CanvasGroup> no_pitch_content;
    /// The hint that somebody waits to return.
    Ref<CanvasGroup> has_hurted_content;
    std::string poepleShowStrFat1 = "{0}/{1}";
    std::string poepleShowStrFat2 =
        "<color=#28FF38>{0}</color> / <color=red>{1}</color> / <color=yellow>{2}</color>";
};

/// The top bar's count of the soldiers, and in the tower of each element among them.
class ArcherTopUI final : public UIBase {
public:
    /// Call it once, when the squad exists.
    void Init();
    void UpdateShow();
    /// The tower run's living soldiers of that element.
    int GetEleCount(AttackEleType element) const;

    /// The kind whose level is shown.
    Ref<SoldierObj> targetObj;
    Ref<Image> image;
    Ref<Text> countT;
    Ref<Text> levelT;
    Ref<SceneObject> EleContent;
    /// Each sits in a parent of its own, which is hidden at 0.
    Ref<Text> fireCountT;
    Ref<Text> iceCountT;
    Ref<Text> thunderCountT;

private:
    void ShowEleCount(Text& label, AttackEleType element) const;
};
