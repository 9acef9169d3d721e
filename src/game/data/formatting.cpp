/*
 * Turns numbers into display text and text back into numbers. A parse that fails comes back as 0,
 * so callers can't tell it from a real 0.
 */
#include "game/data/formatting.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/strings.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/saved_progress.hpp"

namespace kb::ZivGameConstants {
namespace {

/// The runs of digits, points and commas, but for a lone point such as that of "Rs.".
TextList numbersIn(std::string text) {
    std::ranges::replace_if(
        text, [](char c) { return std::string_view("0123456789.,").find(c) == std::string_view::npos; }, ' ');
    // "Rs. 1,299.00" leaves "." and "1,299.00"; the lone point goes and one number remains.
    TextList numbers = split(text, ' ');
    std::erase_if(numbers, [](const std::string& piece) { return piece.empty() || piece == "."; });
    return numbers;
}

} // namespace

std::string NumericFormat(int value) { return value == 0 ? "" : ConvertNumber(value); }

std::string ConvertNumber(int num) {
    constexpr int kThousand = 1000;
    if (num / kThousand == 0) return std::to_string(num);
    // Each call splits off the last three digits, padded with zeros: 1002003 becomes "1,002" and
    // then "1,002,003". The sign stays with the leading group, hence the abs.
    return fmt::format("{},{:03}", ConvertNumber(num / kThousand), std::abs(num % kThousand));
}

std::string GetCurrentChapterFormattedString() {
    return fmt::format("Chapter {}:{}", GetCurrentChapterName(), lastUnlockedLevel.get());
}

int GetShowSpeed(float currentSpeed, float maxActualSpeed, float maxShowSpeed) {
    // The cast drops the fraction; the zero check avoids a division by zero.
    return maxActualSpeed == 0 ? 0 : static_cast<int>(currentSpeed * maxShowSpeed / maxActualSpeed);
}

float RoundAwayFromZero(float value) {
    constexpr float kTolerance = 0.0001f;
    // 2.5 goes to 3, but -2.5 has a remainder of -0.5, misses this test and goes to -2.
    return std::abs(std::fmod(value, 1.0f) - 0.5f) < kTolerance ? std::ceil(value) : std::nearbyint(value);
}

double TryParseToDecimal(const std::string& value) {
    // A sign or comma fails the character test, so "-5" gives 0.
    return value.find_first_not_of("0123456789.") == std::string::npos ? parseNumber(value).value_or(0) : 0;
}

double ConvertCurencyText(const std::string& currency) {
    const TextList numbers = numbersIn(currency);
    const auto price = numbers.size() == 1 ? parseNumber(replaceAll(numbers.front(), ",", "")) : std::nullopt;
    if (!price) Log::error("\"{}\" is not a price", currency);
    return price.value_or(0);
}

void Shuffle(TextList& array) { rng().shuffle(array); }

} // namespace kb::ZivGameConstants
