#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

// Small components that offer, block or switch ads.
namespace kb {

/// Stops the open world for an ad break at intervals, which a video can lengthen. It switches itself off when it
/// wakes, and works once its scene switches it on again.
class FreeDriveAdBreak : public Component {
public:
    Ref<Object> AdbreakStartPanel;
    Ref<Object> GameStartPanel;
    Ref<ui::Text> adbreakVideoText;
    bool isInterstitialAdBreakOn = false;

    // Its buttons.
    void ShowInterstitial();
    void DoNotDisturb();
    void Resume();

private:
    void onAwake() override { object().setActive(false); }
    void onStart() override;
    void onUpdate() override;

    double startTime_ = 0;
};

/// Put on a popup, it holds the open world's ad-break timer for as long as the popup shows.
class IntrestitialAdBlockerForPopups : public Component {
    void onEnable() override;
    void onDisable() override;
};

/// The older ad break, which only opens its popup when told to.
class AdBreakSystem : public Component {
public:
    float AdInterval = 0;
    Ref<Object> AdBreakPopup;
    float interval = 0;
    double startTime = 0;

    void ShowAdbreakPopUp() { setActiveIfAny(AdBreakPopup, true); }

private:
    void onStart() override;
};

/// Switches the banner when it is enabled, or when it starts.
class ToggleBanner : public Component {
public:
    enum class Moment { OnEnable, OnStart };

    bool showBanner = false;
    Moment _bannerToggle = Moment::OnEnable;

private:
    void onEnable() override { toggleAt(Moment::OnEnable); }
    void onStart() override { toggleAt(Moment::OnStart); }
    void toggleAt(Moment moment) const;
};

/// Switches the banner for as long as its screen shows.
class ShowHideAdbanner : public Component {
public:
    bool ShowOnStart = true;
    bool HideOnDestroy = true;
    bool isInGame = false;

private:
    void onEnable() override { toggle(ShowOnStart); }
    void onStart() override { toggle(ShowOnStart); }
    void onDisable() override { toggle(!HideOnDestroy); }
    void toggle(bool show) const;
};

} // namespace kb
