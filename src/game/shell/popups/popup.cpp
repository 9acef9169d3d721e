/*
 * Creates popups from templates and keeps the open ones in a stack until they are destroyed.
 * Popup::Close goes to the current manager, which removes the popup from its list, destroys it and
 * raises OnAllPopupClosed when none is left.
 */
#include "game/shell/popups/popup.hpp"

#include "engine/core/template.hpp"

namespace kb {

void Popup::Close() { PopupManager::Instance().PopupClosed(*this); }

PopupManager::PopupManager(Ref<Object> canvas) : canvas_(canvas) { instance = this; }

PopupManager::PopupManager(Ref<Object> canvas, Apart) : canvas_(canvas) {}

PopupManager& PopupManager::Instance() { return instance ? *instance : forCanvas({}); }

PopupManager& PopupManager::forCanvas(Ref<Object> canvas) {
    // The one before is kept too, since it may be its own event that has asked for another.
    static std::unique_ptr<PopupManager> latest, previous;
    // The new manager's constructor makes it current. The third call destroys the first manager,
    // as previous then takes the second.
    previous = std::exchange(latest, std::make_unique<PopupManager>(canvas));
    return *latest;
}

PanelBase* PopupManager::LoadPopup(std::string_view path, Object* parent) {
    const Template recipe = Template::load(path);
    auto* panel = recipe ? recipe.instantiate(parent).get<PanelBase>() : nullptr;
    // With autoEnable off, this ends in Disable(true), which is why a new popup starts hidden.
    if (panel) panel->Initialize(true);
    return panel;
}

Popup* PopupManager::GetPopup(std::string_view popupName) {
    auto* popup = dynamic_cast<Popup*>(LoadPopup(fmt::format("{}{}", Popup::PrefabPath, popupName), canvas_.get()));
    if (popup) popups_.emplace_back(popup);
    return popup;
}

const std::vector<Ref<Popup>>& PopupManager::Popups() {
    std::erase_if(popups_, [](const Ref<Popup>& popup) { return !popup; });
    return popups_;
}

void PopupManager::PopupClosed(const Popup& popup) {
    const auto found = std::ranges::find(popups_, &popup, &Ref<Popup>::get);
    // A popup from another manager's stack is left untouched.
    if (found == popups_.end()) return;
    // Copied because the erase below invalidates found.
    const Ref<Popup> closing = *found;
    popups_.erase(found);
    closing->DestroyPanel();
    if (!IsAnyPopupShowing()) OnAllPopupClosed.raise();
}

bool PopupManager::ClosePopup() {
    if (!IsAnyPopupShowing()) return false;
    // IsAnyPopupShowing has just dropped dead references, so the last entry can be dereferenced.
    PopupClosed(*popups_.back());
    return true;
}

void PopupManager::CloseAllPopups() {
    // Popups opened by a listener while this runs are closed as well.
    while (ClosePopup()) {
    }
}

Routine PopupManager::DelayedCloseAllPopups() {
    while (ClosePopup()) co_await endOfFrame();
}

} // namespace kb
