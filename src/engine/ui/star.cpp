/*
 * Draws a star socket with a gold star dropping into it, and treats a row of them as a score. The
 * landing has no state of its own beyond its start time: paint and drawnFrom both work out its age
 * from the real-time clock, and without a start time an earned star is drawn at rest. StarRow
 * keeps no count, but reads and sets the stars under its object.
 */
#include "engine/ui/star.hpp"

#include "engine/core/time.hpp"
#include "engine/render/fingerprint.hpp"
#include "engine/ui/motion.hpp"
#include "engine/ui/pen.hpp"
#include "engine/ui/theme.hpp"

namespace kb::ui {
namespace {

constexpr float kFallSeconds = 0.32f;
constexpr float kSparkSeconds = 0.45f;

void paintStar(Pen& pen, Vec2 centre, float radius, const Fill& fill) {
    pen.polygon(starOutline(centre, radius), fill, centre);
}

void paintGoldStar(Pen pen, float radius) {
    paintStar(pen, {0, -radius * 0.08f}, radius, Color::hex(0xB86A00));
    paintStar(pen, {}, radius, {Color::hex(0xFFD23F), Color::hex(0xF59A00)});
    paintStar(pen, {0, radius * 0.02f}, radius * 0.74f, {Color::hex(0xFFF3A6), theme::kYellow});
}

void paintSparks(Pen& pen, Vec2 centre, float radius, float t) {
    constexpr int kSparks = 10;
    for (int i = 0; i < kSparks; ++i) {
        // Odd sparks stay nearer than even ones. The square root makes them shoot out fast and
        // then slow: at t = 0.25 the lerp is already halfway, at 0.8.
        const float reach = radius * (i % 2 ? 1.35f : 1.7f) * lerp(0.6f, 1, std::sqrt(t));
        pen.circle(centre + polar(360.0f * static_cast<float>(i) / kSparks, reach), radius * 0.11f * (1 - t),
                   Color::hex(0xFFE680));
    }
}

} // namespace

void Star::setEarned(bool earned) {
    earned_ = earned;
    // Dropping the start time ends a landing in progress, so an earned star shows at rest at once.
    landsFrom_.reset();
}

void Star::land(float delay) {
    earned_ = true;
    landsFrom_ = Time::realTime() + delay;
}

std::optional<std::uint64_t> Star::drawnFrom() const {
    // While it falls and sparkles, it changes in every frame.
    const double settlesAt = std::max(kFallSeconds, kFallSeconds / 2 + kSparkSeconds);
    // The age is negative during the delay, so a waiting star counts as changing too. It settles
    // after 0.61 seconds, when the sparks end.
    if (earned_ && landsFrom_ && Time::realTime() - *landsFrom_ < settlesAt) return std::nullopt;
    Fingerprint print;
    print.add(color, earned_);
    return print.value();
}

void Star::paint(Pen& pen, const Rect& rect) {
    Pen own = pen.tinted(color);
    const float radius = std::min(rect.size().x, rect.size().y) / 2;
    const Vec2 centre = rect.centre() - Vec2(0, radius * 0.04f);
    // Infinity makes the fall complete and puts t past 1, so no sparks appear.
    const float age = landsFrom_ ? static_cast<float>(Time::realTime() - *landsFrom_) : kInfinity;
    const float fall = earned_ ? clamp01(age / kFallSeconds) : 0;

    if (fall < 1) {
        paintStar(own, centre - Vec2(0, radius * 0.06f), radius, theme::kEdge);
        paintStar(own, centre, radius, theme::kWell);
    }
    if (fall <= 0) return;
    const float left = 1 - overshoot(fall);
    paintGoldStar(own.tinted(kWhite.withAlpha(clamp01(3 * fall))).placed(centre, -40 * left, 1 + 1.5f * left), radius);
    if (const float t = (age - kFallSeconds / 2) / kSparkSeconds; t > 0 && t < 1) paintSparks(own, centre, radius, t);
}

int StarRow::earned() const {
    return static_cast<int>(std::ranges::count_if(object().getAllInChildren<Star>(), &Star::earned));
}

void StarRow::setEarned(int count) {
    // With a count of 2 the stars see 2, 1, 0: two earned, the rest not. A negative count earns
    // none.
    for (Star* star : object().getAllInChildren<Star>()) star->setEarned(count-- > 0);
}

void StarRow::land(int count, float interval) {
    setEarned(count);
    // The exchange hands out the old delay, so by default the stars start at 0, 0.35 and 0.7
    // seconds.
    for (float delay = 0; Star * star : object().getAllInChildren<Star>())
        if (star->earned()) star->land(std::exchange(delay, delay + interval));
}

} // namespace kb::ui
