/*
 * Works out the results screen's experience goal and pays the coins for a new player level. earn
 * remembers whether a level was reached, experienceSaved then books the bonus as owed, and
 * GiveBonus pays it. earn therefore has to run before the save, which relies on its answer.
 */
#include "game/results/interim_screen_xp_manager.hpp"

#include "engine/core/scene.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/widgets/scenery_effects.hpp"
#include "kits/tween/tween.hpp"
#include "platform/device.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr float kCloseSeconds = 3;
constexpr int kLittleMemoryMb = 2047;
constexpr float kCoinsCountedPerSecond = 300;

} // namespace

bool InterimScreenXPManager::earn(float experience) {
    // Experience comes in tenths. A shade more keeps rounding from leaving a full bar just short of its level.
    constexpr float kSteps = 10, kShade = 0.005f;
    const auto levelsDone = static_cast<int>(previousXP.get());
    // With 3.7 saved and 0.3 earned the sum is 40 tenths, so xpLevel becomes 4.005 and is cut to
    // 4. That is above the 3 levels done, so it counts as a level up.
    xpLevel = std::round((previousXP + experience) * kSteps) / kSteps + kShade;
    xpLevelUP = static_cast<int>(xpLevel);
    XPLevelText->setNumber(levelsDone + 1);
    XPFillSlider->value = previousXPFloat;
    levelUp_ = xpLevelUP > levelsDone;
    return levelUp_;
}

void InterimScreenXPManager::experienceSaved() {
    if (levelUp_) levelUpBonusOwed.owe(bonusCoinsValue);
}

// A bonus left untaken is the player's choice; only a game that ends first pays it at its next start.
void InterimScreenXPManager::onDestroy() {
    if (levelUp_ && !bonusPaid_) levelUpBonusOwed.forgo();
}

void InterimScreenXPManager::GiveBonus() {
    // The flag is set as it is tested, so a repeated tap pays nothing; onDestroy reads it too.
    if (std::exchange(bonusPaid_, true)) return;
    if (auto* spawner = findOfType<ParticleSpawner>(); spawner && spawner->spawnedParticle)
        spawner->spawnedParticle->destroy();

    // Read before the payment, since the count-up starts from the old balance.
    const int before = ScoreManager::GetCoinBalance();
    levelUpBonusOwed.pay(bonusCoinsValue);
    ScoreManager::OnCoinBalanceUpdate.raise();
    TotalCoinsDisplay->setNumber(ScoreManager::GetCoinBalance());
    // Devices with 2047 MB or less skip the count and keep the final balance set just above.
    if (platform::device().systemMemoryMb() > kLittleMemoryMb) countUpFrom(before);

    AnalyticsEvent("xp_levelup_screen")
        .add("xp", static_cast<double>(xpLevelUP + 1))
        .chapter()
        .level()
        .add("coins_collected", bonusCoinsValue)
        .leavePending();
    invoke("CloseXpPanel", kCloseSeconds, [this] { CloseXpPanel(); });
}

void InterimScreenXPManager::countUpFrom(int balance) {
    CoinAnimation->object().setActive(true);
    CoinAnimation->play();
    // The length follows the bonus: 150 coins at 300 a second count for half a second.
    const float length = static_cast<float>(bonusCoinsValue) / kCoinsCountedPerSecond;
    // The level's own reward may be claimed during the count.
    tween::count(*TotalCoinsDisplay, balance, balance + bonusCoinsValue, length).onComplete([this] {
        TotalCoinsDisplay->setNumber(ScoreManager::GetCoinBalance());
    });
}

void InterimScreenXPManager::CloseXpPanel() { XPPanel->setActive(false); }

void InterimScreenXPManager::UnlockDefaultCar(const std::string& carName) { UnlockCar(carName); }

} // namespace kb
