#include "scenes/rewards/rewards.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "game/rewards/crates/crate_reward_data.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/rewards/rewards_links.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

/// Each crate's one authored table is its shipped text and its shipped asset, and the server serves it too.
void defineCrateTables() {
    constexpr std::pair<CrateType, const char*> kTables[] = {
        {CrateType::FREE, "crates/free_crate_reward_data.json"},
        {CrateType::VIP, "crates/vip_crate_reward_data.json"},
    };
    for (const auto& [type, file] : kTables) {
        const std::string folder = CrateRewardData::AssetPath;
        const std::string text = type == CrateType::VIP ? "vip_crate_reward_data" : "free_crate_reward_data";
        Resources::define<std::string>(folder + "/" + text,
                                       [file] { return std::make_shared<std::string>(Assets::text(file)); });
        Resources::define<CrateRewardCollection>(folder + "/" + CrateSystemManager::GetFilePathFromType(type), [file] {
            std::optional<CrateRewardData> table = readCrateRewardData(Assets::text(file));
            if (!table) throw DocumentError(fmt::format("{}: not a table of crate rewards", file));
            return std::make_shared<CrateRewardCollection>(CrateRewardCollection{std::move(*table)});
        });
    }
}

} // namespace

void registerRewards() {
    linkRewards();
    defineCrateTables();
}

} // namespace kb::scenes
