#pragma once

#include <sys/resource.h>

namespace kb {

/// Makes this process's writes beyond that offset of any file fail, as they do on a full disk.
/// `RLIM_INFINITY` gives the room back.
void limitFileSize(rlim_t bytes);

} // namespace kb
