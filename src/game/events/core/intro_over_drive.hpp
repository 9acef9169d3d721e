#pragma once

namespace kb {

/// The sources of the intros that took the car from the player, which Later gives back.
inline constexpr auto kMarkerSource = "marker";
inline constexpr auto kToastSource = "ingame_notification_popup";

/// What the intro's Later does when the intro took the car: the ad break's clock and the car back.
void RejectBusParkingEvent();

/// An intro that a kind shows in place of the common one; while any is up, free drive offers nothing else.
void addOwnEventIntro(bool (*isShowing)());
/// Whether the common intro or any of those is up.
bool anyEventIntroUp();

/// Assigns what the HUD asks of the events' intros.
void linkEventMarkers();

} // namespace kb
