#pragma once

#include "engine/core/component.hpp"

#include <span>

namespace kb {

/// The developers' level and car walks, armed one at a time on the overlay of a developer run, since they share their
/// keys. None is armed at launch.
namespace Walks {

struct Walk {
    /// Its name on the tester panel's Checks page, a text key.
    const char* caption;
    /// Puts it on `host`, starting by itself and by its key.
    void (*arm)(Object& host);
};
std::span<const Walk> all();

/// Replaces the armed walk with that one; none for an index outside the table.
void arm(int index);
/// The index of the armed walk, or -1.
int armed();

} // namespace Walks
} // namespace kb
