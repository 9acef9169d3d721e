#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kb {

/// Kibibytes of code resident in the files whose path holds `within`, from the process's own account of its memory:
/// those of its `field`, all that is resident by default, or what is mapped in huge pages with "FilePmdMapped:".
long residentCodeKib(std::string_view within, std::string_view field = "Rss:");

/// The path of this program's own file.
std::string ownFile();

/// Reads this program's own code in until nine tenths of it is found resident, as a machine short of memory may take
/// pages back from a process of its own accord, and returns how many kibibytes it is; 0 where it never stays in, or
/// where the machine maps it in huge pages, which one touch brings back two mebibytes at a time.
long readAllOwnCodeInToStay();

/// The process's anonymous memory resident, in MiB.
double residentAnonymousMib();

/// Takes that many MiB in pieces small enough to lie in the heap rather than be mapped apart, writes them and frees
/// them, as a scene taken down leaves its room free in the heap.
void leaveFreedRoomInTheHeap(std::size_t mib);

inline constexpr const char* kCodeNotMeasurable = "the machine takes the code back itself, or maps it in huge pages";

} // namespace kb
