#pragma once

#include "engine/ui/pointer.h"
#include "game/ui/ui_base.h"

namespace Varn::UI {

/// What a tab tells that it was clicked.
class ITabControl {
public:
    virtual ~ITabControl() = default;

    virtual void SetTabOn(int tabIndex, bool forceRefresh) = 0;
};

/// One tab of a strip. It shows its state by its icon's colour and by objects that only an open tab has.
class TabToggle : public Component, public PressListener {
public:
    bool IsOn() const { return m_IsOn; }
    int PageCount() const { return m_PageCount; }
    int SelectedPageIndex() const { return m_SelectedPageIndex; }

    void OnPointerClick(const PointerEvent& eventData) override;
    /// Joins a strip, switched off.
    virtual void SetControl(Ref<ITabControl> tabControl, int index);
    // Without `force`, these two do nothing to a tab that is in that state already.
    virtual void ToggleOn(bool force);
    virtual void ToggleOff(bool force);
    virtual void SetPageCount(int pageCount);
    virtual void SetPageIndex(int index);
    virtual void SetText(const std::string& text);
    virtual std::string GetText() const;
    virtual void SetIcon(Ref<Sprite> icon);

    Ref<Text> m_NameText;
    /// Optional.
    Ref<Image> m_Icon;
    /// A dot for each page.
    List<Ref<Image>> m_PageIcons;
    List<Ref<SceneObject>> m_DisableWhenOff;
    Color m_ColorOn = Colors::White;
    Color m_ColorOff{0.5f, 0.5f, 0.5f, 1};

private:
    void ShowState(bool on);

    bool m_IsOn = false;
    int m_PageCount = 0;
    int m_SelectedPageIndex = 0;
    int m_TabIndex = 0;
    Ref<ITabControl> m_TabControl;
};

/// Makes the tabs under it a strip, of which exactly one is on.
class TabControl : public Component, public ITabControl {
public:
    /// Takes the previous index and the next.
    using IndexChangeEvent = Event<int, int>;

    const List<Ref<TabToggle>>& TabToggles() const { return m_TabToggles; }
    /// -1 before the first selection.
    int TabIndex() const { return m_TabIndex; }
    int TabCount() const { return m_TabToggles.Count(); }
    Ref<TabToggle> CurrentTab() const;

    /// Collects the active tabs and selects the first. Creation does so; a later call needs `force`.
    virtual void Initialize(bool force);
    /// Ignores an index outside the strip. Selecting the open tab raises the event too.
    void SetTabOn(int index, bool forceRefresh) override;
    void SelectTab(Ref<TabToggle> tabToggle);
    // Each tells whether there was such a tab.
    bool NextTab();
    bool PreviousTab();

    bool IsNextTabAvailable() const { return m_TabIndex + 1 < TabCount(); }
    bool IsPreviousTabAvailable() const { return m_TabIndex > 0; }
    bool ValidTabIndex(int index) const { return m_TabToggles.HasIndex(index); }
    void RefreshArrows() const;

    void OnCreate() override { Initialize(false); }

    IndexChangeEvent OnTabChange;
    /// Where the tabs are; this object when empty.
    Ref<SceneObject> m_Content;
    // Optional arrows.
    Ref<Button> m_PreviousButton;
    Ref<Button> m_NextButton;

private:
    List<Ref<TabToggle>> m_TabToggles;
    int m_TabIndex = -1;
    bool m_Initialized = false;
};

} // namespace Varn::UI

using Varn::UI::ITabControl;
using Varn::UI::TabControl;
using Varn::UI::TabToggle;
