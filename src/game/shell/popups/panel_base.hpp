#pragma once

#include "engine/core/object.hpp"
#include "kits/tween/tween.hpp"

namespace kb {

enum class PanelTransition {
    NONE,  ///< jumps to its end position
    TWEEN, ///< slides, in real time
    ALPHA, ///< fades, in real time
    DELAY  ///< jumps, and waits in game time
};

/// A screen that code shows and hides, with hooks along the way.
class PanelBase : public Component {
public:
    PanelTransition trans = PanelTransition::NONE;
    bool autoEnable = false;
    Vec3 posOn{0};
    Vec3 posOff{0, 4096, 0};
    float delayOn = 0;
    float delayOff = 0;
    float alphaOn = 1;
    float alphaOff = 0;

    /// Between the prepare hook and the complete hook.
    bool InTransition = false;
    /// The last transition to complete was an enable.
    bool Active = true;
    bool Init() const { return init_; }

    /// Sets the panel up, in the next frame unless `instant`, and then enables or disables it.
    void Initialize(bool instant);
    void Enable(bool instant);
    void Disable(bool instant);
    void CompleteEnable();
    void CompleteDisable();

    virtual void DestroyPanel() { object().destroy(); }

protected:
    virtual void InitializePanel() {}
    virtual void PrepareEnablePanel(bool /*instant*/) {}
    virtual void CompleteEnablePanel() {}
    virtual void PrepareDisablePanel(bool /*instant*/) {}
    virtual void CompleteDisablePanel() {}

private:
    Routine DelayedInitialize();
    Routine DelayedEnable();
    Routine DelayedDisable();
    void interruptTransition();
    void jumpTo(Vec3 position, float alpha);
    Tween animateTo(Vec3 position, float alpha, float seconds);

    bool init_ = false;
    Tween animation_;
};

} // namespace kb
