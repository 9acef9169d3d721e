#pragma once

#include "engine/core/event.hpp"
#include "engine/render/fwd.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"
#include "game/level/hud_link.hpp"
#include "game/level_ui/hud_widgets.hpp"

#include <functional>
#include <optional>

namespace kb {

/// The controller of the scene "HUD", which lies over every level: it turns the player's touches into
/// the car's inputs, shows health, speed and notices, and runs the revive and the ways out.
class UIManager : public Component,
                  public HudFrame,
                  public HudControls,
                  public HudCabin,
                  public HudGauges,
                  public HudNotices,
                  public HudViews,
                  public HudEvents {
public:
    static constexpr auto kSceneName = "HUD";
    static constexpr Saved<int> reviveVideoCount{"reviveVideoCount", 0};

    /// Empty outside a level, and until the HUD has loaded.
    static inline Ref<UIManager> ui;
    /// A pause is up, or on its way; the pause screen clears it.
    static inline bool IsEscapePause = false;
    static inline bool IsWatchingVideoAd = false;
    static inline bool SeatBeltRuleEnabled = true;
    /// A page of the level's intro is up. The HUD's intro assigns it when it is registered.
    static inline Link<bool()> isIntroPageUp{"UIManager::isIntroPageUp"};
    /// An event's win screen or revive panel is up. The events assign it when they are registered.
    static inline Link<bool()> isEventEndScreenUp{"UIManager::isEventEndScreenUp"};
    /// The loss panel of a level of items is up, its ways on still to choose. The events assign it.
    static inline Link<bool()> isEventLossUp{"UIManager::isEventLossUp"};
    /// An event's intro is up over the level. The events assign it.
    static inline Link<bool()> isEventIntroUp{"UIManager::isEventIntroUp"};
    /// The safari park's menu of its missions, which its event button opens; assigned by the events.
    static inline Link<void(const std::string& source)> openSafariMissions{"UIManager::openSafariMissions"};
    /// What a free drive that starts after an event's next button offers, by the saved "upsellLoad" that the button
    /// left: each kind that can be offered so defines its own.
    static void defineUpsellOffer(const std::string& name, std::function<void()> offer);

    bool engineStarted = false;
    bool seatBeltOn = false;
    /// The belt's reward has been earned or forfeited.
    bool seatBeltRewarded = false;
    /// The intro has been passed.
    bool isLevelStarted = false;
    bool bGameWon = false;
    bool isCarDamaged = false;
    /// 0 drive, 1 reverse.
    int currentGear = 0;
    int originalMaxTimeInSec = 0;
    int reviveVideoCountThisLevel = 0;
    /// A `LightMode`, for analytics.
    int timeOfDay = 0;
    /// How far the change of light has got, 0 to 100.
    int timeOfDatLoadingInt = 0;

    // ui_manager.cpp
    void ToggleOnScreenUIPanel(bool show);
    void HideOnScreenUI() { ToggleOnScreenUIPanel(false); }
    bool IsOnScreenUIPanelActive() const { return onScreenUIPanel->activeInHierarchy(); }
    /// The controls are showing, and no intro page covers them.
    bool isPlayerDriving() const;
    /// These two wait for the loading screen and the car's camera.
    Routine EnableOnSCreenUiPanel(float delay);
    Routine ShowInstructionPanelDelayed(float delay);
    /// The labels of the controls, shown once an install.
    void showInstructions();
    void OnInstructionPanelClosed();
    /// Starts for a level that has no intro; the second shows its text full-screen.
    void StartGame();
    void StartGame2();
    void ShowMap();

    // ui_manager_controls.cpp
    /// 0 releases.
    void Accelerator(float value);
    void Brake(float value);
    void ResetBackward();
    void TurnLeftButton(float value);
    void TurnRightButton(float value);
    void StartEngine();
    void ShowEngineStartNotification();
    void HideNoMap();
    void SwitchGear();
    void ABSToggle();
    void ChangeButtonSensitivity(float delta);
    /// Lays the controls out for the saved hand, scheme and gearbox.
    void UpdateDrive();
    /// Lifts the accelerator in front of everything, or puts it back.
    void ShowAccelerationButton(bool toShow);

    // ui_manager_cabin.cpp
    void SeatBelt();
    bool IsShowingSeatBeltFtueToast() const { return seatBeltWarnMessege->activeInHierarchy(); }
    void Honk();
    void UpdateUIForHorn();

    // ui_manager_gauges.cpp
    /// Redraws the health; it doesn't change it.
    void UpdateDamage(bool playSound);
    /// The whole hearts that the health shows since its last redraw, while the bar still moves towards them.
    int shownHealth() const { return shownHealth_; }
    Color GetHealthColorByPercent(float value, float max) const;
    void PlayVhiecleDamageAnimation();
    void ShowHealth(bool show);
    void UpdateSpeed(float value);
    void UpdateMultiCarText(int parked, int outOf);
    /// One more item of a bonus hunt, and its coins, up to the target.
    void UpdateCollectibleCount();

    // ui_manager_notices.cpp. A message is the words themselves, not a text key.
    /// An ordinary notice waits behind an important one.
    void ShowNotificationPanel(const std::string& message, bool isImportant, CharacterFaceType face,
                               bool isForTrafficSignal = false);
    void HideNotificationPanel();
    void ShowNotificationForRulesFollowed(const std::string& message, bool isRuleFollowed);
    void ShowNotificationFull(const std::string& text);
    void OKOnFullNotification();
    void ShowCustomNotification(const std::string& message);
    void HideCustomNotification();
    /// Takes up the faces of the chosen instructor.
    void UpdateCharacter();

    // ui_manager_revive.cpp
    /// False gives up at once.
    void ShowRevivePanel(bool show);
    bool IsReviePanelActive() const;
    void DisableActiveRevivePopup();
    void WatchAd(const std::string& placementId);
    /// For the ad service, when it pays `WatchAd`'s video.
    void reviveAfterVideo();
    void ReviveWithoutAds();
    /// What `ReviveUsingCoins` would cost now; it does nothing if the player has less.
    static int coinRevivePrice();
    void ReviveUsingCoins();
    /// What every revive does, however it was paid for: the revive panel goes and the car has its health back.
    void restoreDriving(bool restartsCar);
    void BuyInvincibility();
    void NoThanksOnRevive();
    void QuickGameEnd();
    void LoseGame();

    // ui_manager_views.cpp
    void BackCam();
    void NormalCam();
    void NormalCamWithoutLogs();
    void OnCLickCustomCameraButton();
    void DisableCustomCameraUI();
    void ResetOrbitalMode();
    void CanResetOrbitalModeOnDrive() { canResetOrbitalModeOnDrive = true; }
    void ResetOrbitalModeOnDrive();
    void ActivateOrbitalControls(bool activate);
    void CharacterCamToggle(bool on);
    void OpenTimeOfDay();
    void SwitchLighting(LightMode mode);

    // ui_manager_events.cpp
    /// A marker counts as enabled while some child of its visuals, its first child, is active.
    static bool isMarkerEnabled(const Object& marker);
    /// Its collider off and the marker prompt hidden; a marker that comes back by itself does so once the car has
    /// gone.
    void DisableMarker(Object& marker, bool comesBack);
    /// Raised with a marker whose collider came back after use; a marker that stays dark until then hears of it.
    static inline Event<Object&> markerRearmed;
    void ResetMarker(Object& marker, const std::string& type);
    /// The car back to the player after an event was declined.
    Routine RejectRestartVehicle();
    /// The event button.
    void ShowSpecialEventDirectAcessPopup();
    /// Opens the city's event list, which holds the car and the ad break until it is closed.
    void ShowSpecialEventDirectAcessPopupInternal();
    /// The list that opens by itself as free drive starts.
    Routine ShowSpecialEvntDirectAcessPopup(float delay);
    void CloseSpecialEventDirectAcess();
    void TriggerOpenWorldPopupClosingEvents(const std::string& buttonName);
    bool isEventListUp() const;
    /// The city list's safari tile, as the park is on the device or not.
    void fillEventList();
    /// False without a HUD.
    static bool isAnyIntroVisibleOnScreen();

    // ui_manager_safari.cpp
    /// Seconds from the safari park's loading panel going to its welcome.
    static constexpr float kSafariWelcomeDelay = 2;
    /// Where the switch to the safari came from, which its load reports.
    std::string zoosafariConfirmationPopupSource;
    /// Over the park: its instructions the first time, else its list of missions.
    Routine WelcomeToSafari(float delay);
    /// The question whether to go to the safari park: the city's marker's, which has held the car, or any other.
    void DisplayZooSafariConfirmationPopup(const std::string& source);
    /// Its Later: the car back to the player, for the marker's.
    void CloseZooSafariConfirmationPopup();
    /// Its Yes: reported, the car's sound off, the events reset, and the park loaded in daylight.
    void ConfirmZooSafariSwitch();
    void ConfirmZooSafariSwitchFromPause(const std::string& sourceForThis);
    /// The combo event's grand prize, just won, driven at once: the map or the level started again in it.
    void ButtonLetsDriveComboCar();
    /// The park's event list, on arrival or from the event button, over the held car: `source` is how it was
    /// opened, "auto" or "spl_event_button".
    void ShowZooSafariDirectAcessPopup(const std::string& source);
    bool isSafariEventListUp() const;
    /// Its close, which hides it first: over an event's end screen the park starts afresh; otherwise the drive
    /// goes on.
    void CloseZooSafariDirectAcessPopup();
    /// A button of the list: the car is the player's again, and the tap is reported.
    void TriggerZooSafariPopupClosingEvents(const std::string& buttonName);
    /// The pause's no to the city: back to the list, unless the map, a revive or a mission is what is up.
    void RejectOpenworldEntryFromZoo();
    /// The list's city button: free drive in the city, by day.
    void SwitchToCityFromSafariDirectAcessPopup();
    /// The park's missions menu, in place of the list.
    void OpenDrillDownMenuForSafariMissions(const std::string& source);
    /// What the switches between the city and the park report as their source; kept across the switch, for the
    /// drive that it starts.
    static inline std::string exploreTheCitySource;
    static inline std::string exploreSafariFromOpenWorldSource;
    static inline std::string exploreOpenWorldFromSafariSource;
    /// The question to go to the park, or one of its answers, reported: "display_abandon_level_freedrive".
    void ConfirmZooSafariSwitchFirebaseYes(const std::string& source, const std::string& actionType,
                                           const std::string& buttonName);
    /// The question to leave the park for the city, or one of its answers: "display_abandon_level_safari".
    void ConfirmOpenWorldSwitchFirebaseYes(const std::string& source, const std::string& actionType,
                                           const std::string& buttonName);
    /// Asks whether to leave the park for the city; `source` is what the answers report.
    void ShowOpenWorldConfirmationPopup(const std::string& source);
    /// Its yes: the park's drive ends, and free drive in the city begins.
    /// The park's question's yes: the answer reported, then the way to the city.
    void AcceptSafariExitSwitch();
    /// From the park to the city's free drive, the level closed in the reports.
    void ConfirmSafariExitSwitch();
    /// Its no: the map or the drive as they were.
    void RejectSafariExitSwitch();
    /// The same for the seasonal event's grand prize.
    void RestartOnSeasonalEventRewwardLetsDrive();
    /// `event` names the prize's event in the park's switch source: "comboEvent".
    void restartInPrizeCar(const char* comingFrom, const std::string& event);

    // ui_manager_seasonal.cpp
    /// The list of events' seasonal source while a level's own buttons opened it.
    static inline std::string eventSelectSource;
    void SetEventSelectSource(const std::string& source) { eventSelectSource = source; }
    /// The seasonal intro over the drive, the car held.
    void OpenSeasonalEventIntroScreen();
    /// "display_level_intro" shown, and `source` kept as the seasonal source. The bar's "progress_bar" is reported
    /// as the map's bar and left unsent. The garage's and the map's intros report through it too.
    static void DisplaySeasonalEventIntroShowTrigger(const std::string& source);
    static void DisplaySeasonalEventTriggerIntroTapEvent(const std::string& buttonName);
    /// The seasonal event chosen in a level's list of events, reported.
    void OpenSeasonalEvent(const std::string& source);
    /// The intro's let's go: the open world from a level or an event, else the drive goes on.
    void SeasonalEventLetsGo();

    // ui_manager_exits.cpp
    // ui_manager_open_world.cpp
    /// Back to the open world from a level or its screens: the next spawn scene, in that light.
    void StartFreeModeScene(FreeDriveModes lightMode);

    // ui_manager_event_end.cpp
    /// Leaves a special event's level, or its end screens, for free drive on the map. "LaterButton" and
    /// "pause" leave the health as it is.
    void BackToOPenWorld(const std::string& source);
    /// Gives up the running event from the pause screen, or after its end screens, for free drive: its
    /// level's end is reported unless an end screen already did, and the health is left as it is.
    void RejectEvent();
    /// The interstitial of the way back: "win" from an end screen, any other text from a revive panel.
    void ShowIntrestitialForBackToOpenWorld(const std::string& typeOfScreen);
    void ButtonNameForThisIntrestitial(const std::string& buttonName);
    void BackToOpenWorldFromRevive();
    void DisplayRevivePopupBackToMapEventFirebaseEventTrigger();
    /// A revive panel's way back to the map: reported, with the revive's interstitial, then free drive.
    void LeaveReviveForTheMap();
    /// The revive popup's garage: reported, then `open`.
    void OpenGarageFromRevive(const std::function<void()>& open);
    /// The running event's report of a tap on its win screen's garage.
    void GarageButtonDisplayWinScreenFirebaseTrigger();

    void _Pause();
    void OpenSettings();
    void OpenGarageFromGameplay();
    void OpenGarageFromGameplayWithSource(std::string source);
    void ToGarage();
    void HOME_PRESSED();
    void HOME_PRESSED_SOURCE(const std::string& source);

private:
    void onAwake() override;
    void onEnable() override;
    void onStart() override;
    void onDestroy() override;
    void onApplicationFocus(bool focused) override;

    void announceLevelKind();
    /// Free drive's offer of the events as it starts: the list from the run's second start on, else a toast.
    void offerFreeDriveEvents();
    Routine showToastOnceDriving();
    Routine EnableMarker(Ref<Object> marker);
    /// The HUD's first grandchild.
    Object* markerPrompt() const;
    /// A bonus level's item counter or race position.
    void showBonusLevelGauges();
    void setUpFirstLesson();
    void setUpMode();
    void setUpCamera();
    Routine setValues();
    Routine waitForCarCamera(float delay);

    bool workPedal(float value);
    void settleSeatBelt(float value);
    void showAbsState();
    void ConfigureControls(bool isLeftHandDrive);
    void ConfigureEngineButton(bool isLeftHandDrive);

    void ResetSeatBelt();
    Routine StartBlinkerOfSeatBelt();
    void StartSeatBeltWarn();
    Routine SeatBeltFlicker();
    void StopSeatBeltWarnSound();
    void offerSirenHelp();
    Routine SirenMessageBox();
    Routine SirenOffMessageBox();
    void syncAddedSiren();

    Routine SetHealth(int target);
    void ShowInGamePopup(int health);
    bool IsOverSpeedInLimit();
    Routine timeCustomNotification();
    TexturePtr faceFor(CharacterFaceType face) const;
    void showFace(CharacterFaceType face);
    void paintFacesBehindTheCover();
    void showNotice(const std::string& message, bool isImportant);

    void leaveForGarage(const std::string& source, std::function<void(const std::string& button)> tap,
                        const std::string& endReason);
    void reportReviveTap(const std::string& button, const std::optional<std::string>& sourceType,
                         bool namesChapter = true) const;
    Routine StartLevelDelayedMain();
    void TimeOfDayLoadingAnim();

    Ref<Object> previousAccButtonParent;
    Ref<AudioSource> seatBeltSource;
    RoutineHandle healthAnimation_;
    int lastHealth_ = 0;
    int shownHealth_ = 0;
    RoutineHandle customNoticeTimer_;
    std::vector<TexturePtr> noticeFaces_; ///< painted behind the loading screen, held for the notices
    std::string pendingNotification;
    bool isShowingImportantNotifiacation = false;
    int _rashDrivePopupCounter = 0;
    bool _isOverSpeedLimit = false;
    bool canResetOrbitalModeOnDrive = true;
    float buttonSensitivityValue = 1;
};

/// Assigns the links by which the lower folders reach the HUD.
void linkLevelUi();
/// Assigns `HudLink`, and the HUD's half of `LevelLink`.
void linkHudForLevelAndCars();

} // namespace kb
