#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

/// Shared assets of any type, looked up by type and name. Names ignore case and are never paths.
namespace kb::Resources {

namespace detail {
using Factory = std::function<std::shared_ptr<void>()>;
void define(const std::type_info& type, std::string_view name, Factory factory);
void remove(const std::type_info& type, std::string_view name);
void unload(const std::type_info& type, std::string_view name);
bool has(const std::type_info& type, std::string_view name);
std::shared_ptr<void> get(const std::type_info& type, std::string_view name, bool required);
std::vector<std::string> names(const std::type_info& type, std::string_view prefix);
std::size_t letGoOfUnheld(const std::type_info& type);
std::shared_ptr<void> cached(const std::type_info& type, std::string_view name, const Factory& make);
} // namespace detail

/// `factory` makes the resource when it is first asked for. Replaces any of that type and name.
template <class T> void define(std::string_view name, std::function<std::shared_ptr<T>()> factory) {
    detail::define(typeid(T), name,
                   [make = std::move(factory)] { return std::const_pointer_cast<std::remove_const_t<T>>(make()); });
}
template <class T> void add(std::string_view name, std::shared_ptr<T> resource) {
    define<T>(name, [resource] { return resource; });
}
template <class T> void remove(std::string_view name) { detail::remove(typeid(T), name); }
/// Lets go of the resource once made, which lives on only while others hold it; the next ask makes it again.
template <class T> void unload(std::string_view name) { detail::unload(typeid(T), name); }
template <class T> bool has(std::string_view name) { return detail::has(typeid(T), name); }
/// Lets go of each resource of the type that is made and that only the cache holds, as a screen's pictures once the
/// screen is gone; the next ask makes it again. Returns how many went.
template <class T> std::size_t letGoOfUnheld() { return detail::letGoOfUnheld(typeid(T)); }

/// For what must exist: a miss is reported as a fault and gives null.
template <class T> std::shared_ptr<T> load(std::string_view name) {
    return std::static_pointer_cast<T>(detail::get(typeid(T), name, true));
}
/// For what may be absent.
template <class T> std::shared_ptr<T> find(std::string_view name) {
    return std::static_pointer_cast<T>(detail::get(typeid(T), name, false));
}
/// The names that start with `prefix`, sorted.
template <class T> std::vector<std::string> names(std::string_view prefix = {}) {
    return detail::names(typeid(T), prefix);
}

/// The resource of that name, made by `factory` if it is not made: the cache of generated art. The factory runs
/// inside this call or not at all, and is not kept, so it may use what lives only as long as its caller: once let
/// go of, the resource is made again by the factory of the next call.
template <class T>
std::shared_ptr<T> cached(std::string_view name, const std::function<std::shared_ptr<T>()>& factory) {
    return std::static_pointer_cast<T>(detail::cached(typeid(T), name, [&factory] {
        return std::shared_ptr<void>(std::const_pointer_cast<std::remove_const_t<T>>(factory()));
    }));
}

void clear();

} // namespace kb::Resources
