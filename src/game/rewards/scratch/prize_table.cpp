/*
 * Reads the scratch card's prizes from JSON text and deals cards from them. `readScratchTable`
 * parses the text, has `readItem` fill in one prize at a time and refuses the whole table at the
 * first thing wrong, with the reason passed back through `fail`. `deal` draws the winner with
 * `RandomItemWon`, picks its three cells and fills the others at random. It relies on the reader's
 * checks: without three cells or enough other prizes its loops would never end.
 */
#include "game/rewards/scratch/prize_table.hpp"

#include "engine/core/json.hpp"
#include "engine/core/strings.hpp"
#include "game/rewards/library/weighted_walk.hpp"

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

namespace kb::ScratchCards {
namespace {

using nlohmann::json;

constexpr int kWinningCells = 3;
constexpr int kMostFillsAPrize = 2;

bool fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

/// A whole number, cut toward zero, from a JSON number; none from anything else.
std::optional<int> wholeNumber(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    constexpr double kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
    // Clamped before the cast, because casting a double that doesn't fit an int is undefined. 2.9
    // gives 2 and -2.9 gives -2.
    return static_cast<int>(std::clamp(std::trunc(number), kLeast, kMost));
}

bool flag(const json& item, const char* key) {
    return item.contains(key) && item[key].is_boolean() && item[key].get<bool>();
}

bool readItem(const json& item, PrizeItem& prize, std::string* why) {
    if (!item.is_object()) return fail(why, "an item is not an object");
    if (!item.contains("name") || !item["name"].is_string()) return fail(why, "an item has no \"name\"");
    prize.prizeName = item["name"].get<std::string>();
    const std::optional<int> weight = item.contains("probability") ? wholeNumber(item["probability"]) : std::nullopt;
    const std::optional<int> value = item.contains("value") ? wholeNumber(item["value"]) : std::nullopt;
    if (!weight || !value) return fail(why, prize.prizeName + ": no \"probability\" or \"value\"");
    // A negative weight counts as zero, so it can't take away from the total that `RandomItemWon`
    // divides by.
    prize.prizeProb = std::max(*weight, 0);
    prize.value = *value;
    // Kept as raw JSON text beside the number: the card screens are told the prize as text and
    // compare it with what the cells show.
    prize.prizeValue = item["value"].dump();
    const bool hasLabel = item.contains("label") && item["label"].is_string();
    prize.label = hasLabel ? item["label"].get<std::string>() : "";
    if (item.contains("split") && item["split"].is_array())
        for (const json& part : item["split"])
            if (part.is_string()) prize.split.push_back(part.get<std::string>());
    // The first flag that is true decides. A composite shows its number if that isn't zero or if
    // its label is there but empty; with value 0 and no label it is `CompositeTextImage`.
    if (flag(item, "isImageOnly"))
        prize.display = Display::ImageOnly;
    else if (flag(item, "isTextOnly"))
        prize.display = Display::TextOnly;
    else if (flag(item, "isComposite"))
        prize.display = prize.value != 0 || (hasLabel && prize.label.empty()) ? Display::CompositeValueImage
                                                                              : Display::CompositeTextImage;
    else
        return fail(why, prize.prizeName + ": no way to show it");
    return true;
}

} // namespace

bool isVoid(const std::string& prizeName) { return toLower(prizeName) == "void"; }

std::optional<ScratchTable> readScratchTable(const std::string& text, std::string* why) {
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("scratchdata"))
        return fail(why, "no \"scratchdata\""), std::nullopt;
    const json& data = document["scratchdata"];
    if (!data.is_object() || !data.contains("items") || !data["items"].is_object())
        return fail(why, "no \"items\""), std::nullopt;

