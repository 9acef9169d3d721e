/*
 * Scene components that respond to the player's car. A `CheckpointCollision` takes its number from
 * its object's name and hands it to the `Checkpointer` above it, which picks the next target,
 * while a repeating call turns the arrow there. Keys record their collection in saved data, and
 * the stop sign trigger marks its sign.
 */
#include "game/level/level_triggers.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "game/data/saved.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/rules/breach.hpp"
#include "game/level/rules/sign_zones.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

constexpr float kPointInterval = 0.05f;
constexpr float kTurnRate = 5;

using Rules::isPlayer;

// Key 3 is saved as "key3", so keys that share a number are collected together.
SavedAt<bool> keyCollected(int number) { return SavedAt<bool>{"key" + std::to_string(number)}; }

} // namespace

void Checkpointer::onStart() {
    if (Object* named = findObject("CheckpointArrow")) arrow = named;
    gather(object());
    invokeRepeating("PointAt", kPointInterval, kPointInterval, [this] { PointAt(); });
}

void Checkpointer::gather(Object& from) {
    // The row's own object takes index 0, so checkpoint n sits at index n. This holds only while
    // the checkpoints have no children, which would shift those after them.
    cp.emplace_back(from);
    for (Object* child : from.children()) gather(*child);
}

void Checkpointer::PointAt() {
    if (!arrow || lookAtIndex >= std::ssize(cp)) return;
    const Quat wanted = lookRotation(cpPosition - arrow->position());
    // Each call covers a share of the turn that is left: with a delta of 0.02 s, a tenth, so the
    // arrow slows as it lines up.
    arrow->setRotation(slerp(arrow->rotation(), wanted, kTurnRate * Time::deltaTime()));
}

void Checkpointer::SetLast(int last) {
    // With four checkpoints the list holds five objects: passing 2 aims at index 3, and passing 4
    // gives 5, which is past the end and hides the arrow.
    lookAtIndex = last + 1;
    const bool hasNext = lookAtIndex >= 0 && lookAtIndex < std::ssize(cp);
    if (hasNext) cpPosition = cp[lookAtIndex]->position();
    setActiveIfAny(arrow, hasNext);
}

void RidesOverCar::onLateUpdate() {
    const GameManager* level = GameManager::gameManager.get();
    if (level && level->myCar) object().setPosition(level->myCar->object().position() + height * kUp);
}

void CheckpointCollision::onTriggerEnter(Collider& other) {
    auto* row = object().getInParent<Checkpointer>();
    const auto number = parseInteger(object().name());
    if (isPlayer(other) && row && number) row->SetLast(static_cast<int>(*number));
}

void CollectableKey::onStart() {
    if (keyCollected(myNumber)) object().destroy();
}

void CollectableKey::onUpdate() { object().rotate(speed * Time::deltaTime() * kUp); }

void CollectableKey::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    keyCollected(myNumber) = true;
    object().destroy();
}

void CorrectEntryForStop::onTriggerEnter(Collider& other) {
    if (isPlayer(other) && myStop) myStop->collidedWithWrongSide = true;
}

} // namespace kb
