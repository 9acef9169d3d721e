#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "platform/local/game_cover.hpp"

namespace kb::platform {

/// The full-screen advert that the local ad service shows. It only draws: the service keeps the time.
class HouseAdvert : public Component {
public:
    struct Showing {
        /// Goes up by one for each advert, which takes the games of assets/promo/games.json in turn.
        int number = 0;
        bool rewarded = false;
        float seconds = 0;
        std::function<void()> onSkip;
        std::function<void(const std::string& link)> onClick;
    };

    /// Covers the game, whatever scenes come and go, until its object is destroyed.
    static HouseAdvert& open(const Showing& showing);

    void showTimeLeft(float seconds);

private:
    ui::Node countdown(const Showing& showing);

    GameCover cover_;
    float length_ = 1;
    Ref<Object> poster_;
    Ref<ui::Text> secondsLeft_;
    Ref<ui::ProgressBar> progress_;
};

} // namespace kb::platform
