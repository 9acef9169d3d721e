#pragma once

namespace kb {

/// Assigns the links by which data, services and the shell reach the running level.
void linkLevel();

} // namespace kb
