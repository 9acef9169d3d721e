#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

#include <vector>

namespace kb {

/// Each time it is enabled, reveals its children one by one, but for one named "Image".
class AnimatedLevels : public Component {
public:
    std::vector<Ref<Object>> levels;

    Routine ActivateLevels();

private:
    void onEnable() override;
    void onDisable() override { stopAllRoutines(); }
};

/// The older menu of the three game modes.
class Chapters : public Component {
public:
    void Parking() { open("Parking Levels"); }
    void Racing() { open("Racing Levels"); }
    void TimeTrial() { open("Time Trial"); }

private:
    static void open(std::string_view scene);
};

/// The older title screen, which goes on to "Chapters" by itself.
class Introduction : public Component {
    void onStart() override;
};

/// Chooses the side of the driving controls, over a level whose time stands still.
class ControlSelect : public Component {
public:
    Ref<ui::Button> LHC;
    Ref<ui::Button> RHC;

    void SelectLHC() { choose(true); }
    void SelectRHC() { choose(false); }
    void OnContinue();

private:
    void onStart() override;
    void choose(bool leftHand);
    void mark(bool leftHand);
};

/// Makes the distance at which a press becomes a drag follow the scale of the UI.
class dpi : public Component {
public:
    /// The object named "Canvas" if left empty.
    Ref<Object> panel;

    void SetDragThreshold();

private:
    void onStart() override;
};

} // namespace kb
