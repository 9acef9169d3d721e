#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"

namespace kb {

class BottomButtonsPanel;
class InterimScreenAnimation;
struct ExitContext;

/// The results of a won level. Whichever way the player leaves, the reward is paid first.
class InterimScreen : public Component {
public:
    static constexpr auto kSceneName = "InterimScreen";
    static inline Ref<InterimScreen> instance;

    Ref<Object> multiplierButton;
    Ref<Object> rewardClaimed;
    Ref<Object> noVideoAvailablePopup;
    Ref<Object> noInternetPopup;
    /// Optional; the title takes the crate's place for an owner of the all-access pass.
    Ref<Object> vipProgressionUI;
    Ref<Object> TitleText;
    Ref<Object> levelResult;
    /// Optional on a screen that never follows a bonus level.
    Ref<Object> bonusLevelResult;
    Ref<Object> bonusLevelCompleted;
    /// Beside a lesson's result; a bonus level's panels take their room.
    std::vector<Ref<Object>> lessonSidePanels;
    /// The level's reward, which a kind with panels of its own leaves out.
    Ref<Object> levelReward;
    std::vector<Ref<Object>> star;
    Ref<ui::Text> CoinsEarnedText;
    Ref<ui::Text> LevelStatusText;
    Ref<InterimScreenAnimation> interimScreenAnimation;
    Ref<BottomButtonsPanel> bottomButtonsPanel;
    /// Holds the switch to the level-end screen, which hands over as it is activated.
    Ref<Object> gameOverSwitch;
    float bottomPanelShowDelay = 3;
    /// Optional: the Continue of a first step, shown once the results have landed; the ways on, what is listed to
    /// come with them and the stars' flight into the reward bar wait for `ShowWaysOn`.
    Ref<Object> continueStep;
    std::vector<Ref<Object>> afterContinue;

    void CheckIfInterimScreenAnimationCanBeShown();
    void ShowBottomPanel();
    /// The first step is over: its Continue goes, the ways on come up and the stars won fly.
    void ShowWaysOn();
    void CloseNoInternetPopUp() { noInternetPopup->setActive(false); }

    void OnHomeButtonPressed() { claimThen(&InterimScreen::Home); }
    void OnGarageButtonPressed() { claimThen(&InterimScreen::Garage); }
    void OnLevelSelectButtonPressed() { claimThen(&InterimScreen::LevelSelect); }
    void OnReplayButtonPressed() { claimThen(&InterimScreen::Replay); }
    void OnNextLevelButtonPressed() { claimThen(&InterimScreen::NextLevel); }
    void OnMoreButtonPressed() { claimThen(&InterimScreen::More); }
    /// Pays the plain reward if it is still open, and calls back once the coins have flown.
    void AddTheNonClaimedReward(std::function<void()> onClaimCompleted, const std::string& buttonName);

    /// The bonus level just played, again.
    void LoadBonusLevel();

protected:
    virtual void InitializeSettings();
    void onEnable() override;
    virtual void Replay();
    virtual void Home();
    virtual void Garage();
    virtual void LevelSelect();
    virtual void NextLevel();
    void More();

    /// What this screen gives the steps of its ways out.
    ExitContext exitContext() const;
    void reportEnd(const std::string& button) const;

    std::string endReason;
    std::string placementId;

private:
    void onAwake() override;
    void onStart() override;

    void SetStars_Coins();
    /// The stars by which the lesson raised its best fly into the reward bar.
    void flyWonStars();
    void countWin();
    void claimThen(void (InterimScreen::*action)());
};

} // namespace kb
