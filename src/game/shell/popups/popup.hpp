#pragma once

#include "engine/core/event.hpp"
#include "game/shell/popups/panel_base.hpp"

namespace kb {

/// A panel made on demand from the template "UI/Popups/<name>", on whose root it sits.
///
///     if (Popup* popup = PopupManager::forCanvas(canvas).GetPopup("RateUsPopup")) popup->Show();
class Popup : public PanelBase {
public:
    static constexpr std::string_view PrefabPath = "UI/Popups/";

    virtual void Show() { Enable(false); }
    /// Destroys it, with no transition, if it belongs to the current manager.
    virtual void Close();
};

/// The stack of a screen's open popups. A new manager becomes the current one for as long as it lives.
class PopupManager : public Referable {
public:
    /// Without a canvas, popups are made as roots of the active scene.
    explicit PopupManager(Ref<Object> canvas = {});
    /// A stack of its own, which leaves the current manager as it was.
    struct Apart {};
    PopupManager(Ref<Object> canvas, Apart);

    /// The current manager; one is made if there is none.
    static PopupManager& Instance();
    /// Makes a new current manager for a screen that doesn't want to hold one.
    static PopupManager& forCanvas(Ref<Object> canvas);
    /// Makes the template and initialises its panel; null if it has none.
    static PanelBase* LoadPopup(std::string_view path, Object* parent);

    Event<> OnAllPopupClosed;

    /// A new popup on top of the stack, hidden until it is shown; null if the template is not a popup's.
    Popup* GetPopup(std::string_view popupName);
    void PopupClosed(const Popup& popup);
    // These destroy popups without calling their `Close`.
    /// False if none was open.
    bool ClosePopup();
    void CloseAllPopups();
    /// One a frame. The manager must outlive the routine.
    Routine DelayedCloseAllPopups();

    bool IsAnyPopupShowing() { return !Popups().empty(); }
    /// Oldest first, without any that went with their scene.
    const std::vector<Ref<Popup>>& Popups();

private:
    static inline Ref<PopupManager> instance;

    std::vector<Ref<Popup>> popups_;
    Ref<Object> canvas_;
};

} // namespace kb
