/*
 * Feeds lists of promoted games to the caching service and checks which files and preferences each
 * slot is left with. The fixture starts the services and runs a second, so every case begins with
 * the server's own list of three already cached. From there refresh swaps the list, starts a check
 * and lets time pass for the downloads. A slot changes only when its new creative could be stored,
 * and slots that a valid list no longer names are emptied.
 */
#include "engine/core/assets.hpp"
#include "engine/core/random.hpp"
#include "engine/render/image.hpp"
#include "game/data/saved.hpp"
#include "game/services/analytics/ziv_quillo_caching.hpp"
#include "services_test.hpp"
#include "support/full_disk.hpp"

#include <filesystem>
#include <set>

namespace kb {
namespace {

class CrossPromotionTest : public ServicesTest {
protected:
    CrossPromotionTest() {
        startServices();
        runSeconds(1);
    }

    static std::string listOf(const std::string& imageUrl) {
        return R"({"1": {"campaign": "new", "click_url": "/", "image_url": ")" + imageUrl + R"("}})";
    }

    /// What the next run would do with that list.
    void refresh(const std::string& list, double seconds = 0.5) {
        // The list has to be in place before the check reads it, and the downloads need the time
        // that follows; an assertion made earlier would still see the old slots.
        ZivGameConstants::Ingame_multi_promo = list;
        ZivQuillocaching::quillo->CheckForQuillo();
        runSeconds(seconds);
    }

    static std::string saved(const std::string& key) { return platform::preferences().getString(key); }

    // Slots count from 0 while the members of the list count from 1, so the third member lands in
    // slot 2.
    const CreativeSlot first{0};
    const CreativeSlot third{2};
};

TEST_F(CrossPromotionTest, TheServersListIsCachedAndFollowsItsChanges) {
    EXPECT_TRUE(ZivQuillocaching::quilloLoaded);
    EXPECT_EQ(platform::preferences().getInt("quilloCount"), 3);
    EXPECT_EQ(saved("quillo_campaign2"), "night_express");
    EXPECT_TRUE(Image::load(profile / "quilloImg_2.quillo"));

    serve("/film.mp4", "frames");
    refresh(listOf("/film.mp4"));
    EXPECT_EQ(readFile(first.videoPath()), "frames");
    EXPECT_FALSE(readFile(first.picturePath()));
    EXPECT_FALSE(readFile(third.picturePath()));
    EXPECT_FALSE(platform::preferences().hasKey(third.imageUrlKey()));

    // The address is unchanged, so the new content behind it is not fetched and the file still
    // reads "frames".
    serve("/film.mp4", "not fetched again");
    refresh(listOf("/film.mp4"));
    EXPECT_EQ(readFile(first.videoPath()), "frames");
}

TEST_F(CrossPromotionTest, ALongListFillsOnlyTheSlotsOfTheRotationAndNoSlotOutlivesIt) {
    // What an earlier build kept of a longer list, past the slots that it cleaned.
    const CreativeSlot stale{25};
    writeFileAtomically(stale.picturePath(), Image(4, 4, kWhite).encodePng());
    platform::preferences().setString(stale.campaignKey(), "stale");
    std::string list = "{";
    // Thirty members exceed the twenty slots. The number after the question mark gives each its
    // own address for the same picture.
    for (int member = 1; member <= 30; ++member)
        list += fmt::format(R"({}"{}": {{"image_url": "/promo/sky_freight.png?{}", "campaign": "c{}"}})",
                            member > 1 ? ", " : "", member, member, member);
    refresh(list + "}", 5);

    // Counts a slot twice, once for its file and once for its campaign key, so twenty full slots
    // give 40. The stale slot 25 would raise that if it were left behind.
    const auto slotsHeld = [this] {
        std::set<std::string> held;
        for (const auto& file : std::filesystem::directory_iterator(profile.path()))
            if (const std::string name = file.path().filename(); name.starts_with("quilloImg_")) held.insert(name);
        for (const auto& [key, value] : platform::preferences().all())
            if (key.starts_with(CreativeSlot::kKeyPrefixes[2])) held.insert(key);
        return held.size();
    };
    EXPECT_EQ(platform::preferences().getInt("quilloCount"), 20);
    EXPECT_EQ(saved(CreativeSlot{19}.campaignKey()), "c20");
    EXPECT_FALSE(platform::preferences().hasKey(CreativeSlot{20}.imageUrlKey()));
    EXPECT_EQ(slotsHeld(), 40u) << "a file and a campaign for each of 20 slots";

    refresh(listOf("/promo/harvest_hills.png"));
    EXPECT_EQ(slotsHeld(), 2u);
}

TEST_F(CrossPromotionTest, ACreativeThatCannotBeStoredLeavesItsSlotAndIsTriedAgain) {
    serve("/film.mp4", "frames");
    serve("/poster.png", Image(1500, 1500, kWhite).encodePng()); // more than its tile can show
    // A directory that is not empty occupies the film's path, so the download succeeds but can't
    // be stored there.
    std::filesystem::create_directories(first.videoPath() + "/in the way");
    for (const char* url : {"/missing.png", "/index.html", "/poster.png", "/film.mp4"}) {
        refresh(listOf(url));
        EXPECT_EQ(saved(first.campaignKey()), "harbour_pilot") << url;
        EXPECT_TRUE(Image::load(first.picturePath())) << url;
    }
    // With the path free, the same address is tried again: a failed creative must not be
    // remembered as cached.
    std::filesystem::remove_all(first.videoPath());
    refresh(listOf("/film.mp4"));
    EXPECT_EQ(saved(first.campaignKey()), "new");
}

TEST_F(CrossPromotionTest, ASaveOfTheListThatTheDiskRefusesIsKnownAsAnyOtherSaveIs) {
    // Makes the save of the cleared slots fail. The limit is lifted before the next refresh, whose
    // save has to succeed and end the failing state, although the list is the same.
    limitFileSize(1);
    refresh(listOf("/missing.png")); // the two slots it no longer names are cleared
    limitFileSize(RLIM_INFINITY);
    EXPECT_TRUE(store::isFailing());

    refresh(listOf("/missing.png"));
    EXPECT_FALSE(store::isFailing());
    EXPECT_FALSE(platform::preferences().hasKey(third.imageUrlKey()));
}

TEST_F(CrossPromotionTest, ADamagedListDoesNoHarm) {
    const std::string good = ZivGameConstants::Ingame_multi_promo;
    Random random(3);
    // The fixed seed repeats the same cuts in every run. Text broken off in the middle must not be
    // taken for a shorter list, or the third slot would be emptied.
    for (int round = 0; round < 20; ++round) refresh(good.substr(0, static_cast<std::size_t>(random.range(0, 300))));
    EXPECT_TRUE(Image::load(third.picturePath()));

    // These parse as JSON but hold the wrong types. The last has a usable picture beside a
    // campaign that is no text, so the picture is still taken, and the missing click address reads
    // as empty.
    for (const char* mistyped : {"[]", "7", R"({"1": 5, "2": null, "x": []})", R"({"1": {"image_url": {}}})",
                                 R"({"1": {"image_url": "/promo/sky_freight.png", "campaign": [1]}})"})
        refresh(mistyped);
    EXPECT_EQ(saved(first.imageUrlKey()), "/promo/sky_freight.png");
    EXPECT_EQ(saved(first.clickUrlKey()), "");
}

} // namespace
} // namespace kb
