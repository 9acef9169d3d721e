#pragma once

#include <functional>
#include <string_view>

namespace kb::platform {

enum class SignInStatus { Success, InternalError, Canceled };

/// The player's account for games, with its achievements. Callbacks run on a later frame.
class GamesServices {
public:
    virtual ~GamesServices() = default;

    virtual bool signedIn() const = 0;
    virtual void signIn(std::function<void(SignInStatus)> done) = 0;

    /// An achievement is unlocked at 100 percent. Ignored while signed out.
    /// The list shows an id such as "first_bus" as "First bus".
    virtual void reportProgress(std::string_view achievementId, double percent) = 0;
    virtual void showAchievements() = 0;
};

GamesServices& gamesServices();

} // namespace kb::platform
