#pragma once

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace kb {

class Collider;
class Object;
struct Collision;

namespace detail {
class Lifecycle;
struct ContactDelivery; // the physics system's key to the contact callbacks
} // namespace detail

/// A behaviour on an object. Override the callbacks that it needs; `object()` is valid from
/// the constructor on.
class Component : public Referable {
public:
    Object& object() const { return *object_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Between `onEnable` and `onDisable`.
    bool activeAndEnabled() const { return running_; }
    /// Removes this component, not its object, at the end of the frame.
    void destroyComponent();
    void destroyComponentNow();

    /// Runs the routine at once to its first wait. It goes on while this component is disabled,
    /// and dies when the object is deactivated or destroyed. On an inactive object it never starts.
    RoutineHandle run(Routine routine);
    void stopAllRoutines();

    /// Calls back after `delay` game seconds, even if disabled or inactive by then, unless destroyed.
    void invoke(std::string name, float delay, std::function<void()> callback);
    void invokeRepeating(std::string name, float delay, float interval, std::function<void()> callback);
    /// Cancels the calls of that name, or all of them.
    void cancelInvoke(std::string_view name = {});
    bool isInvoking(std::string_view name = {}) const;

    /// Lower goes first, in waking, first frames and every update; equals keep their order of creation.
    int executionOrder = 0;

protected:
    Component();

    /// Once, when the object is first active, even if this component is disabled.
    virtual void onAwake() {}
    virtual void onEnable() {}
    /// Once, before the first update.
    virtual void onStart() {}
    virtual void onDisable() {}
    /// Only for a component that has woken.
    virtual void onDestroy() {}

    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

    /// The object or one of its ancestors has a new parent.
    virtual void onParentChanged() {}
    /// Asks for `onTransformChanged` and `onLayerChanged`.
    void watchTransform();
    /// The world pose has gone stale; not called again until it has been read. Only take note here.
    virtual void onTransformChanged() {}
    /// The object has been put on another layer. Only take note here.
    virtual void onLayerChanged() {}

private:
    friend class Object;
    friend class detail::Lifecycle;
    friend struct detail::ContactDelivery;

    enum Update { Fixed, Frame, Late, UpdateCount };

    // A component that doesn't override one of these drops out of that list on the first call, so
    // idle components cost nothing. They are private so that no override calls them.
    virtual void onFixedUpdate() { wantsUpdate_[Fixed] = false; }
    virtual void onUpdate() { wantsUpdate_[Frame] = false; }
    virtual void onLateUpdate() { wantsUpdate_[Late] = false; }

    Object* object_;
    bool enabled_ = true;
    bool awake_ = false;
    bool running_ = false;
    bool started_ = false;
    bool dying_ = false;
    bool ranRoutines_ = false;
    bool wantsUpdate_[UpdateCount] = {true, true, true};
    bool listed_[UpdateCount] = {};
};

} // namespace kb
