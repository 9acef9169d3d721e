/*
 * Holds a started game to a list of link slots: whatever the registry behind linkSlots reports as
 * unassigned must have its reason in a table here, and whatever the table names must still be
 * unassigned. The first test starts the game and compares the two in both directions. The second
 * follows one slot of its own through assignment, copying and destruction, which shows that the
 * registry's reports can be relied on.
 */
#include "engine/core/scene.hpp"
#include "game/data/links.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"

#include <algorithm>
#include <map>

namespace kb {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr auto kHomeHosts = "the home screen assigns it as it opens: only the events' menus over it call it";

/// The slots that a started game leaves empty on purpose, each with its reason.
const std::map<std::string, std::string> kEmptyOnPurpose = {
    {"AudioHooks::isEventMenuOpen", "the mode menu assigns it as it wakes; until then no menu is open to keep quiet"},
    {"AudioHooks::isLoadingScreenActive", "the loading screen assigns it as it opens; until then none is up"},
    {"EventHosts::openAcademy", kHomeHosts},
    {"EventHosts::openBusParkingMenu", kHomeHosts},
    {"EventHosts::openGarage", kHomeHosts},
    {"EventHosts::openOpenWorld", kHomeHosts},
    {"EventHosts::openSafari", kHomeHosts},
    {"EventHosts::openSchoolChapter", kHomeHosts},
    {"EventHosts::openSeasonalIntro", kHomeHosts},
    {"EventHosts::restartArrivalPopups", kHomeHosts},
    {"EventHosts::startFreeDrive", kHomeHosts},
    {"links::academyListTapped", "the academy's level list assigns it as it opens, and only its buttons report"},
    {"links::payUnclaimedWin", "the results screen assigns it as it opens; with no win screen there is nothing to pay"},
};

class LinkSlots : public GameDataTest {};

/// What the start-up check fails on: the slots left empty that no reason above covers.
std::vector<std::string> unexpectedlyEmpty() {
    std::vector<std::string> unexpected;
    std::ranges::copy_if(linkSlots::unassigned(), std::back_inserter(unexpected),
                         [](const std::string& name) { return !kEmptyOnPurpose.contains(name); });
    return unexpected;
}

TEST_F(LinkSlots, EverySlotIsAssignedOnceTheGameIsUp) {
    scenes::registerAll();
    SceneManager::load(scenes::kFirstScene);
    runSeconds(3);

    EXPECT_THAT(unexpectedlyEmpty(), IsEmpty());
    // The table is checked the other way too: an entry whose slot has since been assigned fails
    // here and prints its reason, so the list cannot go stale.
    const std::vector<std::string> empty = linkSlots::unassigned();
    for (const auto& [name, reason] : kEmptyOnPurpose)
        EXPECT_THAT(empty, Contains(name)) << "assigned now, so no longer empty on purpose: " << reason;

    // A slot that nothing assigns, in the same started game, fails the check by its name.
    const Link<int()> forgotten{"test::forgotten"};
    // An exact match, so the new slot must be the only one reported. It has to be alive at this
    // point, since a destroyed slot leaves the registry.
    EXPECT_THAT(unexpectedlyEmpty(), ElementsAre("test::forgotten"));
}

TEST_F(LinkSlots, AnUnassignedSlotIsNamedUntilItIsAssignedOrGone) {
    // Other slots exist already, so the counts below are compared with this one rather than with
    // zero.
    const std::size_t slots = linkSlots::count();
    {
        Link<int()> probe{"test::probe"};
        EXPECT_EQ(linkSlots::count(), slots + 1);
        EXPECT_THAT(linkSlots::unassigned(), Contains("test::probe"));

        // The copy adds no slot of its own: the count stays at one more than before.
        const Link<int()> kept = probe;
        EXPECT_EQ(linkSlots::count(), slots + 1);
        probe = [] { return 1; };
        EXPECT_THAT(linkSlots::unassigned(), Not(Contains("test::probe")));
        // Assigning the empty copy empties the probe again, and it is reported under its own name
        // as before.
        probe = kept;
        EXPECT_THAT(linkSlots::unassigned(), Contains("test::probe"));
    }
    // The block's end has destroyed the probe, which takes both its count and its name away.
    EXPECT_EQ(linkSlots::count(), slots);
    EXPECT_THAT(linkSlots::unassigned(), Not(Contains("test::probe")));
}

} // namespace
} // namespace kb
