#pragma once

#include "engine/core/component.hpp"

namespace kb {

/// The player's account with the games service, and its achievements.
namespace GooglePlus {
bool IsSignedIn();
void SignIn();
inline void SignInManually() { SignIn(); }
/// While signed out, only signs in.
void AchievementDashboard();
/// Lost while signed out.
void Achievement(const std::string& id);
} // namespace GooglePlus

namespace PrivacyPolicy {
void privacyPolicy();
}

/// Shows the rating button or, for good after one start offline, the other one.
class DynamicRateUs : public Component {
public:
    Ref<Object> rateUsButton;
    Ref<Object> puchaseButton;

private:
    void onStart() override;
};

} // namespace kb
