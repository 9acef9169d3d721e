/*
 * Opens popups under the newest registered canvas, ordinary ones in turn and overlays at once.
 * `makeDormant` builds a popup below the inactive waiting room; `open` activates, places and
 * initialises it. The popup's own `onEnable` and `onDisable` then call `PopupOpened` and
 * `PopupClosed`, which set and clear the flag that `AddPopup` and `onUpdate` read. So the queue
 * moves on when a popup is disabled, not when it is asked to close.
 */
#include "game/shell/popups/queued_popups.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "game/data/saved.hpp"
#include "platform/analytics.hpp"

namespace kb::Ziv::UI {
namespace {

constexpr float kFadeSeconds = 0.25f;

} // namespace

void Popup::onAwake() {
    canvasGroup_ = object().get<ui::CanvasGroup>();
    if (canvasGroup_) canvasGroup_->alpha = 0;
    takeTouches(false);
}

void Popup::onEnable() {
    // Touches are accepted once the fade-in completes, so a half-faded popup can't be tapped.
    fadeTo(1).onComplete([this] { takeTouches(true); });
    currentState_ = State::Opened;
    if (PopupManager::Instance) PopupManager::Instance->PopupOpened();
}

void Popup::onDisable() {
    takeTouches(false);
    fadeTo(0);
    // Set before the manager is told: `PopupClosed` drops overlays whose state is already Closed,
    // this one included.
    currentState_ = State::Closed;
    if (PopupManager::Instance) PopupManager::Instance->PopupClosed();
}

void Popup::Close() {
    // Raised before the destruction, while listeners can still reach the popup.
    popupClosed.raise();
    object().destroy();
}

void Popup::takeTouches(bool takes) {
    if (canvasGroup_) canvasGroup_->interactable = canvasGroup_->blocksPointer = takes;
}

Tween Popup::fadeTo(float alpha) {
    fadeTween_.kill();
    if (canvasGroup_) fadeTween_ = tween::fade(*canvasGroup_, alpha, kFadeSeconds).realTime();
    return fadeTween_;
}

bool PopupOnce::ShouldShow(const std::string& popupKey) {
    Log::debug("[POPUP] ShouldShow: {}", popupKey);
    if (!popupKey.empty()) return SavedAt<int>{popupKey} == 0;
    Log::error("PopupKey is not set for OverlayPopupOnce. Assuming the popup should not be shown");
    return false;
}

void PopupOnce::onEnable() {
    Popup::onEnable();
    // Recorded on opening, so a popup dropped from the queue unseen can still be shown later.
    MarkAsShown();
}

void PopupOnce::MarkAsShown() {
    if (!popupKey().empty()) SavedAt<int>{popupKey()} = 1;
}

void PopupOnce::ResetShownState() {
    if (popupKey().empty()) return;
    store::erase(popupKey());
    Log::debug("PopupKey '{}' reset. Popup can be shown again.", popupKey());
}

void PopupCanvas::SetCanvas() {
    if (PopupManager::Instance) PopupManager::Instance->SetPopupCanvas(*this);
}

void PopupCanvas::onDestroy() {
    // Unregistered before the event, so a listener that opens a popup won't have it placed on this
    // canvas.
    if (PopupManager::Instance) PopupManager::Instance->RemovePopupCanvas(*this);
    overlayRemoved.raise();
}

void PopupManager::onAwake() {
    if (!claimPersistentInstance(Instance, this)) return;
    waitingRoom_ = object().addChild("Waiting");
    waitingRoom_->setActive(false);
}

// Returns null for an empty template, and for a root without a `Popup`, which is destroyed on the
// spot. The data is stored now because `open` may come many frames later.
Popup* PopupManager::makeDormant(const Template& popup, PopupDataPtr data) {
    if (!popup) return nullptr;
    Object& root = popup.instantiate(waitingRoom_.get());
    auto* made = root.get<Popup>();
    if (made) {
        made->PopupData = std::move(data);
    } else {
        Faults::report(Fault::Kind::Unwired, root.path() + " has no Popup");
        root.destroyNow();
    }
    return made;
}

Popup& PopupManager::open(Popup& popup) {
    Object& root = popup.object();
    root.setActive(true);
    if (canvases_.empty()) {
        root.getOrAdd<ui::Canvas>().sortOrder = ui::Order::Popup;
        SceneManager::active().adopt(root);
    } else {
        root.setParent(&canvases_.back()->object(), false);
    }
    popup.Init(popup.PopupData);
    return popup;
}

// Neither `currentPopup_` nor `overlayQueue_` records this popup, so the manager's `Close` passes
// it over.
Popup* PopupManager::ShowPopup(const Template& popup, PopupDataPtr data) {
    Popup* made = makeDormant(popup, std::move(data));
    return made ? &open(*made) : nullptr;
}

void PopupManager::AddPopup(const Template& popup, PopupOpenMode openMode, PopupDataPtr data) {
    Popup* made = makeDormant(popup, std::move(data));
    if (!made) return;
    if (auto* overlay = dynamic_cast<OverlayPopup*>(made)) {
        open(*overlay);
        // Finds the overlay that the new one goes in front of. With priorities 5, 3, 1, a new 3
        // lands at index 1, ahead of the older 3.
        const auto ranksNoHigher = [&](const Ref<OverlayPopup>& other) { return other->Priority <= overlay->Priority; };
        overlayQueue_.emplace(std::ranges::find_if(overlayQueue_, ranksNoHigher), overlay);
    } else if (hasActivePopup_ || openMode == PopupOpenMode::NextFrame || !popupQueue_.empty()) {
        popupQueue_.push_back({made, SceneManager::active()});
    } else {
        currentPopup_ = open(*made);
    }
}

void PopupManager::dropThoseOfScenesLeft() {
    std::erase_if(popupQueue_, [](const Waiting& waiting) {
        if (waiting.askedIn) return false;
        // The waiting room belongs to the persistent manager, so a dormant popup doesn't go with
        // its scene and has to be destroyed here.
        if (waiting.popup) waiting.popup->object().destroy();
        return true;
    });
}

void PopupManager::onUpdate() {
    dropThoseOfScenesLeft();
    if (hasActivePopup_ || popupQueue_.empty()) return;
    const Ref<Popup> next = popupQueue_.front().popup;
    popupQueue_.pop_front();
    currentPopup_ = open(*next);
}

void PopupManager::PopupClosed() {
    hasActivePopup_ = false;
    std::erase_if(overlayQueue_, [](const Ref<OverlayPopup>& overlay) {
        return !overlay || overlay->CurrentState() == Popup::State::Closed;
    });
}

void PopupManager::Close() {
    Popup* front = overlayQueue_.empty() ? currentPopup_.get() : overlayQueue_.front().get();
    if (front && front->CurrentState() == Popup::State::Opened) front->Close();
    Reset();
}

void PopupManager::Reset() {
    hasActivePopup_ = false;
    for (const Waiting& waiting : std::exchange(popupQueue_, {}))
        if (waiting.popup) waiting.popup->object().destroy();
}

void PopupManager::SetPopupCanvas(PopupCanvas& canvas) {
    // Removing it first moves a canvas that registers again to the back, where `open` looks: A, B,
    // then A gives B, A.
    std::erase(canvases_, Ref<PopupCanvas>(canvas));
    canvases_.emplace_back(canvas);
    reportCanvas();
}

void PopupManager::RemovePopupCanvas(const PopupCanvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<PopupCanvas>& known) { return known.get() == &canvas; });
    reportCanvas();
}

void PopupManager::reportCanvas() const {
    platform::analytics().setCrashKey("popup_canvas", canvases_.empty() ? "null" : canvases_.back()->screen);
}

} // namespace kb::Ziv::UI
