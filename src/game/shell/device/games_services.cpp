/*
 * Small entry points that check a condition before they act. The achievement calls depend on being
 * signed in, and the rating button on being online. Sign-in finishes later, in a callback that
 * logs failures.
 */
#include "game/shell/device/games_services.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "game/data/game_constants.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "platform/device.hpp"
#include "platform/games_services.hpp"

namespace kb {

bool GooglePlus::IsSignedIn() { return platform::gamesServices().signedIn(); }

void GooglePlus::SignIn() {
    using platform::SignInStatus;
    // Nothing is resumed on success, so a player who asked for the achievements while signed out
    // has to ask again.
    platform::gamesServices().signIn([](SignInStatus status) {
        if (status != SignInStatus::Success)
            Log::info("Sign In Failed: {}", status == SignInStatus::Canceled ? "Canceled" : "InternalError");
    });
}

void GooglePlus::AchievementDashboard() {
    if (!IsSignedIn()) return SignInManually();
    Log::info("Show Achievements");
    platform::gamesServices().showAchievements();
}

void GooglePlus::Achievement(const std::string& id) {
    // Reports the achievement as complete in one step, with no partial progress.
    if (IsSignedIn()) platform::gamesServices().reportProgress(id, 100);
}

void PrivacyPolicy::privacyPolicy() {
    GAHelper::LogEvent("privacy_policy");
    platform::device().openLink("/legal/privacy.html");
}

void DynamicRateUs::onStart() {
    // Cleared before the choice below, so that an offline start already shows the other button.
    if (!platform::device().online()) GameConstants::dynamic_rateus = false;
    setActiveIfAny(GameConstants::dynamic_rateus ? rateUsButton : puchaseButton, true);
}

} // namespace kb
