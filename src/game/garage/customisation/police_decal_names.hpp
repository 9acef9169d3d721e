#pragma once

#include <string>

namespace kb {

/// The police decal's name in the player's language: the text "PoliceDecalName." and its `PoliceDecalCountry`.
std::string policeDecalName(int number);

} // namespace kb
