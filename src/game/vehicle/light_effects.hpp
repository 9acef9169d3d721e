#pragma once

#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/render/fwd.hpp"

namespace kb {

/// Flashes the renderers and lights at and below its object for as long as that is shown:
/// indicators and light bars.
class BlinkingLamp : public Component {
public:
    /// Seconds for one flash and one gap; the indicator's tick sounds at each change.
    float period = 1;
    /// The share of a period by which it lags: 0.5 alternates with a lamp at 0.
    float phase = 0;

private:
    void onEnable() override;
    void onDisable() override { show(true); }
    void onUpdate() override;
    void show(bool lit);

    float elapsed_ = 0;
    bool lit_ = true;
};

/// The glow round a lamp, which its object's `MeshRenderer` draws. Views from above dim it.
class LensFlare : public Component {
public:
    float brightness() const { return brightness_; }
    /// 1 is the glow as it was made.
    void setBrightness(float brightness);

private:
    float brightness_ = 1;
    std::optional<float> designedAlpha_;
};

/// Flickers the light on its object, and a glow sprite with it.
class LightFlashing : public Component {
public:
    /// Seconds between jumps, unless smooth.
    float time = 0.2f;
    float min = 0.5f;
    float max = 5;
    bool useSmooth = false;
    float smoothTime = 10;
    Ref<Object> mGlow;
    /// The glow's tint when smooth; otherwise the glow keeps its own.
    Color mColor;

    void OneLightChange();

private:
    void onStart() override;
    void onUpdate() override;

    Ref<Light> mLight;
    Ref<MeshRenderer> glow_;
};

/// Plays a sprite sheet on its object's mesh, left to right and top row first.
class Tiled_Texture_Animation : public Component {
public:
    int _uvTieX = 1;
    int _uvTieY = 1;
    float _fps = 10;
    float mWaitBeforeStart = 0;
    /// The cell that follows the last.
    int mLoopStartFrame = 3;

private:
    void onStart() override;
    void onUpdate() override;
    void showCell(int cell);

    Ref<MeshRenderer> _myRenderer;
    float mStartWait = 0;
    int mFrameCntr = 0;
    int mLastCntr = -1;
};

/// Scrolls the texture of its object's mesh.
class AnimatedTextures : public Component {
public:
    /// Texture widths a second.
    float uvAnimationSpeedX = 1;
    float uvAnimationSpeedY = 1;

private:
    void onUpdate() override;
};

/// Hides a car's lamp flares while it is on show in the revive offer.
class DisableFlaresInRevive : public Component {
public:
    std::vector<Ref<Object>> flares;

    void DisableFlars();
};

} // namespace kb
