#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/level/level_flow.hpp"
#include "game/services/ads/ads_type.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kb {

/// The revive panel of an event that has its own, over its level: what was lost, a repair by video or, for an
/// owner of the all-access pass, without one, and the revive popup's ways out, which the layout carries.
class SpecialEventRevivePanel : public Component {
public:
    static constexpr auto kTemplate = "UI/SpecialEventRevive";
    static inline Ref<SpecialEventRevivePanel> instance;

    Ref<Object> panel;
    /// What the event says was lost, and what is left to win back.
    Ref<ui::Text> lossText;
    Ref<ui::Text> timeLeftText;
    Ref<Object> timeLeft;
    /// The list of levels: the event's own, or the events' list for a kind that has none.
    Ref<Object> levelSelectButton;
    /// The words of the way back to the map: the city's unless the level's kind says otherwise.
    Ref<ui::Text> backToMapText;
    /// The words of the Next button: skipping the level unless the level's kind says otherwise.
    Ref<ui::Text> nextText;
    /// The way past the level, which a level of a run of levels leaves to the run's own list.
    Ref<Object> nextButton;
    /// What a level of a run offers instead: trying it again, the way back to the map and the garage.
    std::vector<Ref<Object>> runsWaysOut;
    /// The garage, hidden where the game has none to open.
    Ref<Object> garageButton;

    static constexpr auto kBackToTheCity = "EventResults.BackToCity";

    /// Puts the panel up, made the first time, as the HUD's event revive panel.
    static SpecialEventRevivePanel* show();
    /// The same as the revive of a park mission, which the HUD knows it by.
    static SpecialEventRevivePanel* showForParkMission();

private:
    void onAwake() override { instance = this; }
};

/// The panel's words for what was lost: every one of the event's lives, or its only one.
void showLivesLost(SpecialEventRevivePanel& revive, int lives);

/// A revive panel's repair by a rewarded video of that placement. Once it is watched, `repaired` has the action that
/// the event's reports give: "video", or "rv_to_interstitials" where an interstitial stood in for it.
void repairByVideo(const char* placement, std::function<void(const std::string& action, AdsType shown)> repaired);

/// The car falls silent as an event with a revive panel is lost; the repair starts it again.
void silenceTheWreck();

/// The list of levels of an event that has none of its own: the events' list, the safari's on the safari park, in
/// front of the end screen that asked. Closing it, or an intro opened from it, leaves the level for the map.
LevelFlow::OnwardBy listTheEvents();

/// Moves an event's end screen in among the HUD's screens, so that the event list and the HUD's popups (no video,
/// no internet) open over it, as over the HUD's own revive panel.
void placeAmongHudScreens(Object& screen);

/// Moves an event's own HUD (its counters, toasts and hints) into the HUD's scene as a screen of its own, whose order
/// keeps it beneath the HUD's panels and popups and the end screens placed among them.
void placeUnderHudScreens(Object& screen);

} // namespace kb
