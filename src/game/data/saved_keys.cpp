#include "game/data/saved_keys.hpp"

#include "engine/core/strings.hpp"
#include "game/data/constants.hpp"
#include "game/data/tuned_ranges.hpp"

namespace kb::keys {

using namespace ZivGameConstants;
using std::to_string;

SavedAt<bool> chapterUnlocked(GameMode mode) { return SavedAt<bool>{KEY_ISCHAPTERUNLOCKED + nameOf(mode)}; }

SavedAt<int> chapterPrice(GameMode mode, int whenAbsent) {
    return SavedAt<int>{KEY_CHAPTERUNLOCKCOINS + nameOf(mode), whenAbsent, tuned::kAmount};
}

SavedAt<int> chapterLevelsNeeded(GameMode mode, int whenAbsent) {
    return SavedAt<int>{KEY_CHAPTERUNLOCKLEVELS + nameOf(mode), whenAbsent, tuned::kCount};
}

SavedAt<bool> levelUnlocked(GameMode mode, int level) {
    return SavedAt<bool>{nameOf(mode) + KEY_ISLEVELUNLOCKED + "_Level_" + to_string(level)};
}

SavedAt<int> levelStars(GameMode mode, int level) {
    return SavedAt<int>{nameOf(mode) + KEY_LEVELSTARS + "Level_" + to_string(level)};
}

SavedAt<int> levelRetries(GameMode mode, int level) {
    return SavedAt<int>{KEY_LEVELRETRYCOUNT + nameOf(mode) + "Level" + to_string(level)};
}

SavedAt<bool> carOwned(const std::string& car) { return SavedAt<bool>{KEY_ISCARUNLOCKED + car}; }

SavedAt<bool> colorUnlocked(const std::string& car, int color) {
    return SavedAt<bool>{car + KEY_ISCOLORUNLOCKED + to_string(color)};
}

SavedAt<bool> decalUnlocked(const std::string& car, int decal) {
    return SavedAt<bool>{toLower(car) + "_DECALS_" + to_string(decal)};
}

SavedAt<int> paintMode(const std::string& car) { return SavedAt<int>{car + "_PaintMode"}; }

SavedAt<int> appliedColor(const std::string& car) { return SavedAt<int>{car + "Color Number"}; }

SavedAt<int> appliedDecal(const std::string& car) { return SavedAt<int>{car + "Decal Number", -1}; }

SavedAt<bool> testDriveUnlocked(const std::string& car) { return SavedAt<bool>{KEY_ISCARTESTDRIVEUNLOCKED + car}; }

SavedAt<int> testDriveLevelsPlayed(const std::string& car) {
    return SavedAt<int>{car + KEY_TESTDRIVEUNLOCKEDLEVELPLAYEDCOUNT};
}

SavedAt<int> testDriveVideosLeft(const std::string& car, int whenAbsent) {
    return SavedAt<int>{car + KEY_TESTDRIVEUNLOCKWATCHADSCOUNT, whenAbsent};
}

} // namespace kb::keys
