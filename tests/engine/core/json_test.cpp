/*
 * Builds JSON text of chosen sizes and checks that lookup, order and repeated names work alike for
 * small and very large objects, and that the size limit is exact.
 */
#include "engine/core/json.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace kb {
namespace {

/// {"k0": 0, "k1": 1, ...}, with each member named twice when asked: the second time with its value negated.
std::string manyMembers(int count, bool twice = false) {
    std::string text = "{";
    for (int i = 0; i < count; ++i) text += fmt::format(R"({}"k{}": {})", i ? "," : "", i, i);
    // The second round starts with a comma each time, so it relies on at least one member before
    // it.
    if (twice)
        for (int i = 0; i < count; ++i) text += fmt::format(R"(,"k{}": {})", i, -i);
    return text + "}";
}

TEST(Json, AnObjectOfAnySizeKeepsTheDocumentsOrderAndFindsEveryMember) {
    for (const int count : {3, 9, 30'000}) {
        SCOPED_TRACE(count);
        const std::string text = manyMembers(count, true);
        // Guards the test itself: the longest text must not be refused for its size.
        ASSERT_LE(text.size(), Json::kLargestDocument);
        const Json document = Json::parse(text, "many.json");
        // A repeated name makes no second field, so 2 * count members leave count fields.
        ASSERT_EQ(document.fields().size(), static_cast<std::size_t>(count));
        for (const int i : {0, count / 2, count - 1}) {
            EXPECT_EQ(document.fields()[static_cast<std::size_t>(i)].first, fmt::format("k{}", i));
            EXPECT_EQ(document[fmt::format("k{}", i)].asInt(), -i) << "the last of a repeated name counts";
        }
        EXPECT_FALSE(document.has("k-1"));
    }
}

TEST(Json, ADocumentLargerThanAnyOfTheGamesIsRefusedBeforeItIsRead) {
    // Padding plus the two braces comes to exactly the limit. One more space leaves the JSON
    // valid, so only its size can be the reason for refusal.
    std::string text(Json::kLargestDocument - 2, ' ');
    text += "{}";
    EXPECT_TRUE(Json::parse(text, "full.json").isObject());
    try {
        Json::parse(text + ' ', "huge.json");
        ADD_FAILURE() << "accepted";
    } catch (const DocumentError& error) {
        EXPECT_THAT(error.what(), testing::StartsWith("huge.json: larger than"));
    }
}

} // namespace
} // namespace kb