    ScratchTable table;
    const json cells = data.contains("totalcardstodisplay") ? data["totalcardstodisplay"] : json(0);
    std::optional<int> count = wholeNumber(cells);
    // The cell count may also come as a string such as "12". A missing or unreadable count ends up
    // as 0, which the check for three cells refuses, so the struct's default of 12 isn't used
    // here.
    if (!count && cells.is_string())
        if (const std::optional<std::int64_t> read = parseInteger(cells.get<std::string>()))
            count = static_cast<int>(std::clamp<std::int64_t>(*read, 0, std::numeric_limits<int>::max()));
    table.numberOfPrizesDisplay = count.value_or(0);

    const json& items = data["items"];
    std::set<std::string> names;
    // Items are looked up by the keys "1", "2" and so on, which keeps their numbered order; the
    // JSON object itself would put "10" before "2". A gap in the numbers fails the table.
    for (std::size_t i = 1; i <= items.size(); ++i) {
        const std::string key = std::to_string(i);
        if (!items.contains(key)) return fail(why, "no item \"" + key + "\""), std::nullopt;
        PrizeItem prize;
        if (!readItem(items[key], prize, why)) return std::nullopt;
        if (!names.insert(prize.prizeName).second) return fail(why, prize.prizeName + " twice"), std::nullopt;
        table.allPrizes.push_back(std::move(prize));
    }
    const int prizes = static_cast<int>(table.allPrizes.size());
    if (table.numberOfPrizesDisplay < kWinningCells) return fail(why, "fewer than three cells"), std::nullopt;
    // With 12 cells, 9 are left to fill. Five prizes leave four others, enough for 8 cells, and
    // are refused; six leave five others, enough for 10.
    if (kMostFillsAPrize * (prizes - 1) < table.numberOfPrizesDisplay - kWinningCells)
        return fail(why, "too few prizes to fill the cells"), std::nullopt;
    return table;
}

int RandomItemWon(const ScratchTable& table, float draw) {
    const int count = static_cast<int>(table.allPrizes.size());
    if (count == 0) throw std::invalid_argument("At least one range must be included.");
    if (count == 1) return 0;
    float total = 0;
    for (const PrizeItem& prize : table.allPrizes) total += static_cast<float>(prize.prizeProb);
    // Shares of the whole, all but the last, which takes what is left.
    std::vector<float> shares;
    for (int i = 0; i + 1 < count; ++i) shares.push_back(static_cast<float>(table.allPrizes[i].prizeProb) / total);
    // Weights 50, 30 and 20 give shares 0.5 and 0.3. A draw of 0.6 is passed at 0.8 and takes
    // index 1; 0.9 outruns both and takes the last, index 2.
    return static_cast<int>(weightedWalk(shares, draw, WalkBound::AtMost).value_or(count - 1));
}

DealtCard deal(const ScratchTable& table, Random& random) {
    constexpr int kLeastDecoy = 1, kMostDecoy = 98, kDecoyStep = 100;
    const int prizes = static_cast<int>(table.allPrizes.size());
    const int cells = table.numberOfPrizesDisplay;
    DealtCard card;
    card.won = RandomItemWon(table, random.value());
    // The set ignores a cell drawn twice, so the loop goes on until three different ones are in.
    std::set<int> chosen;
    while (static_cast<int>(chosen.size()) < kWinningCells) chosen.insert(random.range(0, cells));
    std::vector<int> fills(prizes, 0);
    for (int cell = 0; cell < cells; ++cell) {
        int prize = card.won;
        if (chosen.contains(cell)) {
            card.winning.push_back(cell);
        } else {
            // Draws again until it finds a prize that isn't the winner and has shown fewer than
            // twice. The winner's own cells aren't counted in `fills`.
            do prize = random.range(0, prizes);
            while (fills[prize] >= kMostFillsAPrize || prize == card.won);
            ++fills[prize];
        }
        const PrizeItem& item = table.allPrizes[prize];
        card.cells.push_back(prize);
        // A no-prize cell shows a number, different in each, so that no value shows three times.
        card.values.push_back(item.prizeName == "Void" ? kDecoyStep * random.range(kLeastDecoy, kMostDecoy + 1)
                                                       : item.value);
    }
    return card;
}

} // namespace kb::ScratchCards
