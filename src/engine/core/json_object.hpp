#pragma once

#include "engine/core/json.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>

namespace kb::detail {

/// The members of a JSON object in the document's order, as `nlohmann::ordered_map` keeps them, with an index by name
/// once there are more than a few. A plain ordered map looks every new member up among all the others, so reading an
/// object of n members costs n² comparisons: seconds for one of a hundred thousand.
template <class Key, class T, class IgnoredLess, class Allocator>
class IndexedObject : public nlohmann::ordered_map<Key, T, IgnoredLess, Allocator> {
    using Base = nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>;
    using Members = typename Base::Container;

public:
    using typename Base::const_iterator;
    using typename Base::iterator;
    using typename Base::key_type;
    using typename Base::mapped_type;
    using typename Base::size_type;
    using typename Base::value_type;

    IndexedObject() = default;
    template <class It> IndexedObject(It first, It last) { insert(first, last); }
    IndexedObject(std::initializer_list<value_type> members) { insert(members.begin(), members.end()); }

    template <class K> iterator find(const K& key) { return this->begin() + position(key); }
    template <class K> const_iterator find(const K& key) const { return this->begin() + position(key); }
    template <class K> size_type count(const K& key) const { return position(key) < this->size() ? 1 : 0; }

    template <class K> T& at(const K& key) { return checked(position(key)).second; }
    template <class K> const T& at(const K& key) const { return checked(position(key)).second; }
    template <class K> const T& operator[](const K& key) const { return at(key); }
    template <class K> T& operator[](K&& key) { return emplace(std::forward<K>(key), T{}).first->second; }

    /// A name that is there already keeps its place, and its value, as in `ordered_map`.
    template <class K> std::pair<iterator, bool> emplace(K&& key, T&& value) {
        if (const size_type found = position(key); found < this->size()) return {this->begin() + found, false};
        Members::emplace_back(std::forward<K>(key), std::move(value));
        remember(this->size() - 1);
        return {std::prev(this->end()), true};
    }
    std::pair<iterator, bool> insert(value_type&& member) { return emplace(member.first, std::move(member.second)); }
    std::pair<iterator, bool> insert(const value_type& member) { return emplace(member.first, T(member.second)); }
    template <class It> void insert(It first, It last) {
        for (; first != last; ++first) insert(*first);
    }

    // Removing moves the members behind, so the index is made again; documents are read, not edited.
    template <class... Arguments> auto erase(Arguments&&... arguments) {
        auto result = Base::erase(std::forward<Arguments>(arguments)...);
        reindex();
        return result;
    }
    void clear() {
        Base::clear();
        index_.clear();
    }

private:
    /// Smaller objects, which are most of them, are searched in order.
    static constexpr size_type kUnindexed = 8;

    template <class K> size_type position(const K& key) const {
        if (this->size() > kUnindexed) {
            const auto found = index_.find(key);
            return found == index_.end() ? this->size() : found->second;
        }
        for (size_type at = 0; at < this->size(); ++at)
            if (member(at).first == key) return at;
        return this->size();
    }

    const value_type& checked(size_type at) const {
        if (at >= this->size()) throw std::out_of_range("key not found");
        return member(at);
    }
    value_type& checked(size_type at) {
        if (at >= this->size()) throw std::out_of_range("key not found");
        return *(this->begin() + at);
    }
    /// By its place; `operator[]` takes a name.
    const value_type& member(size_type at) const { return *(this->begin() + at); }

    void remember(size_type newest) {
        if (this->size() <= kUnindexed) return;
        if (this->size() == kUnindexed + 1) return reindex();
        index_.emplace(member(newest).first, newest);
    }

    void reindex() {
        index_.clear();
        if (this->size() <= kUnindexed) return;
        for (size_type at = 0; at < this->size(); ++at) index_.emplace(member(at).first, at);
    }

    std::map<Key, size_type, std::less<>> index_;
};

} // namespace kb::detail
