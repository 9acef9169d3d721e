#include "engine/render/texture.hpp"

#include "engine/render/gl/resources.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace kb {
namespace {

/// White, solid out to `core` and gone at 1, by a distance from the middle that is round at power 2 and squarer above.
TexturePtr makeSoftShape(float core, float power) {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Vec2 offset = glm::abs(Vec2(x, y) * (2.0f / (kSize - 1)) - 1.0f);
            const float distance = std::pow(std::pow(offset.x, power) + std::pow(offset.y, power), 1 / power);
            image.at(x, y) = toPixel(kWhite.withAlpha(1 - glm::smoothstep(core, 1.0f, distance)));
        }
    }
    return makeTexture(std::move(image), {Wrap::Clamp, Filter::Linear});
}

} // namespace

Texture::Texture(Image image, TextureOptions options) : Texture(0, 0, options) { setImage(std::move(image)); }

Texture::Texture(Coverage coverage, TextureOptions options) : Texture(coverage.width(), coverage.height(), options) {
    coverage_ = std::move(coverage);
}

Texture::Texture(int width, int height, TextureOptions options) : width_(width), height_(height), options_(options) {}

Texture::Texture(IVec2 size, std::function<Image()> paint, TextureOptions options) : Texture(size.x, size.y, options) {
    pendingPaint_ = std::move(paint);
}

void Texture::paintIfPending() const {
    if (!pendingPaint_) return;
    const auto paint = std::exchange(pendingPaint_, {});
    auto& self = const_cast<Texture&>(*this);
    std::vector<Image> levels = std::move(self.smallerLevels_);
    self.setImage(paint());
    self.smallerLevels_ = std::move(levels);
}

const Image& Texture::image() const {
    paintIfPending();
    if (pixelsReleased_) throw std::logic_error("the pixels of texture '" + name + "' are only on the graphics card");
    return image_;
}

Image& Texture::edit() {
    image();
    changed_ = true;
    ++version_;
    changedFrom_ = 0;
    changedTo_ = height_;
    return image_;
}

Image& Texture::editRows(int first, int count) {
    image();
    markRows(first, count);
    return image_;
}

Coverage& Texture::editCoverageRows(int first, int count) {
    if (coverage_.empty()) throw std::logic_error("texture '" + name + "' is not one of coverage");
    markRows(first, count);
    return coverage_;
}

void Texture::markRows(int first, int count) {
    const int from = std::clamp(first, 0, height_), to = std::clamp(first + count, from, height_);
    if (!changed_) {
        changedFrom_ = from;
        changedTo_ = to;
    } else {
        changedFrom_ = std::min(changedFrom_, from);
        changedTo_ = std::max(changedTo_, to);
    }
    changed_ = true;
    ++version_;
}

void Texture::setImage(Image image) {
    pendingPaint_ = {};
    width_ = image.width();
    height_ = image.height();
    image_ = std::move(image);
    smallerLevels_.clear();
    coverage_ = {};
    pixelsReleased_ = false;
    edit();
}

void Texture::setSmallerLevels(std::vector<Image> levels) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int shift = static_cast<int>(i) + 1;
        if (levels[i].width() != std::max(width_ >> shift, 1) || levels[i].height() != std::max(height_ >> shift, 1))
            throw std::invalid_argument("level " + std::to_string(shift) + " of texture '" + name +
                                        "' is not half the one before");
    }
    smallerLevels_ = std::move(levels);
    // A picture yet to be painted goes to the card with them once it is.
    if (pendingPaint_) {
        changed_ = true;
        ++version_;
        return;
    }
    edit();
}

RenderTexture::RenderTexture(int width, int height, Filter filter)
    : Texture(std::max(width, 1), std::max(height, 1), {Wrap::Clamp, filter}) {}

Image RenderTexture::read() {
    gl::TextureAccess::prepare(this, false);
    return gl::TextureAccess::target(*this).read();
}

TexturePtr makeTexture(Image image, TextureOptions options) {
    return std::make_shared<Texture>(std::move(image), options);
}

TexturePtr makeTexture(Coverage coverage, TextureOptions options) {
    return std::make_shared<Texture>(std::move(coverage), options);
}

TexturePtr makeTexture(IVec2 size, std::function<Image()> paint, TextureOptions options) {
    return std::make_shared<Texture>(size, std::move(paint), options);
}

const TexturePtr& softSpotTexture() {
    static const TexturePtr texture = makeSoftShape(0, 2);
    return texture;
}

const TexturePtr& softPuffTexture() {
    static const TexturePtr texture = makeSoftShape(0.3f, 2);
    return texture;
}

const TexturePtr& billowTexture() {
    static const TexturePtr texture = [] {
        constexpr int kSize = 64;
        // (x, y, radius) of each lobe, in a square of -1..1: one in the middle and six round it, none of them alike.
        constexpr std::array<Vec3, 7> kLobes{{{0.02f, 0.04f, 0.5f},
                                              {-0.42f, -0.3f, 0.38f},
                                              {0.36f, -0.38f, 0.42f},
                                              {0.55f, 0.18f, 0.36f},
                                              {0.18f, 0.55f, 0.4f},
                                              {-0.36f, 0.44f, 0.34f},
                                              {-0.56f, 0.06f, 0.32f}}};
        constexpr float kEdge = 0.4f; // of a lobe's radius over which the outline fades
        Image image(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const Vec2 at = Vec2(x, y) * (2.0f / (kSize - 1)) - 1.0f;
                // The lobe whose surface stands nearest the eye there, as if each were a ball: its bulge lights it.
                float height = 0, cover = 0;
                for (const Vec3& lobe : kLobes) {
                    const float reach = glm::length(at - Vec2(lobe)) / lobe.z;
                    cover = std::max(cover, 1 - glm::smoothstep(1 - kEdge, 1.0f, reach));
                    height = std::max(height, lobe.z * std::sqrt(std::max(0.0f, 1 - reach * reach)));
                }
                // Thinner where the lobes are shallow, towards the outline, so that a billow has no hard rim.
                const float bulge = std::min(1.0f, height / 0.32f), light = 0.8f + 0.2f * bulge;
                image.at(x, y) = toPixel(Color(light, light, light, cover * (0.5f + 0.45f * bulge)));
            }
        }
        return makeTexture(std::move(image), {Wrap::Clamp, Filter::Linear});
    }();
    return texture;
}

const TexturePtr& softPatchTexture() {
    static const TexturePtr texture = makeSoftShape(0.55f, 5);
    return texture;
}

} // namespace kb
