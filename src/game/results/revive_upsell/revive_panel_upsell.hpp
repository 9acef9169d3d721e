#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/saved.hpp"
#include "game/services/ads/ads_type.hpp"

#include <string>
#include <vector>

namespace kb {

class CarStage;

/// The revive's car, and each event end's: one car of a fixed rotation on a stage beside the panel, to try for
/// videos (at once with the all-access pass), to buy for coins, or to drive at once when it is owned. A tried car
/// lasts a revive screen or so, and the car before comes back.
class RevivePanelUpsell : public Component {
public:
    enum class CarUpsellStatus { TEST_DRIVE = 0, VIDEO = 1, RESET = 2, REPAIR = 3, IAP_COINS = 4, NONE = 4 };

    /// The rotation entry shown last; -1 before the first.
    static constexpr Saved<int> CarUpsellOrderCounter{"CarUpsellOrderCounter", -1};
    /// 1 once the test drive has been explained.
    static constexpr Saved<int> ftueTestDrive{"ftue_testdrive", 0};
    /// The videos watched towards the running test drive, by kind.
    static constexpr auto kTestDriveTally = "TestDrive_AdFill";

    /// The first panel to wake, for as long as it lives.
    static inline Ref<RevivePanelUpsell> _instance;
    /// The car on show, or last on show; "" while no car qualifies.
    static inline std::string CarToShow;

    Ref<CarStage> stage;
    /// The stage's frame, shown while the panel is enabled and a car stands on it.
    Ref<Object> carSpawnArea;
    Ref<Object> noInternetPopup;
    Ref<Object> iApUpsellPanel;
    Ref<Object> driveNowPanel;
    Ref<Object> UnlockedCarPanel;
    Ref<Object> TestDriveWatchAdButton;
    Ref<Object> TestDriveWithoutAdButton;
    Ref<Object> CoinPurchasePanel;
    Ref<Object> ftuetestDrivePopup;
    Ref<ui::Text> testDriveText;
    Ref<ui::Text> carNameText;
    Ref<ui::Text> priceText;
    /// The explanation's count of videos.
    Ref<ui::Text> ftueVideosText;
    /// Draws the model that the stage places.
    Ref<ui::ModelView> view;

    std::string CarName;
    std::string currentCarCategory;
    bool isAllCarUpsellUnlocked = false;
    CarUpsellStatus CarUpsellState = CarUpsellStatus::TEST_DRIVE;

    /// Advances the saved rotation index by one, past the end back to 0.
    static void advanceCounter();
    /// The car the rotation offers from the saved index, walking it once at most; "" when none qualifies.
    std::string chooseCar();

    void SetupRightPanel();
    void SetupCarPanel();
    void UpdateDisplay();
    void UpdateTestDriveButtonText();

    // The buttons.
    void CoinPurchaseButton();
    void DriveNowUnlockedCar();
    void ActualDriveNow();
    void WatchAdForTestDrive();
    void TestdriveWithOutAd();
    void FTUETEstDriveWatchAd();
    void CloseFTUETestdrivePopup();
    /// A tester's button: the rotation's next car, the interest rule applied as when the panel shows.
    void CHnageCarCheat();
    /// The car panel again, for the car the rotation stands on.
    void DetectWhatToShowInRightPanel();
    /// "Keep driving", in the player's language.
    static void SetDrivingText(ui::Text& text);

    /// "revive_" + the button + the running play's suffix.
    static std::string GetSource(const std::string& button);
    /// Plays on in the car on show, as the level's replay does.
    void Replay();
    /// A test drive was earned: free drive in the car.
    void DriveNow(const std::string& type);

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;

    void TestDriveCarbyAds(AdsType paidBy, int videosLeftWhenAsked);
    bool explainFirst();
    void logPass() const;
    int videosDue() const;
};

} // namespace kb
