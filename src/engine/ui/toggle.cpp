/*
 * Switches a toggle and keeps its group to one choice; the group stores no selection, but finds it
 * by asking its toggles.
 */
#include "engine/ui/toggle.hpp"

namespace kb::ui {

ToggleGroup* Toggle::group() const { return object().getInParent<ToggleGroup>(); }

void Toggle::onTapped() {
    if (!on_ || !group() || group()->allowSwitchOff) setOn(!on_);
}

void Toggle::set(bool on, bool notify) {
    // The state changes before the others are switched off, and their events come before this
    // one's. Switching off never touches the group, so the calls cannot go round.
    if (std::exchange(on_, on) == on) return;
    if (on && group())
        for (Toggle* other : group()->toggles())
            if (other != this) other->set(false, notify);

    if (activeAndEnabled())
        amount_.moveTo(on);
    else
        amount_.jumpTo(on);
    if (show) show(on);
    if (notify) onValueChanged.raise(on);
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> members = object().getAllInChildren<Toggle>(Search::IncludeInactive);
    // Toggles of a nested group belong to that one.
    std::erase_if(members, [this](const Toggle* toggle) { return toggle->group() != this; });
    return members;
}

Toggle* ToggleGroup::selected() const {
    for (Toggle* toggle : toggles())
        if (toggle->isOn()) return toggle;
    return nullptr;
}

} // namespace kb::ui
