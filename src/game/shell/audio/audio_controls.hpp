#pragma once

#include "engine/core/component.hpp"

namespace kb {

/// Applies the player's music switch to the audio sources on its object.
class ControlMusic : public Component {
public:
    /// Clear it where something else sets the level: they are then only muted and unmuted.
    bool setsVolume = true;

    /// For the screens that flip "MUSIC_STATE".
    static void updateAll();
    void UpdateVolume();

private:
    void onStart() override { UpdateVolume(); }
};

/// Silences the player car and the map's ambience while its full-screen panel covers a level.
class FullScreenUiAudioManager : public Component {
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
};

} // namespace kb
