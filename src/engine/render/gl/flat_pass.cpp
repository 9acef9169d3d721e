#include "engine/render/gl/flat_pass.hpp"

#include "engine/render/draw_list.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/gl/streams.hpp"
#include "engine/render/texture.hpp"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kb::gl {

void prepareFlat(const DrawList& list) {
    for (const DrawList::Batch& batch : list.batches()) TextureAccess::prepare(batch.texture.get());
    // The pictures of an offer's page that turns in, decoded as they are first shown, are decoded side by side.
    std::vector<Texture*> textures;
    for (const DrawList::Batch& batch : list.batches()) textures.push_back(batch.texture.get());
    TextureAccess::paintSideBySide(textures);
    // A picture first shown, as an offer's as its page turns in, is decoded and sent before the overlay's draws, so
    // that making its smaller levels does not have the driver finish them first, in the middle of the frame.
    for (const DrawList::Batch& batch : list.batches())
        if (batch.texture) TextureAccess::send(*batch.texture);
}

bool pixelForPixel(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                   const Texture& picture) {
    constexpr float kNear = 1.0f / 1024;
    const Vec2 size(static_cast<float>(picture.width()), static_cast<float>(picture.height()));
    const auto whole = [](float value) { return std::abs(value - std::round(value)) < kNear; };
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const DrawVertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        // Within the picture, where it is read the same however it wraps.
        for (const DrawVertex* corner : {&a, &b, &c})
            if (glm::any(glm::lessThan(corner->uv, Vec2(0))) || glm::any(glm::greaterThan(corner->uv, Vec2(1))))
                return false;
        const Vec2 ab = b.position - a.position, ac = c.position - a.position;
        const float area = ab.x * ac.y - ac.x * ab.y;
        if (std::abs(area) < kNear) return false;
        const Vec2 tb = (b.uv - a.uv) * size, tc = (c.uv - a.uv) * size;
        // The texels' steps along x and y.
        const Vec2 alongX = (tb * ac.y - tc * ab.y) / area, alongY = (tc * ab.x - tb * ac.x) / area;
        if (std::abs(std::abs(alongX.x) - 1) > kNear || std::abs(alongX.y) > kNear || std::abs(alongY.x) > kNear ||
            std::abs(std::abs(alongY.y) - 1) > kNear)
            return false;
        // A pixel's middle at a texel's: the texel's place less the pixel's, along each, is whole.
        const Vec2 texel = a.uv * size;
        if (!whole(texel.x - alongX.x * a.position.x) || !whole(texel.y - alongY.y * a.position.y)) return false;
    }
    return true;
}

