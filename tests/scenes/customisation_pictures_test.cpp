#include "art/vehicles/options.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/studio.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/sprite.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"
#include "support/picture.hpp"

namespace kb {
namespace {

using Kind = CustomiseOptions;

/// Cars in the garage, each with one option on at a time.
class CustomisationPicturesTest : public GameDataTest {
protected:
    CustomisationPicturesTest() {
        scenes::registerAll();
        startData();
        SceneManager::setActive(SceneManager::create("Garage"));
    }

    CarCustomisation& showCar(const std::string& id) {
        Object& car = Template::load("CarsPrefab/" + id).instantiate();
        runFrames(2);
        return car.require<CarCustomisation>();
    }

    /// From the front, or where the kind's part shows best.
    Image picture(const CarCustomisation& car, Kind kind = Kind::COLORS) {
        runFrames();
        // Neon shows best in the dark, and dark parts in the light.
        StudioShot shot{.size = {384, 240},
                        .yaw = 38,
                        .background = kind == Kind::NEONS ? Color::hex(0x2A3140) : Color::hex(0x8E9BB0)};
        if (kind == Kind::SPOILERS) shot.yaw = 155, shot.pitch = 16;
        if (kind == Kind::RIMS) {
            const Object& wheel = *car.object().findChild("Wheels/FrontRight");
            const Vec3 hub = car.object().inverseTransformPoint(wheel.position());
            shot.yaw = 80, shot.pitch = 6;
            shot.focus = Bounds{hub - Vec3(0.36f), hub + Vec3(0.36f)};
        }
        return photograph(car.object(), shot)->read();
    }
};

TEST_F(CustomisationPicturesTest, EveryOptionShowsPlainlyOnABusCarsAndAPoliceCar) {
    const struct {
        std::string id;
        std::vector<Kind> kinds;
    } kCars[] = {{"hm_bus_001", {Kind::COLORS, Kind::DECALS, Kind::RIMS, Kind::NEONS}},
                 {"hm_spt_006", {Kind::COLORS, Kind::DECALS, Kind::RIMS, Kind::SPOILERS, Kind::NEONS}},
                 {"hm_911_001", {Kind::COLORS, Kind::POLICE_DECAL, Kind::RIMS, Kind::NEONS}},
                 // Its spoilers stand on the roof.
                 {"hm_hbk_003", {Kind::SPOILERS}}};
    for (const auto& [id, kinds] : kCars) {
        SCOPED_TRACE(id);
        CarCustomisation& car = showCar(id);
        std::vector<Image> sheet{picture(car)};
        for (const Kind kind : kinds) {
            const Thumbnail plain = thumbnail(picture(car, kind));
            const int options =
                kind == Kind::COLORS ? int(car._ColorPalletes.size()) : int(car.GetCustomOptionPricings(kind).size());
            for (int number = kind == Kind::COLORS ? 1 : 0; number < options; ++number) {
                car.SetOption(kind, number);
                Image shot = picture(car, kind);
                // A rim that is dark on a dark tyre, or a slender wing, changes less of the picture.
                const bool slight = kind == Kind::RIMS || kind == Kind::SPOILERS;
                EXPECT_GT(difference(thumbnail(shot), plain), slight ? 1.5 : 2) << int(kind) << " " << number;
                sheet.push_back(std::move(shot));
                car.SetOption(kind, kind == Kind::COLORS ? 0 : -1);
            }
        }
        saveSheet("customised_" + id, sheet, 4);
        car.object().destroyNow();
    }
}

Image pixelsOf(const ui::Sprite& sprite) {
    if (auto* photographed = dynamic_cast<RenderTexture*>(sprite.texture.get())) return photographed->read();
    return sprite.texture ? sprite.texture->image() : Image();
}

TEST_F(CustomisationPicturesTest, EveryOptionButtonShowsAPictureOfItsOwn) {
    const CarCustomisation& car = showCar("hm_spt_006");
    const CarCustomisation& police = showCar("hm_911_001");
    std::vector<Image> icons;
    const auto add = [&](const CarCustomisation& of, auto icon, std::size_t count) {
        for (int number = 0; number < int(count); ++number) icons.push_back(pixelsOf((of.*icon)(number)));
    };
    add(car, &CarCustomisation::GetDecalIcon, car._decalMaterials.size());
    add(car, &CarCustomisation::GetRimIcon, car._rimObjects.size());
    add(car, &CarCustomisation::GetSpoilerIcon, car._spoilerObjects.size());
    add(car, &CarCustomisation::GetNeonIcon, car.neonPreset.size());
    add(police, &CarCustomisation::GetPoliceDecalIcon, police._policeDecalMaterials.size());
    for (const ui::Sprite& badge : police.countryIcons) icons.push_back(pixelsOf(badge));
    saveSheet("customisation_icons", icons, 8);

    ASSERT_EQ(icons.size(), 4u + 4 + 3 + 4 + 12 + 12);
    // The spectrums' pickers read the colour under their handle, which starts at pixel (128, 128).
    for (const TexturePtr& spectrum : {art::vehicles::colourSpectrumTexture(), art::vehicles::neonSpectrumTexture()}) {
        const Image& pixels = spectrum->image();
        ASSERT_GT(std::min(pixels.width(), pixels.height()), 128);
        EXPECT_GT(toColor(pixels.at(128, 128)).toHsv().y, 0.5f);
    }
    std::vector<Thumbnail> thumbnails;
    for (const Image& icon : icons) {
        const auto opaque = std::ranges::count_if(icon.pixels(), [](Pixel pixel) { return pixel.a > 200; });
        EXPECT_GT(opaque, icon.width() * icon.height() / 20);
        for (const Thumbnail& other : thumbnails) EXPECT_GT(difference(thumbnail(icon), other), 1.5);
        thumbnails.push_back(thumbnail(icon));
    }
}

/// The share of an option button's picture box that the part covers, the picture fitted whole into the box.
double coverOfBox(const Image& picture, Vec2 box) {
    const auto opaque = std::ranges::count_if(picture.pixels(), [](Pixel pixel) { return pixel.a > 200; });
    const float shape = float(picture.width()) / float(picture.height()), boxShape = box.x / box.y;
    return double(opaque) / double(picture.width() * picture.height()) * std::min(shape / boxShape, boxShape / shape);
}

/// Whether anything of the part touches the picture's edges, where a part cut off by the frame runs out of it.
bool touchesTheEdge(const Image& picture) {
    const auto solid = [&](int x, int y) { return picture.at(x, y).a > 200; };
    for (int x = 0; x < picture.width(); ++x)
        if (solid(x, 0) || solid(x, picture.height() - 1)) return true;
    for (int y = 0; y < picture.height(); ++y)
        if (solid(0, y) || solid(picture.width() - 1, y)) return true;
    return false;
}

/// Whether anything of the part lies under the option button's lock: a 30-unit disc 6 units in from the card's top
/// left corner, where the picture box stands 14 units in from the card's top and sides, so the lock reaches 22 units
/// into the box's top left corner.
bool meetsTheLock(const Image& picture, Vec2 box) {
    constexpr float kLockReach = 22;
    const int wide = int(std::ceil(kLockReach * float(picture.width()) / box.x));
    const int high = int(std::ceil(kLockReach * float(picture.height()) / box.y));
    for (int y = 0; y < std::min(high, picture.height()); ++y)
        for (int x = 0; x < std::min(wide, picture.width()); ++x)
            if (picture.at(x, y).a > 200) return true;
    return false;
}

TEST_F(CustomisationPicturesTest, ASpoilersPictureShowsTheWholeWingAndFillsItsCardAsARimsDoes) {
    const CarCustomisation& car = showCar("hm_spt_006");
    // The option button's picture box.
    const Vec2 box{100, 70};
    double leastRim = 1;
    for (int number = 0; number < int(car._rimObjects.size()); ++number)
        leastRim = std::min(leastRim, coverOfBox(pixelsOf(car.GetRimIcon(number)), box));
    ASSERT_GT(leastRim, 0.2);
    for (int number = 0; number < int(car._spoilerObjects.size()); ++number) {
        const Image picture = pixelsOf(car.GetSpoilerIcon(number));
        EXPECT_FALSE(touchesTheEdge(picture)) << "spoiler " << number;
        // The wing lies from the lower left to the upper right, so the lock in the top left corner stands clear of it.
        EXPECT_FALSE(meetsTheLock(picture, box)) << "spoiler " << number;
        EXPECT_GT(coverOfBox(picture, box), 0.5 * leastRim) << "spoiler " << number;
    }
}

} // namespace
} // namespace kb
