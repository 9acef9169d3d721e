#pragma once

#include "engine/core/random.hpp"

#include <optional>
#include <string>
#include <vector>

// The scratch card's prizes, and how a card is dealt from them: one prize drawn by weight shows in exactly three
// cells, and every other cell holds another prize, each at most twice.
namespace kb::ScratchCards {

/// How a prize is shown in its cell.
enum class Display { ImageOnly, TextOnly, CompositeValueImage, CompositeTextImage };

struct PrizeItem {
    std::string prizeName;
    int prizeProb = 0;
    /// The JSON text of its value: "500".
    std::string prizeValue;
    int value = 0;
    std::string label;
    Display display = Display::ImageOnly;
    std::vector<std::string> split;
};

/// A whole table, as "scratchdata" holds it.
struct ScratchTable {
    static constexpr int kDefaultCells = 12;

    int numberOfPrizesDisplay = kDefaultCells;
    std::vector<PrizeItem> allPrizes;
};

/// Reads a table and checks that cards can be dealt from it: three cells or more, unique names, a display kind for
/// every item, and enough other prizes to fill the cells that the drawn one leaves, at most two each. None, and the
/// reason in `why`, for a table that fails; no part of it is used.
std::optional<ScratchTable> readScratchTable(const std::string& json, std::string* why = nullptr);

/// The no-prize entry, whatever its letter case.
bool isVoid(const std::string& prizeName);

/// The index of the prize that a draw in [0, 1] takes by weight; the last when none is taken. Throws
/// `std::invalid_argument` for a table without prizes.
int RandomItemWon(const ScratchTable& table, float draw);

/// One card: the prize won and, cell by cell, which prize each shows and the value it shows.
struct DealtCard {
    int won = 0;
    std::vector<int> cells;
    std::vector<int> values;
    /// The three cells that hold the prize won, in cell order.
    std::vector<int> winning;
};

/// Deals a card from a table that `readScratchTable` has passed.
DealtCard deal(const ScratchTable& table, Random& random);

} // namespace kb::ScratchCards
