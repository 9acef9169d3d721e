#pragma once

#include "engine/core/component.hpp"
#include "platform/local/game_cover.hpp"

namespace kb::platform {

/// The full-screen advert that the local ad service shows. It only draws: the service keeps the time.
class HouseAdvert : public Component {
public:
    struct Showing {
        /// Goes up by one for each advert, which takes the campaigns in turn.
        int number = 0;
        bool rewarded = false;
        float seconds = 0;
        std::function<void()> onSkip;
        std::function<void(const std::string& link)> onClick;
    };

    /// Covers the game, whatever scenes come and go, until its object is destroyed.
    static HouseAdvert& open(Showing showing);

    void showTimeLeft(float seconds);

private:
    GameCover cover_;
};

} // namespace kb::platform
