#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kb {

/// The keys of a face's headers, one for each.
struct Tagline {
    std::vector<std::string> keys;
};

/// The car panel's item on the level-end screen. Its test-drive face invites the player to try a car; its purchase
/// face, once after a test drive has ended, offers that car for coins or videos, each where the tuning allows it
/// and the car can be had so.
class TestDriveUpsell : public Component {
public:
    static inline Ref<TestDriveUpsell> _instance;

    Ref<ui::Text> textDriveButtonText;
    Ref<Object> optionCoin;
    Ref<Object> optionVideo;
    Ref<Object> testDrivePanel;
    Ref<Object> purchasePanel;
    std::vector<Ref<ui::Text>> testDriveHeaders;
    std::vector<Ref<ui::Text>> upsellHeaders;
    std::vector<Ref<ui::Text>> ownedHeaders;
    /// The player's car, by name.
    Ref<ui::Text> carCode;
    std::vector<Tagline> busTestDriveLocalisations;
    std::vector<Tagline> carTestDriveLocalisations;
    Tagline upsellLocalisation;
    Tagline busOwnedLocalisation;
    Tagline carOwnedLocalisation;
    std::vector<std::string> carDriveNowLocalisation;
    std::vector<std::string> busDriveNowLocalisation;
    Ref<Object> retryButton;
    Ref<Object> nextButton;
    Ref<Object> bottomReplayButton;
    /// Large vehicles, by id.
    std::vector<std::string> largeVehicleCodes;

    /// Whether the purchase face is up.
    bool showsPurchase() const { return purchase_; }
    /// The face and the headers' words, each time the screen sets its car panel up.
    void ShowLocalisedTexts();
    /// After a loss whose next lesson is still locked: Retry in place of Next and the bottom Replay.
    void CheckIfNextButtonEnabled();

    void ShowCarCode();
    static int GetRandomLocalisedText(const std::vector<Tagline>& keys);
    void SetUpCameraView();
    /// Whether the player's car is one of the large vehicles; the camera is left as it is.
    bool AdjustCameraFOVForLargeVehicles();

private:
    void onAwake() override;
    void onDestroy() override;
    /// The face: the purchase once it is due, else the test drive.
    void SetupUI();

    bool purchase_ = false;
};

/// Shows one of four alternative lines, the next each time it is shown.
class TestDriveTextABTesting : public Component {
public:
    std::vector<Ref<Object>> testingTexts;

    /// The index after `last`: 0, 1, 2, 3, then 0 again; 0 the first time.
    static int next(std::optional<int> last);

private:
    void onEnable() override;
};

} // namespace kb
