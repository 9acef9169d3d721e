/*
 * Fills in the texts of the popup's video item and passes its button press to the popup, which
 * requests the video and does the counting.
 */
#include "game/offers/shortfall/video_handler.hpp"

#include "engine/ui/text.hpp"
#include "game/offers/shortfall/not_enough_coins_popup.hpp"

namespace kb {

void VideoHandler::init(const std::string& carNamePara, SpecialOfferShowPosition specialOfferShowPositionPara) {
    carName = carNamePara;
    specialOfferShowPosition = specialOfferShowPositionPara;
    descriptionText->setKey("NotEnoughCoinsPopup.CarVideo.Text");
}

void VideoHandler::init(GameMode chapterModePara, SpecialOfferShowPosition specialOfferShowPositionPara) {
    chapterMode = chapterModePara;
    specialOfferShowPosition = specialOfferShowPositionPara;
    descriptionText->setKey("NotEnoughCoinsPopup.ChapterVideo.Text");
}

// Zero and one both take the singular text, and two or more the plural: 1 uses Video.Text, 2 uses
// Videos.Text.
void VideoHandler::RefreshVideo(int remainingVideos) {
    videoText->setKey(remainingVideos < 2 ? "Video.Text" : "Videos.Text", {std::to_string(remainingVideos)});
}

// Does nothing when no popup instance exists.
void VideoHandler::WatchVideo() {
    if (const auto popup = NotEnoughCoinUIHandlerPopup::Instance()) popup->WatchVideoButtonPressed();
}

} // namespace kb
