/*
 * Drives components through waking, enabling, starting, updating and destruction, running each of
 * their callbacks under `guarded` so that one that throws does not stop the rest. A change of
 * activity is first gathered over the object tree, then applied in execution order by
 * `wakeAndEnable`. Components that begin to run wait in `unstarted_` until `runFirstFrames` starts
 * them and puts them in the update lists. Destroyed ones pass through `condemn`, `retire` and
 * `bury` into `graveyard_`, where they keep their memory until freed. Callbacks can re-enter all
 * this, so flags are set before the call, and lists are taken away or walked by index.
 */
#include "engine/core/lifecycle.hpp"

#include "engine/core/awake_scope.hpp"
#include "engine/core/faults.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/timeline.hpp"
#include "engine/core/update_timing.hpp"
#include "engine/core/world.hpp"

#include <chrono>

namespace kb::detail {
namespace {

// The list is emptied before it is read, so whatever callbacks add later lands in a fresh one.
// Entries whose component has expired are dropped.
std::vector<Component*> takeLiving(std::vector<Ref<Component>>& list) {
    std::vector<Component*> living;
    for (const auto& entry : std::exchange(list, {}))
        if (entry) living.push_back(entry.get());
    return living;
}

// Stable, so components of equal order keep the order in which they were gathered.
void sortByExecutionOrder(std::vector<Component*>& components) {
    std::ranges::stable_sort(components, {}, &Component::executionOrder);
}

} // namespace

// Wakes a component at most once, and only under an active object, though it need not be enabled.
// While a build is open it is only noted in `sleeping_`; being noted twice does no harm, as the
// second wake returns at once.
void Lifecycle::wake(Component& component) {
    if (component.awake_ || component.dying_ || !component.object().activeInHierarchy()) return;
    if (buildDepth_ > 0) {
        sleeping_.emplace_back(component);
        return;
    }
    component.awake_ = true;
    guarded(&component, [&] { component.onAwake(); });
}

// Can be called at any time: it compares what should run with what does and acts only on a
// difference. During a build an unwoken component stays not running, and `endBuilding` comes back
// to it.
void Lifecycle::refresh(Component& component) {
    wake(component);
    const bool shouldRun =
        component.awake_ && component.enabled_ && !component.dying_ && component.object().activeInHierarchy();
    if (std::exchange(component.running_, shouldRun) == shouldRun) return;
    if (!shouldRun) {
        guarded(&component, [&] { component.onDisable(); });
        return;
    }
    // A component that has started before rejoins the update lists directly; a new one must first
    // get its `onStart`.
    if (component.started_)
        enlist(component);
    else
        unstarted_.emplace_back(component);
    guarded(&component, [&] { component.onEnable(); });
}

// Two passes, so that every `onAwake` of the batch comes before the first `onEnable` that this
// function causes.
void Lifecycle::wakeAndEnable(Components components) {
    sortByExecutionOrder(components);
    for (Component* component : components) wake(*component);
    for (Component* component : components) refresh(*component);
}

// Only the outermost build wakes its components: closing an inner one takes the depth from 2 to 1
// and does nothing more.
void Lifecycle::endBuilding() {
    if (--buildDepth_ == 0) wakeAndEnable(takeLiving(sleeping_));
}

void Lifecycle::setBuildingAside(int& buildDepth, std::vector<Ref<Component>>& sleeping) {
    buildDepth = std::exchange(buildDepth_, 0);
    sleeping = std::exchange(sleeping_, {});
}

void Lifecycle::resumeBuilding(int buildDepth, std::vector<Ref<Component>>& sleeping) {
    // What was built in between woke as the builds opened inside it closed: none is left asleep.
    buildDepth_ = buildDepth;
    sleeping_ = std::exchange(sleeping, {});
}

// Works from the parent down, since each child reads its parent's new flag. It stops where nothing
// changes: a child switched off itself stays inactive when its parent turns active, so its subtree
// is left alone. Enabling and disabling wait until all the flags are settled.
void Lifecycle::spreadActivity(Object& object, Components& changed) {
    const bool active = object.activeSelf_ && !object.dying_ && (!object.parent_ || object.parent_->activeInHierarchy_);
    if (std::exchange(object.activeInHierarchy_, active) == active) return;
    for (const auto& component : object.components_) {
        if (!active) component->stopAllRoutines();
        changed.push_back(component.get());
    }
    for (Object* child : object.children_) spreadActivity(*child, changed);
}

void Lifecycle::refreshActivity(Object& object) {
    Components changed;
    spreadActivity(object, changed);
    wakeAndEnable(std::move(changed));
}

void Lifecycle::announceNewParent(Object& object) {
    for (Component* component : object.getAllInChildren<Component>(Search::IncludeInactive))
        if (component->awake_ && !component->dying_) guarded(component, [&] { component->onParentChanged(); });
    refreshActivity(object);
}

// Repeats until the queue is empty, because an `onStart` may bring in new components, which then
// start in the next batch of the same call.
void Lifecycle::runFirstFrames() {
    while (!unstarted_.empty()) {
        Components batch = takeLiving(unstarted_);
        sortByExecutionOrder(batch);
        for (Component* component : batch) {
            // One disabled since it was queued is skipped without being marked started, so
            // enabling it queues it again. One queued twice, by enabling, disabling and enabling,
            // starts only once.
            if (!component->running_ || std::exchange(component->started_, true)) continue;
            enlist(*component);
            guarded(component, [&] { component->onStart(); });
        }
    }
}

// `listed_` prevents double entries: a component disabled and enabled again between two updates is
// still in the list.
void Lifecycle::enlist(Component& component) {
    for (int kind = 0; kind < Component::UpdateCount; ++kind) {
        if (!component.wantsUpdate_[kind] || std::exchange(component.listed_[kind], true)) continue;
        updates_[kind].members.emplace_back(component);
        updates_[kind].sorted = false;
    }
}

void Lifecycle::update(Component::Update kind, void (Component::*callback)()) {
    runFirstFrames();
    auto& [members, sorted] = updates_[kind];
    // The single `=` is meant: it clears `listed_` for a member about to be dropped, so that
    // `enlist` can add it again later.
    std::erase_if(members, [kind](const Ref<Component>& member) {
        return !member || !(member->listed_[kind] = member->running_ && member->wantsUpdate_[kind]);
    });
    if (!std::exchange(sorted, true))
        std::ranges::stable_sort(members, {}, [](const Ref<Component>& member) { return member->executionOrder; });
    if (updateTiming::enabled()) return timedUpdate(members, callback);
    // The count is fixed beforehand, so members added by a callback wait for the next update.
    // Indexing survives the vector growing, and each member is checked again because an earlier
    // callback may have disabled or destroyed it.
    for (std::size_t i = 0, count = members.size(); i < count; ++i)
        if (Component* member = members[i].get(); member && member->running_)
            guarded(member, [&] { (member->*callback)(); });
}

void Lifecycle::timedUpdate(std::vector<Ref<Component>>& members, void (Component::*callback)()) {
    using Steady = std::chrono::steady_clock;
    for (std::size_t i = 0, count = members.size(); i < count; ++i) {
        Component* member = members[i].get();
        if (!member || !member->running_) continue;
        // Read before the callback, which may destroy the component.
        const std::type_info& kind = typeid(*member);
        const Steady::time_point start = Steady::now();
        guarded(member, [&] { (member->*callback)(); });
        updateTiming::add(kind, std::chrono::duration<double, std::milli>(Steady::now() - start).count());
    }
}

// Reaches disabled components too, as long as they have woken. The flags are read just before each
// call, since an earlier callback may have destroyed a later component.
template <class Callback> void Lifecycle::broadcast(Callback callback) {
    for (Component* component : findAllOfType<Component>())
        if (component->awake_ && !component->dying_) guarded(component, [&] { callback(*component); });
}

void Lifecycle::announceFocus(bool focused) {
    broadcast([focused](Component& component) { component.onApplicationFocus(focused); });
}
void Lifecycle::announcePause(bool paused) {
    broadcast([paused](Component& component) { component.onApplicationPause(paused); });
}
void Lifecycle::announceQuit() {
    broadcast([](Component& component) { component.onApplicationQuit(); });
}

// Marks the whole subtree before any callback runs. A component already being destroyed on its own
// is not collected a second time.
void Lifecycle::condemn(Object& object, Components& components) {
    object.dying_ = true;
    object.activeInHierarchy_ = false;
    for (const auto& component : object.components_)
        if (!std::exchange(component->dying_, true)) components.push_back(component.get());
    for (Object* child : object.children_) condemn(*child, components);
}

// With `dying_` set, `refresh` can only disable. Components that never woke get no `onDestroy`.
void Lifecycle::retire(const Components& components) {
    for (Component* component : components) {
        component->stopAllRoutines();
        refresh(*component);
    }
    for (Component* component : components)
        if (component->awake_) guarded(component, [&] { component->onDestroy(); });
}

// The graveyard takes ownership of the raw pointer, so an object must enter it once only. If a
// parent and its child are destroyed in one call, the parent buries the child, and the child's own
// turn ends at the first line.
void Lifecycle::bury(Object& object) {
    if (object.expired()) return;
    for (Object* child : object.children_) bury(*child);
    for (const auto& component : object.components_) component->expire();
    object.expire();
    graveyard_.emplace_back(&object);
}

void Lifecycle::destroy(std::vector<Object*> objects) {
    std::erase_if(objects, [](const Object* object) { return object->dying_; });
    Components components;
    for (Object* object : objects) condemn(*object, components);
    retire(components);
    for (Object* object : objects) {
        object->detach();
        bury(*object);
    }
}

void Lifecycle::destroy(Component& component) {
    if (std::exchange(component.dying_, true)) return;
    retire({&component});
    component.expire();
    // Looked up only after `retire`, whose callbacks may have added or removed siblings.
    auto& siblings = component.object().components_;
    const auto entry = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    graveyard_.push_back(std::move(*entry));
    siblings.erase(entry);
    component.object().touchHierarchy();
}

void Lifecycle::destroyAndFree(Object& object) {
    const std::size_t before = graveyard_.size();
    destroy(object);
    // What its destructors destroy in turn goes with it; the corpses from before stay for the sweep.
    while (graveyard_.size() > before) {
        // Moved out before being freed, as a destructor may add to `graveyard_`. With 2 corpses
        // before and 5 now, the last 3 are freed and the first 2 stay.
        std::vector<std::unique_ptr<Referable>> corpses(std::make_move_iterator(graveyard_.begin() + before),
                                                        std::make_move_iterator(graveyard_.end()));
        graveyard_.resize(before);
        for (auto& corpse : corpses) corpse.reset();
    }
}

void Lifecycle::destroyLater(Object& object, float delay) { doomedObjects_.push_back({object, Time::time() + delay}); }

// Both loops reread the size, so what a callback dooms meanwhile is looked at in the same pass.
// Each `Doomed` is copied because `destroy` may make the vector grow. The last line also drops
// objects that were destroyed some other way before their time.
void Lifecycle::destroyWhatIsDue() {
    for (std::size_t i = 0; i < doomedComponents_.size(); ++i)
        if (Component* component = doomedComponents_[i].get()) destroy(*component);
    doomedComponents_.clear();
    for (std::size_t i = 0; i < doomedObjects_.size(); ++i)
        if (const Doomed doomed = doomedObjects_[i];
            doomed.object && doomed.dueAt <= timeline.game + Timeline::kTolerance)
            destroy(*doomed.object);
    std::erase_if(doomedObjects_, [](const Doomed& doomed) { return !doomed.object; });
}

void Lifecycle::sweep() {
    // A destructor may destroy something more.
    while (!graveyard_.empty())
        for (auto& corpse : std::exchange(graveyard_, {})) corpse.reset();
}

} // namespace kb::detail

namespace kb {

// For the life of the scope the build depth is 0, so new components wake at once even inside an
// open build.
AwakeScope::AwakeScope() { detail::world().lifecycle.setBuildingAside(buildDepth_, sleeping_); }
AwakeScope::~AwakeScope() { detail::world().lifecycle.resumeBuilding(buildDepth_, sleeping_); }

} // namespace kb
