/*
 * Runs a strip of tabs in which switching one on switches the others off. A click goes from the
 * tab to the strip it was joined to, and the arrows, SelectTab and Initialize end in the same
 * SetTabOn. That method changes the index, the tabs and the arrows, and then tells the listeners.
 * Initialize has to come first, because it fills the list against which an index is checked.
 */
#include "game/ui/tab_control.h"

#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Varn::UI {

void TabToggle::OnPointerClick(const PointerEvent& eventData) {
    if (m_TabControl) m_TabControl->SetTabOn(m_TabIndex, false);
}

void TabToggle::SetControl(Ref<ITabControl> tabControl, int index) {
    m_TabControl = tabControl;
    m_TabIndex = index;
    // Forced, because a new tab counts as off already and would otherwise keep the colour and
    // objects that its content came with.
    ToggleOff(true);
}

void TabToggle::ToggleOn(bool force) {
    if (!m_IsOn || force) ShowState(true);
}

void TabToggle::ToggleOff(bool force) {
    if (m_IsOn || force) ShowState(false);
}

void TabToggle::ShowState(bool on) {
    if (m_Icon) m_Icon->SetColor(on ? m_ColorOn : m_ColorOff);
    for (const Ref<SceneObject>& object : m_DisableWhenOff) object->SetActive(on);
    m_IsOn = on;
}

void TabToggle::SetPageCount(int pageCount) {
    // The count is kept even when there are too few icons: with 3 icons and 5 pages all 3 show,
    // and PageCount() still returns 5.
    m_PageCount = pageCount;
    if (m_PageIcons.Count() < pageCount) Log::Warning("There are not enough page icons available.");
    for (int i = 0; i < m_PageIcons.Count(); ++i) m_PageIcons[i]->SetActive(i < pageCount);
}

void TabToggle::SetPageIndex(int index) {
    m_SelectedPageIndex = index;
    for (int i = 0; i < m_PageIcons.Count(); ++i)
        m_PageIcons[i]->SetColor(i == index ? m_ColorOn : m_ColorOff);
}

void TabToggle::SetText(const std::string& text) {
    m_NameText->SetText(text);
}

std::string TabToggle::GetText() const {
    return m_NameText->GetText();
}

void TabToggle::SetIcon(Ref<Sprite> icon) {
    if (m_Icon) m_Icon->sprite = icon;
}

Ref<TabToggle> TabControl::CurrentTab() const {
    return ValidTabIndex(m_TabIndex) ? m_TabToggles[m_TabIndex] : nullptr;
}

void TabControl::Initialize(bool force) {
    if (m_Initialized && !force) return;
    if (!m_Content) m_Content = Node();

    m_TabToggles = m_Content->GetComponentsInChildren<TabToggle>();
    for (int i = 0; i < TabCount(); ++i) m_TabToggles[i]->SetControl(this, i);
    // A forced repeat collects the tabs again but must not add the arrow listeners twice, or one
    // click would move two tabs.
    if (!m_Initialized) {
        if (m_PreviousButton) m_PreviousButton->onClick.Add(this, &TabControl::PreviousTab);
        if (m_NextButton) m_NextButton->onClick.Add(this, &TabControl::NextTab);
    }
    // SetControl has just switched the tabs off, so no force is needed. Without tabs this returns
    // early and raises no event.
    SetTabOn(0, false);
    m_Initialized = true;
}

void TabControl::SetTabOn(int index, bool forceRefresh) {
    if (!ValidTabIndex(index)) return;
    const int previous = std::exchange(m_TabIndex, index);
    m_TabToggles[index]->ToggleOn(forceRefresh);
    for (int i = 0; i < TabCount(); ++i) {
        if (i != index && m_TabToggles[i]) m_TabToggles[i]->ToggleOff(forceRefresh);
    }
    RefreshArrows();
    // Comes last, so that listeners find the new index, tabs and arrows in place. The first
    // selection passes -1 as the previous index.
    OnTabChange.Raise(previous, index);
}

void TabControl::SelectTab(Ref<TabToggle> tabToggle) {
    SetTabOn(m_TabToggles.IndexOf(tabToggle), false);
}

bool TabControl::NextTab() {
    if (!IsNextTabAvailable()) return false;
    SetTabOn(m_TabIndex + 1, false);
    return true;
}

bool TabControl::PreviousTab() {
    if (!IsPreviousTabAvailable()) return false;
    SetTabOn(m_TabIndex - 1, false);
    return true;
}

void TabControl::RefreshArrows() const {
    if (m_PreviousButton) m_PreviousButton->SetActive(m_TabIndex != 0);
    if (m_NextButton) m_NextButton->SetActive(m_TabIndex + 1 != TabCount());
}

} // namespace Varn::UI

REFLECT(TabToggle, Component) {
    FIELDS(m_NameText, m_Icon, m_PageIcons, m_DisableWhenOff, m_ColorOn, m_ColorOff);
}

REFLECT(TabControl, Component) {
    FIELDS(m_Content, m_PreviousButton, m_NextButton);
    METHODS(SetTabOn, NextTab, PreviousTab);
}
