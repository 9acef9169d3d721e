#pragma once

#include "engine/core/event.hpp"
#include "game/data/links.hpp"

/// What the audio services need from the level and its screens, which they cannot include.
namespace kb::AudioHooks {

/// Whether a loading screen is up; set by that screen.
inline Link<bool()> isLoadingScreenActive{"AudioHooks::isLoadingScreenActive"};
/// Whether a panel is open that keeps the level silent after a full-screen panel has closed: the mode menu, and the
/// fun levels' or the city's list of events.
inline Link<bool()> isEventMenuOpen{"AudioHooks::isEventMenuOpen"};
inline Link<bool()> isEventPopupOpen{"AudioHooks::isEventPopupOpen"};

/// Turns the player car's sounds on or off, softly; the level manager listens.
inline Event<bool> switchCarSounds;
/// The map music listens to these two.
inline Event<bool> switchAmbientMusic;
inline Event<> stopMapMusic;

} // namespace kb::AudioHooks
