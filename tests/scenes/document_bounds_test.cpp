/*
 * Feeds the game's readers documents with too many items or numbers out of range and compares the
 * refusals by their text, then feeds them documents exactly at the bounds and expects these to be
 * read. Shipped documents serve as raw material: the helpers copy one, replace a field and dump it
 * to text, which the game's own reader parses again. The rows of both tables run through
 * refusalOf, which turns a thrown DocumentError into its message and a run without one into the
 * word "read".
 */
#include "engine/core/assets.hpp"
#include "game/data/catalogue_format.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/offers/special_offers/special_offer_data.hpp"
#include "scenes/events/safari/safari_animals.hpp"
#include "scenes/events/safari/safari_park.hpp"
#include "scenes/events/safari/safari_scenes.hpp"
#include "scenes/level/lesson/course.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>

namespace kb::scenes {
namespace {

using testing::HasSubstr;
using Document = nlohmann::ordered_json;

Document packed(std::string_view name) {
    // canonical follows links, so packs is looked for beside the real assets folder even where the
    // installed one is a link to it.
    const auto packs = std::filesystem::canonical(installFolder() + "/assets").parent_path() / "packs";
    return Document::parse(*readFile(packs / "safari" / name));
}

/// A document that ships with the game.
Document shipped(std::string_view name) {
    return Document::parse(*readFile(std::filesystem::path(installFolder()) / "assets" / name));
}

/// `count` copies of `item`: a few kilobytes that a pack's zip would squeeze to less.
Document copies(int count, const Document& item) { return Document(static_cast<std::size_t>(count), item); }

/// The shipped document with one of its fields replaced.
Document edited(Document document, const Document::json_pointer& field, Document value) {
    // The document is taken by value, so the caller's sample stays as it was for the next row. A
    // key that the object lacks is added, which is how an offer below gains its creative_list or
    // original_coins.
    document[field] = std::move(value);
    return document;
}

/// A lesson in the town from the bandstand to the park gate, with `stops` stops that all end there.
Document lesson(int stops) {
    // In these braces a pair that opens with a string becomes a key with its value, while the lone
    // name elm_3 becomes a list of one.
    return {{"start", "bandstand"}, {"route", {"elm_3"}}, {"stops", copies(stops, {{"drop_off", "park_gate"}})}};
}

/// The shipped event's first level numbered 1 to `count`.
Document numberedLevels(const Document& level, int count) {
    // Each copy gets its own levelNo, so no two levels in the list share a number, as plain copies
    // would.
    Document levels = Document::array();
    for (int number = 1; number <= count; ++number) levels.push_back(edited(level, "/levelNo"_json_pointer, number));
    return levels;
}

/// A region of two rings of 32 junctions, each joined to the next of its ring and to two of the other ring by
/// straight roads: 128 roads, each junction with four.
Document twoRings() {
    constexpr int kAround = 32;
    const auto at = [](int ring, int index) {
        // Index 0 of the inner ring lies at (500, 0), index 4 at (354, 354) and index 8 at (0,
        // 500). Rounding keeps the coordinates whole.
        const double angle = 2 * std::numbers::pi * index / kAround, radius = ring == 0 ? 500 : 700;
        return Document{std::round(radius * std::cos(angle)), std::round(radius * std::sin(angle))};
    };
    const auto name = [](int ring, int index) {
        // The remainder closes the rings: index 32 gives in0 again, so the last inner road runs
        // from in31 to in0.
        return fmt::format("{}{}", ring == 0 ? "in" : "out", index % kAround);
    };
    Document junctions = Document::array(), roads = Document::array();
    const auto road = [&](std::string street, Document through) {
        roads.push_back({{"street", std::move(street)}, {"through", std::move(through)}});
    };
    // Each turn adds two junctions and four roads, so 32 turns give 32 * 4 = 128 roads, exactly
    // the bound for a region. A junction has two roads along its ring and one spoke; the fourth is
    // a slant, which leaves in3, for example, and arrives at out4.
    for (int i = 0; i < kAround; ++i) {
        for (int ring : {0, 1}) junctions.push_back({{"name", name(ring, i)}, {"at", at(ring, i)}});
        road("Inner Ring", {name(0, i), name(0, i + 1)});
        road("Outer Ring", {name(1, i), name(1, i + 1)});
        road(fmt::format("Spoke {}", i), {name(0, i), name(1, i)});
        road(fmt::format("Slant {}", i), {name(0, i), name(1, i + 1)});
    }
    return {{"regions", {{{"name", "Rings"}, {"junctions", junctions}, {"roads", roads}}}}};
}

// Only a DocumentError counts as a refusal; another exception passes through and fails the test.
// The word "read" contains none of the expected refusals, so a document that is wrongly accepted
// fails its row too.
std::string refusalOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const DocumentError& error) {
        return error.what();
    }
    return "read";
}

