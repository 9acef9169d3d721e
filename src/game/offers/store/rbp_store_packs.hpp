#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

#include <string>
#include <vector>

namespace kb {

enum class RBP_PACK { NORMAL = 0, DISCOUNTED = 1 };

/// Blueprints sold for coins.
struct RBPPackData {
    RBP_PACK packID = RBP_PACK::NORMAL;
    int CoinsRequired = 0;
    int RBPRewardCount = 0;
    /// The discounted pack's: the count shown struck out, and the percent off.
    int RBPStrikeOutCount = 0;
    int discount = 0;

    bool operator==(const RBPPackData&) const = default;
};

/// The store's blueprint packs, which the remote document "store_rbp_packs_data" replaces. It lasts for the run.
class RBPStorePacksManager : public Component {
public:
    static inline Ref<RBPStorePacksManager> instance;

    std::vector<RBPPackData> packs{
        {.packID = RBP_PACK::NORMAL, .CoinsRequired = 5000, .RBPRewardCount = 10},
        {.packID = RBP_PACK::DISCOUNTED,
         .CoinsRequired = 10000,
         .RBPRewardCount = 25,
         .RBPStrikeOutCount = 30,
         .discount = 20},
    };

    /// A text that is not a document leaves the list as it was. Entries for no pack, or that would pay the buyer
    /// or take blueprints away, are dropped.
    void SetJson(const std::string& json);
    std::string GetJson() const;
    /// The live manager's entry for the pack; null if there is none.
    static const RBPPackData* GetPack(RBP_PACK pack);

private:
    void onAwake() override;
};

/// A store tile that sells a blueprint pack for coins; hidden while the pack has no entry.
class RBPStorePack : public Component {
public:
    /// The not-enough-coins popup's car, for blueprints.
    static constexpr const char* carName = "none";

    RBP_PACK pack = RBP_PACK::NORMAL;
    RBPPackData data;
    Ref<ui::Text> discountText;
    Ref<ui::Text> coinsRequiredText;
    Ref<ui::Text> rbpRewardText;
    Ref<ui::Text> rbpStrikedOutText;

    /// "25_rare_bps".
    std::string getItemName() const;
    void PurcahsePack();

private:
    void onEnable() override;
};

} // namespace kb
