/*
 * Keeps recipes for objects among the resources and runs them to build new objects. A lookup
 * copies the stored template out, or gives an empty one, which converts to false and cannot be
 * instantiated.
 */
#include "engine/core/template.hpp"

#include "engine/core/resources.hpp"

namespace kb {
namespace {

Template valueOrEmpty(const std::shared_ptr<Template>& found) { return found ? *found : Template{}; }

} // namespace

void Template::define(std::string_view path, Builder builder) {
    // With no "/" in the path, `npos + 1` wraps to 0 and the whole path is the name.
    std::string name(path.substr(path.rfind('/') + 1));
    Resources::add(path, std::make_shared<Template>(std::move(name), std::move(builder)));
}

Template Template::load(std::string_view path) { return valueOrEmpty(Resources::load<Template>(path)); }
Template Template::find(std::string_view path) { return valueOrEmpty(Resources::find<Template>(path)); }

Object& Template::instantiate(Object* parent) const {
    if (!builder_) throw EmptyReference("instantiated an empty template");
    const BuildScope asleep;
    std::string name = name_ + "(Clone)";
    Object& root = parent ? parent->addChild(std::move(name)) : Object::create(std::move(name));
    try {
        builder_(root);
    } catch (...) {
        // A builder that throws leaves a half-filled root, which must go before the caller sees
        // the exception.
        root.destroyNow();
        throw;
    }
    return root;
}

Object& Template::instantiate(const Pose& pose, Object* parent) const {
    // This scope outlasts the one in the inner call, so the pose is set before the object wakes.
    const BuildScope asleep;
    Object& root = instantiate(parent);
    root.setPose(pose);
    return root;
}

} // namespace kb
