/*
 * Keeps one held state, `isTaken`, that each update reads in a fixed order: pick up, follow the
 * pointer or drop, then turn. `take` suspends the body's gravity and freezes its rotation, and
 * `drop` gives both back.
 */
#include "game/devtools/drag_object.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"

namespace kb {
namespace {

constexpr Key kModifier = Key::LeftAlt;
constexpr Key kDragButton = Key::MouseRight;

float axis(Key positive, Key negative) {
    return (Input::keyHeld(positive) ? 1.0f : 0.0f) - (Input::keyHeld(negative) ? 1.0f : 0.0f);
}

} // namespace

void Nl_DragObject::onStart() {
    rigidboy = object().get<RigidBody>();
    if (!Cam) Cam = Camera::main();
}

void Nl_DragObject::onUpdate() {
    if (!Cam) return;
    if (!isTaken && Input::keyHeld(kModifier) && Input::keyDown(kDragButton) && pointerIsOver()) take();
    if (!isTaken) return;
    // The body may be gone while held; the hold ends here without `drop`, which would write to it.
    if (!rigidboy) {
        isTaken = false;
        return;
    }
    if (Input::keyHeld(kDragButton))
        rigidboy->movePosition(underPointer() + offset);
    else
        drop();
    // Asked again because `drop` may have ended the hold just above.
    if (isTaken && Input::keyHeld(kModifier)) turn();
}

bool Nl_DragObject::pointerIsOver() const {
    const auto hit = Physics::raycast(Cam->screenToRay(Input::pointerPosition()), kInfinity, {.triggers = true});
    return hit && hit->collider && hit->collider->object().isUnder(object());
}

Vec3 Nl_DragObject::underPointer() const { return Cam->screenToWorld({Input::pointerPosition(), distanceZ}); }

void Nl_DragObject::take() {
    if (!rigidboy) {
        Log::warn("{} has no rigid body to drag", object().name());
        return;
    }
    isTaken = true;
    // Set before the next line, since `underPointer` reads `distanceZ`; the offset then keeps the
    // prop from jumping to the pointer.
    distanceZ = glm::distance(Cam->object().position(), object().position());
    offset = rigidboy->object().position() - underPointer();
    rigidboy->setVelocity(Vec3{0});
    rigidboy->useGravity = false;
    rigidboy->constraints = Freeze::Rotation;
}

void Nl_DragObject::drop() {
    rigidboy->useGravity = true;
    rigidboy->constraints = Freeze::None;
    isTaken = false;
}

void Nl_DragObject::turn() {
    // A frame of 0.02 s turns the prop 2 degrees; opposite keys held together cancel to 0.
    const float degrees = kTurnSpeed * Time::deltaTime();
    if (const float across = axis(Key::Right, Key::Left); across != 0) object().rotate(kUp * degrees * across);
    if (const float along = axis(Key::Up, Key::Down); along != 0) object().rotate(kRight * degrees * along);
}

} // namespace kb
