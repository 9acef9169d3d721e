#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "game/data/named_enum.hpp"

#include <span>

namespace kb {

namespace EnumHelper {
/// The member of exactly that name; numbers are not names.
template <NamedEnum T> T ToEnum(const std::string& strEnumValue, T defaultValue) {
    return parseEnum<T>(strEnumValue).value_or(defaultValue);
}
} // namespace EnumHelper

namespace SceneManagerExtension {
/// Unlike `SceneManager::isLoaded`, it minds the case.
bool IsSceneLoaded(std::string_view sceneName);
} // namespace SceneManagerExtension

// Each of these does nothing if its object is missing.

namespace ObjectTreeExtensions {
/// The object and all below it, active or not, parents first.
void RunOnChildrenRecursive(Ref<Object> object, const std::function<void(Object&)>& action);
} // namespace ObjectTreeExtensions

namespace Extension {
void DestroyChildren(Ref<Object> parent);
/// After `delay` game seconds, unless the owner's object is deactivated or destroyed first.
void InvokeDelayed(Ref<Component> owner, float delay, std::function<void()> callback);
/// Makes a marker larger the farther away it is.
void SetHailingScale(Ref<Object> element, float distance, float maxDistance, float MinScale, float MaxScale);
} // namespace Extension

/// For the attributes of a mesh that is being split, any of which may be absent.
namespace MeshExtension::Vertices {
template <class T> using List = std::optional<std::vector<T>>;

template <class T> List<T> CreateList(std::span<const T> source) {
    return source.empty() ? List<T>() : std::vector<T>(source.begin(), source.end());
}

template <class T> void Copy(List<T>& destination, const List<T>& source, std::size_t index) {
    if (!source) return;
    if (!destination) destination.emplace();
    destination->push_back(source->at(index));
}
} // namespace MeshExtension::Vertices

/// An event that is shared as a resource, so that its users need not know one another. `EventObject<>` carries no
/// value.
template <class... T> class EventObject {
public:
    void Register(const Referable& owner, std::function<void(T...)> listener) {
        event_.subscribe(owner, std::move(listener));
    }
    void Unregister(const Referable& owner) { event_.unsubscribe(&owner); }
    void Raise(T... value) const { event_.raise(value...); }
    /// For a toggle's value: raises only when it is on.
    void ConditionalRaise(bool active) const requires(sizeof...(T) == 0) {
        if (active) Raise();
    }

private:
    Event<T...> event_;
};
using BooleanEvent = EventObject<bool>;
using IntegerEvent = EventObject<int>;

} // namespace kb
