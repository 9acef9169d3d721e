#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"
#include "game/offers/special_offers/special_offer_show_position.hpp"

namespace kb {

/// The not-enough-coins popup's item that counts the videos still to watch for a car or a chapter.
class VideoHandler : public Component {
public:
    SpecialOfferShowPosition specialOfferShowPosition = SpecialOfferShowPosition::NotEnoughCoinsItemPopup;
    std::string carName;
    GameMode chapterMode = GameMode::GAME_MODE_NONE;
    Ref<ui::Text> descriptionText;
    Ref<ui::Text> videoText;

    void init(const std::string& carNamePara, SpecialOfferShowPosition specialOfferShowPositionPara);
    void init(GameMode chapterModePara, SpecialOfferShowPosition specialOfferShowPositionPara);
    void RefreshVideo(int remainingVideos);
    /// Its button's.
    void WatchVideo();
};

} // namespace kb
