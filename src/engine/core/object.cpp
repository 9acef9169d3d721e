/*
 * Keeps the tree of objects, the links to parents and scenes, and the world transforms cached
 * along it. A setter changes a local value and marks the subtree stale; worldMatrix() recomputes
 * on demand, parent first, and position and rotation are read from its cache. Links change through
 * attach() and detach(), which also raise the version counters up to the root. Waking and
 * destroying are left to the world's life cycle.
 */
#include "engine/core/object.hpp"

#include "engine/core/world.hpp"

namespace kb {
namespace {

using detail::world;

// Counts up to deletion, so an object that is destroyed but not yet freed is still included.
std::size_t objectsAlive = 0;

/// A zero scale has no inverse; what is under it is left at the origin.
Vec3 divideOrZero(Vec3 value, Vec3 by) {
    for (int axis = 0; axis < 3; ++axis) value[axis] = by[axis] == 0 ? 0 : value[axis] / by[axis];
    return value;
}

} // namespace

Object::Object(std::string name) : name_(std::move(name)) { ++objectsAlive; }
Object::~Object() { --objectsAlive; }
std::size_t Object::liveCount() { return objectsAlive; }

Object& Object::create(std::string name) {
    Scene& scene = world().scenes.sceneForNewObjects();
    auto* object = new Object(std::move(name));
    object->attach(nullptr, &scene);
    return *object;
}

Object& Object::addChild(std::string name, Vec3 localPosition, Quat localRotation) {
    if (expired()) throw EmptyReference("added a child to the destroyed object " + name_);
    auto* child = new Object(std::move(name));
    child->layer_ = layer_;
    child->localPosition_ = localPosition;
    child->localRotation_ = localRotation;
    // Copying the flag is enough: a new child has no components to wake yet.
    child->activeInHierarchy_ = activeInHierarchy_;
    child->attach(this, nullptr);
    return *child;
}

void Object::destroy(float delay) { world().lifecycle.destroyLater(*this, delay); }
void Object::destroyNow() { world().lifecycle.destroy(*this); }
void Object::destroyAndFreeNow() { world().lifecycle.destroyAndFree(*this); }

void Object::adopt(Component* component) {
    components_.emplace_back(component);
    touchHierarchy();
    world().lifecycle.refresh(*component);
}

std::string Object::path() const {
    if (parent_) return parent_->path() + '/' + name_;
    return scene_ ? scene_->name() + ':' + name_ : name_;
}

void Object::setLayer(int layer) {
    if (std::exchange(layer_, layer) == layer || !watched_) return;
    for (const auto& component : components_) component->onLayerChanged();
}

void Object::setLayerRecursively(int layer) {
    setLayer(layer);
    for (Object* child : children_) child->setLayerRecursively(layer);
}

void Object::setActive(bool active) {
    if (std::exchange(activeSelf_, active) == active) return;
    touchHierarchy();
    world().lifecycle.refreshActivity(*this);
}

// The Ref turns a null scene_, as on a detached root, into an EmptyReference instead of a null
// dereference.
Scene& Object::scene() const { return parent_ ? parent_->scene() : *Ref<Scene>(scene_); }
Object& Object::root() { return parent_ ? parent_->root() : *this; }
bool Object::isUnder(const Object& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isUnder(ancestor));
}

