/*
 * Animates lights and textures: lamps that blink or flicker, flares that dim, and textures that
 * step through cells or scroll. Most of the work is done each frame from elapsed time, and changes
 * to a material go through the renderer's `ownMaterial`.
 */
#include "game/vehicle/light_effects.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace kb {

void BlinkingLamp::onEnable() {
    elapsed_ = 0;
    show(phase == 0);
}

void BlinkingLamp::onUpdate() {
    elapsed_ = repeat(elapsed_ + Time::deltaTime(), period);
    // With a period of 1 and a phase of 0.5, 0.25 seconds wraps from -0.25 to 0.75 and is dark,
    // while 0.6 gives 0.1 and is lit.
    show(repeat(elapsed_ / period - phase, 1) < 0.5f);
}

void BlinkingLamp::show(bool lit) {
    if (std::exchange(lit_, lit) == lit) return;
    for (Renderer* renderer : object().getAllInChildren<Renderer>()) renderer->setEnabled(lit);
    for (Light* light : object().getAllInChildren<Light>()) light->setEnabled(lit);
}

void LensFlare::setBrightness(float brightness) {
    auto* glow = object().get<MeshRenderer>();
    if (std::exchange(brightness_, brightness) == brightness || !glow) return;
    float& alpha = glow->ownMaterial().color.a;
    // The first change keeps the original alpha, so dimming doesn't build up: 0.8 at brightness
    // 0.1 gives 0.08, and at brightness 1 gives 0.8 again.
    if (!designedAlpha_) designedAlpha_ = alpha;
    alpha = *designedAlpha_ * brightness;
}

void LightFlashing::onStart() {
    mLight = object().get<Light>();
    glow_ = mGlow ? mGlow->get<MeshRenderer>() : nullptr;
    if (useSmooth || !mLight) return;
    invokeRepeating("OneLightChange", time, time, [this] { OneLightChange(); });
    if (glow_) mColor = glow_->ownMaterial().color;
}

void LightFlashing::OneLightChange() {
    if (mLight) mLight->intensity = rng().range(min, max);
}

void LightFlashing::onUpdate() {
    if (!mLight) return;
    if (useSmooth)
        mLight->intensity = lerp(mLight->intensity, rng().range(min, max), clamp01(Time::deltaTime() * smoothTime));
    // The glow never fades below half: with min 1 and max 3, an intensity of 2 gives an alpha of
    // 0.75.
    mColor.a = lerp(0.5f, 1, inverseLerp(min, max, mLight->intensity));
    if (glow_) glow_->ownMaterial().color = mColor;
}

void Tiled_Texture_Animation::onStart() {
    _myRenderer = object().get<MeshRenderer>();
    if (!_myRenderer) return setEnabled(false);
    // At least one column and one row, or the divisions and the remainder by the cell count would
    // be by zero.
    _uvTieX = std::max(_uvTieX, 1);
    _uvTieY = std::max(_uvTieY, 1);
    mStartWait = mWaitBeforeStart;
    showCell(0);
    if (mLoopStartFrame < _uvTieX * _uvTieY) return;
    Log::warn("mLoopStartFrame error!!");
    mLoopStartFrame = 0;
}

void Tiled_Texture_Animation::onUpdate() {
    mStartWait = std::max(mStartWait - Time::deltaTime(), 0.0f);
    if (mStartWait > 0) return;
    // At most one cell a frame: a slow machine slows the animation rather than skips cells.
    const int cells = _uvTieX * _uvTieY;
    // The counter only tells when to advance; `mFrameCntr` picks the cell.
    const int counter = floorToInt(Time::sinceLevelLoad() * _fps) % cells;
    if (std::exchange(mLastCntr, counter) == counter) return;
    showCell(mFrameCntr);
    // Cells before the loop start play once: with 8 cells and a start of 3, the order is 0 to 7,
    // then 3 to 7 repeatedly.
    if (++mFrameCntr == cells) mFrameCntr = mLoopStartFrame;
}

void Tiled_Texture_Animation::showCell(int cell) {
    Material& material = _myRenderer->ownMaterial();
    material.textureScale = 1.0f / Vec2(_uvTieX, _uvTieY);
    // Rows count down from the highest offset: in a sheet of 4 by 2, cell 0 sits at (0, 0.5) and
    // cell 5 at (0.25, 0).
    material.textureOffset = material.textureScale * Vec2(cell % _uvTieX, _uvTieY - 1 - cell / _uvTieX);
}

void AnimatedTextures::onUpdate() {
    if (auto* mesh = object().get<MeshRenderer>())
        mesh->ownMaterial().textureOffset =
            Vec2{uvAnimationSpeedX, uvAnimationSpeedY} * static_cast<float>(Time::time());
}

void DisableFlaresInRevive::DisableFlars() {
    for (const Ref<Object>& flare : flares) setActiveIfAny(flare, false);
}

} // namespace kb
