#pragma once

#include "engine/core/event.hpp"

#include <algorithm>
#include <concepts>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kb {

using IntList = std::vector<int>;
using FloatList = std::vector<float>;
using BoolList = std::vector<bool>;
using TextList = std::vector<std::string>;

/// When a write reaches the disk: at once, or with the next save by anybody.
enum class Flush { Now, Later };

/// Typed access to the preference store, for int, float, bool, std::string and the four lists.
namespace store {
/// A bool is true only when stored as 1. A corrupt list reads as empty, not as `whenAbsent`.
template <class T> T read(const std::string& key, const T& whenAbsent);
/// False, with the old value kept, for a text list that has an entry too long to encode.
template <class T> bool write(const std::string& key, const T& value, Flush flush);
bool has(const std::string& key);
void erase(const std::string& key);
/// Makes every write so far durable, unless a `Together` holds the saves back. When the disk refuses
/// (it is full), the writes wait for the next save, or for the game to quit.
void save();
/// The last save failed, so what has been written since the last good one is not yet durable.
bool isFailing();
/// Raised with true when saves begin to fail, and with false when one succeeds again.
inline Event<bool> failingChanged;

/// While one lives, writes wait; the last to end saves them in one go. For changes that belong
/// together, such as coins spent and what they bought: a game that dies in between keeps all of
/// them or none.
class Together {
public:
    Together();
    ~Together();
    Together(const Together&) = delete;
    Together& operator=(const Together&) = delete;
};
} // namespace store

/// Lets anything with `get()` and `set()` be read, compared and counted up like a variable.
template <class Self, class T> class ActsLikeVariable {
    static constexpr bool kIsNumber = std::same_as<T, int> || std::same_as<T, float>;
    static constexpr bool kIsText = std::same_as<T, std::string>;

public:
    operator T() const { return self().get(); }

    /// A whole number stops at the ends of its type rather than wrapping round.
    void operator+=(const T& amount) const requires kIsNumber { self().set(moved(self().get(), amount, 1)); }
    void operator-=(const T& amount) const requires kIsNumber { self().set(moved(self().get(), amount, -1)); }
    void operator++() const requires kIsNumber { *this += 1; }
    void operator--() const requires kIsNumber { *this -= 1; }

    friend bool operator==(const Self& a, std::string_view b) requires kIsText { return a.get() == b; }
    friend T operator+(const Self& a, std::string_view b) requires kIsText { return a.get().append(b); }
    friend T operator+(std::string_view a, const Self& b) requires kIsText { return b.get().insert(0, a); }

private:
    const Self& self() const { return static_cast<const Self&>(*this); }
    static T moved(T value, T amount, int sign) requires kIsNumber {
        if constexpr (std::same_as<T, int>) {
            const long long total = static_cast<long long>(value) + sign * static_cast<long long>(amount);
            return static_cast<int>(
                std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        } else {
            return value + static_cast<T>(sign) * amount;
        }
    }
};

/// The values that a tuned number may take: `least` to `most`, both included. NaN is outside every range.
template <class T> struct Range {
    T least;
    T most;

    constexpr bool holds(T value) const { return least <= value && value <= most; }
};

/// A value in the preference store: its key and its default. Every read goes to the store.
///
///     inline constexpr Saved<int> SeatBeltWarnings{"seatbelt_ftue_key", 0};
///     if (SeatBeltWarnings < 3) ++SeatBeltWarnings;
///
/// It cannot be copied, because a copy would look like a snapshot and not be one: use `get()`.
template <class T, class Key = const char*> class Saved : public ActsLikeVariable<Saved<T, Key>, T> {
    // Constants hold their default text as a literal, so that they need no start-up code.
    using Default = std::conditional_t<std::same_as<T, std::string>, Key, T>;
    static constexpr bool kIsNumber = std::same_as<T, int> || std::same_as<T, float>;
    struct NoRange {};

public:
    constexpr explicit Saved(Key key, Default whenAbsent = emptyDefault(), Flush flush = Flush::Now)
        : key_(std::move(key)), default_(std::move(whenAbsent)), flush_(flush) {}
    /// A tuned number, which reads as `whenAbsent` when what is stored is outside `range`.
    constexpr Saved(Key key, T whenAbsent, Range<T> range, Flush flush = Flush::Now) requires kIsNumber
        : key_(std::move(key)),
          default_(whenAbsent),
          flush_(flush),
          range_(range) {
        if (std::is_constant_evaluated() && !range.holds(whenAbsent))
            throw std::logic_error("the default is outside the range");
    }
    /// Reads as `leader` until it is first written.
    constexpr Saved(Key key, const Saved& leader) : key_(std::move(key)), leader_(&leader) {}
    Saved(const Saved&) = delete;

    T get() const {
        const T fallback = leader_ ? leader_->get() : T(default_);
        const T value = store::read<T>(key_, fallback);
        return accepts(value) ? value : fallback;
    }
    /// False for a number outside the range of a tuned one, which a read would not give back.
    bool accepts(const T& value) const {
        if constexpr (kIsNumber)
            return !range_ || range_->holds(value);
        else
            return true;
    }
    void set(const T& value) const { store::write<T>(key_, value, flush_); }
    void operator=(const T& value) const { set(value); }
    void operator=(const Saved& other) const { set(other.get()); }

    /// Writes without saving, for a batch that ends with `store::save()`.
    void setUnsaved(const T& value) const { store::write<T>(key_, value, Flush::Later); }
    bool exists() const { return store::has(key_); }
    void erase() const { store::erase(key_); }
    const Key& key() const { return key_; }

private:
    static constexpr Default emptyDefault() {
        if constexpr (std::same_as<Default, const char*>)
            return "";
        else
            return Default{};
    }

    Key key_;
    Default default_ = emptyDefault();
    Flush flush_ = Flush::Now;
    const Saved* leader_ = nullptr;
    [[no_unique_address]] std::conditional_t<kIsNumber, std::optional<Range<T>>, NoRange> range_{};
};

/// A saved value whose key is put together at run time: `SavedAt<int>{carId + "_laps"} += 1`.
template <class T> using SavedAt = Saved<T, std::string>;

/// A value whose reading or writing does more than reach the store.
template <class T> class Property : public ActsLikeVariable<Property<T>, T> {
public:
    constexpr Property(T (*getter)(), void (*setter)(T)) : getter_(getter), setter_(setter) {}
    Property(const Property&) = delete;

    T get() const { return getter_(); }
    void set(const T& value) const { setter_(value); }
    void operator=(const T& value) const { set(value); }
    void operator=(const Property& other) const { set(other.get()); }

private:
    T (*getter_)();
    void (*setter_)(T);
};

} // namespace kb
