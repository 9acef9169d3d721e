/*
 * Turns moments into text and back for the reward clocks, and works out calendar days and
 * countdowns by the device's zone. `roundTrip` shifts a moment by the device's offset and writes
 * that offset behind it, so that `parse` can subtract it again. Parsing goes through a `Reader`,
 * which takes the text away from the front as it reads; `zone` handles what follows the time, and
 * text left over after that fails the parse.
 */
#include "game/rewards/reward_times.hpp"

#include <fmt/format.h>

#include <charconv>

namespace kb::RewardTimes {
namespace {

using namespace std::chrono;

/// East of Greenwich, now.
milliseconds deviceOffset() {
    return duration_cast<milliseconds>(Clock::localNow().time_since_epoch() - Clock::utcNow().time_since_epoch());
}

/// Reads the digits of a fixed-width field and moves past it.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool done() const { return text_.empty(); }
    bool skip(char c) {
        if (text_.empty() || text_.front() != c) return false;
        text_.remove_prefix(1);
        return true;
    }
    char peek() const { return text_.empty() ? '\0' : text_.front(); }
    std::optional<int> digits(std::size_t count) {
        int value = 0;
        if (text_.size() < count) return std::nullopt;
        const auto [end, error] = std::from_chars(text_.data(), text_.data() + count, value);
        // A field that stops being a number early fails: "1:" ends the conversion after one
        // character, and the text stays where it was.
        if (error != std::errc() || end != text_.data() + count) return std::nullopt;
        text_.remove_prefix(count);
        return value;
    }
    /// The fraction of a second after a point, of any length.
    milliseconds fraction() {
        double scale = 100;
        double ms = 0;
        while (!text_.empty() && text_.front() >= '0' && text_.front() <= '9') {
            // "25" gives 2 * 100 + 5 * 10 = 250 ms. Digits after the third add up to less than a
            // millisecond, which the cast below cuts off.
            ms += (text_.front() - '0') * scale;
            scale /= 10;
            text_.remove_prefix(1);
        }
        return milliseconds(static_cast<std::int64_t>(ms));
    }

private:
    std::string_view text_;
};

std::optional<minutes> zone(Reader& read) {
    if (read.skip('Z')) return minutes(0);
    const char sign = read.peek();
    if (!read.skip('+') && !read.skip('-')) return std::nullopt;
    const auto hours = read.digits(2);
    read.skip(':'); // "+0100" reads as "+01:00"
    const auto mins = read.digits(2);
    if (!hours || !mins) return std::nullopt;
    const minutes offset = std::chrono::hours(*hours) + minutes(*mins);
    return sign == '-' ? -offset : offset;
}

} // namespace

std::string roundTrip(Clock::TimePoint moment) {
    const milliseconds offset = deviceOffset();
    const auto local = moment + offset;
    // `floor` rounds down before 1970 too, where a plain cast would give the day after.
    const auto day = floor<days>(local);
    const hh_mm_ss time{local - day};
    const year_month_day date{day};
    const auto offsetMinutes = duration_cast<minutes>(abs(offset)).count();
    // The sign is written apart from the size, so -210 minutes comes out as -03:30 and not with a
    // minus in both parts. Four zeros bring the milliseconds to seven digits.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}0000{}{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(), time.subseconds().count(),
                       offset < milliseconds(0) ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
}

std::optional<Clock::TimePoint> parse(std::string_view text) {
    Reader read(text);
    const auto y = read.digits(4);
    const bool dash1 = read.skip('-');
    const auto mo = read.digits(2);
    const bool dash2 = read.skip('-');
    const auto d = read.digits(2);
    const bool t = read.skip('T');
    const auto h = read.digits(2);
    const bool colon = read.skip(':');
    const auto mi = read.digits(2);
    // A failed read doesn't stop the ones after it, so this one check covers the whole fixed part.
    if (!y || !mo || !d || !h || !mi || !dash1 || !dash2 || !t || !colon) return std::nullopt;
    int s = 0;
    milliseconds fraction{0};
    if (read.skip(':')) {
        const auto sec = read.digits(2);
        if (!sec) return std::nullopt;
        s = *sec;
        if (read.skip('.')) fraction = read.fraction();
    }
    const year_month_day date{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
    // `ok` refuses dates such as 30 February. Second 60 is let through and rolls into the next
    // minute.
    if (!date.ok() || *h > 23 || *mi > 59 || s > 60) return std::nullopt;
    std::optional<minutes> offset = read.done() ? std::optional(duration_cast<minutes>(deviceOffset())) : zone(read);
    if (!offset || !read.done()) return std::nullopt;
    const auto local = sys_days(date) + hours(*h) + minutes(*mi) + seconds(s) + fraction;
    // 05:00 at -05:00 less -300 minutes is 10:00 UTC.
    return time_point_cast<milliseconds>(local - *offset);
}

sys_days localDay(Clock::TimePoint moment) { return floor<days>(moment + deviceOffset()); }

std::string countdown(milliseconds remaining) {
    // Cuts to whole seconds, so 59.9 s shows as 00:00:59. Hours don't wrap at a day: 25 hours give
    // 25:00:00.
    const auto whole = std::max(duration_cast<seconds>(remaining), seconds(0));
    const hh_mm_ss time{whole};
    return fmt::format("{:02}:{:02}:{:02}", time.hours().count(), time.minutes().count(), time.seconds().count());
}

} // namespace kb::RewardTimes
