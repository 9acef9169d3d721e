#pragma once

#include "engine/render/texture.hpp"

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace kb {

/// Sums up what a picture is drawn from, so that two that would come out the same are told to be so.
class Fingerprint {
public:
    template <class... T> void add(const T&... values) { (addOne(values), ...); }
    /// Of values made of floats or bytes in fours, which leave no padding between them.
    template <class T> void addAll(std::span<const T> values) {
        static_assert(alignof(T) == 4 && sizeof(T) % 4 == 0);
        addBytes(values.data(), values.size_bytes());
    }

    std::uint64_t value() const { return value_ | 1; } // never 0, which stands for nothing known

private:
    template <class T> void addOne(const T& value) {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            mix(static_cast<std::uint64_t>(value));
        } else if constexpr (std::is_pointer_v<T>) {
            mix(reinterpret_cast<std::uintptr_t>(value));
        } else if constexpr (std::is_same_v<T, TexturePtr>) {
            add(value.get(), value ? value->version() : 0);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            const std::string_view text = value;
            addBytes(text.data(), text.size());
        } else if constexpr (requires { value.has_value(); }) {
            add(value.has_value());
            if (value) add(*value);
        } else {
            addAll(std::span<const T>(&value, 1));
        }
    }

    void addBytes(const void* bytes, std::size_t count) {
        const auto* at = static_cast<const unsigned char*>(bytes);
        for (; count >= 8; at += 8, count -= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, 8);
            mix(word);
        }
        std::uint64_t rest = count;
        if (count > 0) std::memcpy(&rest, at, count);
        mix(rest ^ (std::uint64_t{count} << 56));
    }
    void mix(std::uint64_t word) {
        value_ = (value_ ^ word) * 0x100000001B3u;
        value_ ^= value_ >> 29;
    }

    std::uint64_t value_ = 0xCBF29CE484222325u;
};

} // namespace kb
