#pragma once

#include "engine/core/event.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "kits/tween/tween.hpp"

#include <deque>

/// Popups that wait their turn and fade in. They share nothing with `kb::Popup`.
namespace kb::Ziv::UI {

/// Whatever a caller hands to its popup.
struct IPopupData {
    virtual ~IPopupData() = default;
};
using PopupDataPtr = std::shared_ptr<IPopupData>;

enum class PopupOpenMode { Immediate, NextFrame };

/// Sits on its template's root, and fades the `CanvasGroup` there if there is one.
class Popup : public Component {
public:
    enum class State { Dormant, Opened, Closed };

    PopupDataPtr PopupData;
    Event<> popupClosed;

    State CurrentState() const { return currentState_; }
    virtual void Init(PopupDataPtr data) { PopupData = std::move(data); }
    virtual void Close();

protected:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void takeTouches(bool takes);
    Tween fadeTo(float alpha);

    State currentState_ = State::Dormant;
    Ref<ui::CanvasGroup> canvasGroup_;
    Tween fadeTween_;
};

/// Opens at once, whatever else is open.
class OverlayPopup : public Popup {
public:
    /// The highest is the first that the manager closes.
    int Priority = 0;
};

/// Is shown once in the life of a profile.
class PopupOnce : public Popup {
public:
    static bool ShouldShow(const std::string& popupKey);

    /// The saved key that records it as shown.
    virtual std::string popupKey() const { return {}; }
    void MarkAsShown();
    void ResetShownState();

protected:
    void onEnable() override;
};

/// Marks where a screen wants its popups. The newest that still exists is used.
class PopupCanvas : public Component {
public:
    std::string screen;
    Event<> overlayRemoved;

    void SetCanvas();

private:
    void onAwake() override { SetCanvas(); }
    void onDestroy() override;
};

/// Shows ordinary popups one at a time, and overlays at once.
class PopupManager : public Component {
public:
    static inline Ref<PopupManager> Instance;

    void AddPopup(const Template& popup, PopupOpenMode openMode, PopupDataPtr data = {});
    /// Opens it now, past the queue.
    Popup* ShowPopup(const Template& popup, PopupDataPtr data = {});
    /// Closes the first overlay, or else the current popup; then resets.
    void Close();
    /// Empties the queue; what is open stays.
    void Reset();

    bool HasActivePopup() const { return hasActivePopup_; }
    Popup* GetCurrentPopup() const { return currentPopup_.get(); }
    /// Highest priority first; of equals, the newest.
    const std::vector<Ref<OverlayPopup>>& overlayQueue() const { return overlayQueue_; }

    void PopupOpened() { hasActivePopup_ = true; }
    void PopupClosed();
    void SetPopupCanvas(PopupCanvas& canvas);
    void RemovePopupCanvas(const PopupCanvas& canvas);

private:
    void onAwake() override;
    void onUpdate() override;
    Popup* makeDormant(const Template& popup, PopupDataPtr data);
    Popup& open(Popup& popup);
    void reportCanvas() const;

    /// A popup waits for its turn in the scene that asked for it, and goes if that scene does.
    struct Waiting {
        Ref<Popup> popup;
        Ref<Scene> askedIn;
    };
    void dropThoseOfScenesLeft();

    Ref<Object> waitingRoom_; // inactive: popups sleep here until their turn
    std::deque<Waiting> popupQueue_;
    std::vector<Ref<OverlayPopup>> overlayQueue_;
    std::vector<Ref<PopupCanvas>> canvases_;
    Ref<Popup> currentPopup_;
    bool hasActivePopup_ = false;
};

} // namespace kb::Ziv::UI
