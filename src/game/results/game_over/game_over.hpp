#pragma once

#include "engine/core/color.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/car_properties.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/links.hpp"
#include "game/data/saved.hpp"
#include "game/services/ads/ads_type.hpp"
#include "game/services/analytics/analytics_event.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kb {

class CarStage;
class GameOverUpsell;
class GameOverVehicleUpsellDataManager;
class RightPanelDecision;

/// The level-end screen, "GameOver": the player's car, or one to try, on a stage; the coins counted in; the
/// ways on (next, replay, retry, the level list, home, free drive); and on the right a panel that the switch
/// (`GameOverUpsell`) fills with one offer.
///
/// It follows a lesson won (the results' More), a lesson lost (No thanks on the revive), a bonus level and free
/// drive. At start-up it keeps the level-end books (level counts, retries and the unlock after repeated losses,
/// the end of a test drive) before anything shows.
class GameOver : public Component {
public:
    static constexpr auto kSceneName = "GameOver";
    /// The open screen.
    static inline Ref<GameOver> _inst;

    /// The car of the car panel, kept from one level end to the next.
    static inline std::string CarToShow;
    /// Whether the player's car is a bus, which picks the bus rotation over the cars'. Set before the right
    /// panel is decided.
    static inline bool upsellBus = true;

    /// Opens the car upsell popup when its decision picks cars, and calls `onClosed` once it has closed;
    /// answers whether it opened. Assigned by the car upsell; until then the screen's content starts at once.
    static inline Link<bool(std::function<void()> onClosed)> openCarUpsellPopup{"GameOver::openCarUpsellPopup"};

    // What the scene sets.

    Ref<Object> blocker;
    Ref<Object> leftrightPanelParent;
    /// Its animator plays the buttons' entry.
    Ref<Object> extraButtonsPanel;
    Ref<Object> nextButton;
    Ref<Object> continueButton;
    Ref<Object> replayButton;
    /// Shown after a loss whose next level is still locked, in place of Next.
    Ref<Object> failRetryButton;
    Ref<Object> noInternetPopup;
    /// Kept over the screen while an interstitial is still showing.
    Ref<Object> OWGameOverOverlayForAdsGlitch;
    /// Hidden after free drive.
    std::vector<Ref<Object>> objectsToHideForFreeDrive;
    /// The coin balance as it counts in.
    Ref<ui::Text> coinsText;
    /// The car panel's car and the stage it stands on.
    Ref<CarStage> stage;
    /// The camera rig's brain, which the offers that frame the car themselves switch off.
    Ref<Object> carCamera;
    Ref<GameOverUpsell> upsellHandler;
    /// Optional: the right panel's decision. Without it the screen shows its car panel.
    Ref<RightPanelDecision> rightPanel;
    /// After a bonus level: its own panel, in place of the right panel's offers.
    Ref<Object> bonusLevelPanel;
    /// After a lesson that has just opened a bonus level: the promo that offers it.
    Ref<Object> bonusLevelPromo;
    /// The notice of how many lessons are left before the next night level.
    Ref<ui::Text> LevelsToUnlockTxt;

    // The car panel's faces and texts.

    Ref<Object> LockedCarPanel;
    Ref<Object> UnlockedCarPanel;
    /// The locked car's face.
    Ref<Object> TestDrivePanel;
    Ref<Object> iApUpsellPanel;
    /// The locked face's buttons: a test drive for videos, or free with the pass; the car for videos or coins.
    Ref<Object> testDriveVideoButton;
    Ref<Object> testDriveFreeButton;
    Ref<Object> unlockVideoButton;
    Ref<Object> coinPurchaseButton;
    Ref<ui::Text> carNameText;
    Ref<ui::Text> NoOfVideos;
    Ref<ui::Text> TestDriveInfo;
    Ref<ui::Text> TestDriveWatchAdButtonText;
    Ref<ui::Text> TestDriveButtonText;
    Ref<ui::Text> coinPriceText;
    /// The locked car's deal, for a car offered at a share off.
    Ref<GameOverVehicleUpsellDataManager> vehicleCard;
    /// Next's face: yellow, or green once something was bought.
    Ref<ui::Image> nextButtonGraphic;
    Color yellowButton;
    Color greenbutton;

    /// The two flow events of the right panel, raised with the chosen option's name.
    Event<const std::string&> OnBoardFlowEvent;
    Event<const std::string&> OnGeneralFlowEvent;

    // What the screen counts.

    int score = 0;
    int totalCoinsEarned = 0;
    int LevelRetryCount = 0;
    float duration = 3;
    bool isBonusLevelPlayed = false;
    bool isBonusChapterActive = false;
    bool isRightPanelAlreadyCalledToDisplay = false;
    bool LevelUnlockedShown = false;

    /// The record of `CarToShow`.
    _DynamicCarProperties car;
    std::string currentCarCategory;

    /// Saved "InterimOption" and "spec_upsell_ind", for the right panel.
    static inline constexpr Saved<int> InterimOption{"InterimOption", 2};
    static inline constexpr Saved<int> SpectrumUpsellIndex{"spec_upsell_ind", 0};