class DocumentBounds : public GameDataTest {
protected:
    DocumentBounds() { registerAll(); }

    // Goes through text because the readers take the game's Json and not the test's Document. The
    // name given to the parser is the one that opens the refusals, as in "Safari_Animals.json:
    // herds".
    static void readPack(const std::string& name, const Document& document) {
        readSafariDocument(nullptr, name, Json::parse(document.dump(), name + ".json"));
    }
};

// Each list that a content pack or the server can grow, and each number, has a bound well above what is shipped,
// past which the whole document is refused with its field named, before anything is built from it.
TEST_F(DocumentBounds, EveryListAndNumberThatAPackOrTheServerSendsIsRefusedPastItsBoundByName) {
    // The unedited park is read outside refusalOf, so an exception here ends the test before any
    // row is tried.
    readPack("Safari", packed("Safari.json"));
    const Document animals = packed("Safari_Animals.json");
    // The samples below come from shipped documents, so that a copied entry is a valid one and a
    // row's only oddity is the count or number it is about.
    const Document herd = animals["herds"][0];
    const Document zone = animals["sound_zones"][0];
    const Document park = packed("Safari.json");
    const Document parkRoad = park["roads"]["regions"][0]["roads"][0];
    const Document jobs = packed("ZooJobsEventData.json");
    const Document parkings = shipped("events/BusParking_Data.json");
    const Document parking = parkings["_levelsData"][0]["levels"][0];
    // Only the first entry's levels are replaced, which is why the refusal names _levelsData[0].
    const auto busParkings = [&](const Document& levels) {
        const Document document = edited(parkings, "/_levelsData/0/levels"_json_pointer, levels);
        BusParkingEventDataCollection::read(Json::parse(document.dump(), "BusParking_Data.json"));
    };
    const auto course = [](const Document& drive) { Course(Json::parse(drive.dump(), "School_Level_1.json")); };
    // Holds neither original_coins nor creative_list; the rows that test those add them.
    const Document offer = {{"offer_iap_id", "kerbside.specialoffer2"}, {"offer_coins", 300000}};
    const auto offers = [](const Document& document) {
        SpecialOfferData::read(Json::parse(document.dump(), "special_offer"));
    };
    // The speed ladder has two costs and two values, so maxLevel 2 is the highest it can hold. One
    // row raises maxLevel to 5 and is told at most 2; another cuts the values to one and is told
    // at most 1, since the shorter list decides.
    const Document car = Document::parse(R"({"Name": "a", "HlthStat": {"defaultValue": 4},
        "SpdStat": {"isUpgradable": 1, "defaultValue": 60, "maxLevel": 2, "upgradeCosts": [900, 0],
                    "valuesPerLevel": [60, 70]}})");
    const auto catalogue = [](const Document& cars) { readCatalogue(Document{{"Cardata", cars}}.dump()); };

    // The refusal is matched as a part of the message, so some rows give the file's name and
    // others start at the field. The lambdas refer to the samples above by reference and run while
    // those are still in scope.
    const struct {
        std::string_view what;
        std::function<void()> read;
        std::string_view refusal;
    } bounds[] = {
        {"5,000 herds", [&] { readPack("Safari_Animals", edited(animals, "/herds"_json_pointer, copies(5000, herd))); },
         "Safari_Animals.json: herds: expected a list of at most 32 items"},
        {"a herd of 17", [&] { readPack("Safari_Animals", edited(animals, "/herds/0/count"_json_pointer, 17)); },
         "herds[0].count: expected 1 to 16 animals"},
        {"5,000 sound zones",
         [&] { readPack("Safari_Animals", edited(animals, "/sound_zones"_json_pointer, copies(5000, zone))); },
         "sound_zones: expected a list of at most 32 items"},
        {"a zone of 5,000 calls",
         [&] {
             readPack("Safari_Animals",
                      edited(animals, "/sound_zones/0/clips"_json_pointer, copies(5000, zone["clips"][0])));
         },
         "sound_zones[0].clips: expected a list of at most 16 items"},
        {"5,000 speed points",
         [&] {
             readPack("Safari_Animals",
                      edited(animals, "/speed_points"_json_pointer, copies(5000, animals["speed_points"][0])));
         },
         "speed_points: expected a list of at most 32 items"},
        {"5,000 landmarks",
         [&] { readPack("Safari", edited(park, "/landmarks"_json_pointer, copies(5000, park["landmarks"][0]))); },
         "Safari.json: landmarks: expected a list of at most 64 items"},
        {"5,000 bus bays",
         [&] { readPack("Safari", edited(park, "/bus_bays"_json_pointer, copies(5000, park["bus_bays"][0]))); },
         "bus_bays: expected a list of at most 64 items"},
        {"5,000 places on its roads",
         [&] {
             // In the park the road map lies under the key roads, so its refusals carry that
             // prefix, whereas twoRings has its regions at the root.
             readPack("Safari", edited(park, "/roads/regions/0/places"_json_pointer,
                                       copies(5000, park["roads"]["regions"][0]["places"][0])));
         },
         "roads.regions[0].places: expected a list of at most 128 items"},
        {"5,000 job markers",
         [&] {
             const Document world = packed("Safari_OpenWorld.json");
             readPack("Safari_OpenWorld",
                      edited(world, "/markers/jobs"_json_pointer, copies(5000, world["markers"]["jobs"][0])));
         },
         "markers.jobs: expected a list of at most 16 items"},
        {"129 roads in a region",
         [&] { readPack("Safari", edited(park, "/roads/regions/0/roads"_json_pointer, copies(129, parkRoad))); },
         "roads.regions[0].roads: expected a list of at most 128 items"},
        {"a road through 65 stops",
         [&] {
             // The two ends are names and the 63 items between them are one repeated point. That
             // makes 65, one past the bound.
             Document through = copies(65, {0, -400});
             through.front() = "gate_cross", through.back() = "loop_w";
             readPack("Safari", edited(park, "/roads/regions/0/roads/0/through"_json_pointer, through));
         },
         "roads.regions[0].roads[0].through: expected a list of at most 64 items"},
        {"a lesson of 33 stops", [&] { course(lesson(33)); },
         "School_Level_1.json: stops: expected a list of at most 32 items"},
        {"201 zoo jobs",
         [&] {
             // The jobs are identical copies, yet the refusal expected is the one for their count.
             readPack("ZooJobsEventData",
                      edited(jobs, "/_levelsData"_json_pointer, copies(201, jobs["_levelsData"][0])));
         },
         "ZooJobsEventData.json: _levelsData: expected a list of at most 200 items"},
        {"an event of 101 levels", [&] { busParkings(numberedLevels(parking, 101)); },
         "BusParking_Data.json: _levelsData[0].levels: expected a list of at most 100 items"},
        {"5,000 offers",
         [&] {
             offers({{"offer_list", copies(5000, offer)}});
         },
         "offer_list: expected a list of at most 32 items"},
        {"an offer of 5,000 pictures",
         [&] {
             // The 5,000 pictures are empty values, so the row also shows that the list's length
             // is refused before its contents. copies(1, ...) wraps the offer in a list of one.
             offers({{"offer_list", copies(1, edited(offer, "/creative_list"_json_pointer, copies(5000, {})))}});
         },
         "offer_list[0].creative_list: expected a list of at most 32 items"},
        {"an offer of more coins than a sum holds",
         [&] {
             // The largest 32-bit signed integer: one coin added to it would overflow such a sum.
             // The bound of 10000000 stays far below it.
             offers({{"offer_list", copies(1, edited(offer, "/offer_coins"_json_pointer, 2147483647))}});
         },
         "offer_list[0].offer_coins: expected a number from 0 to 10000000"},
        {"an offer against a pack of less than no coins",
         [&] {
             offers({{"offer_list", copies(1, edited(offer, "/original_coins"_json_pointer, -1))}});
         },
         "offer_list[0].original_coins: expected a number from 0 to 10000000"},
        {"5,000 cars", [&] { catalogue(copies(5000, car)); }, "Cardata: expected a list of at most 500 items"},
        {"a ladder past its prices", [&] { catalogue(copies(1, edited(car, "/SpdStat/maxLevel"_json_pointer, 5))); },
         "Cardata[0].SpdStat.maxLevel: expected at most 2, the levels that upgradeCosts and valuesPerLevel hold"},
        {"a ladder past its values",
         [&] { catalogue(copies(1, edited(car, "/SpdStat/valuesPerLevel"_json_pointer, copies(1, 60)))); },
         "SpdStat.maxLevel: expected at most 1"},
        {"any list of 1,001",
         [] {
             // None of the game's document types is involved here: the limit of 1000 belongs to
             // Json itself.
             Json::parse(Document{{"list", copies(1001, 0)}}.dump(), "any.json")["list"].items();
         },
         "any.json: list: expected a list of at most 1000 items"},
    };
    for (const auto& bound : bounds) EXPECT_THAT(refusalOf(bound.read), HasSubstr(bound.refusal)) << bound.what;

    // At their bounds they are read: the bound is the one that the refusal names.
    Document herds = animals;
    // Fills the shipped list up to 32 by going round its first eight herds, so the shipped
    // document must hold at least eight. Reading from animals and appending to the copy keeps the
    // source unchanged as the list grows.
    for (std::size_t i = 0; herds["herds"].size() < 32; ++i) herds["herds"].push_back(animals["herds"][i % 8]);
    // The park's first road, its last bend drawn instead as 60 corners on the way to loop_w: 64 stops.
    Document through = Document::array({"gate_cross", {-220, -395}, "loop_sw"});
    // Dividing by 61 keeps the 60 corners strictly between the ends of the line from (-440, -360)
    // to (-500, 0): the first is (-441, -354) and the last (-499, -6). Steps of about 6 in the
    // second coordinate keep them distinct after rounding.
    for (int i = 1; i <= 60; ++i)
        through.push_back({std::round(-440 - 60.0 * i / 61), std::round(-360 + 360.0 * i / 61)});
    // Three stops, 60 corners and this end make 64.
    through.push_back("loop_w");
    // Here the readers go past the count and read the contents too, so these documents must be
    // valid throughout and not merely short enough.
    const struct {
        std::string_view what;
        std::function<void()> read;
    } atTheirBounds[] = {
        {"32 herds", [&] { SafariAnimals::read(Json::parse(herds.dump(), "Safari_Animals.json"), safariPark()); }},
        {"500 cars", [&] { catalogue(copies(500, car)); }},
        {"32 offers of 10,000,000 coins",
         [&] {
             // Even together the 32 offers come to 320,000,000 coins, which a 32-bit signed
             // integer holds.
             offers({{"offer_list", copies(32, edited(offer, "/offer_coins"_json_pointer, 10'000'000))}});
         }},
        {"128 roads in a region", [] { RoadMap::read(Json::parse(twoRings().dump(), "rings.json")); }},
        {"a road through 64 stops",
         [&] {
             // The inner edit changes only the road's stops, so its other fields stay as shipped;
             // the outer one puts that road back into the park.
             readPack("Safari", edited(park, "/roads/regions/0/roads/0"_json_pointer,
                                       edited(parkRoad, "/through"_json_pointer, through)));
         }},
        {"a lesson of 32 stops", [&] { course(lesson(32)); }},
        {"an event of 100 levels", [&] { busParkings(numberedLevels(parking, 100)); }},
    };
    // Compared as a whole, so a failure prints the refusal that came instead.
    for (const auto& bound : atTheirBounds) EXPECT_EQ(refusalOf(bound.read), "read") << bound.what;
    // parse reports a refusal by a result that tests false, where read throws. With 33 offers, one
    // too many, not even the first 32 are kept.
    EXPECT_FALSE(SpecialOfferData::parse(Document{{"offer_list", copies(33, offer)}}.dump(), "special_offer"))
        << "the server's offers are refused whole";
}

} // namespace
} // namespace kb::scenes
