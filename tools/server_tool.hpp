#pragma once

#include "engine/core/assets.hpp"

#include <fmt/format.h>

/// What the programs that fill the server's folder share.
namespace kb::tools {

inline std::string mustRead(const std::string& path) {
    std::optional<std::string> bytes = readFile(path);
    if (!bytes) throw std::runtime_error("cannot read " + path);
    return std::move(*bytes);
}

inline void mustWrite(const std::string& path, std::string_view bytes) {
    if (!writeFileAtomically(path, bytes)) throw std::runtime_error("cannot write " + path);
}

/// The whole of such a program's `main`.
inline int run(int argc, char** argv, void (*work)(const std::string& assets, const std::string& server)) {
    try {
        if (argc != 3) throw std::runtime_error(fmt::format("usage: {} <assets folder> <server folder>", argv[0]));
        work(argv[1], argv[2]);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}

} // namespace kb::tools
