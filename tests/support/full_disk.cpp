/*
 * Caps file sizes through the process's soft resource limit.
 */
#include "support/full_disk.hpp"

#include <algorithm>
#include <csignal>

namespace kb {

void limitFileSize(rlim_t bytes) {
    // Left at its default, this signal would end the process before the write could return an
    // error.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace kb
