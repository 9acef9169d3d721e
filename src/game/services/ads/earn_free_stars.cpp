/*
 * Runs the "Offers" screen: Escape closes it after a delay, an ad request raises a saved count,
 * and a thank-you popup names the stars earned.
 */
#include "game/services/ads/earn_free_stars.hpp"

#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/run_state.hpp"

namespace kb {
namespace {

constexpr float kCloseDelaySeconds = 0.5f;
constexpr int kDeveloperStars = 3;

} // namespace

void EarnFreeStars::onUpdate() {
    if (Input::keyDown(Key::Escape)) invoke("Close", kCloseDelaySeconds, [this] { Close(); });
}

void EarnFreeStars::Close() { SceneManager::unload("Offers"); }

void EarnFreeStars::ShowAd() {
    // Offline, the request is neither counted nor paid.
    if (!ZivGameConstants::isInternetAvailable()) return;
    ++numOfAdsWatched;
    if (Input::developerKeys()) GameConstants::collectedStars += kDeveloperStars;
}

void EarnFreeStars::ShowThankYou(int stars) {
    setActiveIfAny(congratsPopUp, true);
    if (starsText) starsText->setText("You have earned " + std::to_string(stars) + " stars!");
}

} // namespace kb
