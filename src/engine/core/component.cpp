#include "engine/core/component.hpp"

#include "engine/core/faults.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace kb {

using detail::world;

Component::Component() : object_(std::exchange(Object::receiving_, nullptr)) {
    if (!object_) throw std::logic_error("components are made by Object::add");
}

void Component::setEnabled(bool enabled) {
    if (std::exchange(enabled_, enabled) != enabled) world().lifecycle.refresh(*this);
}

void Component::destroyComponent() { world().lifecycle.destroyLater(*this); }
void Component::destroyComponentNow() { world().lifecycle.destroy(*this); }
void Component::watchTransform() { object_->watched_ = true; }

RoutineHandle Component::run(Routine routine) {
    if (dying_ || !object_->activeInHierarchy()) {
        Log::info("{} can't start a routine: {} is inactive", readableName(typeid(*this)), object_->path());
        return {};
    }
    ranRoutines_ = true;
    return world().scheduler.start(std::move(routine), this);
}

void Component::stopAllRoutines() {
    if (std::exchange(ranRoutines_, false)) world().scheduler.stopRoutinesOf(*this);
}

void Component::invoke(std::string name, float delay, std::function<void()> callback) {
    invokeRepeating(std::move(name), delay, 0, std::move(callback));
}

void Component::invokeRepeating(std::string name, float delay, float interval, std::function<void()> callback) {
    world().scheduler.schedule({this, std::move(name), std::move(callback), Time::time() + delay, interval});
}

void Component::cancelInvoke(std::string_view name) { world().scheduler.cancelCalls(*this, name); }
bool Component::isInvoking(std::string_view name) const { return world().scheduler.hasCall(*this, name); }

} // namespace kb
