#pragma once

#include "engine/core/color.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/car_properties.hpp"
#include "game/data/links.hpp"
#include "game/data/saved.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kb {

class CarStage;
class GameOverUpsell;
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
    static inline Link<bool(std::function<void()> onClosed)> openCarUpsellPopup;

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

    // The car panel's faces and texts.

    Ref<Object> LockedCarPanel;
    Ref<Object> UnlockedCarPanel;
    Ref<Object> TestDrivePanel;
    Ref<Object> iApUpsellPanel;
    Ref<Object> unsufficientCoinsPanel;
    Ref<ui::Text> carNameText;
    Ref<ui::Text> NoOfVideos;
    Ref<ui::Text> TestDriveInfo;
    Ref<ui::Text> TestDriveWatchAdButtonText;
    Ref<ui::Text> TestDriveButtonText;
    Ref<ui::Text> coinPriceText;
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

    /// The record of `CarToShow`.
    _DynamicCarProperties car;
    std::string currentCarCategory;

    /// Saved "InterimOption" and "spec_upsell_ind", for the right panel.
    static inline constexpr Saved<int> InterimOption{"InterimOption", 2};
    static inline constexpr Saved<int> SpectrumUpsellIndex{"spec_upsell_ind", 0};

    // The screen.

    void ToggleBlocker(bool shouldShow);
    /// Switches the camera rig's brain, for an offer that frames the car itself.
    void ToggleRigCamera(bool shouldEnable);
    /// Next turns green, for a purchase made here.
    void SetNextButtonAsPrimary();

private:
    void onAwake() override;
};

} // namespace kb
