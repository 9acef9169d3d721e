#pragma once

#include "game/garage/customisation/car_customisation.hpp"

#include <string_view>

namespace kb {

/// Where a purchase says that it was made.
enum class OptionSource {
    /// "catalogue".
    Catalogue,
    /// "garage".
    Garage,
    /// By the active scene: "levelend" on "GameOver", "catalogue" in the "Garage", else nothing.
    ByScene,
    /// "levelend" while the level-end screen is up, else "garage" (the coin flows) or "catalogue" (the videos).
    ByLevelEndScreen,
    /// The source that the video's request was made with.
    AsAsked,
};

/// What differs between the six kinds of option, for the flows that treat them all alike.
struct OptionKind {
    CustomiseOptions kind;
    /// As the keys name it: "DECALS" in the unlock flags, "Decal" in the videos left, "Decal" in the ads watched.
    std::string_view unlockName, videoName, adFillName;
    PriceList _DynamicCarProperties::*prices;
    int CarCustomisation::*selected;
    Event<> CarCustomisation::*selectedEvent;
    /// Puts an option on the car.
    void (CarCustomisation::*put)(int);

    // A purchase with coins: its "unlock_item", and what a balance that falls short hands on.

    std::string_view parameter, itemType;
    OptionSource source;
    std::string_view shortType;
    /// "levelend" or "garage"; the store's source is "not_enough_coins_<catalog|levelend>_<storeSource>".
    OptionSource shortSource;
    std::string_view storeSource;
    /// The short purchase's event says "number" before "item_category".
    bool numberFirst;

    // A video: its placement, which ends in "_levelend" while the level-end screen is up if it has that form; what
    // its attempts and its unlock report; and the word of its reports of a missing video.

    std::string_view placement;
    bool hasLevelEndPlacement;
    OptionSource videoSource;
    std::string_view attemptParameter, attemptItemType;
    OptionSource unlockSource;
    std::string_view noVideoWord;
};

/// The row of one of the six kinds; null for `SPECTRUM` and anything else.
const OptionKind* optionKind(CustomiseOptions kind);

/// "COLORS", "DECALS", ... as the enumeration names the kind; empty for anything but the six.
std::string_view kindName(CustomiseOptions kind);

/// The text that the source stands for, in the given kind of flow.
std::string sourceText(OptionSource source, bool forVideo);

} // namespace kb