    // The screen.

    void ToggleBlocker(bool shouldShow);
    /// Once a level end, after the car upsell popup if it opened: the panels, the right panel, the animations.
    void StartShowingGameOverScreenContent();
    /// Switches the camera rig's brain, for an offer that frames the car itself.
    void ToggleRigCamera(bool shouldEnable);
    /// Next turns green, for a purchase made here.
    void SetNextButtonAsPrimary();
    /// After a change of language or the settings: the texts that the code fills are filled again.
    void UpdateTextAfterLocalization();
    void updateLocalisedTextRightPanel();

    // The car panel.

    /// Chooses the car of the rotation, puts it on the stage and shows its face. With no car left to offer the
    /// right panel goes on to the open world.
    void SetupCarPanel();
    enum class CarUpsellStatus { TEST_DRIVE, VIDEO, RESET, REPAIR, IAP_COINS };
    /// The next car of the bus or car rotation that may be offered, each entry looked at once; "" when none may.
    std::string GetCarToShow(CarUpsellStatus state);
    /// The rotation's position, one for buses and one for cars.
    int CarUpsellOrderCounter() const;
    void setCarUpsellOrderCounter(int position) const;
    /// A tester's buttons: the rotation's next car on the panel, the one shown taken off first or not.
    void SetupRightPanelSimulateNext();
    void SetupRightPanelSimulatePrevious();
    void UpdateCarUpsellDisplayUI();
    void UpdateTestDriveButtonText();
    void UpdateTextLocalisation();

    // The ways on.

    void OpenNextLevel();
    void Replay();
    void OpenLevelSelect();
    void OpenChapterSelect();
    void OpenSettings();
    void OpenFreeDrive();
    /// Into the open world with the entry pass just granted over this screen.
    void StartFreeModeSceneFromEntryPass(FreeDriveModes light);

    // The bonus levels.

    /// The current bonus level, from its promo or again after the bonus panel's video.
    void LoadBonusLevel();
    /// The bonus level just played again, for a video.
    void WatchAdToReplayBonusLevel();
    /// The next bonus level when it is ready, else the home with its list of bonus levels.
    void PlayNextBonusLevel();

    // The notice of the next night level.

    /// Lessons from this one to the chapter's next night level; 0 when none is left.
    int GetRemainingLevels() const;
    /// Whether the notice is due: the next night level is two to `NextSpecialLevelPopUpInterval` lessons away and
    /// unplayed, and no test drive was started here.
    bool IsNewLevelAvailableToShow() const;
    void ShowNewLevelUnlockedPanel();

    // The car panel's unlocks.

    void WatchAdForTestDrive();
    /// One test-drive video counted; the last starts the test drive.
    void TestDriveCarbyAds();
    /// Drives on in the test car or the car just got: the next level after a win, else the same again.
    void DriveNow();
    void WatchVideoButton();
    void UnlockCarbyAds();
    /// A test drive without a video, as after the last video.
    void UnlockTestDriveByAds();
    void CoinPurchaseButton();
    /// The not-enough-coins popup has closed over the panel: its face again, for what the popup paid.
    void LaterCar();
    void DriveNowUnlockedCar();
    void DriveNowUnlockedCarVIPCrate(const std::string& carName);

    // The garage links.

    /// The garage opens on the panel's car, to look at and to unlock there; the player's own car stays current.
    void GoToGarage();
    void OpenGarageForRequiredCarLevel();
    /// Marks the interest in the panel's car when its test drive was got here.
    void GarageButton();
    void SetNotInterested();
    void LevelEndGarage();

    // The tracking-consent popup: the screen never opens it of its own accord; its buttons and the device's
    // answers are handled here.

    Ref<Object> attPopup;
    bool isATTPopShown = false;
    void AcceptATT();
    void SkipATT();
    void userAcceptedOnATT();
    void userDeniedOnATT();
    void attResponseUnavailable(const std::string& message);

    /// The stage's car, for the offers that dress the player's own car up.
    CarStage* carStage() const { return stage.get(); }

private:
    void onAwake() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationQuit() override;

    Routine CountTo(int target);
    Routine ActivateAnimationsAndExtraButtons();
    void CheckTestDriveOver();
    void countRetry();
    void reportStart() const;
    /// "end_level" of a lesson given up, which gives a lent car back.
    void reportGiveUp() const;
    void showUnlockedFace();
    void replayBonusLevel(const std::string& placement, bool won);
    /// The bonus panel after a bonus level; after a lesson that opened one, its promo.
    void showBonusLevelPanels();
    void setNextInteractable(bool on);
    /// "display_levelend_rightpanel", or its bonus level's form, with the combo tag.
    AnalyticsEvent panelEvent() const;

    AdsType testDriveAdType_ = AdsType::rewarded_video;
    bool contentShown_ = false;
};

/// Assigns the links by which the folders below reach the level-end screen.
void linkGameOver();
void linkGameOverCarPanel();

} // namespace kb
