#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/sprite.hpp"

// Small behaviours of scenery, each on its own object.
namespace kb {

class AudioSource;

/// Lifts its object on the first frame.
class AdjustPosition : public Component {
public:
    float posy = 0.15f;

private:
    void onStart() override { object().setPosition(object().position() + kUp * posy); }
};

/// Is no longer drawn once the player has touched it, except in a cop chase.
class DisableOnTOuch : public Component {
    void onTriggerEnter(Collider& other) override;
};

/// Starts its object's animator.
class PlayAnim : public Component {
    void onStart() override;
};

/// Plays a clip a while after each time that it is enabled.
class PlaySoundOnEnable : public Component {
public:
    Ref<AudioSource> _audioSource;
    AudioClipPtr _clip;
    float delayTime = 0;

private:
    void onEnable() override { run(playLater()); }
    Routine playLater();
};

/// Shows one of its pictures, at random, in its object's image.
class SetRandomImages : public Component {
public:
    std::vector<ui::Sprite> _imageList;

private:
    void onStart() override;
};

/// Activates objects on its first frame.
class LateEnable : public Component {
public:
    std::vector<Ref<Object>> objects;

private:
    void onStart() override;
};

/// Marks scenery that may be hidden when it is in the way.
class ObstacleHider : public Component {};

/// The holder of the palettes that woke last.
class PaletteMananger : public Component {
public:
    static inline Ref<PaletteMananger> palette;

private:
    void onAwake() override { palette = this; }
};

/// The cars that may be found parked; the first holder is kept across scenes.
class ParkedCarsContainer : public Component {
public:
    static inline Ref<ParkedCarsContainer> instance;

    std::vector<Template> allCars;

private:
    void onAwake() override;
};

/// Marks where weather falls, and notes whom it falls on.
class WeatherParticles : public Component {
public:
    Vec3 initialPos;
    /// The player's car, if it was there on the first frame.
    Ref<Object> target;

private:
    void onStart() override;
};

/// Marks where the weather starts or stops.
class StartStopParticles : public Component {
public:
    Ref<WeatherParticles> particles;

private:
    void onStart() override;
};

} // namespace kb
