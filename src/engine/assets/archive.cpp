/*
 * Reads a zip file into a map of names to contents, and writes such a map back. Reading checks the
 * number of entries, then the name and declared size of each before unpacking it, and gives up on
 * the whole file at the first problem. Problems found through libzip become a `DocumentError` that
 * begins with the path. The handle discards the archive on every way out except a successful
 * close, so a failed write commits nothing.
 */
#include "engine/assets/archive.hpp"

#include "engine/core/json.hpp"
#include "engine/core/strings.hpp"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace kb {
namespace {

constexpr std::size_t kMaxNameLength = 200;
/// Any fixed date serves; the format knows none before 1980.
constexpr std::time_t kEntryDate = 1'000'000'000;

using Zip = std::unique_ptr<zip_t, decltype(&zip_discard)>;

[[noreturn]] void refuse(const std::string& path, std::string_view problem) {
    throw DocumentError(fmt::format("{}: {}", path, problem));
}

Zip open(const std::string& path, int flags) {
    int code = 0;
    Zip zip(zip_open(path.c_str(), flags, &code), zip_discard);
    if (zip) return zip;
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied, because the error owns its text and the next call frees it.
    const std::string problem = zip_error_strerror(&error);
    zip_error_fini(&error);
    refuse(path, problem);
}

/// Nothing if the entry is not exactly what its header declares.
std::optional<std::string> unpack(zip_t* zip, const zip_stat_t& entry) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(zip, entry.index, 0), zip_fclose);
    if (!file) return std::nullopt;
    // The size comes from the header, so the caller must have checked it against its limit before
    // this allocates.
    std::string bytes(entry.size, '\0');
    if (zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes)) return std::nullopt;
    // Reading on to the end is what has the checksum compared.
    char beyond = 0;
    // The result is 0 only at a proper end: 1 means that there is more than was declared, and -1
    // that reading failed.
    if (zip_fread(file.get(), &beyond, 1) != 0) return std::nullopt;
    return bytes;
}

} // namespace

bool isContainedName(std::string_view name) {
    // Takes an unsigned char because `std::isalnum` is undefined for negative values, which a
    // plain char may hold.
    const auto isAllowed = [](unsigned char letter) {
        return std::isalnum(letter) || letter == '_' || letter == '-' || letter == '.';
    };
    return name.size() <= kMaxNameLength && std::ranges::all_of(split(name, '/'), [&](const std::string& part) {
               // Refusing a leading dot also refuses "..": "maps/a.json" passes, "../a.json" does
               // not.
               return !part.empty() && part.front() != '.' && std::ranges::all_of(part, isAllowed);
           });
}

Archive::Entries Archive::read(const std::string& path) {
    const Zip zip = open(path, ZIP_RDONLY | ZIP_CHECKCONS);
    const auto count = static_cast<std::size_t>(zip_get_num_entries(zip.get(), 0));
    if (count > kMaxEntries) refuse(path, "too many entries");

    Entries entries;
    std::size_t room = kMaxBytes;
    for (std::size_t index = 0; index < count; ++index) {
        zip_stat_t entry;
        if (zip_stat_index(zip.get(), index, 0, &entry) != 0) refuse(path, zip_strerror(zip.get()));
        if (!isContainedName(entry.name)) refuse(path, "the name " + jsonQuoted(entry.name) + " is not allowed");
        // Checked before subtracting, as `room` is unsigned and would wrap round. With 32 MiB of
        // room, an entry of 30 leaves 2, and a following one of 3 is refused.
        if (entry.size > room) refuse(path, "too large when unpacked");
        room -= entry.size;
        std::optional<std::string> bytes = unpack(zip.get(), entry);
        if (!bytes) refuse(path, fmt::format("{} is damaged", entry.name));
        entries[entry.name] = std::move(*bytes);
    }
    return entries;
}

void Archive::write(const std::string& path, const Entries& entries) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Zip zip = open(path, ZIP_CREATE | ZIP_TRUNCATE);
    for (const auto& [name, bytes] : entries) {
        // The final 0 leaves the bytes with `entries`: libzip reads them only in `zip_close`, so
        // they must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(zip.get(), bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(zip.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source belongs to the archive only once it has been added, so after a failure it
            // is still ours to free.
            zip_source_free(source);
            refuse(path, zip_strerror(zip.get()));
        }
        // Otherwise the time of writing would be stored, and the same entries would give different
        // bytes.
        zip_file_set_mtime(zip.get(), static_cast<zip_uint64_t>(index), kEntryDate, 0);
    }
    // A failed close leaves the archive open, so the handle still has to discard it.
    if (zip_close(zip.get()) != 0) refuse(path, zip_strerror(zip.get()));
    static_cast<void>(zip.release()); // closing has freed it
}

} // namespace kb
