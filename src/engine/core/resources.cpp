/*
 * Keeps a table for each type, from lower-case name to an entry that holds a factory and the
 * object it last made. The first ask runs the factory and stores the result, so later asks share
 * one object until the entry lets go of it. The entry itself stays behind, which is how the next
 * ask can make the object again. Pointers are untyped here; the templates of the header cast them
 * back.
 */
#include "engine/core/resources.hpp"

#include "engine/core/faults.hpp"
#include "engine/core/strings.hpp"

#include <fmt/format.h>

#include <map>
#include <typeindex>
#include <utility>

namespace kb::Resources {
namespace {

struct Entry {
    // As spelled by the caller, for `names` and not for lookup.
    std::string name;
    detail::Factory factory;
    // Null until made and again once let go of. A factory that gives null leaves it so, and runs
    // again at the next ask.
    std::shared_ptr<void> made;
};

/// By lower-case name. Entries are shared so that a factory may change the table.
using Shelf = std::map<std::string, std::shared_ptr<Entry>>;
std::map<std::type_index, Shelf> shelves;

} // namespace

void detail::define(const std::type_info& type, std::string_view name, Factory factory) {
    shelves[type][toLower(name)] = std::make_shared<Entry>(Entry{std::string(name), std::move(factory), nullptr});
}

void detail::remove(const std::type_info& type, std::string_view name) { shelves[type].erase(toLower(name)); }
void detail::unload(const std::type_info& type, std::string_view name) {
    const Shelf& shelf = shelves[type];
    if (const auto found = shelf.find(toLower(name)); found != shelf.end()) found->second->made = nullptr;
}

std::size_t detail::letGoOfUnheld(const std::type_info& type) {
    std::size_t count = 0;
    for (const auto& [name, entry] : shelves[type]) {
        // A count of 1 is the table's own pointer; anything above means someone outside holds the
        // resource.
        if (!entry->made || entry->made.use_count() > 1) continue;
        entry->made = nullptr;
        ++count;
    }
    return count;
}

bool detail::has(const std::type_info& type, std::string_view name) { return shelves[type].contains(toLower(name)); }

std::shared_ptr<void> detail::get(const std::type_info& type, std::string_view name, bool required) {
    const Shelf& shelf = shelves[type];
    const auto found = shelf.find(toLower(name));
    // A copy, not a reference: the factory may remove or redefine this very name, and the entry
    // must outlive that.
    const std::shared_ptr<Entry> entry = found == shelf.end() ? nullptr : found->second;
    if (entry && !entry->made && entry->factory) entry->made = entry->factory();
    if (entry && entry->made) return entry->made;
    if (required)
        Faults::report(Fault::Kind::MissingResource, fmt::format("no {} named \"{}\"", readableName(type), name));
    return nullptr;
}

std::shared_ptr<void> detail::cached(const std::type_info& type, std::string_view name, const Factory& make) {
    std::shared_ptr<Entry>& slot = shelves[type][toLower(name)];
    // Without a factory of its own, the entry cannot be made again by `get`, only by the next
    // `cached` call.
    if (!slot) slot = std::make_shared<Entry>(Entry{std::string(name), nullptr, nullptr});
    const std::shared_ptr<Entry> entry = slot;
    if (!entry->made) entry->made = entry->factory ? entry->factory() : make();
    if (!entry->made)
        Faults::report(Fault::Kind::MissingResource, fmt::format("no {} made as \"{}\"", readableName(type), name));
    return entry->made;
}

std::vector<std::string> detail::names(const std::type_info& type, std::string_view prefix) {
    const Shelf& shelf = shelves[type];
    const std::string start = toLower(prefix);
    std::vector<std::string> found;
    // Keys are sorted, so those with the prefix stand side by side and the walk ends at the first
    // without it.
    for (auto entry = shelf.lower_bound(start); entry != shelf.end() && entry->first.starts_with(start); ++entry)
        found.push_back(entry->second->name);
    return found;
}

// The table is already empty when the old entries die, so destructors that call back in never meet
// it half destroyed.
void clear() { const auto old = std::exchange(shelves, {}); }

} // namespace kb::Resources
