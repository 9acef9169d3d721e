/*
 * Registers portraits and the pupils' knitwear as named textures. A portrait builds a temporary
 * figure, tilts its head to suit the expression, photographs it and destroys it, while knitwear is
 * painted straight into a small image. Each recipe is handed to `Resources` with copies of what it
 * needs.
 */
#include "art/people/pictures.hpp"

#include "art/paint/painter.hpp"
#include "art/people/cast.hpp"
#include "art/people/figure.hpp"
#include "art/people/person.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/studio.hpp"
#include "engine/render/texture.hpp"

namespace kb::art {
namespace {

constexpr int kPortraitPixels = 384;
constexpr int kKnitwearCount = 7;
constexpr int kKnitwearPixels = 32;

/// Wool of one colour with up to three stripes.
TexturePtr knitwear(int number, bool isBoy) {
    // Hues are a seventh of the circle apart and wrap at 1, so boy 7 lands on 0 and girl 7 on
    // 0.07. Number 7 gets 7 % 4 = 3 stripes, number 4 none.
    const float hue = repeat(float(number) / kKnitwearCount + (isBoy ? 0 : 0.07f), 1);
    const Color wool = Color::fromHsv({hue, isBoy ? 0.76f : 0.58f, isBoy ? 0.84f : 0.96f});
    Image image(kKnitwearPixels, kKnitwearPixels, wool);
    Painter painter = Painter(image).area({}, Vec2{kKnitwearPixels}, {1, 1});
    for (int stripe = 0; stripe < number % 4; ++stripe)
        painter.rect({-1, 0.55f + 0.14f * float(stripe)}, {3, 0.06f}, lerp(wool, kWhite, 0.8f));
    return makeTexture(std::move(image));
}

void definePortraits(std::string_view name, Look look) {
    constexpr std::pair<Expression, std::string_view> kMoods[] = {
        {Expression::Happy, "happy"}, {Expression::Sad, "sad"}, {Expression::Stern, "stern"}};
    for (const auto& [expression, mood] : kMoods) {
        look.expression = expression;
        // `look` changes on the next pass, so each recipe captures its own copy with the mood just
        // set.
        Resources::define<Texture>(fmt::format("Char/{}_{}", name, mood), [look] { return portrait(look); });
    }
}

} // namespace

TexturePtr portrait(const Look& look) {
    constexpr Vec3 kHeadTilts[] = {{-2, 0, 5}, {7, 0, -6}, {5, 0, 0}}; // by expression
    Object& sitter = Object::create("Sitter");
    buildPerson(sitter, look, Detail::CloseUp);
    // The enum's value is the index, so the tilts have to keep the order of `Expression`. The
    // figure needs a head joint of its own here.
    sitter.findChild(joints::kHead)->setLocalEulerAngles(kHeadTilts[static_cast<int>(look.expression)]);

    const Proportions& size = proportionsOf(look.physique);
    // Adds up the offsets from the ground to the head as `assemble` stacks the joints. The frame
    // is 3.4 heads wide and high to fit the square picture, and reaches further down than up to
    // take in the shoulders.
    const Vec3 face = Vec3{0, size.leg, 0} + size.neck() + size.headCentre();
    const Bounds frame{face + size.head * Vec3{-1.7f, -1.9f, 0}, face + size.head * Vec3{1.7f, 1.5f, 0}};
    TexturePtr picture = photograph(sitter, {.size = IVec2{kPortraitPixels},
                                             .yaw = 10,
                                             .pitch = 3,
                                             .fieldOfView = 16,
                                             .margin = 0,
                                             .focus = frame,
                                             .groundShadow = false});
    sitter.destroyNow();
    return picture;
}

void registerPeoplePictures() {
    for (const std::string_view name : cast::kInstructors) definePortraits(name, cast::instructor(name));
    for (const auto& [name, look] : cast::hosts()) definePortraits(name, look);
    for (int number = 1; number <= kKnitwearCount; ++number) {
        Resources::define<Texture>(fmt::format("KidTexture/boy_t-{}", number),
                                   [number] { return knitwear(number, true); });
        Resources::define<Texture>(fmt::format("KidTexture/girl_t_{}", number),
                                   [number] { return knitwear(number, false); });
    }
}

} // namespace kb::art
