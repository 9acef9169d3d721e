#pragma once

#include "engine/render/fwd.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer.hpp"

namespace kb::ui {

/// A live 3D model inside a screen, on a turntable that a drag turns. A still picture is far
/// cheaper: see `photograph`.
class ModelView final : public Graphic, public PointerHandler {
public:
    float degreesPerSecond = 18;
    float pitch = 12;        ///< degrees above level
    float startingYaw = 145; ///< degrees the model is turned when it is first shown
    /// How much farther than the closest frame of the model the lens stands, for a model whose parts grow or
    /// appear as it plays.
    float room = 1;

    /// Puts the model on the turntable, in place of the last, and frames it. It is destroyed with the view.
    void show(Object& model);

    bool takesDrag(Vec2) const override { return true; }
    void onDrag(const Pointer& pointer) override;
    void paint(Pen& pen, const Rect& rect) override;

private:
    void onEnable() override { setActiveIfAny(stage_, true); }
    void onDisable() override { setActiveIfAny(stage_, false); }
    void onDestroy() override;
    void onLateUpdate() override;
    void buildStage();
    /// The drawn parts' bounds, the model centred on the turntable.
    void measure();
    void aim();

    Ref<Object> stage_;
    Ref<Object> turntable_;
    Ref<Camera> camera_;
    Bounds subject_; // in the stage's space
    bool measured_ = true;
};

} // namespace kb::ui
