#include "scenes/level/effects.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/view.hpp"
#include "engine/ui/theme.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kb::scenes {

Halo::Halo(Color color, float size, float brightest)
    : materials_(fadedMaterials(color.withAlpha(brightest))), size_(size) {
    setVisibleRange({0, kRange});
}

Bounds Halo::bounds() const { return {object().position() - size_ / 2, object().position() + size_ / 2}; }

void Halo::submit(const View& view, DrawQueue& queue) {
    constexpr float kClearOfLamp = 0.5f;
    const float distance = glm::distance(view.eye, object().position()) / size_;
    const float shown = glm::smoothstep(kFadedWithin, kWholeFrom, distance);
    const auto step = static_cast<std::size_t>(std::lround(shown * (kFadeSteps - 1)));
    if (step == 0) return;
    const Mat4 facing = composeMatrix(object().position() - view.forward * kClearOfLamp,
                                      lookRotation(view.forward, view.up), Vec3(size_));
    queue.push_back({.mesh = quadMesh(), .material = materials_[step], .toWorld = facing, .bounds = bounds()});
}

/// `color`'s alpha is the brightest step's.
Halo::Fade Halo::fadedMaterials(Color color) {
    static std::vector<std::pair<Color, Fade>> made;
    const auto found = std::ranges::find(made, color, &std::pair<Color, Fade>::first);
    if (found != made.end()) return found->second;
    Fade fade;
    for (std::size_t step = 0; step < kFadeSteps; ++step) {
        const float alpha = color.a * static_cast<float>(step) / (kFadeSteps - 1);
        fade[step] = Material::additive(color.withAlpha(alpha), softSpotTexture());
    }
    return made.emplace_back(color, std::move(fade)).second;
}

void PuffShade::onLateUpdate() {
    auto* puffs = object().get<ParticleSystem>();
    const float seconds = Time::deltaTime();
    if (!puffs || puffs->particleCount() == 0 || seconds <= 0) return;
    const Environment light = withTheSun(environment());
    const Vec3 toSun = normalized(light.toSun), shadowed = shadowedShare(light);
    // Each puff is looked at in one frame of every few, and at its birth: a puff moves little in that time.
    const float eased = 1 - std::exp(-kEasing * seconds * kEvery);
    for (Particle& puff : puffs->particles()) {
        const auto age = static_cast<std::size_t>(std::lround((puff.lifetime - puff.remaining) / seconds));
        const bool isNew = age <= 1;
        if (!isNew && age % kEvery != 0) continue;
        // Looked for from the sun's side, so that the body that threw it, whose box a puff at a wheel stands in, is
        // found between them as well as anything else.
        const Vec3 high = puff.position + toSun * kReach;
        const bool inShadow = light.shadowStrength > 0 && Physics::raycast({high, -toSun}, kReach).has_value();
        const Vec3 wanted = inShadow ? shadowed : Vec3(1);
        puff.shade = isNew ? wanted : lerp(puff.shade, wanted, eased);
    }
}

void buildWheelPuffs(Object& root) {
    // Dense at the tyre and thinning as they swell and rise, close enough behind one another to run together into a
    // trail: a software rasteriser pays for every pixel that a puff covers, not for how many there are, so they are
    // smaller at birth and thin out from it, where they swelled as thick lumps. They are gone before a car at speed
    // leaves them under its chasing camera, where one would cover the screen.
    auto& puffs = root.add<ParticleSystem>();
    puffs.emissionEnabled = false;
    puffs.emissionRate = 27;
    puffs.maxParticles = 22;
    puffs.spread = 70;
    // Born anywhere over a stretch of the wheel's track and of many sizes, so that they lie irregularly along it and
    // not evenly spaced, in a row of like balls; many small ones thrown gently and rising slowly, so that they stay
    // over the track and overlap into one trail, where fewer larger ones thrown up and out stood apart as puffs. The
    // squares alive at once cover about what the fewer larger ones did.
    puffs.emitterSize = {0.5f, 0.1f, 1.0f};
    puffs.lifetime = {0.4f, 0.85f};
    puffs.speed = {0.5f, 1.8f};
    puffs.size = {0.4f, 0.8f};
    puffs.spin = {-40, 40};
    puffs.growth = 2.8f;
    puffs.fade = 1.7f;
    // Each thickens over the first fifth of its life, so that the youngest, smallest puff at the tyre is not the
    // densest of the trail, a pale ball ahead of the rest.
    puffs.fadeIn = 0.2f;
    puffs.drag = 2.4f;
    puffs.acceleration = {0, 0.6f, 0};
    // Born moving with the tyre that slides, in the air that it and the body drag along, and soon left behind: laid
    // where the road was under it, a slide's smoke lay in a straight trail behind the car, under its chasing camera
    // and out of its sight, and only the youngest puffs at the tyre were seen, still clear. A wheel that rolls on loose
    // ground throws its dust off a tread that stands still on the ground, and what drives it says so.
    puffs.inheritVelocity = 1;
    root.add<PuffShade>();
}

Template tyreSmoke() {
    return Template("TyreSmoke", [](Object& root) {
        buildWheelPuffs(root);
        root.get<ParticleSystem>()->colors = {kTyreSmoke};
    });
}

Template pickUpBurst() {
    constexpr float kLife = 1.5f;
    // A fountain of gold that climbs above the roof of a bus driving through it, and falls back as it fades.
    return Template("PickUpBurst", [](Object& root) {
        auto& sparkles = root.add<ParticleSystem>();
        sparkles.material = Material::transparent(kWhite, softPuffTexture());
        sparkles.looping = false;
        sparkles.duration = 0.3f;
        sparkles.burst = 16;
        sparkles.emissionRate = 30;
        sparkles.maxParticles = 24;
        sparkles.spread = 35;
        sparkles.emitterSize = Vec3{0.8f};
        sparkles.speed = {6, 9};
        sparkles.lifetime = {0.9f, kLife - 0.1f};
        sparkles.size = {0.5f, 0.8f};
        sparkles.growth = 0.6f;
        sparkles.drag = 0.6f;
        sparkles.acceleration = {0, -8, 0};
        sparkles.colors = {ui::theme::kYellow, Color::hex(0xFFE36E), Color::hex(0xFFF6CF)};
        root.destroy(kLife);
    });
}

} // namespace kb::scenes
