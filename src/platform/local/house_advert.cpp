/*
 * Builds the full-screen advert and redraws it as its time runs down. open() picks a game from the
 * list, puts the screen together on a new object and binds the parts that change to the
 * component's fields. Its owner then calls showTimeLeft() with the seconds that remain, and those
 * parts are all set from that one figure. Taps are passed on through the callbacks in Showing;
 * nothing here closes the advert.
 */
#include "platform/local/house_advert.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"

namespace kb::platform {
namespace {

using namespace ui;

/// The poster swells by this much while the advert plays.
constexpr float kZoom = 0.08f;

/// One of the pictures that the build paints for the local server; a plain icon if it is not there.
Sprite creative(const std::string& name) {
    std::optional<kb::Image> image = kb::Image::load(fmt::format("{}/server/promo/{}.png", installFolder(), name));
    if (!image) return Icon::Gamepad;
    return makeTexture(std::move(*image), {.wrap = Wrap::Clamp, .filter = Filter::Linear});
}

Node storeCard(const Json& game, const HouseAdvert::Showing& showing) {
    const std::string id = game["id"].asText();
    const Node words = column({
        heading(plain(game["title"].asText())).fontSize(36),
        label(Caption("Advert." + id + ".Tagline")).textColor(theme::kMuted).singleLine(),
        row({stars(5, 24, 5), note("Advert.FreeToPlay")}).spacing(10),
    });
    // The tap comes after open() has returned, so the handler holds its own copies of the callback
    // and the id. The link begins with a slash, which LocalDevice::openLink() takes as a path on
    // the local server.
    const auto visit = [onClick = showing.onClick, id] { onClick("/promo/games.html#" + id); };
    return card({row({
                         picture(creative(id), 22).size(112),
                         words.align(Anchor::Left).spacing(4).minWidth(560),
                         button("AdvertLink", "Advert.LearnMore", Icon::Link, theme::kGreen)
                             .onTap(visit)
                             .silent()
                             .pulse(),
                     })
                     .spacing(24)})
        .padding(20, 16);
}

} // namespace

HouseAdvert& HouseAdvert::open(const Showing& showing) {
    const Json games = Assets::json("promo/games.json");
    // The number wraps round the list: with 3 games, number 4 shows the game at index 1. The list
    // must hold at least one game.
    const Json game = games[showing.number % games.size()];

    Object& root = Object::create("HouseAdvert");
    SceneManager::keepAcrossLoads(root);
    auto& advert = root.add<HouseAdvert>();
    screen(root,
           {
               box(theme::kInk).blocking(),
               picture(creative(game["id"].asText() + "_poster")).bind(advert.poster_),
               pill({label("Advert.Label")}).at(Anchor::TopLeft, Vec2(theme::kMargin)),
               advert.countdown(showing).at(Anchor::TopRight, Vec2(theme::kMargin)),
               storeCard(game, showing).at(Anchor::Bottom, {0, 30}).slideIn({0, -200}, 0.2f),
               progressBar(0, theme::kYellow)
                   .at(Anchor::Bottom, {0, 10})
                   .fillWidth(theme::kMargin)
                   .height(8)
                   .bind(advert.progress_),
           },
           Order::System);
    // The length must be set before showTimeLeft(), which divides by it, and the screen built
    // before that, as it binds the fields the call writes to.
    advert.length_ = showing.seconds;
    advert.showTimeLeft(showing.seconds);
    return advert;
}

Node HouseAdvert::countdown(const Showing& showing) {
    return row({
        pill({
            icon(showing.rewarded ? Icon::Gift : Icon::Timer).color(theme::kYellow),
            label(showing.rewarded ? "Advert.RewardIn" : "Advert.BackIn"),
            number().bind(secondsLeft_),
        }),
        glassButton("SkipAdvert", Icon::Close, theme::kTouchTarget).onTap(showing.onSkip).silent(),
    });
}

void HouseAdvert::showTimeLeft(float seconds) {
    // With 3 of 4 seconds left this is 0.25, which fills a quarter of the bar and scales the
    // poster to 1.02.
    const float played = 1 - seconds / length_;
    // Rounded up, so 4.2 seconds left reads 5, and 0 appears only when the time is up.
    secondsLeft_->setNumber(std::lround(std::ceil(seconds)));
    progress_->value = played;
    poster_->setLocalScale(Vec3(1 + kZoom * played));
}

} // namespace kb::platform
