#pragma once

#include "engine/core/object.hpp"

namespace kb::detail {

/// Takes components from waking to destruction, and keeps the lists of those that update.
class Lifecycle {
public:
    /// Wakes, enables or disables until the component agrees with its switches.
    void refresh(Component& component);
    /// After the object's own switch or its parent has changed.
    void refreshActivity(Object& object);
    void announceNewParent(Object& object);

    void beginBuilding() { ++buildDepth_; }
    void endBuilding();
    /// Sets the open builds aside, with what they keep asleep, until `resumeBuilding` gives them back.
    void setBuildingAside(int& buildDepth, std::vector<Ref<Component>>& sleeping);
    void resumeBuilding(int buildDepth, std::vector<Ref<Component>>& sleeping);

    void fixedUpdate() { update(Component::Fixed, &Component::onFixedUpdate); }
    void frameUpdate() { update(Component::Frame, &Component::onUpdate); }
    void lateUpdate() { update(Component::Late, &Component::onLateUpdate); }
    void runFirstFrames();

    void announceFocus(bool focused);
    void announcePause(bool paused);
    void announceQuit();

    void destroy(Object& object) { destroy(std::vector<Object*>{&object}); }
    /// All are disabled before any is destroyed, and handles to them hold until the last is done.
    void destroy(std::vector<Object*> objects);
    void destroy(Component& component);
    /// Destroys it and frees it with its children and components at once, rather than at the next sweep: for what is
    /// built, drawn and taken down within one call, whose memory the rest of that frame would otherwise add to. Only
    /// where nothing of it is on the stack of a caller.
    void destroyAndFree(Object& object);
    void destroyLater(Object& object, float delay);
    void destroyLater(Component& component) { doomedComponents_.emplace_back(component); }
    void destroyWhatIsDue();
    /// Frees the destroyed. Only between callbacks: until then they may be on the stack.
    void sweep();

private:
    using Components = std::vector<Component*>;

    struct Doomed {
        Ref<Object> object;
        double dueAt;
    };
    struct UpdateList {
        std::vector<Ref<Component>> members;
        bool sorted = true;
    };

    void wake(Component& component);
    void wakeAndEnable(Components components);
    void enlist(Component& component);
    void update(Component::Update kind, void (Component::*callback)());
    /// The same, adding each update's time to its kind's.
    void timedUpdate(std::vector<Ref<Component>>& members, void (Component::*callback)());
    void spreadActivity(Object& object, Components& changed);
    void condemn(Object& object, Components& components);
    void retire(const Components& components);
    void bury(Object& object);
    template <class Callback> void broadcast(Callback callback);

    int buildDepth_ = 0;
    std::vector<Ref<Component>> sleeping_;
    std::vector<Ref<Component>> unstarted_;
    UpdateList updates_[Component::UpdateCount];
    std::vector<Doomed> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
    std::vector<std::unique_ptr<Referable>> graveyard_;
};

} // namespace kb::detail
