#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

namespace kb {

/// Thrown when an empty or expired `Ref` is dereferenced.
class EmptyReference : public std::logic_error {
    using std::logic_error::logic_error;
};

namespace detail {
/// The current generation of every slot. Slot 0 never matches, so a zeroed handle is empty.
extern const std::uint32_t* slotGenerations;
[[noreturn]] void throwEmptyReference(const std::type_info& pointerType);
} // namespace detail

/// Anything that a `Ref` can point at, or that can own a subscription. Main thread only.
class Referable {
public:
    Referable();
    virtual ~Referable();
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

    bool expired() const { return detail::slotGenerations[slot_] != generation_; }

protected:
    /// Empties every `Ref` to this ahead of its deletion.
    void expire();

private:
    template <class> friend class Ref;
    std::uint32_t slot_;
    std::uint32_t generation_;
};

/// A weak handle: false once its target is destroyed. `T` may be incomplete where it is declared.
template <class T> class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* target) : target_(target) {
        if (!target) return;
        const Referable& referable = *target;
        slot_ = referable.slot_;
        generation_ = referable.generation_;
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : target_(other.get()), slot_(other.slot_), generation_(other.generation_) {}

    /// The target, or null. Use it within the call; store the `Ref`.
    T* get() const { return detail::slotGenerations[slot_] == generation_ ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* target = get();
        if (!target) detail::throwEmptyReference(typeid(T*));
        return target;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    template <class> friend class Ref;
    T* target_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace kb
