/*
 * Tests the shared event document reader with a small kind of event made up here, so that no real
 * event's rules get in the way. RideData supplies a format naming its list of levels and the
 * function that reads one level; EventDataCollection does the rest, checking ids and level numbers
 * and answering lookups. One test covers the documents it refuses, the other the lookups on an
 * accepted one.
 */
#include "game/events/core/event_document.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kb {
namespace {

// A kind of its own, with no level type, as the trips' documents have none.
struct RideData : EventData {
    struct Level {
        int levelNo = 1;
        std::string scene;
    };
    // No reader here sets this; the collection fills it with the length of the level list, as the
    // lookup test expects.
    int noOfLevelsInThisLevelType = 0;
    std::vector<Level> rides;
    static const EventDocumentFormat<RideData> kDocument;
};

RideData::Level readRide(const Json& level) {
    // Any other key is refused, so a misspelt name such as "scen" fails the read.
    level.allowOnly({"levelNo", "scene"});
    return {.levelNo = level["levelNo"].asInt(), .scene = level["scene"].asText()};
}

// Defined after readRide and the complete RideData, since it points to both the function and the
// member list.
const EventDocumentFormat<RideData> RideData::kDocument{
    .assetName = "", .kindName = "ride", .levels = &RideData::rides, .readLevel = readRide};

// Only a DocumentError counts as a refusal; any other exception escapes and fails the test.
std::string failureOf(std::string_view events) {
    try {
        EventDataCollection<RideData>::read(
            Json::parse(fmt::format(R"({{"_levelsData": [{}]}})", events), "Rides.json"));
    } catch (const DocumentError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(EventDocument, RefusesWhatWouldLeaveAnEventOrLevelUnreachable) {
    // The field is the part of the message that must locate the fault, and an empty one marks the
    // document that must be accepted. Event ids and level numbers both count up from 1, so a start
    // at 2, a gap, a repeat and a 0 each have a row.
    const struct {
        std::string_view events, field;
    } kCases[] = {
        {R"({"eventId": 1, "levels": [{"levelNo": 1, "scene": "A"}, {"levelNo": 2, "scene": "B"}]})", ""},
        {R"({"eventId": 2, "levels": [{"levelNo": 1, "scene": "A"}]})", "_levelsData[0].eventId"},
        {R"({"eventId": 1, "levels": [{"levelNo": 1, "scene": "A"}]}, {"eventId": 3, "levels": [{"levelNo": 1,
            "scene": "A"}]})",
         "_levelsData[1].eventId"},
        {R"({"eventId": 1, "levels": [{"levelNo": 2, "scene": "A"}]})", "_levelsData[0].levels"},
        {R"({"eventId": 1, "levels": [{"levelNo": 1, "scene": "A"}, {"levelNo": 1, "scene": "B"}]})",
         "levels[1].levelNo"},
        {R"({"eventId": 1, "levels": [{"levelNo": 0, "scene": "A"}]})", "levels[0].levelNo"},
        {R"({"eventId": 1, "levelType": "Ride_1", "levels": [{"levelNo": 1, "scene": "A"}]})", "levelType"},
        {R"({"eventId": 1, "levels": [{"levelNo": 1, "scen": "A"}]})", "scen"},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.events);
        const std::string failure = failureOf(row.events);
        if (row.field.empty()) {
            EXPECT_EQ(failure, "accepted");
        } else {
            // The message must name the document as well as the field.
            EXPECT_THAT(failure, ::testing::HasSubstr("Rides.json"));
            EXPECT_THAT(failure, ::testing::HasSubstr(row.field));
        }
    }
}

TEST(EventDocument, FindsEventsByIdAndRefusesWhatItLacks) {
    const auto rides = EventDataCollection<RideData>::read(Json::parse(
        R"({"_levelsData": [{"eventId": 1, "levels": [{"levelNo": 1, "scene": "A"}]},
                            {"eventId": 2, "levels": [{"levelNo": 1, "scene": "B"}, {"levelNo": 2, "scene": "C"}]}]})",
        "Rides.json"));
    ASSERT_EQ(rides.LevelsData().size(), 2u);
    EXPECT_EQ(rides.GetData(2)->noOfLevelsInThisLevelType, 2);
    // Both arguments are numbers counted from 1, not indexes: event 2, level 2 is the second entry
    // of the second list. A level past the end, an id past the last and an id of 0 all give null.
    EXPECT_EQ(rides.levelToStart(2, 2)->scene, "C");
    EXPECT_EQ(rides.levelToStart(2, 3), nullptr);
    EXPECT_EQ(rides.levelToStart(3, 1), nullptr);
    EXPECT_EQ(rides.levelToStart(0, 1), nullptr);
}

} // namespace
} // namespace kb
