/*
 * Declares the ready-made events as free functions in two namespaces, so that callers supply only
 * what varies. Many arguments are plain strings whose order changes from function to function, and
 * the compiler accepts two swapped strings, so a call must be checked against its declaration.
 * Optional arguments are filled in at the call, which means that a changed default reaches a
 * caller only when that caller is compiled again. customParameters, where there is one, comes last
 * and defaults to an empty list.
 */
#pragma once

#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/special_event_parameters.hpp"

// The ready-made analytics events. Those about unlocking things are in unlock_events.hpp.

namespace kb::ZivFirebaseEventsManager {

// Levels.

void StartLevelEvent(const std::string& source);
// Only the source is required. To reach customParameters a call has to write out the strings
// before them, as in EndLevel(source, {}, {}, extra).
void EndLevel(const std::string& source, const std::string& buttonName = {}, const std::string& endReasonOverride = {},
              const AnalyticsParameters& customParameters = {});
/// Logs only at the milestones of `GamePlayCounter`.
void TrackGameplayCumulative();
// The button name comes first and the action fifth, so a call with another action than "shown"
// must fill the three overrides between them: DisplayLevelIntro(button, {}, {}, {}, action).
void DisplayLevelIntro(const std::string& buttonName = {}, const std::string& contentOverride = {},
                       const std::string& sourceOverride = {}, const std::string& levelNameOverride = {},
                       const std::string& action = "shown",
                       SPECIAL_EVENT_SUB_TYPE eventSubTypeOverride = SPECIAL_EVENT_SUB_TYPE::NONE,
                       const AnalyticsParameters& customParameters = {});
/// Also resets `totalObjectsBroken`.
void LogBreakableEvent();

// Buttons and popups.

void TapScreenButton(const std::string& buttonName, const std::string& source,
                     const AnalyticsParameters& customParameters = {});
void Tap_light_toggle_icon(const std::string& action);
// The action comes first here, while TapScreenButton above begins with the button.
void SchoolLevelLists(const std::string& action, const std::string& buttonName = {},
                      const AnalyticsParameters& customParameters = {});
void LogToastMessageFirebaseEvent(const std::string& popupType, const std::string& action,
                                  const std::string& btnName = {}, const AnalyticsParameters& customParameters = {});
void Please_wait_popup(const std::string& action, const std::string& buttonName = {});
// Two bools stand side by side, newUser before consentAccept; swapped, they still compile.
void GoogleCMPNativePopup(int sessionCount, bool newUser, bool consentAccept);
void WhatsNewPopup(const std::string& action, const std::string& buttonName, const std::string& text);
void UpdatePopup(const std::string& action, const std::string& buttonName, int reward);
// Has the same parameters as UpdatePopup, so a call to one in place of the other compiles too.
void UpdateBonusPopup(const std::string& action, const std::string& buttonName, int reward);
void DailyRewards(int coins, const std::string& action, const std::string& source, const std::string& button_name = {});
// Nothing has a default: six strings, the coin count and the currency type are all needed. Only
// countCoins differs in type, so a mix-up among the strings goes unnoticed by the compiler.
void IAP_Upsell_Popup(const std::string& upsellName, const std::string& action, const std::string& buttonName,
                      const std::string& iapName, const std::string& source, const std::string& productId,
                      int countCoins, const std::string& currenctyType);
void Dispaly_revive_TestDrive(const std::string& testdrivecar, const std::string& action);
void Dispaly_TestDrive_Info(const std::string& testdrivecar, const std::string& action,
                            const std::string& button_name = {});

// Downloads.

void MapDownloadPopupEvent(const std::string& action, const std::string& buttonName = {},
                           const std::string& status = {});
// The button name is required here, unlike in MapDownloadPopupEvent.
void MapDownloadCancelEvent(const std::string& action, const std::string& buttonName);
void MapDownloadErrorEvent(const std::string& action, const std::string& buttonName);
void ChapterDownloadPopupEvent(const std::string& action, const std::string& buttonName = {});
void ChapterDownloadErrorEvent(const std::string& action, const std::string& buttonName);

// The garage.

void GarageLightToggle();
void Tap360View(const std::string& carName, const std::string& action);
void FtueMyCarCustomisation(const std::string& buttonName = {});
void DailyRewardGarage(int reward, const std::string& buttonName = {});
void TapDone(const std::string& item_name, const std::string& type, int type_no, const std::string& typeName = {});
// The progress comes before the total: 2 out of 5 is written as 2, 5.
void CarUpgradeUpsell(const std::string& itemType, int progress, int totalProgress);
// Coins come before cars, and both are plain ints.
void CarsRemovedReward(const std::string& action, int countCoins, int countCars, const std::string& buttonName = {});

// The open world.

void DisplayMinimap(const std::string& action, const std::string& buttonName = {},
                    const AnalyticsParameters& customParameters = {});
void FireDriveAndEarnPopup(const std::string& action, const std::string& buttonName, const std::string& source);
// The second argument is a state, where FireDriveAndEarnPopup takes a button name.
void FireDriveAndEarnFloater(const std::string& action, const std::string& state);
void ad_break_reward_earned(const std::string& action, int rbpCount);
void display_ads_break_popup_EVENT();

// Special events.

void DisplaySpecialEventIcon(const std::string& action, const std::string& source, const std::string& buttonName = {},
                             const AnalyticsParameters& customParameters = {});
void WinBuses(const std::string& action, const std::string& source, const std::string& buttonName = {},
              const AnalyticsParameters& customParameters = {});
// Takes the arguments of WinBuses in the same order.
void WinBusesInfoPopup(const std::string& action, const std::string& source, const std::string& buttonName = {},
                       const AnalyticsParameters& customParameters = {});
/// Also clears `isFromSpecialEventDirectAcessPopup`.
void Display_fun_level_list(const std::string& action);
// Starts with the source, where WinBuses starts with the action.
void Buy_more_seats(const std::string& source, const std::string& status, const std::string& buttonName = {});
void KeepDrivingToast(const std::string& action);
void AcademyFtuePopupNotifcation(const std::string& buttonName = {});

} // namespace kb::ZivFirebaseEventsManager

namespace kb::ZivFireBaseHelper {

// The settings that the level was driven with.

void GetEndLevelControlsFirebaseEvent(const std::string& end_reason = {});

// Buttons and popups. An empty button name means that the popup was shown.

void TapButtonEvent(const std::string& buttonName, const std::string& sourceForFirebase);
void RbpHudInfoScreen(const std::string& source, const std::string& buttonName = {});
void RecommodedPopup(const std::string& leftPostion, const std::string& rightPostion,
                     const std::string& buttonName = {});
void Display_ingame_notification_popup(const std::string& buttonName = {});
// Takes no button name, so the rule above about an empty one does not apply.
void Display_ingame_notification_Siren(const std::string& popupshown);

// The menus of special events.

void SpecialEventSelectionScreen(const std::string& buttonName = {});
// The menu type comes before the left and right positions, which open the list in RecommodedPopup.
void DrillDownMenuEvent(const std::string& menu_type, const std::string& leftPostion, const std::string& rightPostion,
                        const std::string& buttonName = {});

} // namespace kb::ZivFireBaseHelper
