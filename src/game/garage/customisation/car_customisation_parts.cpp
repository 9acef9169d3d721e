/*
 * Mounts the car's rims and spoiler and drives the glow under it. Former parts are destroyed
 * before new ones are made from their templates, and a negative number brings the default back or
 * turns the neon off. The glow replaces the car's shadow while it shows, and the spectrum's colour
 * is kept both in NeonMaterial and in the store. Blinking is a routine that edits the glow
 * material's intensity, and StopNeonBlink puts the first level back.
 */
#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_keys.hpp"
#include "game/garage/customisation/glow_projector.hpp"

// What is mounted on the car: rims, the spoiler and the neon under it.
namespace kb {
namespace {

/// In the order in which rims are mounted: back left, back right, front left, front right, then the further axles.
ObjectList wheelsOf(const VehicleControl& car) {
    const ConnectWheel& wheels = car.carWheels.wheels;
    ObjectList all{wheels.backLeft, wheels.backRight, wheels.frontLeft, wheels.frontRight};
    all.insert(all.end(), car.secondaryWheels.begin(), car.secondaryWheels.end());
    return all;
}

// Clears the local transform after parenting, so the part sits exactly on its parent whatever its
// template holds. Callers set their own offset and scale afterwards.
Object& mountUnder(const Template& part, Object& parent) {
    Object& mounted = part.instantiate(&parent);
    mounted.setLocalPosition({});
    mounted.setLocalScale(Vec3(1));
    mounted.setLocalRotation({});
    return mounted;
}

/// A rim shows at the distances that the tyre it is mounted in does, and casts no shadow where the tyre casts none.
void matchTyre(Object& rim, const Object& wheel) {
    // Without a child named "Tyre", or a renderer on it, the rim keeps its own settings.
    const Object* tyre = wheel.findChild("Tyre");
    const Renderer* like = tyre ? tyre->get<Renderer>() : nullptr;
    if (!like) return;
    for (Renderer* renderer : rim.getAllInChildren<Renderer>()) {
        renderer->setVisibleRange(like->visibleRange());
        renderer->setRangeOrigin(like->rangeOrigin());
        renderer->castShadows = renderer->castShadows && like->castShadows;
    }
}

void destroyChildren(Object& parent) {
    // A copy, because destroying a child may change the parent's list during the loop.
    const std::vector<Object*> children = parent.children();
    for (Object* child : children) child->destroyNow();
}

} // namespace

// Rims hang under the first child of each wheel. The back left wheel, first in the list, must have
// such a child, or nothing is done. The number is checked before anything is destroyed, so a wrong
// one leaves the mounted rims in place.
void CarCustomisation::SetRims(int number) {
    const VehicleControl* control = CarControlScript();
    if (!control) return;
    const ObjectList wheels = wheelsOf(*control);
    if (!wheels.front() || wheels.front()->childCount() == 0) return;
    if (number >= std::ssize(_rimObjects)) return Log::error("{} has no rims {}", object().name(), number);

    for (const Ref<Object>& wheel : wheels)
        if (wheel && wheel->childCount() > 0) destroyChildren(wheel->child(0));
    _carWheels.clear();
    // Without a default rim, a negative number leaves the wheels bare.
    const Template& rim = number >= 0 ? _rimObjects[static_cast<std::size_t>(number)]._rim : _defaultRim;
    if (rim)
        for (const Ref<Object>& wheel : wheels)
            if (wheel && wheel->childCount() > 0) {
                Object& mounted = mountUnder(rim, wheel->child(0));
                matchTyre(mounted, *wheel);
                _carWheels.emplace_back(mounted);
            }
    // Has to follow mountUnder, which resets scale and position. The scale applies to the default
    // rim too, the sideways offset only to a preset's.
    for (const Ref<Object>& mounted : _carWheels) {
        mounted->setLocalScale(Vec3(_rimScale));
        if (number >= 0) mounted->setLocalPosition({_rimObjects[static_cast<std::size_t>(number)]._xOffset, 0, 0});
    }
}

// A number past the end changes nothing. If the anchor or the template is missing, the former
// spoiler is already gone and the default hidden when the error is logged.
void CarCustomisation::SetSpoiler(int number) {
    if (number >= std::ssize(_spoilerObjects)) return Log::error("{} has no spoiler {}", object().name(), number);
    if (_defaultSpoiler) _defaultSpoiler->setActive(false);
    if (_currentSpoiler) _currentSpoiler->destroyNow();
    // Emptied so that the next call does not destroy the same object again.
    _currentSpoiler = {};
    if (number < 0) {
        if (_defaultSpoiler) _defaultSpoiler->setActive(true);
        return;
    }
    const SpoilerPreset& preset = _spoilerObjects[static_cast<std::size_t>(number)];
    if (!SpoilerAnchor || !preset._spoiler) return Log::error("{} has nowhere to mount a spoiler", object().name());
    Object& spoiler = mountUnder(preset._spoiler, *SpoilerAnchor);
    spoiler.setLayer(object().layer());
    // Only x and y of the preset's offset count; z stays 0.
    spoiler.setLocalPosition({preset._positionOffset.x, preset._positionOffset.y, 0});
    spoiler.setLocalScale(preset._scale);
    _currentSpoiler = spoiler;
}

void CarCustomisation::SetSpoilerColor(Color color) {
    if (!SpoilerMaterial) return;
    const Vec4 step = SpoilerMaterial->color.rgba() - color.rgba();
    // Compares the squared distance over four channels, so changes below 0.00001 are skipped and
    // write nothing. One step of 1/255 in a single channel squares to about 0.000015 and gets
    // through.
    if (glm::dot(step, step) < 1e-10f) return;
    SpoilerMaterial->setColor("_Color", color);
    _spoilerColor(color);
}

// The neon.

void CarCustomisation::showGlow(bool show) {
    if (_shadow) _shadow->setActive(!show);
    if (_glow) _glow->object().setActive(show);
}

// From the spectrum's number upwards the colour comes from the store, below it from the preset.
void CarCustomisation::SetNeonLights(int number) {
    showGlow(number >= 0);
    if (number < 0) return;
    if (number >= neonSpectrumNumber()) {
        if (_glow) _glow->material = NeonMaterial;
        if (NeonMaterial && CarScript())
            NeonMaterial->color =
                customisationKeys::readColor(customisationKeys::neonSpectrumColorKey(CarScript()->carName), kClear);
        return;
    }
    const NeonPreset& preset = neonPreset[static_cast<std::size_t>(number)];
    if (_glow) _glow->material = preset.NeonMaterial;
    // A preset without an icon is a plain colour laid on NeonMaterial, like those made by
    // CopyNeonColrsToPresets. One with an icon leaves that material's colour alone.
    if (!preset.neonIcon && NeonMaterial) NeonMaterial->color = preset.neonColor;
}

// The number only tells on from off: from 0 upwards it shows the spectrum. The colour is shown and
// stored even while the spectrum is locked, but the selection changes only when it is unlocked.
void CarCustomisation::SetNeonSpectrumLights(Color color, int number) {
    showGlow(number >= 0);
    if (number < 0) return;
    if (isOptionUnlocked(neonSpectrumNumber(), CustomiseOptions::NEONS)) {
        selectedNeonNumber = neonSpectrumNumber();
        NeonSelected.raise();
    }
    if (_glow) _glow->material = NeonMaterial;
    if (NeonMaterial) NeonMaterial->color = color;
    if (CarScript())
        customisationKeys::writeColor(customisationKeys::neonSpectrumColorKey(CarScript()->carName), color);
}

void CarCustomisation::ColorChangeInNeonSpectrum(Color color) {
    SetNeonSpectrumLights(color, neonSpectrumNumber());
    if (isOptionUnlocked(neonSpectrumNumber(), CustomiseOptions::NEONS)) selectedNeonNumber = neonSpectrumNumber();
}

void CarCustomisation::CopyNeonColrsToPresets() {
    if (_neonColors.empty())
        return Log::error("Please make sure to check Neon colors length : {}", CarScript() ? CarScript()->carName : "");
    // Replaces the whole list; an empty set of colours has returned above and left the old
    // presets. The new presets share one material, so SetNeonLights colours it anew for each
    // choice.
    neonPreset.clear();
    for (const Color& color : _neonColors) neonPreset.push_back({color, {}, NeonMaterial});
}

void CarCustomisation::BlinkNeon() {
    // Stopped first, so that two routines do not write the intensity at the same time.
    blink_.stop();
    blink_ = run(NeonBlinkEffect());
}

// The glow dims by 8 first, then swings between the two levels. Ten steps of a tenth in single precision end just
// past 1, so each swing writes 0 to 0.9 of the way, and the next one starts on the level reached.
Routine CarCustomisation::NeonBlinkEffect() {
    constexpr float kSwing = 8, kStep = 0.1f;
    if (!_glow || !_glow->material) co_return;
    // The routine keeps the material it began with, even if the glow is given another one
    // meanwhile.
    const MaterialPtr glow = _glow->material;
    float from = glow->getFloat(GlowProjector::kIntensity);
    baseNeonIntensity = from;
    float direction = -1;
    co_await seconds(blinkDelay);
    while (true) {
        // Starting from 10, the first swing writes 10, 9.2 and so on down to 2.8, and the second
        // starts at 2 and climbs back towards 10.
        const float to = from + kSwing * direction;
        for (float share = 0; share <= 1; share += kStep) {
            glow->setFloat(GlowProjector::kIntensity, from + std::clamp(share, 0.0f, 1.0f) * (to - from));
            co_await seconds(blinkStep);
        }
        direction = -direction;
        from = to;
        co_await seconds(blinkDelay);
    }
}

void CarCustomisation::StopNeonBlink() {
    blink_.stop();
    // A negative value means that there is no level to restore, so a second call changes nothing.
    if (baseNeonIntensity < 0) return;
    if (_glow && _glow->material) _glow->material->setFloat(GlowProjector::kIntensity, baseNeonIntensity);
    baseNeonIntensity = -1;
}

} // namespace kb
