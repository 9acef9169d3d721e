#pragma once

namespace kb {

/// Assigns the links by which the folders below reach the garage's screen: its car, its category and its tabs.
void linkGarageScreen();

} // namespace kb
