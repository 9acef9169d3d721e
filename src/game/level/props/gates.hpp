#pragma once

#include "engine/core/component.hpp"

#include <vector>

namespace kb {

/// One leaf of a gate, moved by its object's animator.
class Gateentry : public Component {
public:
    bool atStartOpen = false;
    bool isRight = false;

    /// Plays the state that it did not start in.
    void toggleGate() { play(!atStartOpen); }

private:
    void onStart() override { play(atStartOpen); }
    void play(bool open);
};

/// A trigger that toggles gates for the player.
class ToggleGates : public Component {
public:
    std::vector<Ref<Gateentry>> gates;

private:
    void onTriggerEnter(Collider& other) override;
};

/// A trigger that lifts a barrier for the player: while the car is in it, or else once and for good.
class GatePassScript : public Component {
public:
    /// The arm, with its animator.
    Ref<Object> exitpass;
    bool autoOpen = false;
    bool isEntryStopper = false;

private:
    void onStart() override { lower(); }
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void lower();
};

} // namespace kb
