#pragma once

#include "engine/animation/animator_controller.hpp"

// The hooks on the states of a character's animator, in the order in which it meets them.
namespace kb {

/// Picks the state's pose through "animID", and draws the one that the next character will strike.
class CharacterIntroSmb : public StateBehaviour {
public:
    static constexpr int NoOfAnims = 6;
    static inline int animCounter = 0;

    void onStateEnter(Animator& animator) const override;
};

/// Spreads the group's paces through "Speed": the first in its order are the slowest.
class RandomStateSpeed : public StateBehaviour {
public:
    explicit RandomStateSpeed(bool reversed) : reverse(reversed) {}
    void onStateEnter(Animator& animator) const override;

private:
    bool reverse;
};

/// Fires "EnterCar" within a level distance of the door.
class CharacterEntryTrigger : public StateBehaviour {
public:
    explicit CharacterEntryTrigger(float metres) : _doormaxdist(metres) {}
    void onStateUpdate(Animator& animator) const override;

private:
    float _doormaxdist;
};

/// Hides the character once it is in, and tells its group.
class CharacterGettingIn : public StateBehaviour {
public:
    void onStateExit(Animator& animator) const override;
};

/// Tells the group that the character is on its way out.
class CharacterGettingOut : public StateBehaviour {
public:
    void onStateEnter(Animator& animator) const override;
};

/// The character stands outside: the level may end.
class CharacterInGameSmb : public StateBehaviour {
public:
    void onStateEnter(Animator& animator) const override;
};

} // namespace kb
