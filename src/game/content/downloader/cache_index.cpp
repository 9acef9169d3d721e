/*
 * Converts the cache library to and from the bytes of its index file. `encode()` appends fields
 * with `putNumber()` and `putText()`; `decode()` takes them back through a `Reader` in the same
 * order, so a change to one side needs the same change on the other. Damage is reported by
 * exceptions, and addresses are reduced to their path on reading.
 */
#include "game/content/downloader/cache_index.hpp"

#include <stdexcept>

namespace kb::content {
namespace {

constexpr int kGroupBits = 7;
// Five groups of 7 bits carry 35 bits, enough for any 32-bit length.
constexpr int kMaxGroups = 5;
constexpr std::uint8_t kMoreFollows = 0x80;

// Shifting gives the low byte first on any machine: a 32-bit 258 becomes 02 01 00 00.
template <class Number> void putNumber(std::string& bytes, Number value) {
    for (std::size_t i = 0; i < sizeof value; ++i)
        bytes += static_cast<char>(static_cast<std::uint64_t>(value) >> 8 * i);
}

void putText(std::string& bytes, const std::string& text) {
    std::size_t length = text.size();
    // A length of 300 becomes AC 02: its low 7 bits, 2C, with the flag set, then 300 >> 7 = 2. The
    // cast drops the higher bits.
    for (; length >= kMoreFollows; length >>= kGroupBits) bytes += static_cast<char>(length | kMoreFollows);
    bytes += static_cast<char>(length);
    bytes += text;
}

// Consumes a view from the front without owning it, so the bytes must outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    template <class Number> Number number() {
        const std::string_view bytes = take(sizeof(Number));
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            value |= std::uint64_t{static_cast<std::uint8_t>(bytes[i])} << 8 * i;
        return static_cast<Number>(value);
    }

    std::string text() {
        std::uint64_t length = 0;
        for (int group = 0; group < kMaxGroups; ++group) {
            const auto byte = number<std::uint8_t>();
            // For AC 02 this adds 2C, which is 44, and then 2 << 7 = 256, giving 300 again.
            length |= static_cast<std::uint64_t>(byte & ~kMoreFollows) << kGroupBits * group;
            if (!(byte & kMoreFollows)) return std::string(take(length));
        }
        // Reached when the fifth byte still announces another.
        throw std::runtime_error("a text's length is malformed");
    }

private:
    std::string_view take(std::size_t count) {
        // Compared with what is left before anything is cut off, so an oversized length from a
        // damaged file throws.
        if (count > rest_.size()) throw std::runtime_error("the file ends too soon");
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }

    std::string_view rest_;
};

/// Older indexes hold whole URLs; the host is no part of a file's identity.
std::string pathOfAddress(const std::string& address) {
    if (address.starts_with('/')) return address;
    constexpr std::string_view kAfterScheme = "://";
    const std::size_t scheme = address.find(kAfterScheme);
    // Without a scheme the search ends here with `npos`; otherwise the path starts at the first
    // slash after the host.
    const std::size_t path = scheme == address.npos ? scheme : address.find('/', scheme + kAfterScheme.size());
    if (path == address.npos) throw std::runtime_error("an address is malformed");
    return address.substr(path);
}

} // namespace

std::string CacheIndex::encode(const CacheLibrary& library) {
    std::string bytes;
    putNumber(bytes, static_cast<std::int32_t>(library.size()));
    for (const auto& [address, info] : library) {
        putText(bytes, address);
        putText(bytes, info.filePath);
        putNumber(bytes, info.ProcessedBytes);
        putNumber(bytes, info.DownloadLength);
        putNumber(bytes, std::uint8_t{info.fileDownloaded});
    }
    return bytes;
}

void CacheIndex::decode(std::string_view bytes, CacheLibrary& library) {
    Reader reader(bytes);
    // A count of zero or below reads as an empty index.
    for (auto left = reader.number<std::int32_t>(); left > 0; --left) {
        const std::string address = pathOfAddress(reader.text());
        CacheInfo info;
        info.filePath = reader.text();
        info.ProcessedBytes = reader.number<std::int64_t>();
        info.DownloadLength = reader.number<std::int64_t>();
        info.fileDownloaded = reader.number<std::uint8_t>() != 0;
        // Added only once all its fields are read, so a cut-off entry leaves nothing behind. Old
        // addresses that differ only in their host collide here, and the first one stays.
        if (!library.emplace(address, std::move(info)).second) throw std::runtime_error("an address is repeated");
    }
}

} // namespace kb::content
