#include "engine/render/texture.hpp"

#include "engine/core/random.hpp"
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
    const_cast<Texture&>(*this).takePainted(takePendingPaint()());
}

std::function<Texture::Painted()> Texture::takePendingPaint() const {
    // Levels painted for it are kept; a picture that paints apart, is seen from near and far and is let go once sent
    // (so that no change to its pixels leaves them behind) averages its own down, each from the one before, as the
    // card would.
    const bool averages =
        options_.paintsApart && options_.filter >= Filter::Mipmaps && !options_.keepsPixels && smallerLevels_.empty();
    return [paint = std::exchange(pendingPaint_, {}), averages] {
        Painted painted{paint(), {}};
        if (!averages) return painted;
        for (const Image* level = &painted.image; level->width() > 1 || level->height() > 1;
             level = &painted.levels.back())
            painted.levels.push_back(halved(*level));
        return painted;
    };
}

void Texture::takePainted(Painted painted) {
    std::vector<Image> levels = painted.levels.empty() ? std::move(smallerLevels_) : std::move(painted.levels);
    setImage(std::move(painted.image));
    smallerLevels_ = std::move(levels);
}

void Texture::sentAsMade(int width, int height) {
    width_ = width;
    height_ = height;
    image_ = {};
    smallerLevels_.clear();
    coverage_ = {};
    pixelsReleased_ = true;
    changed_ = false;
    ++version_;
}

bool Texture::levelsWhole() const {
    return !smallerLevels_.empty() && smallerLevels_.back().width() == 1 && smallerLevels_.back().height() == 1;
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

Coverage& Texture::fillCoverageRows(int first, int count) {
    Coverage& coverage = editCoverageRows(first, count);
    ++fills_;
    return coverage;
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

Image RenderTexture::readAsStored() {
    gl::TextureAccess::prepare(this, false);
    return gl::TextureAccess::target(*this).readAsStored();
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

const std::array<BillowBounds, kBillowCells * kBillowCells>& billowBounds() {
    static const auto bounds = [] {
        const Image& picture = billowTexture()->image();
        const Vec2 size(static_cast<float>(picture.width()), static_cast<float>(picture.height()));
        std::array<BillowBounds, kBillowCells * kBillowCells> made;
        for (int cloud = 0; cloud < kBillowCells * kBillowCells; ++cloud) {
            const Vec2 cell(static_cast<float>(cloud % kBillowCells), static_cast<float>(cloud / kBillowCells));
            BillowBounds& found = made[static_cast<std::size_t>(cloud)];
            found = {Vec2(1), Vec2(0)};
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    if (picture.at(x, y).a == 0) continue;
                    // A read between texels takes this one anywhere within a texel of its middle each way; a texel
                    // more each way leaves room for the rasteriser's rounding of the place it reads. The picture's
                    // rows run downwards, its places upwards.
                    const Vec2 low{(static_cast<float>(x) - 1.5f) / size.x,
                                   1 - (static_cast<float>(y) + 2.5f) / size.y};
                    const Vec2 high{(static_cast<float>(x) + 2.5f) / size.x,
                                    1 - (static_cast<float>(y) - 1.5f) / size.y};
                    const Vec2 a = glm::clamp(low * static_cast<float>(kBillowCells) - cell, Vec2(0), Vec2(1));
                    const Vec2 b = glm::clamp(high * static_cast<float>(kBillowCells) - cell, Vec2(0), Vec2(1));
                    if (a.x >= b.x || a.y >= b.y) continue; // in another cell
                    found.low = glm::min(found.low, a);
                    found.high = glm::max(found.high, b);
                }
            }
        }
        return made;
    }();
    return bounds;
}

const TexturePtr& billowTexture() {
    static const TexturePtr texture = [] {
        constexpr int kCell = 64, kLobes = 7;
        constexpr std::array<float, kBillowCells * kBillowCells> kStretch{1.0f, 1.2f, 0.9f, 1.1f};
        Image image(kCell * kBillowCells, kCell * kBillowCells);
        for (int cell = 0; cell < kBillowCells * kBillowCells; ++cell) {
            // Lobes of many sizes heaped off-centre and spread wide, each cloud its own way, wider than it is tall:
            // they melt into one soft body whose edge thins out over half its radius and wanders in and out, so that
            // puffs laid over one another read as one ragged veil, not as a row of balls.
            Random rng(static_cast<std::uint64_t>(31 + cell * 7));
            std::array<Vec3, kLobes> lobes;
            for (Vec3& lobe : lobes) {
                const float turn = rng.range(0.0f, 2 * kPi), out = std::sqrt(rng.value());
                const Vec2 at = Vec2(std::cos(turn) * kStretch[cell], std::sin(turn) * 0.62f) * out * 0.46f;
                lobe = {at.x, at.y + 0.03f, glm::mix(0.46f, 0.28f, out) * rng.range(0.8f, 1.2f)};
            }
            // A faint mottle over it: thicker and thinner wisps within the cloud.
            constexpr int kGrain = 6;
            std::array<float, kGrain * kGrain> grain;
            for (float& one : grain) one = rng.value();
            const auto mottle = [&](Vec2 at) {
                const Vec2 g = (at * 0.5f + 0.5f) * static_cast<float>(kGrain - 1);
                const IVec2 i = glm::clamp(IVec2(g), IVec2(0), IVec2(kGrain - 2));
                const Vec2 f = glm::smoothstep(Vec2(0), Vec2(1), g - Vec2(i));
                const auto at2 = [&](int x, int y) { return grain[(i.y + y) * kGrain + i.x + x]; };
                return glm::mix(glm::mix(at2(0, 0), at2(1, 0), f.x), glm::mix(at2(0, 1), at2(1, 1), f.x), f.y);
            };
            const auto density = [&](Vec2 at) {
                float sum = 0;
                for (const Vec3& lobe : lobes) {
                    const float reach = glm::dot(at - Vec2(lobe), at - Vec2(lobe)) / (lobe.z * lobe.z);
                    sum += std::exp(-2.2f * reach);
                }
                return sum;
            };
            const IVec2 corner{cell % kBillowCells * kCell, cell / kBillowCells * kCell};
            for (int y = 0; y < kCell; ++y) {
                for (int x = 0; x < kCell; ++x) {
                    const Vec2 at = (Vec2(x, y) + 0.5f) * (2.0f / kCell) - 1.0f;
                    const float thick = density(at) * (0.88f + 0.24f * mottle(at));
                    // Lit from above, and only a little shaded on its underside: deeper shade there reads as a grey
                    // core where puffs overlap.
                    const float above = density(at - Vec2(0, 0.12f));
                    const float light = std::clamp(1 - 0.1f * (above - thick), 0.93f, 1.0f);
                    // Gone well inside the cell's edge, so that no cloud bleeds into the next.
                    const float rim = 1 - glm::smoothstep(0.7f, 0.97f, glm::length(at));
                    // Never quite opaque, and thinning evenly towards its edge rather than ending in an outline.
                    const float cover = 0.92f * (1 - std::exp(-1.9f * thick)) * rim;
                    image.at(corner.x + x, corner.y + y) = toPixel(Color(light, light, light, cover));
                }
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
