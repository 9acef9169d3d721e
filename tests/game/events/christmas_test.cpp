/*
 * Checks the Christmas hunt: what a run pays, how won kinds add up to the gift lorry, which
 * markers wear a badge, where a drive starts, and whether the shipped documents agree. A kind is a
 * plain string that serves as level type, marker type and, with "won" after it, save key. A win
 * booked in one place is therefore read back in the others. The fixture cases plant raw saved
 * values and read them through the game's own accessors, while the plain ones need only a pure
 * function or the shipped assets.
 */
#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/christmas_progress.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/stunt/christmas_data.hpp"
#include "game/events/stunt/christmas_event.hpp"
#include "game/events/stunt/christmas_marker.hpp"
#include "game/events/stunt/stunt_state.hpp"
#include "game/open_world/free_drive/christmas_spawn_points.hpp"
#include "support/game_data_test.hpp"

#include <fmt/format.h>

#include <set>

namespace kb {
namespace {

using namespace ZivGameConstants;
using Christmas = GameDataTest;

const ChristmasEventlDataCollection& shipped() { return ChristmasEventlDataCollection::shipped(); }

TEST(ChristmasResult, TheCoinsAreThePointsByTheShareRoundedToEvenAndTheTokenCoinsAtNineOrLess) {
    struct Case {
        int points, maximum, collected, coins;
    };
    // The wanted coins follow points * collected / maximum: 500 * 7 / 20 = 175. The last two
    // numbers are chosen to part the rounding rules, since 10.5 pays 10 where rounding halves up
    // would pay 11.
    for (const Case& run : {Case{500, 20, 7, 175}, Case{500, 10, 10, 500},
                            // 3.5 pays 4 and 2.5 pays 2, both under ten: the token coins.
                            Case{7, 2, 1, 30}, Case{35, 10, 1, 30},
                            // 10.5 halves to the even 10, 11.5 to 12.
                            Case{21, 2, 1, 10}, Case{23, 2, 1, 12},
                            // 9.4 is 9, so the token coins.
                            Case{94, 10, 1, 30}, Case{500, 20, 0, 30},
                            // A level of no items has no share: the token coins.
                            Case{500, 0, 0, 30}}) {
        // The fixed 30 is the token sum, paid in place of a rounded share of nine or less. The
        // 21-point row rounds to exactly 10 and so just escapes it.
        EXPECT_EQ(ChristmasEventResult::coinsFor(run.points, run.maximum, run.collected, 30), run.coins)
            << run.points << " for " << run.collected << "/" << run.maximum;
    }
}

TEST_F(Christmas, TheRunsTotalIsTheTunedPointsOrTheirDefaultAndIsKeptAsTheRunsCoins) {
    specialEventState().MaximumCollectible = 10;
    specialEventState().TotalCollectibleCollected = 5;
    stuntState().RewardCoinsIfNothingCollected = 20;
    // Nothing is tuned yet, so the default of 500 points applies: 500 * 5 / 10 = 250. Below, 1000
    // tuned points give 500 for the same half share.
    EXPECT_EQ(ChristmasEventResult::CalculateTotalReward(3), 250);
    EXPECT_EQ(specialEventState().OpenWorldEventsCoinEarned, 250);
    ChristmasSpecialEventMaxPoints = 1000;
    EXPECT_EQ(ChristmasEventResult::CalculateTotalReward(3), 500);
    // Points below nought are refused, and the default stands.
    store::write<int>("ChristmasEventMaxPoints", -5, Flush::Now);
    // The base is the points before the share is taken. This 500 is the default itself, not the
    // 1000 tuned before it.
    EXPECT_EQ(ChristmasEventResult::CalculateBaseReward(3), 500);
}

TEST_F(Christmas, EachKindCountsOnceAndTheTenthGivesTheLorryOnce) {
    const std::vector<std::string> kinds{"TRINKETS", "SNOWMAN",   "GINGERBREAD", "SOCKS", "HOMEPLATES",
                                         "ORBS",     "GIFTBOXES", "COOKIES",     "STARS", "FREEBIEBOXES"};
    // Stops one short of the end, so that nine kinds are won and the last is left to bring the
    // gift.
    for (std::size_t index = 0; index + 1 < kinds.size(); ++index) {
        EXPECT_FALSE(ChristmasHunt::bookWin(kinds[index])) << kinds[index];
        // Winning it again counts nothing.
        EXPECT_FALSE(ChristmasHunt::bookWin(kinds[index])) << kinds[index];
        // Two calls have been made for this kind, yet the count has moved by one only.
        EXPECT_EQ(CompletedChristmasLevelCount.get(), static_cast<int>(index) + 1);
    }
    EXPECT_TRUE(ChristmasKinds::isWon("SNOWMAN"));
    EXPECT_EQ(store::read<int>("SNOWMANwon", 0), 1);
    EXPECT_FALSE(SpecialEventRewardPopup::IsRewardUnlocked());
    // bookWin answers true only for the win that completes the set, so a caller can use the result
    // to announce the gift. The same kind booked again below answers false, although the count
    // still stands at ten.
    EXPECT_TRUE(ChristmasHunt::bookWin("FREEBIEBOXES"));
    EXPECT_EQ(CompletedChristmasLevelCount.get(), 10);
    // The gift is three saved facts: the car, its first decal and the reward mark. A change that
    // drops one of them leaves the others looking right.
    EXPECT_TRUE(isCarUnlocked("ua_trk_001"));
    EXPECT_TRUE(keys::decalUnlocked("ua_trk_001", 0).get());
    EXPECT_EQ(store::read<int>("spl_rwd_ua_trk_001", 0), 1);
    EXPECT_FALSE(ChristmasHunt::bookWin("FREEBIEBOXES"));

    // The popup is marked shown only by the value that means it.
    EXPECT_FALSE(SpecialEventRewardPopup::IsRewardPopupShown());
    // A plain 1.0 under this key does not read as shown. Code that needs the mark has to go
    // through the setter.
    store::write<float>("spl_rwd_popup", 1.0f, Flush::Now);
    EXPECT_FALSE(SpecialEventRewardPopup::IsRewardPopupShown());
    SpecialEventRewardPopup::setRewardPopupShown(true);
    EXPECT_TRUE(SpecialEventRewardPopup::IsRewardPopupShown());
}

/// A marker, and so its map icon, wears the won badge once its kind has been won, and only then.
TEST_F(Christmas, AMarkerWearsTheWonBadgeOfAWonKindOnly) {
    ChristmasHunt::bookWin("SNOWMAN");
    // Both markers are built before any frame runs, and each badge is kept with its wanted state.
    // The badge is a child of its marker, so a failure can name the kind through parent().
    std::vector<std::pair<Ref<Object>, bool>> badges;
    for (const auto& [kind, won] : {std::pair{"SNOWMAN", true}, std::pair{"ORBS", false}}) {
        Object& marker = Object::create(kind);
        marker.add<ChristmasEventMarker>().thisMarkerType = kind;
        Object& badge = marker.addChild("Won");
        marker.add<ChristmasLevelStatus>().status = badge;
        badges.emplace_back(badge, won);
    }
    runFrames();
    for (const auto& [badge, won] : badges) EXPECT_EQ(badge->activeSelf(), won) << badge->parent()->name();
}

TEST_F(Christmas, ASavedCountOutsideNoughtToTenReadsWithinIt) {
    // Values outside the range go to the nearer end: -3 reads 0 and 14 reads 10, while 4 passes
    // unchanged.
    for (const auto& [saved, read] : {std::pair{-3, 0}, {4, 4}, {14, 10}}) {
        store::write<int>("CHR_LV_COMPLETED", saved, Flush::Now);
        EXPECT_EQ(ChristmasKinds::completed(), read) << saved;
    }
}

TEST_F(Christmas, TheDriveFromTheBannerStartsAtTheFirstKindNotWonOrAtRandomOnceAllAre) {
    Scene& scene = SceneManager::active();
    std::vector<ChristmasEventMarkerSpawnPoints*> points;
    for (const char* kind : {"TRINKETS", "SNOWMAN"}) {
        auto& point = scene.add(kind).add<ChristmasEventMarkerSpawnPoints>();
        point.levelType = kind;
        points.push_back(&point);
    }
    // With nothing won the order of the list decides, so callers must pass the points in the order
    // the kinds should be offered.
    EXPECT_EQ(ChristmasEventMarkerSpawnPoints::choose(points), points[0]);
    store::write<int>("TRINKETSwon", 1, Flush::Now);
    EXPECT_EQ(ChristmasEventMarkerSpawnPoints::choose(points), points[1]);
    store::write<int>("SNOWMANwon", 1, Flush::Now);
    std::set<ChristmasEventMarkerSpawnPoints*> chosen;
    // With both kinds won the choice is random. Forty even draws from two points miss one of them
    // about once in 2^39 runs, so the check may ask for both.
    for (int draw = 0; draw < 40; ++draw) chosen.insert(ChristmasEventMarkerSpawnPoints::choose(points));
    EXPECT_EQ(chosen, std::set(points.begin(), points.end()));
    // No points gives null, which a caller has to expect.
    EXPECT_EQ(ChristmasEventMarkerSpawnPoints::choose({}), nullptr);
}

TEST_F(Christmas, TheLoaderStartsTheKindsHuntInThePlayersCarAndNothingForAKindItLacks) {
    // Reading the hunts starts none.
    ChristmasEventLoader::LoadData();
    EXPECT_NE(specialEventState().sPECIAL_EVENT_SUB_TYPE, SPECIAL_EVENT_SUB_TYPE::CHRISTMAS);
    // Event ids count from one in the order of the kinds, so 6 is ORBS.
    ASSERT_TRUE(ChristmasEventLoader::LoadEvent(6, 1, "test"));
    EXPECT_EQ(specialEventState().SpecialEventType, "ORBS");
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_SUB_TYPE, SPECIAL_EVENT_SUB_TYPE::CHRISTMAS);
    EXPECT_EQ(specialEventState().MaximumCollectible, 10);
    // The start is counted under a key built from the event's name, so renaming an event starts
    // its count afresh.
    EXPECT_EQ(store::read<int>(specialEventState().SpecialEventName + "Counter", 0), 1);
    // An empty car name is how the loader leaves the player in their own car.
    EXPECT_TRUE(specialEventState().CarToLoad.empty());
    // There are ten kinds with one level each here: id 11 is past the last kind, and kind 1 has no
    // level 2. Both answer false.
    EXPECT_FALSE(ChristmasEventLoader::LoadEvent(11, 1, "test"));
    EXPECT_FALSE(ChristmasEventLoader::LoadEvent(1, 2, "test"));
    // The running kind is shared state, so it is cleared for whatever runs next.
    ResetSpecialEventSubType();
}

TEST(ChristmasData, TenKindsInTheirOrderEachWithALevelWhoseItemsAreItsOwn) {
    constexpr const char* kKinds[] = {"TRINKETS", "SNOWMAN",   "GINGERBREAD", "SOCKS", "HOMEPLATES",
                                      "ORBS",     "GIFTBOXES", "COOKIES",     "STARS", "FREEBIEBOXES"};
    ASSERT_EQ(shipped().LevelsData().size(), std::size(kKinds));
    for (int id = 1; const char* kind : kKinds) {
        EXPECT_EQ(shipped().GetLevelEventId(kind), id) << kind;
        // The id moves on only here, after the lookup by name above has used it. Both directions,
        // name to id and id to data, are thus checked for the same kind.
        const ChristmasEventData* data = shipped().GetData(id++);
        ASSERT_TRUE(data);
        const auto* level = data->level(1);
        ASSERT_TRUE(level) << kind;
        const Json scene = Assets::json(fmt::format("events/christmas/{}.json", level->levelToLoad));
        // The level's maximum has to equal the number of items laid out in its scene. With a
        // larger number a player who found everything would still fall short of it.
        EXPECT_EQ(std::ssize(scene["event"]["items"].items()), level->maximumPointsToEarn) << kind;
        EXPECT_EQ(scene["event"]["item"].asText(), kind);
    }
    // An unknown kind is treated in two ways: a lookup simply finds nothing, but a document that
    // names one is refused as a whole.
    EXPECT_EQ(shipped().GetLevelEventId("BUN"), std::nullopt);
    EXPECT_THROW(ChristmasEventlDataCollection::read(Json::parse(
                     R"({"_levelsData": [{"eventId": 1, "levelType": "BUN", "levels": []}]})", "Christmas_Data.json")),
                 std::exception);
}

TEST(ChristmasData, NoMarkerStandsWhereFreeDriveStartsOrAnotherMarkerStands) {
    // A car that starts in a marker, or stops in two, is offered a hunt it never drove to.
    std::set<std::string> taken;
    for (const std::string& file : Assets::names("open_world/spawns/"))
        for (const Json& point : Assets::json(file)["points"].items())
            if (point.isText()) taken.insert(point.asText());
    // The kinds of marker note their places differently. Four list plain names, stunts keep the
    // name under "at", and the academy and cop bust lists may mix names with other entries, hence
    // the text checks.
    const Json markers = Assets::json("events/markers.json");
    for (const char* kind : {"bus_parking", "premium", "school_trip", "zoo"})
        for (const Json& place : markers[kind].items()) taken.insert(place.asText());
    for (const Json& entry : markers["stunt"].items())
        if (entry["at"].isText()) taken.insert(entry["at"].asText());
    for (const char* kind : {"academy", "cop_bust"})
        for (const Json& place : markers[kind].items())
            if (place.isText()) taken.insert(place.asText());
    int placed = 0;
    for (const Json& entry : markers["christmas"].items()) {
        ++placed;
        // Only places given by name can be compared here. A marker placed in another way is
        // counted but not checked for a clash.
        if (entry["at"].isText()) {
            EXPECT_FALSE(taken.contains(entry["at"].asText())) << entry["at"].asText();
        }
    }
    // Without this count an empty or renamed list would pass, since the loop would have nothing to
    // compare.
    EXPECT_EQ(placed, 10);
}

} // namespace
} // namespace kb
