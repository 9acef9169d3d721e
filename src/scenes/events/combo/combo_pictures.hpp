#pragma once

namespace kb {
struct ComboLevelData;
}

namespace kb::scenes {

/// A level's picture, under the name the run gives it: a city level's vehicle at the kerb of its start, in its light;
/// a park level's bus on the savannah among its kind's animals, seen from its own side. It is drawn when first shown,
/// and kept. False, and logged, for a level whose start its kind's documents don't give.
bool defineComboLevelPicture(const ComboLevelData& level);

} // namespace kb::scenes
