#pragma once

#include "platform/games_services.hpp"

#include <string>
#include <vector>

namespace kb::platform {

class Device;
class Replies;

/// An account that lives in the profile. Signing in needs a network, and lasts across runs.
class LocalGamesServices final : public GamesServices {
public:
    LocalGamesServices(const Device& device, Replies& replies);

    bool signedIn() const override { return signedIn_; }
    void signIn(std::function<void(SignInStatus)> done) override;
    void reportProgress(std::string_view achievementId, double percent) override;
    void showAchievements() override;

    const std::vector<std::string>& unlocked() const { return unlocked_; }

private:
    void save() const;

    const Device& device_;
    Replies& replies_;
    /// Exists once the player has signed in, and lists the unlocked achievements, one a line.
    std::string path_;
    bool signedIn_ = false;
    std::vector<std::string> unlocked_;
};

} // namespace kb::platform
