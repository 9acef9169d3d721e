#pragma once

namespace kb {
struct ComboEventData;
}

namespace kb::scenes {

/// Each level's picture, under the name the run gives it: a city level's vehicle at the kerb of its start, in its
/// light; a park level's bus on the savannah among its kind's animals, seen from its own side. Each is drawn when first
/// shown, and kept.
void defineComboLevelPictures(const ComboEventData& run);

} // namespace kb::scenes
