#pragma once

#include "game/data/links.hpp"

#include <optional>
#include <string_view>

namespace kb {

class Component;

/// Assigns the links by which the game's data reaches ads and analytics.
void linkServices();

/// Everything that ads and analytics need of the folders above them.
namespace links {

// shell

/// `GoogleCMPHandler::cmpConsent`.
extern Link<bool()> hasAdConsent;
/// The name of the current colour theme; empty when there is no theme controller.
extern Link<std::string()> themeName;

// level

struct RunningLevel {
    int number = 0;
    float secondsSinceStart = 0;
    int fullHealth = 0;
    int healthLeft = 0;
};
/// The running level, or else the last one; nothing before the first.
extern Link<std::optional<RunningLevel>()> runningLevel;

// level_ui

extern Link<bool()> isRevivePanelActive;
/// The bus-parking win screen or the passenger mission's win popup is showing.
extern Link<bool()> isEventWinShowing;

// hud

/// Closes the pause screen, if there is one and the store does not stand over it.
extern Link<void()> resumeFromPause;

// results

/// Hides the game-over screen's input blocker, once a chance of an interstitial is over.
extern Link<void()> dropGameOverBlocker;

// home

/// `ChapterUnlockPopup::GAFreeDriveVideoCountEvent`, if the popup exists.
extern Link<void()> logFreeDriveVideoCount;
extern Link<std::string()> dailyRewardSource;

// content

struct MapDownload {
    std::string mapName;
    std::string source;
    std::string carName;
};
extern Link<MapDownload()> pendingMapDownload;
extern Link<std::string()> pendingChapterDownloadSource;
/// The size text of the open download popup, if there is one.
extern Link<std::optional<std::string>()> downloadedSizeText;

// garage

/// The id of the car on the garage's stage; empty when there is none.
extern Link<std::string()> carShownInGarage;
/// The police decal's name in the player's language.
extern Link<std::string(int index)> policeDecalName;

// open_world

/// The open world's ad break starts its interval over.
extern Link<void()> rearmAdBreakTimer;
extern Link<void(bool paused)> pauseAdBreakTimer;
/// Paused, and a break on screen put away.
extern Link<void()> pauseAndResetAdBreak;
/// A break or its interstitial is on screen.
extern Link<bool()> isAdBreakShowing;

struct MinimapChoice {
    std::string destination;
    bool isIconPressed = false;
};
extern Link<MinimapChoice()> minimapChoice;

/// The bonus level being played, or last chosen.
struct BonusLevel {
    int index = 0;
    std::string name;
    bool hasCollectible = false;
    int totalCollectibles = 0;
    int maximumPointsToEarn = 0;
    /// The catalogue's id of the vehicle it is driven with; empty for the default bus.
    std::string carName;
};
extern Link<BonusLevel()> currentBonusLevel;
/// Starts, on `host`, the bonus level that the lesson just won has opened, when it is there to be played; false,
/// doing nothing, when there is none.
extern Link<bool(Component& host)> playOpenedBonusLevel;

/// The name of the seasonal or combo event being played, or empty. With `justReturned`, also that of the one
/// just left for the open world.
extern Link<std::string(bool justReturned)> runningEventName;
/// "stars_collected" and "total_stars" of the combo run while one of its levels or its list is up; else none.
extern Link<Parameters()> comboStarsCollected;

struct EventMenus {
    std::string seasonalEventName;
    std::string seasonalEventSource;
    std::string drillDownSource;
    /// The combo level list's source, while the running event is of the combo event's type.
    std::optional<std::string> comboSource;
    int stuntStarsEarned = 0;
    int stuntStarsTotal = 0;
};
extern Link<EventMenus()> eventMenus;

struct EventLevel {
    int number = 0;
    /// For bus parking and the academy, the name of the level's type.
    std::string name;
    std::string firstDestination;
    std::string passengerType;
    int seconds = 0;
};
/// The record of a level of the kind of that name; nothing when the kind keeps no such record. Only the safari
/// events have more than one level.
extern Link<std::optional<EventLevel>(std::string_view kind, int eventId, int levelNo)> eventLevel;

struct SchoolTrip {
    int checkPointsVisited = 0;
    int bonusEarned = 0;
    /// The number of the drop at which the bus is refuelling, while it is.
    std::optional<int> refuellingAt;
};
extern Link<SchoolTrip()> schoolTrip;
extern Link<void()> endRefuelling;

// rewards

/// The button that claimed the daily reward, from the claim until its ad closes.
extern Link<std::optional<std::string>()> dailyRewardButton;
extern Link<void()> forgetDailyRewardClaim;
/// A video has reset the free gift's timer: the gift screen, if there is one, shows the gift.
extern Link<void()> showFreeGiftAfterVideo;

} // namespace links
} // namespace kb