Object* Object::findChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (Object* child : children_) {
        if (child->name_ != path.substr(0, slash)) continue;
        // A miss goes on to the next sibling: with two children named a, "a/b" is found even if
        // only the second has a b.
        if (Object* found = slash == path.npos ? child : child->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Object* Object::findDescendant(std::string_view name) const {
    for (Object* child : children_)
        if (Object* found = child->name_ == name ? child : child->findDescendant(name)) return found;
    return nullptr;
}

void Object::setParent(Object* parent, bool keepWorldPose) {
    if (parent == parent_ || dying_) return;
    if (parent && parent->expired()) throw EmptyReference("moved " + path() + " under a destroyed object");
    if (parent && parent->isUnder(*this)) throw std::logic_error("can't move " + path() + " under itself");

    // Read while the old links still stand. Reading also clears worldStale_, without which
    // markMoved() below would return early and skip the components.
    const Pose before = pose();
    const Vec3 scaleBefore = worldScale();
    Scene& home = scene();
    detach();
    attach(parent, parent ? nullptr : &home);
    markMoved();
    if (keepWorldPose) {
        setPose(before);
        // A world scale of 2 under a parent of 4 becomes a local 0.5.
        setLocalScale(parent ? divideOrZero(scaleBefore, parent->worldScale()) : scaleBefore);
    }
    world().lifecycle.announceNewParent(*this);
}

std::vector<Object*>& Object::siblings() const { return parent_ ? parent_->children_ : scene().roots_; }

int Object::siblingIndex() const { return static_cast<int>(std::ranges::find(siblings(), this) - siblings().begin()); }

void Object::setSiblingIndex(int index) {
    std::vector<Object*>& list = siblings();
    std::erase(list, this);
    // Clamped after the erase: among three siblings the highest index is then 2, which is the end
    // of the shortened list.
    list.insert(list.begin() + std::clamp(index, 0, static_cast<int>(list.size())), this);
    touchHierarchy();
}

void Object::attach(Object* parent, Scene* scene) {
    // The links are set first because siblings() picks its list by them.
    parent_ = parent;
    scene_ = scene;
    siblings().push_back(this);
    touchHierarchy();
}

void Object::detach() {
    if (!parent_ && !scene_) return;
    // Has to precede the unlinking, or the old ancestors' versions would not go up.
    touchHierarchy();
    std::erase(siblings(), this);
    parent_ = nullptr;
    scene_ = nullptr;
}

void Object::touchHierarchy() {
    for (Object* object = this; object; object = object->parent_) ++object->hierarchyVersion_;
}

// Components hear of a move once until something reads the world matrix again; further moves
// before that stop at the flag.
void Object::markMoved() {
    // Everything under a stale object is stale already.
    if (std::exchange(worldStale_, true)) return;
    if (watched_)
        for (const auto& component : components_) component->onTransformChanged();
    for (Object* child : children_) child->markMoved();
}

void Object::setLocalPosition(Vec3 position) {
    if (std::exchange(localPosition_, position) != position) markMoved();
}

void Object::setLocalRotation(Quat rotation) {
    if (rotation == localRotation_) return;
    // Unit length lets setRotation() and inverseTransformPoint() take the conjugate for the
    // inverse.
    localRotation_ = glm::normalize(rotation);
    markMoved();
}

void Object::setLocalScale(Vec3 scale) {
    if (std::exchange(localScale_, scale) != scale) markMoved();
}

const Mat4& Object::worldMatrix() const {
    if (!worldStale_) return worldMatrix_;
    worldMatrix_ = composeMatrix(localPosition_, localRotation_, localScale_);
    worldRotation_ = localRotation_;
    if (parent_) {
        // This call also refreshes the parent's worldRotation_, which the next line reads
        // directly. Rotations are multiplied separately because scale would distort one taken from
        // the matrix.
        worldMatrix_ = parent_->worldMatrix() * worldMatrix_;
        worldRotation_ = parent_->worldRotation_ * worldRotation_;
    }
    worldStale_ = false;
    return worldMatrix_;
}

Quat Object::rotation() const {
    // Called for its side effect of refreshing worldRotation_.
    worldMatrix();
    return worldRotation_;
}

Vec3 Object::worldScale() const { return parent_ ? parent_->worldScale() * localScale_ : localScale_; }

void Object::setPosition(Vec3 position) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(position) : position);
}

void Object::setRotation(Quat rotation) {
    setLocalRotation(parent_ ? glm::conjugate(parent_->rotation()) * rotation : rotation);
}

void Object::setPose(const Pose& pose) {
    setPosition(pose.position);
    setRotation(pose.rotation);
}

void Object::lookAt(Vec3 target, Vec3 worldUp) {
    if (target != position()) setRotation(lookRotation(target - position(), worldUp));
}

// Undoes each level from the root down: offset, turn, then scale. With position (1,0,0), scale 2
// and no turn, (5,0,0) becomes (2,0,0). A matrix inverse would fail at a zero scale.
Vec3 Object::inverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    return divideOrZero(glm::conjugate(localRotation_) * (inParent - localPosition_), localScale_);
}

BuildScope::BuildScope() { world().lifecycle.beginBuilding(); }
BuildScope::~BuildScope() { world().lifecycle.endBuilding(); }

} // namespace kb
