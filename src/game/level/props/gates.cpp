/*
 * Plays the named animator states of gate leaves and barrier arms as the player's car enters or
 * leaves their triggers.
 */
#include "game/level/props/gates.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "game/data/constants.hpp"

namespace kb {

using ZivGameConstants::PLAYER_TAG;

void Gateentry::play(bool open) {
    Animator& animator = object().require<Animator>();
    if (open) {
        animator.play(isRight ? "openright" : "openleft");
    } else {
        animator.play(isRight ? "close" : "closeleft");
    }
}

void ToggleGates::onTriggerEnter(Collider& other) {
    if (!other.hasTag(PLAYER_TAG)) return;
    // A second entry plays the same states again rather than reversing them, as toggleGate looks
    // only at the starting state.
    for (const Ref<Gateentry>& gate : gates) gate->toggleGate();
}

void GatePassScript::lower() { exitpass->require<Animator>().play(isEntryStopper ? "idel2" : "idel"); }

void GatePassScript::onTriggerEnter(Collider& other) {
    if (!other.hasTag(PLAYER_TAG)) return;
    exitpass->require<Animator>().play(autoOpen && isEntryStopper ? "Entry_Stoper_Animation" : "Exit_Stoper_Animation");
    // The arm must not be a child of this object, or it would be destroyed along with the trigger.
    if (!autoOpen) object().destroy();
}

void GatePassScript::onTriggerExit(Collider& other) {
    if (autoOpen && other.hasTag(PLAYER_TAG)) lower();
}

} // namespace kb
