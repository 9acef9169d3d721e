/*
 * Turns the states of a character's animator into parameters for that animator and reports to the
 * passenger group or the car. The group is looked up among the character's parents and may be
 * absent. The hooks keep no tally of who is in or out: the group counts the reports and acts on
 * the last one.
 */
#include "game/level/characters/character_states.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/random.hpp"
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"

namespace kb {
namespace {

InGameCharacterSettings* groupOf(const Animator& character) {
    return character.object().getInParent<InGameCharacterSettings>();
}

} // namespace

void CharacterIntroSmb::onStateEnter(Animator& animator) const {
    animator.setFloat(CharacterParameter::kAnimId, static_cast<float>(animCounter) / (NoOfAnims - 1));
    animCounter = rng().range(0, NoOfAnims + 1);
}

void RandomStateSpeed::onStateEnter(Animator& animator) const {
    constexpr float kHeadStart = 0.5f;
    float speed = 1;
    if (const InGameCharacterSettings* group = groupOf(animator); group && group->Characters.size() > 1) {
        const auto count = static_cast<float>(group->Characters.size());
        const auto index = static_cast<float>(group->indexOf(animator));
        // Of four characters the first gets 1/4 + 0.5 = 0.75 and the others reach the cap of 1.
        // Reversed, the last gets 0.75 instead.
        speed = clamp01((reverse ? count - index : index + 1) / count + kHeadStart);
    }
    animator.setFloat(CharacterParameter::kSpeed, speed);
}

void CharacterEntryTrigger::onStateUpdate(Animator& animator) const {
    const auto& car = VehicleCharacterSettings::instance;
    // Only the distance on the level counts, so a door higher than the character's origin doesn't
    // hold the trigger back.
    if (car && glm::length(flattened(car->DoorWorldPos() - animator.object().position())) <= _doormaxdist)
        animator.setTrigger(CharacterParameter::kEnterCar);
}

void CharacterGettingIn::onStateExit(Animator& animator) const {
    animator.object().require<CharacterToggleMesh>().Toggle(false);
    if (InGameCharacterSettings* group = groupOf(animator)) group->noteGotIn();
}

void CharacterGettingOut::onStateEnter(Animator& animator) const {
    if (InGameCharacterSettings* group = groupOf(animator)) group->noteGettingOut();
}

void CharacterInGameSmb::onStateEnter(Animator&) const {
    if (VehicleCharacterSettings::instance) VehicleCharacterSettings::instance->CheckAfterAnim();
}

} // namespace kb
