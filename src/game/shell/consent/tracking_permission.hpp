#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/saved.hpp"

namespace kb {

/// Empty, "Requesting", "Accepted", "Denied", or the device's reason for giving no answer.
inline constexpr Saved<std::string> kTrackingStatus{"ATTSTATUS"};

/// Shows the device's own tracking prompt, where it has one, and reports the answer.
class ATTFlow : public Component {
public:
    static inline Ref<ATTFlow> instance;

    void requestATT();
    static bool IsDenied();

    static void OnShownEvent() { reportPrompt({}); }
    static void OnAuthorizeEvent() { reportPrompt("authorized"); }
    static void OnDeniedEvent() { reportPrompt("deny"); }
    static void OnRestrictedEvent() { reportPrompt("restricted"); }
    static void OnNotDeterminedEvent() { reportPrompt("notdetermined"); }
    static void OnCheckDeniedEvent();

private:
    void onAwake() override;
    static void reportPrompt(const std::string& status);
};

/// The settings' choice between personalised and random ads.
class ATTSettingScreen : public Component {
public:
    Ref<Object> attToggleObj;
    Ref<ui::Layout> attCanvasGroup;
    Ref<ui::Toggle> personalisedAds;
    Ref<ui::Toggle> randomnAds;
    float defaultSpacingValue = -600;

    void OnToggleChanged();

private:
    void onAwake() override;
};

} // namespace kb
