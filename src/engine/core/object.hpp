#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

class Scene;

/// Whether a search looks at objects that are inactive.
enum class Search { ActiveOnly, IncludeInactive };

/// A named place in a scene's hierarchy, with a transform and components.
class Object final : public Referable {
public:
    /// A new root, in the scene being built or else the active scene.
    static Object& create(std::string name);
    Object& addChild(std::string name, Vec3 localPosition = {}, Quat localRotation = {});
    ~Object() override;

    /// Destroys this and its children at the end of the frame, or after `delay` game seconds.
    void destroy(float delay = 0);
    void destroyNow();
    /// Destroys it now and frees it at once, rather than at the frame's end: for a stage built and taken down within
    /// one call, as a picture's. Nothing of it may be held on the stack by a caller.
    void destroyAndFreeNow();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// "Scene:Root/Child/This", for messages.
    std::string path() const;
    const std::string& tag() const { return tag_; }
    bool hasTag(std::string_view tag) const { return tag_ == tag; }
    void setTag(std::string_view tag) { tag_ = tag; }
    int layer() const { return layer_; }
    /// A new child starts on its parent's layer.
    void setLayer(int layer);
    void setLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Wakes, enables or disables the components below it inside the call.
    void setActive(bool active);

    // Hierarchy.
    Scene& scene() const;
    Object* parent() const { return parent_; }
    Object& root();
    /// Copy the list before a loop that adds, moves or destroys children at once.
    const std::vector<Object*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Throws if there is none.
    Object& child(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    /// A child by name, or a descendant by "a/b/c"; active or not.
    Object* findChild(std::string_view path) const;
    /// The first of that name at any depth; active or not.
    Object* findDescendant(std::string_view name) const;
    /// Also true for itself.
    bool isUnder(const Object& ancestor) const;
    /// Null makes it a root of its scene.
    void setParent(Object* parent, bool keepWorldPose = true);
    int siblingIndex() const;
    /// The index is clamped.
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(std::numeric_limits<int>::max()); }
    /// Goes up whenever anything at or below this is added, removed, reordered or switched on or off.
    std::uint32_t hierarchyVersion() const { return hierarchyVersion_; }

    // Transform, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalPosition(Vec3 position);
    void setLocalRotation(Quat rotation);
    void setLocalScale(Vec3 scale);
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(euler(degrees)); }

    // Transform, in the world.
    const Mat4& worldMatrix() const;
    Vec3 position() const { return Vec3{worldMatrix()[3]}; }
    Quat rotation() const;
    Pose pose() const { return {position(), rotation()}; }
    Vec3 worldScale() const;
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);
    void setPose(const Pose& pose);
    void setEulerAngles(Vec3 degrees) { setRotation(euler(degrees)); }
    void lookAt(Vec3 target, Vec3 worldUp = kUp);
    /// Along and about its own axes.
    void translate(Vec3 offset) { setPosition(position() + rotation() * offset); }
    void rotate(Vec3 degrees) { setLocalRotation(localRotation_ * euler(degrees)); }
    Vec3 transformPoint(Vec3 local) const { return Vec3{worldMatrix() * Vec4{local, 1}}; }
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return glm::conjugate(rotation()) * world; }

    // Components. `T` may be a base class or an interface.
    /// Wakes inside the call if this is active, unless a `BuildScope` is open.
    template <class T, class... Args> T& add(Args&&... args) {
        receiving_ = this;
        auto* component = new T(std::forward<Args>(args)...);
        adopt(component);
        return *component;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* get() const {
        for (const auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }
    /// Throws `EmptyReference` if there is none.
    template <class T> T& require() const {
        T* found = get<T>();
        if (!found) detail::throwEmptyReference(typeid(T*));
        return *found;
    }
    template <class T> T& getOrAdd() {
        T* found = get<T>();
        return found ? *found : add<T>();
    }
    /// This object first, then its ancestors.
    template <class T> T* getInParent() const {
        T* found = get<T>();
        return found || !parent_ ? found : parent_->getInParent<T>();
    }
    /// This object first, then depth first.
    template <class T> T* getInChildren(Search search = Search::ActiveOnly) const {
        T* found = get<T>();
        for (auto child = children_.begin(); !found && child != children_.end(); ++child)
            if ((*child)->isSeenBy(search)) found = (*child)->template getInChildren<T>(search);
        return found;
    }
    template <class T> std::vector<T*> getAll() const {
        std::vector<T*> found;
        collect(found);
        return found;
    }
    template <class T> std::vector<T*> getAllInChildren(Search search = Search::ActiveOnly) const {
        std::vector<T*> found;
        collectBelow(found, search);
        return found;
    }
    bool isSeenBy(Search search) const { return activeSelf_ || search == Search::IncludeInactive; }

    static std::size_t liveCount();

private:
    friend class Component;
    friend class Scene;
    friend class detail::Lifecycle;

    explicit Object(std::string name);

    template <class T> void collect(std::vector<T*>& found) const {
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    template <class T> void collectBelow(std::vector<T*>& found, Search search) const {
        collect(found);
        for (const Object* child : children_)
            if (child->isSeenBy(search)) child->collectBelow(found, search);
    }

    void adopt(Component* component);
    void attach(Object* parent, Scene* scene);
    void detach();
    std::vector<Object*>& siblings() const;
    void touchHierarchy();
    void markMoved();

    /// The object whose `add` is constructing a component.
    static inline Object* receiving_ = nullptr;

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    std::uint32_t hierarchyVersion_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dying_ = false;
    bool watched_ = false;
    mutable bool worldStale_ = true;

    Scene* scene_ = nullptr; // roots only
    Object* parent_ = nullptr;
    std::vector<Object*> children_; // owned: freed by the life cycle
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1};
    mutable Quat worldRotation_;
    mutable Mat4 worldMatrix_;
};

/// While one is open, new components stay asleep so that their fields can be wired. When the
/// outermost closes they all wake, then all are enabled. Scenes and templates are built in one.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

/// Switches an object that a layout may have left out.
inline void setActiveIfAny(const Ref<Object>& object, bool active) {
    if (object) object->setActive(active);
}

} // namespace kb
