#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"
#include "game/services/ads/ads_type.hpp"

#include <optional>
#include <string>

namespace kb {

struct ZooMissionKind;

/// What a zoo mission shows over the drive: the toast of a destination reached, with the Continue that leads on,
/// and the hint to look round the 360-degree view.
class ZooMissionHud : public Component {
public:
    static constexpr auto kTemplate = "UI/ZooMissionHud";
    static inline Ref<ZooMissionHud> instance;

    Ref<Object> destinationReachedToast;
    /// Slides in from below.
    Ref<Object> toastCard;
    Ref<Object> reachedDestination;
    Ref<Object> nextDestination;
    Ref<ui::Text> destinationName;
    Ref<Object> continueButton;
    Ref<Object> zooSafari360Ftue;

    /// Made the first time, among the HUD's screens.
    static ZooMissionHud* get();
    /// The toast with a destination's name: reached, and after a while the way on when `next` is set.
    void showToast(const std::string& nameKey);
    void showNextDestination();
    void hideToast();
    void show360Hint(bool show);

private:
    void onAwake() override { instance = this; }

    /// Where the card rests while shown, as its layout put it.
    std::optional<Vec2> toastHome_;
};

/// The look-around hint's own run on screen: as it ends, the hint goes and the map's hint to another animal comes.
class Disable360Ftue : public Component {
public:
    static constexpr float kSeconds = 2.5f;

    void Disable360FtueFromAnim();

private:
    void onEnable() override;
};

/// A job's or a tour's intro: where to, what the passenger asks, in which car and for how much. Play starts it;
/// Later puts it off, or goes back where the player came from when the park was loaded for it.
class ZooMissionIntro : public Component {
public:
    static constexpr auto kTemplate = "UI/ZooMissionIntro";
    static inline Ref<ZooMissionIntro> instance;

    Ref<Object> panel;
    Ref<ui::Text> title;
    Ref<ui::Text> destinationText;
    Ref<ui::Text> descriptionText;
    Ref<ui::Text> passengerText;
    Ref<ui::Image> carToLoad;
    Ref<ui::Text> earnUpTo;
    Ref<Object> noInternetPopup;

    /// The intro of that mission, over whatever is up; made the first time.
    static void ShowIntro(SPECIAL_EVENT_SUB_TYPE sub, int eventId, const std::string& source);
    /// A passenger type drawn from the kind's bag, then its first mission not yet offered.
    static void ShowRandom(SPECIAL_EVENT_SUB_TYPE sub, const std::string& source);
    /// From a menu: on the park at once; elsewhere once the park is in, downloaded first if it must be. False
    /// when nothing opens or loads.
    static bool open(SPECIAL_EVENT_SUB_TYPE sub, const std::string& source);
    static bool isShowing();

    void Play();
    void Later();

private:
    void onAwake() override;
    void onDestroy() override;
    void report(const std::string& action, const std::string& buttonName) const;

    SPECIAL_EVENT_SUB_TYPE sub_ = SPECIAL_EVENT_SUB_TYPE::NONE;
    int eventId_ = 0;
    std::string source_;
};

/// The choice of the next mission of a kind: a type from a bag that gives each type once in three draws, then
/// that type's first mission whose played key is absent. When every one of the type has it, their keys go and
/// the first is offered, unkeyed. No mission of the type: mission 0.
int pickZooMission(const ZooMissionKind& kind);
/// The same, for a type already drawn.
int pickZooMissionOfType(const ZooMissionKind& kind, const std::string& type);
/// Draws the next passenger type of the kind's bag, refilled when empty.
std::string drawZooPassengerType(const ZooMissionKind& kind);

/// The results of a job, a tour or a safari bus-parking level: its fare less what the damage cost, with the way back
/// to the park.
inline constexpr auto kSafariInterimScreen = "UI/SafariInterimScreen";

/// The ways a mission ends and goes on: the same mission again, by the sub-type; the revive by video or with the
/// pass, at the last save point.
namespace ZooMissionEnd {
/// Whether it started: jobs and tours by their loader, safari bus parking by its own.
bool PlayZooPassengerMissionAgain(const std::string& source);
void ReviveTheVehicleZooSafariPassengerMission();
void ReviveTheVehicleZooSafariPassengerMissionWithoutAds();
/// What a repair of a job, a tour or a safari bus-parking level reports: the revive's tap, what was unlocked, and
/// for a video the attempt.
void reportSafariRepair(const std::string& action, bool byVideo, AdsType shown);
/// Free drive on the park: every life back by video, where the car stands; on the way to an animal chosen on the
/// map, with the animal visit's placement.
void ReviveTheVehicleZooSafari();
/// A way out of a job's, a tour's or a safari bus-parking level's end, tapped or shown (an empty or blank name):
/// "display_level_win_screen" over the win panel, else "display_revive_popup".
void DisplayLevelWinScreenFirebaseEventForSafari(const std::string& buttonName);
/// The panel on how a job, a tour or a safari bus-parking level earns its stars, shown or closed.
void reportSafariInfo(const std::string& action);
/// The next buttons' interstitial, by the sub-type and the panel up.
void ShowIntrestitialForNextJobsTour();
/// "display_level_win_screen" of the win panel, or of a button on it.
void DisplayLevelWinScreenZooSafariTriggerEvent(const std::string& buttonName);
void DisplayReviveScreenZooSafariTriggerEvent(const std::string& buttonName);
} // namespace ZooMissionEnd

} // namespace kb
