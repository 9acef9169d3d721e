/*
 * Measures the process's resident memory from the text Linux gives under /proc/self, and brings
 * that memory into a known state for a test. Code is found by a mapping's r-xp permission and its
 * file's path. Reading a byte of each page brings the code in, and a fresh look at smaps then
 * tells whether it stayed, with a new attempt if it did not.
 */
#include "support/resident_code.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace kb {
namespace {

/// Reads every page of this program's own code in, as running all of it would, and returns how many kibibytes it is.
long readAllOwnCodeIn() {
    const std::string own = ownFile();
    std::ifstream maps("/proc/self/maps");
    long kib = 0;
    for (std::string line; std::getline(maps, line);) {
        // The space before the path makes it match whole, not as the tail of a longer path.
        if (line.find(" r-xp ") == std::string::npos || !line.ends_with(" " + own)) continue;
        const std::size_t dash = line.find('-');
        const std::uintptr_t from = std::stoull(line.substr(0, dash), nullptr, 16);
        const std::uintptr_t to = std::stoull(line.substr(dash + 1), nullptr, 16);
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        // One byte faults in its whole page, and volatile keeps the compiler from dropping a read
        // whose value goes unused.
        for (std::uintptr_t at = from; at < to; at += page)
            static_cast<void>(*reinterpret_cast<const volatile char*>(at));
        kib += static_cast<long>((to - from) / 1024);
    }
    return kib;
}

} // namespace

long residentCodeKib(std::string_view within, std::string_view field) {
    std::ifstream smaps("/proc/self/smaps");
    long kib = 0;
    bool inCode = false;
    for (std::string line; std::getline(smaps, line);) {
        // A field line such as "Rss:   12 kB" has its colon before any space, while a mapping's
        // first line has a space before the colon of its device.
        if (const std::size_t colon = line.find(':'); colon == std::string::npos || line.find(' ') < colon) {
            // A mapping's first line: "from-to perms offset device inode path".
            const std::size_t path = line.find(" /");
            inCode = line.find(" r-xp ") != std::string::npos && path != std::string::npos &&
                     line.find(within, path) != std::string::npos;
        } else if (inCode && line.starts_with(field)) {
            // stol skips the padding and stops at " kB".
            kib += std::stol(line.substr(field.size()));
        }
    }
    return kib;
}

std::string ownFile() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

long readAllOwnCodeInToStay() {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (residentCodeKib(ownFile(), "FilePmdMapped:") > 0) return 0;
        const long own = readAllOwnCodeIn();
        // With 1000 KiB of own code, more than 900 must be resident; a count of 0 never passes,
        // and so ends in 0 after the last attempt.
        if (residentCodeKib(ownFile()) > own * 9 / 10) return own;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

double residentAnonymousMib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("RssAnon:")) return std::stod(line.substr(8)) / 1024;
    return 0;
}

void leaveFreedRoomInTheHeap(std::size_t mib) {
    // 64 KiB lies below glibc's default threshold of 128 KiB for mapping a block apart; one MiB
    // makes 16 pieces.
    constexpr std::size_t kPiece = 64 << 10;
    // Holds all the pieces until the end, since one freed earlier could be handed out again and
    // the heap would not grow.
    std::vector<std::unique_ptr<char[]>> held;
    for (std::size_t i = 0; i < mib * (1 << 20) / kPiece; ++i) {
        held.emplace_back(new char[kPiece]);
        std::memset(held.back().get(), 1, kPiece);
    }
}

} // namespace kb
