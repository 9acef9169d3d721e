/*
 * Keeps the driving gauges in step with the level: health, speed, parked cars and the bonus
 * level's counters. A change of health is read from the level, slides the bar through a coroutine
 * and may bring up the instructor's notice. The speed gauge also watches for rash driving and
 * gives a limited number of warnings. showBonusLevelGauges has to run before collecting begins,
 * because it resets the count that UpdateCollectibleCount raises.
 */
#include "game/level_ui/ui_manager.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/level_ui_state.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/device/games_services.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

using namespace ZivGameConstants;

/// Of the way to the new health, each second.
constexpr float kHealthBarSpeed = 1.2f;
constexpr float kTopSpeedDivisor = 1.3f;
// Warnings are counted in _rashDrivePopupCounter, and after two no more are shown.
constexpr int _rashDrivePopupShownCount = 2;

// Does not test for a level, so callers need one running; UpdateDamage checks before its first
// use.
GameManager& level() { return *GameManager::gameManager; }

} // namespace

void UIManager::UpdateDamage(bool playSound) {
    if (!GameManager::gameManager) return;
    const int health = level().mCurrentDamage, full = level().maxDamage;
    // Keeps the bar from going empty or past its end: with a full health of 3, a health of 0 shows
    // as 1 and one of 5 as 3.
    const int shown = health < 1 ? 1 : std::min(health, full);
    if (shown == 0) GooglePlus::Achievement(ACH_Notorious_driver);

    const bool underWay = isLevelStarted && !GameManager::isIn(GameManager::AllGameStates::WAITING);
    // No crash under an event's list or intro, which the player reads with the car held.
    const bool offered = isEventListUp() || isEventIntroUp();
    if (playSound && health != full && underWay && !offered && !isWatchingInterstialAdOpenWorld && level().myCar)
        if (const auto& crash = level().myCar->carSounds.CrashSound) crash->play();

    healthBar->maxValue = static_cast<float>(full);
    shownHealth_ = shown;
    // A slide still under way would go on writing the bar along with the new one. The new slide
    // starts from wherever the old one left it.
    healthAnimation_.stop();
    healthAnimation_ = run(SetHealth(shown));
    // The rules redraw the health too, and their notice must not give way to one about a hit that never was.
    if (std::exchange(lastHealth_, health) != health && health != full) ShowInGamePopup(shown);
    UpdateCharacter();
    specialEventState().PassengerMissionDamaged = true;
}

// Progress grows by 1.2 a second, so a slide takes about 0.83 s however far it goes. The colour
// follows the moving value, not the target, so it changes on the way.
Routine UIManager::SetHealth(int target) {
    const float from = healthBar->value;
    for (float t = 0;; t += Time::deltaTime() * kHealthBarSpeed) {
        healthBar->value = lerp(from, static_cast<float>(target), t);
        healthBar->color = GetHealthColorByPercent(healthBar->value, healthBar->maxValue);
        if (t >= 1) co_return;
        co_await nextFrame();
    }
}

// With a maximum of 3, a value of 1 is red, 2 orange and 3 green, as each limit belongs to the
// lower colour. A maximum of 0 counts as empty and avoids the division.
Color UIManager::GetHealthColorByPercent(float value, float max) const {
    const float fraction = max > 0 ? value / max : 0;
    return fraction <= 1.0f / 3 ? damageRedColor : fraction <= 2.0f / 3 ? damageOrangeColor : damageGreenColor;
}

// Switching an object on that is already on changes nothing, so it goes off first to make the
// animation start over.
void UIManager::PlayVhiecleDamageAnimation() {
    damageAnimationObject->setActive(false);
    damageAnimationObject->setActive(true);
}

void UIManager::ShowHealth(bool show) {
    for (const Ref<Object>& object : objectsToHideOnInstructorPopUp) setActiveIfAny(object, show);
}

// The reading is capped below the car's top speed: a maxSpeed of 130 shows at most 100.
void UIManager::UpdateSpeed(float value) {
    const int speed = roundToInt(std::clamp(value, 0.0f, level().myCar->maxSpeed / kTopSpeedDivisor));
    // The speed check stands first because it also updates its flag, which must happen on each
    // call, even in a bonus level or once the warnings are used up.
    if (IsOverSpeedInLimit() && !isPlayingBonusLevel && _rashDrivePopupCounter < _rashDrivePopupShownCount) {
        ShowNotificationPanel(Localisation::text(rng().pick(RashDrivingTexts)), false, CharacterFaceType::SAD);
        ++_rashDrivePopupCounter;
    }
    if (speedText) speedText->setKey("Hud.Speed", {std::to_string(speed)});
}

/// True once each time that the car goes over the rash speed.
bool UIManager::IsOverSpeedInLimit() {
    // With a limit of 80, speeds of 70, 85, 90, 75 and 85 give true at the second and the last
    // only.
    const bool over = level().myCar->speed > levelUiState().RashSpeedLimit;
    return !std::exchange(_isOverSpeedLimit, over) && over;
}

void UIManager::UpdateMultiCarText(int parked, int outOf) {
    multicarCarParkText->setText(fmt::format("{}/{}", parked, outOf));
}

// A bonus level shows either the collectible counter or the race position, never both; outside
// one, both are hidden.
void UIManager::showBonusLevelGauges() {
    const links::BonusLevel bonus = links::currentBonusLevel();
    collectibleCount = 0;
    setActiveIfAny(collectibleCounter, isPlayingBonusLevel && bonus.hasCollectible);
    setActiveIfAny(racePositionPanel, isPlayingBonusLevel && !bonus.hasCollectible);
    if (collectibleCountText) collectibleCountText->setText(fmt::format("0/{}", bonus.totalCollectibles));
}

void UIManager::UpdateCollectibleCount() {
    const links::BonusLevel bonus = links::currentBonusLevel();
    // Also stops a level with no collectibles here, before the division by their number below.
    if (collectibleCount >= bonus.totalCollectibles) return;
    if (collectibleSound) collectibleSound->play();
    totalCollectibleCollectedInBonusLevel = ++collectibleCount;
    // Worked out anew from the count: with 100 points for 4 collectibles, the third brings the
    // score to 75.
    totalScoreInBonusLevel = bonus.maximumPointsToEarn / bonus.totalCollectibles * collectibleCount;
    if (collectibleCountText)
        collectibleCountText->setText(fmt::format("{}/{}", collectibleCount, bonus.totalCollectibles));
}

} // namespace kb
