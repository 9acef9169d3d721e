#pragma once

#include "game/events/stunt/stunt_data.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

/// What a Christmas hunt collects, a kind each. The numbers only name the kinds: markers, spawn points and saved
/// keys go by the names.
KB_NAMED_ENUM(ChristmasLevelType, NONE, TRINKETS, SNOWMAN, GINGERBREAD, SOCKS, HOMEPLATES, ORBS, GIFTBOXES, COOKIES,
              STARS, FREEBIEBOXES)

namespace ZivGameConstants {
/// What a level of a Christmas hunt pays at most.
inline constexpr Saved<int> ChristmasSpecialEventMaxPoints{"ChristmasEventMaxPoints", 500, tuned::kAmount,
                                                           Flush::Later};
} // namespace ZivGameConstants

/// Adds the hunts' remote key to the shared tuning, read after the shared keys as it always was.
void registerChristmasTuning();

/// One kind of Christmas hunt and its levels, which are laid out as the fun levels' are.
struct ChristmasEventData : EventData {
    using Type = ChristmasLevelType;
    using ChristmasEventLevelData = StuntSpecialEventData::SpecialStundEventLevelData;

    Type levelType = Type::NONE;
    int noOfLevelsInThisLevelType = 0;
    std::vector<ChristmasEventLevelData> christmasEventLevelDatas;

    /// The first level with that number, or null.
    const ChristmasEventLevelData* level(int levelNo) const;
};

/// The Christmas hunts, as shipped in "Christmas_Data".
class ChristmasEventlDataCollection {
public:
    static constexpr auto kAssetName = "events/Christmas_Data.json";

    /// Reads and checks a document; a wrong one throws an error that names the file and the field.
    static ChristmasEventlDataCollection read(const Json& document);
    /// The shipped collection, read once.
    static const ChristmasEventlDataCollection& shipped();

    const std::vector<ChristmasEventData>& LevelsData() const { return levels_; }
    /// The kind with that id; null, and logged, when there is none.
    const ChristmasEventData* GetData(int id) const;
    /// The id of the kind of that name ("ORBS"); none for a name that no kind has.
    std::optional<int> GetLevelEventId(std::string_view kindName) const;

private:
    std::vector<ChristmasEventData> levels_;
};

} // namespace kb
