/*
 * Carries the music setting and the full-screen panels through to what is heard. `ControlMusic`
 * reads the saved switch afresh on each update, so a screen must save the new value before it
 * calls `updateAll`. The panel class holds no sources: it raises the hook events, and the
 * listeners do the silencing.
 */
#include "game/shell/audio/audio_controls.hpp"

#include "engine/core/scene.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/screens.hpp"
#include "game/shell/audio/audio_hooks.hpp"
#include "game/shell/audio/audio_manager.hpp"

namespace kb {
namespace {

void switchLevelSounds(bool on) {
    AudioHooks::switchCarSounds.raise(on);
    AudioHooks::switchAmbientMusic.raise(on);
}

} // namespace

void ControlMusic::updateAll() {
    for (ControlMusic* control : findAllOfType<ControlMusic>()) control->UpdateVolume();
}

void ControlMusic::UpdateVolume() {
    const bool isOn = store::read("MUSIC_STATE", 1) != 0;
    for (AudioSource* source : object().getAll<AudioSource>()) {
        source->mute = !isOn;
        // A music setting of 3 out of 6 gives a source volume of 0.5.
        if (setsVolume) source->volume = isOn ? ZivGameConstants::music / kFullVolumeSetting : 0;
    }
}

void FullScreenUiAudioManager::onEnable() { switchLevelSounds(false); }

// Raised again each frame, so sounds that are switched on while the panel is up go silent again.
void FullScreenUiAudioManager::onUpdate() {
    if (isScreenUp(GameScreen::InLevel) && !AudioHooks::isEventMenuOpen()) switchLevelSounds(false);
}

void FullScreenUiAudioManager::onDisable() {
    if (!AudioHooks::isEventMenuOpen() && !AudioHooks::isEventPopupOpen()) switchLevelSounds(true);
}

} // namespace kb
