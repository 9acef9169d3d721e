#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/named_enum.hpp"
#include "game/data/saved.hpp"

// The primer explains the device's tracking prompt before asking for it, at most a few times.
namespace kb {

enum class ATTPrimerState { Show, Accepted, Denied };
KB_NAMED_ENUM(ATTPrimerSource, GDPR, Settings, GameOver)

struct AppTrackingData {
    static constexpr Saved<int> AppTrackingTransparencyState{"AppTrackingTransparencyState"};
    static constexpr Saved<int> AppTrackingTransparencyPopUpCount{"AppTrackingTransparencyPopUpCount"};
    /// The start in which it was last shown.
    static constexpr Saved<int> AppTrackingTransparencySession{"AppTrackingTransparencySession"};
    static constexpr Saved<float> AppTrackingTransparencyMinDeviceVersion{"AppTrackingTransparencyMinDeviceVersion",
                                                                          14.5f};

    /// The screen that opened the primer.
    ATTPrimerSource Source = ATTPrimerSource::GDPR;

    static bool IsCompleted();
    static bool IsValidVersion();
};

class AppTrackginTransperencyView : public Component {
public:
    std::vector<Ref<ui::Button>> btnEnableAtt;
    std::vector<Ref<ui::Button>> btnDisableAtt;
    Ref<Object> gdprView;
    Ref<Object> gameOverView;

    void Init();
    void ToggleATTPopUp(bool enabled, ATTPrimerSource source);
    void HideAllViews();
    void EnableView();
    void OnAccept();
    void OnDeny();
};

class AppTrackingTransperencyController : public Component {
public:
    void InitATT();
    void OnNotification(ATTPrimerState state);
    bool CanShow();
    static void RequestATTAuthorisation();
};

/// Holds the primer's model, view and controller together, across scenes.
class AppTrackingTransparencyApplication : public Component {
public:
    static inline Ref<AppTrackingTransparencyApplication> instance;

    AppTrackingData Model;
    Ref<AppTrackginTransperencyView> ATTView;
    Ref<AppTrackingTransperencyController> Controller;

    /// Shows the primer, unless the device has no prompt or the player has been asked enough.
    void InitATT();
    void NotifyATTController(ATTPrimerState state) { Controller->OnNotification(state); }

private:
    void onAwake() override;
};

} // namespace kb
