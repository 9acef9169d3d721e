#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

#include <string>

namespace kb {

/// The source of the intro that a new player is shown first.
inline constexpr auto kFirstTimeIntro = "ftue_screen";

/// Bus parking's part of the common intro: its lives, what it pays, and the play and later buttons.
struct BusParkingIntroUI {
    Ref<ui::Image> vehicleToLoad;
    Ref<ui::Text> busParkingLivesText;
    Ref<ui::Text> busParkingEarnUptoText;
    Ref<ui::Text> busParkingtimerBonus;
    Ref<Object> busParkingPlayNowButton;
    Ref<Object> busParkingLaterButton;
};

/// The intro that every event shows before its level, on a home panel, over free drive or in a level. It shows
/// the part of the event offered and hides the others; Play starts the event, Later closes it.
class SpecialEventIntro : public Component {
public:
    static constexpr auto kTemplate = "UI/SpecialEventIntro";
    static inline Ref<SpecialEventIntro> instance;

    Ref<Object> panel;
    Ref<ui::Text> header;
    Ref<ui::Text> description;
    BusParkingIntroUI busParking;

    /// Offers that bus-parking event, its first level.
    void ShowBusParking(int eventId, const std::string& source);
    /// The same on the intro that is up, or on a new one over the screen that is up.
    static void showBusParking(int eventId, const std::string& source);
    void Play();
    void Later();
    bool isShowing() const;

private:
    void onAwake() override { instance = this; }
    /// "display_level_intro": "shown", or the button tapped.
    void report(const std::string& buttonName) const;

    int eventId_ = 0;
    std::string source_;
};

} // namespace kb