namespace {

void flatLayout() {
    setAttribute(kPosition, 2, GL_FLOAT, sizeof(DrawVertex), offsetof(DrawVertex, position));
    setAttribute(kUv, 2, GL_FLOAT, sizeof(DrawVertex), offsetof(DrawVertex, uv));
    setAttribute(kColor, 4, GL_UNSIGNED_BYTE, sizeof(DrawVertex), offsetof(DrawVertex, color));
}

/// A run of one batch's triangles in the index buffer, drawn within a part of the target.
struct Run {
    const DrawList::Batch* batch;
    std::size_t first, count;
    const OverlayPart* part;
};

/// Reads the nearest texel, for pictures shown pixel for pixel.
GLuint nearestSampler() {
    // Made once: the process draws in the one context.
    static const GLuint sampler = [] {
        GLuint made = 0;
        glGenSamplers(1, &made);
        glSamplerParameteri(made, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(made, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(made, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(made, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return made;
    }();
    return sampler;
}

/// `inPixels`: the list's units are the target's pixels.
void drawRuns(const DrawList& list, const Mat4& toClip, std::span<const std::uint32_t> indices,
              std::span<const Run> runs, bool inPixels) {
    Stream& stream = Stream::take(flatLayout, list.vertices().size_bytes(), indices.size_bytes());
    stream.write(std::as_bytes(list.vertices()), std::as_bytes(indices));

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    std::optional<bool> textured;
    const OverlayPart* scissored = nullptr;
    for (const Run& run : runs) {
        if (run.part != scissored) {
            scissored = run.part;
            glEnable(GL_SCISSOR_TEST);
            const IVec2 size = run.part->max - run.part->min;
            glScissor(run.part->min.x, run.part->min.y, size.x, size.y);
        }
        // Pictures one after another are drawn by one program, set up once.
        if (textured != (run.batch->texture != nullptr)) {
            textured = run.batch->texture != nullptr;
            const Program& program = useProgram(Shader::Flat, *textured ? unsigned{kTextured} : 0);
            glUniformMatrix4fv(program.toClip, 1, GL_FALSE, &toClip[0][0]);
        }
        // A widget's picture or the world's shown pixel for pixel reads one texel a pixel rather than four: a quarter
        // of the reads, the same pixels. The driver makes that read apart for each kind of picture and keeps its code,
        // so only these, the dearest, are read so.
        bool nearest = false;
        if (const Texture* picture = run.batch->texture.get()) {
            TextureAccess::bind(*run.batch->texture, kMainUnit);
            const auto* painted = dynamic_cast<const RenderTexture*>(picture);
            nearest = inPixels && painted && !painted->settles && picture->options().filter != Filter::Nearest &&
                      pixelForPixel(list.vertices(), indices.subspan(run.first, run.count), *picture);
            if (nearest) glBindSampler(kMainUnit, nearestSampler());
        }
        drawTriangles(run.count, run.first * sizeof(std::uint32_t));
        if (nearest) glBindSampler(kMainUnit, 0);
    }
    if (scissored) glDisable(GL_SCISSOR_TEST);
    stream.release();
}

// Kept for the next list, which needs as much room.
std::vector<std::uint32_t> indices;
std::vector<Run> runs;

} // namespace

void drawFlat(const DrawList& list, const Mat4& toClip, bool inPixels) {
    if (list.empty()) return;
    indices.clear();
    runs.clear();
    for (const DrawList::Batch& batch : list.batches()) {
        runs.push_back({&batch, indices.size(), batch.indices.size(), nullptr});
        indices.insert(indices.end(), batch.indices.begin(), batch.indices.end());
    }
    drawRuns(list, toClip, indices, runs, inPixels);
}

void drawFlat(const DrawList& list, const Mat4& toClip, std::span<const OverlayPart> parts) {
    if (list.empty() || parts.empty()) return;
    // Each addition's triangles in its batch, the addition and the rectangle round it, found once: a part takes an
    // addition whole or leaves it out whole, and only one that its edge crosses is looked at triangle by triangle.
    struct Added {
        std::size_t begin, end, from;
        Rect area;
        bool known; ///< whether `area` holds all of its triangles
    };
    static std::vector<Added> added;
    static std::vector<std::size_t> batchBegins;
    added.clear();
    batchBegins.clear();
    const std::span<const DrawVertex> vertices = list.vertices();
    const std::span<const DrawList::Shape> shapes = list.shapes();
    const auto additionOf = [&shapes](std::uint32_t vertex) {
        const auto after = std::ranges::upper_bound(shapes, vertex, {}, &DrawList::Shape::firstVertex);
        return static_cast<std::size_t>(after - shapes.begin()) - 1;
    };
    for (const DrawList::Batch& batch : list.batches()) {
        batchBegins.push_back(added.size());
        for (std::size_t k = 0; k < batch.starts.size(); ++k) {
            const std::size_t begin = batch.starts[k];
            const std::size_t end = k + 1 < batch.starts.size() ? batch.starts[k + 1] : batch.indices.size();
            if (begin >= end) continue;
            if (shapes.empty()) {
                added.push_back({begin, end, 0, {}, false});
                continue;
            }
            const std::size_t from = additionOf(batch.indices[begin]);
            added.push_back({begin, end, from, shapes[from].area, true});
        }
    }
    batchBegins.push_back(added.size());
    indices.clear();
    runs.clear();
    for (const OverlayPart& part : parts) {
        if (part.from > 0 && shapes.empty()) throw std::logic_error("a part drawn from a later shape needs them noted");
        const Vec2 low(part.min), high(part.max);
        const auto reaches = [&](const Rect& area) {
            return area.max.x >= low.x && area.min.x <= high.x && area.max.y >= low.y && area.min.y <= high.y;
        };
        const auto within = [&](const Rect& area) {
            return area.min.x >= low.x && area.max.x <= high.x && area.min.y >= low.y && area.max.y <= high.y;
        };
        for (std::size_t b = 0; b < list.batches().size(); ++b) {
            const DrawList::Batch& batch = list.batches()[b];
            if (std::ranges::none_of(batch.areas, reaches)) continue;
            const std::size_t first = indices.size();
            const auto take = [&](std::size_t begin, std::size_t end) {
                indices.insert(indices.end(), batch.indices.begin() + static_cast<std::ptrdiff_t>(begin),
                               batch.indices.begin() + static_cast<std::ptrdiff_t>(end));
            };
            for (std::size_t k = batchBegins[b]; k < batchBegins[b + 1]; ++k) {
                const Added& each = added[k];
                if (each.from < part.from || (each.known && !reaches(each.area))) continue;
                if (each.known && within(each.area)) {
                    take(each.begin, each.end);
                    continue;
                }
                for (std::size_t i = each.begin; i + 2 < each.end; i += 3) {
                    const Vec2 a = vertices[batch.indices[i]].position, c = vertices[batch.indices[i + 1]].position,
                               d = vertices[batch.indices[i + 2]].position;
                    if (reaches({glm::min(a, glm::min(c, d)), glm::max(a, glm::max(c, d))})) take(i, i + 3);
                }
            }
            if (indices.size() > first) runs.push_back({&batch, first, indices.size() - first, &part});
        }
    }
    if (!runs.empty()) drawRuns(list, toClip, indices, runs, true);
}

void rehearseSettledPictures() {
    // As a photograph of a town is made (smaller levels, opaque, of no power of two), and brought down to a fraction of
    // its size as a card shows one: drawn at its size or larger, the driver made a program that a card's did not share.
    const auto picture = std::make_shared<RenderTexture>(60, 36, Filter::Trilinear);
    picture->settles = true;
    picture->paintOnFirstUse = [](RenderTexture& self) { TextureAccess::target(self).clear(Color{0.5f, 0.5f, 0.5f}); };
    // As a picture kept with the game's files that is seen from near and far, as a car's portrait (eight bits a
    // channel with its smaller levels, of a power of two across and not up), sent as it lies.
    const auto kept = makeTexture(Image(64, 40), {.wrap = Wrap::Clamp,
                                                  .filter = Filter::Trilinear,
                                                  .keepsPixels = false,
                                                  .packsOpaque = false,
                                                  .alphaIsOpacity = false});
    // As an offer's picture decoded from its file, as the pause's card shows one: opaque, so sent in sixteen bits a
    // pixel, with its smaller levels, of a power of two across and not up. The city's pause showed it first on top of
    // the still world's picture, and compiled there on every visit.
    Image opaque(64, 40, Pixel{128, 128, 128, 255});
    const auto decoded =
        makeTexture(std::move(opaque), {.wrap = Wrap::Clamp, .filter = Filter::Trilinear, .keepsPixels = false});
    DrawList list;
    list.addRect({{0, 0}, {2, 2}}, Pixel{255, 255, 255, 255}, picture);
    list.addRect({{0, 0}, {2, 2}}, Pixel{255, 255, 255, 255}, kept);
    list.addRect({{0, 0}, {2, 2}}, Pixel{255, 255, 255, 255}, decoded);
    // A widget's picture shown pixel for pixel, as the steering wheel's at rest, is read a texel a pixel, which the
    // driver makes a program of its own for, for a picture of a power of two each way and for one of none.
    for (const int side : {2, 3}) {
        const auto widget = std::make_shared<RenderTexture>(side, side);
        widget->paintOnFirstUse = [](RenderTexture& self) {
            TextureAccess::target(self).clear(Color{0.5f, 0.5f, 0.5f});
        };
        list.addRect({{0, 0}, Vec2(static_cast<float>(side))}, Pixel{255, 255, 255, 255}, widget);
    }
    prepareFlat(list);
    const Target& small = Target::pooled(Target::Kind::Color, 2, 2);
    small.bind();
    glDisable(GL_DEPTH_TEST); // as the overlay is drawn
    drawFlat(list, glm::ortho<float>(0, 2, 0, 2), true);
}

} // namespace kb::gl
