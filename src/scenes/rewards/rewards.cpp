/*
 * Registers the rewards' resources and scene by name, then supplies the objects and buttons that
 * use them. Each definition here pairs a name with a loader that reads a shipped file, so a
 * malformed file is reported when its loader runs. The free gift's button and mark are plain nodes
 * carrying a component, which is handed the parts it has to change.
 */
#include "scenes/rewards/rewards.hpp"

#include "art/rewards/reward_art.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/ui.hpp"
#include "game/rewards/crates/crate_reward_data.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/rewards/daily/daily_rewards.hpp"
#include "game/rewards/free_gift/reward_interface.hpp"
#include "game/rewards/free_gift/reward_system.hpp"
#include "game/rewards/rewards_links.hpp"
#include "game/rewards/vehicle/vehicle_rewards.hpp"
#include "scenes/rewards/reward_screens.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;

/// Each crate's one authored table is its shipped text and its shipped asset, and the server serves it too.
void defineCrateTables() {
    // The loaders below copy the file pointer out of this table; it points to a string literal, so
    // it stays valid after the function returns.
    constexpr std::pair<CrateType, const char*> kTables[] = {
        {CrateType::FREE, "crates/free_crate_reward_data.json"},
        {CrateType::VIP, "crates/vip_crate_reward_data.json"},
    };
    for (const auto& [type, file] : kTables) {
        const std::string folder = CrateRewardData::AssetPath;
        // Every type but VIP falls to the free name, so a third crate added to the table needs a
        // name of its own here.
        const std::string text = type == CrateType::VIP ? "vip_crate_reward_data" : "free_crate_reward_data";
        Resources::define<std::string>(folder + "/" + text,
                                       [file] { return std::make_shared<std::string>(Assets::text(file)); });
        // The same file again, now parsed. A table that cannot be read becomes an error naming the
        // file, and a good one is wrapped as the only entry of a collection.
        Resources::define<CrateRewardCollection>(folder + "/" + CrateSystemManager::GetFilePathFromType(type), [file] {
            std::optional<CrateRewardData> table = readCrateRewardData(Assets::text(file));
            if (!table) throw DocumentError(fmt::format("{}: not a table of crate rewards", file));
            return std::make_shared<CrateRewardCollection>(CrateRewardCollection{std::move(*table)});
        });
    }
}

void defineDailyRewards() {
    Resources::define<DailyRewardsConfig>(DailyRewardsConfig::kResourceName, [] {
        const Json document = Assets::json("rewards/daily_rewards.json");
        document.allowOnly({"rewards"});
        auto config = std::make_shared<DailyRewardsConfig>();
        for (const Json& day : document["rewards"].items()) {
            day.allowOnly({"amount"});
            // File order is day order: amounts of 50 and then 100 make day 1 worth 50 and day 2
            // worth 100. A key other than "amount" is refused.
            config->rewards.push_back({.amount = day["amount"].asInt()});
        }
        // The daily popup makes one card for each entry, so an empty list would leave it with no
        // days to show.
        if (config->rewards.empty()) document["rewards"].fail("expected a day or more");
        return config;
    });
}

void defineVehicleRewards() {
    Resources::define<SpecialEventVehicleRewardConfig>(SpecialEventVehicleRewardConfig::AssetName, [] {
        return std::make_shared<SpecialEventVehicleRewardConfig>(
            SpecialEventVehicleRewardConfig::read(Assets::json("rewards/vehicle_rewards.json")));
    });
}

} // namespace

// Only names, loaders and links are set up here; the live objects come from addRewardObjects.
void registerRewards() {
    linkRewards();
    defineCrateTables();
    defineDailyRewards();
    defineCrateModels();
    defineCratePopups();
    defineScratchCards();
    defineVehicleRewards();
    SceneManager::define(RewardInterface::kSceneName, buildFreeGiftScreen);
}

void addRewardObjects(Scene& scene) {
    scene.add("RewardSystem").add<RewardSystem>();
    addCrateObjects(scene);
    addScratchCardObjects(scene);
}

ui::Node freeGiftButton(std::string source) {
    const ui::Node button = dockDoor(ui::button("FreeGift", "FreeGift.Button", art::giftBox(0, false), theme::kRaised));
    // The source is moved into the component, so the parameter must not be read after this.
    auto& gift = button.with<RewardButton>([&](RewardButton& made) { made.sourceForEvent = std::move(source); })
                     .get<RewardButton>();
    // Relies on the button having a child named "Icon": the result is dereferenced unchecked, so
    // renaming that child breaks this line. Binding it lets RewardButton swap the shut box for
    // availableImage, the open box of the same look.
    ui::Node(*button.object().findChild("Icon")).size(46).bind(gift.picture);
    gift.availableImage = art::giftBox(0, true);
    return button.add({
        ui::pill({ui::label().fontSize(18).singleLine().bind(gift.timer)})
            .named("GiftTimer")
            .bind(gift.timerPanel)
            .minHeight(30)
            .padding(10, 0)
            .at(Anchor::Top, {0, -20}),
        ui::badge(ui::plain("!")).named("GiftMark").at(Anchor::TopRight, {-10, -10}).bind(gift.blip),
    });
}

ui::Node freeGiftBlip() { return ui::picture(art::alertDot()).named("GiftBlip").size(24).with<FreeGiftBlip>(); }

} // namespace kb::scenes
