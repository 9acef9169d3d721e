#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

/// Zip files of small documents. They come from the network, so nothing in one is trusted.
namespace kb::Archive {

inline constexpr std::size_t kMaxEntries = 4096;
/// Unpacked, for the whole archive.
inline constexpr std::size_t kMaxBytes = 32 << 20;

/// Contents by name.
using Entries = std::map<std::string, std::string>;

/// Throws `DocumentError` if the file is missing, damaged or too large, or holds a name that is not contained.
Entries read(const std::string& path);
/// Replaces the file, and makes its folder. The same entries give the same bytes. Throws `DocumentError`.
void write(const std::string& path, const Entries& entries);

} // namespace kb::Archive

namespace kb {

/// Whether the name, joined to a folder or a web address, stays below it: letters, digits and "_-.",
/// in parts divided by "/", none of which is empty or begins with a dot.
bool isContainedName(std::string_view name);

} // namespace kb
