#pragma once

#include "engine/core/color.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"

/// The saved values of a car's customisation. `car` is the name of its `Cars`, `catalogueName` its record's.
namespace kb::customisationKeys {

/// The lower-case catalogue name, then "_colorUnlocked_<n>" for a colour and "_<KIND>_<n>" for the rest.
SavedAt<bool> unlockFlag(const std::string& catalogueName, CustomiseOptions kind, int number);
bool unlocked(const std::string& catalogueName, CustomiseOptions kind, int number);

// The choices that the keys of `keys::` don't already name. -1 is none.

SavedAt<int> lastDecal(const std::string& catalogueName);
SavedAt<int> neon(const std::string& catalogueName);
SavedAt<int> lastNeon(const std::string& catalogueName);
SavedAt<int> rim(const std::string& car);
SavedAt<int> spoiler(const std::string& car);
SavedAt<int> policeDecal(const std::string& car);

/// Colours, as lists of r, g, b and a.
std::string spoilerColorKey(const std::string& car);
std::string spectrumColorKey(const std::string& car);
std::string neonSpectrumColorKey(const std::string& car);
Color readColor(const std::string& key, Color whenAbsent);
void writeColor(const std::string& key, Color color);

// What the video unlocks count. They reach the disk with the next save.

/// The videos still to watch for an option; `kind` is "Color", "Decal", "Rim", "Spoiler", "Neon" or "PoliceDecal".
SavedAt<int> videosLeft(std::string_view kind, int number, const std::string& catalogueName, int whenAbsent);
SavedAt<int> neonSpectrumVideosLeft(const std::string& assetName, int whenAbsent);
/// The `VideoTally` of an option; `kind` as above, but "Police_Decal".
std::string adFillKey(const std::string& catalogueName, std::string_view kind, int number);
std::string neonSpectrumAdFillKey(const std::string& catalogueName);

} // namespace kb::customisationKeys
