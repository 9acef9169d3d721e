#include "engine/render/gl/scene_pass.hpp"

#include "engine/core/time.hpp"
#include "engine/core/workers.hpp"
#include "engine/render/edge_filter.hpp"
#include "engine/render/gl/flat_pass.hpp"
#include "engine/render/gl/rehearsal.hpp"
#include "engine/render/gl/sky.hpp"
#include "engine/render/gl/streams.hpp"
#include "engine/render/gl/surfaces.hpp"
#include "engine/render/gl/wider_viewport.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <thread>
#include <tuple>

namespace kb::gl {
namespace {

constexpr double kCloudDriftPerSecond = 0.0004;
/// Anything lower than this is taken for ground.
constexpr float kGroundThickness = 0.6f;

/// Drawn as ground: after the solid things of its stage, from the highest top down.
bool isGround(const Bounds& box) { return box.size().y < kGroundThickness; }
/// Metres. What is nearer fills most of the pixels; what is further has most of the triangles.
constexpr float kForeground = 45;
/// Pixels: as far as the edge filter reads from the pixel that it smooths, and a little more.
constexpr int kFilterReach = 4;
/// How many draws a software rasteriser is given at a time. Its threads fill the pixels of each handful while the next
/// is being sent; in larger ones they wait longer for their first, and the frame ends later.
constexpr int kDrawsPerHandOver = 15;
/// Fewer of the pass's draws than this left after a handful go with it: each hand-over starts the rasteriser's threads
/// on a scene of their own, twelve of them woken and met twice at its barriers, which costs as much for one draw as
/// for fifteen.
constexpr int kLeastDrawsAfterHandOver = kDrawsPerHandOver / 2;

Vec3 linear(const Color& color) { return color.rgb() * color.rgb(); }

ViewUniforms uniformsFor(const View& view, const Environment& environment) {
    const auto drift = static_cast<float>(std::fmod(Time::time() * kCloudDriftPerSecond, 1.0));
    return {
        .eye = Vec4(view.eye, 1),
        .toSun = Vec4(normalized(environment.toSun), 0),
        .sunLight = Vec4(linear(environment.sunColor) * environment.sunIntensity, environment.shadowStrength),
        .skyFill = Vec4(linear(environment.skyFill), 0),
        .groundFill = Vec4(linear(environment.groundFill), environment.groundShade),
        .zenith = Vec4(environment.zenith.rgb(), environment.night),
        .horizon = environment.horizon.rgba(),
        .sunGlow = environment.sunGlow.rgba(),
        .cloudColor = Vec4(environment.cloudColor.rgb(), drift),
        .cloudShade = environment.cloudShade.rgba(),
        .fogColor = environment.fogColor.rgba(),
    };
}

bool isBlended(const DrawItem& item) { return item.material->blend > Blend::Cutout || item.material->alwaysOnTop; }

/// Whether the two draw the same but for their colour.
bool drawnAlikeButForColor(const Material& a, const Material& b) {
    const auto drawing = [](const Material& m) {
        return std::tie(m.shading, m.blend, m.texture, m.textureScale, m.textureOffset, m.emission, m.emissionMap,
                        m.glowsOnlyAtNight, m.gloss, m.reflectivity, m.reflectionMap, m.swells, m.swellsAtNight,
                        m.textureAtNight, m.doubleSided, m.fogged, m.hazeDepth, m.alwaysOnTop, m.decalLayer,
                        m.stackedStrips, m.stripInset, m.solidOrder, m.evenFrom.level, m.evenFrom.metresAcross);
    };
    return drawing(a) == drawing(b);
}

} // namespace

void sortForDrawing(DrawQueue& items, Vec3 eye) {
    using Key = std::tuple<int, int, int, float>;
    const auto keyOf = [eye](const DrawItem& item) -> Key {
        const Material& material = *item.material;
        const Bounds& box = item.bounds;
        if (isBlended(item)) {
            const int layer = material.decalLayer > 0 ? material.decalLayer : std::numeric_limits<int>::max();
            return {material.alwaysOnTop ? 5 : 4, item.sortingOrder, layer, -glm::distance(eye, box.centre())};
        }
        // The ground comes after every solid thing, near and far, from the highest top down. A group of ground is drawn
        // from the place of its last, and with the ground parted by distance too, a group whose members all lay near,
        // the land's grass under the streets, came before the road tiles' groups, each with a member far off; and far
        // things drawn first hide what lies beyond the near ground's far reaches.
        if (isGround(box)) return {3, 0, -material.decalLayer, -box.max.y};
        const int stage = glm::distance(eye, glm::clamp(eye, box.min, box.max)) < kForeground ? 0 : 2;
        // Within its stage, by the middle of its bounds: a block's batch reaches the eye at a corner while most of what
        // it draws lies tens of metres on, and by its nearest point it came before the bus that stands in front of it.
        // Its material may put it before or after the others of the stage, as a block's roofs and its paving; what
        // wraps round its inside comes ahead of the parts within it, whose middles lie near its own.
        const float around = item.wrapsRound ? glm::length(box.size()) / 2 : 0;
        return {stage, static_cast<int>(material.solidOrder), 0, glm::distance(eye, box.centre()) - around};
    };
    std::vector<std::pair<Key, std::size_t>> order;
    for (std::size_t i = 0; i < items.size(); ++i) order.emplace_back(keyOf(items[i]), i);
    std::ranges::sort(order);
    DrawQueue sorted;
    sorted.reserve(items.size());
    for (const auto& [key, index] : order) sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

namespace {

/// Set by `drawScenes` for the picture shown, so that its first pass hands the frame before on (`handOnTheFrameBefore`)
/// once it has sent the sun's shadow and set the workers sifting, before the scene's own draws.
bool handsOnAtTheScene = false;
void handOnTheFrameBefore();

void prepareTextures(const DrawQueue& items) {
    for (const DrawItem& item : items) {
        if (item.flat) prepareFlat(*item.flat);
        TextureAccess::prepare(item.material->texture.get());
        TextureAccess::prepare(item.material->emissionMap.get());
    }
}

std::vector<Area> piecesSeen(const DrawItem& item, const Shapes& shapes, const ScenePass& pass, const Area& area);
bool partBySunsReach(const Bounds& bounds, const Rect& seenAt, const CasterShadows& casters, const Mat4& worldToClip,
                     const Area& area, std::vector<Area>& lookUp, std::vector<Area>& sunlit);
bool fillsTarget(const ScenePass& pass);
Area overlap(const Area& area, const Area& within);

/// Draws one pass's items, each with only the kinds of light that reach it.
class SurfacePainter {
public:
    SurfacePainter(const ScenePass& pass, const LampReach& lamps) : pass_(pass), lamps_(lamps) {
        if (!lamps.pools.empty()) lighting_ |= kPools;
        if (lamps.beamCount > 0) lighting_ |= lamps.beamCount > 1 ? kBeam | kSecondBeam : kBeam;
        if (pass.shadowVolume) {
            lighting_ |= shadowFeatures();
            toSun_ = normalized(pass.environment.toSun);
            const ShadowVolume& volume = *pass.shadowVolume;
            shadowed_.emplace(
                ShadowVolume(volume.shownCentre, volume.shownRadius, volume.toSun, volume.mapSize).worldToClip);
            shownShadows_ = {volume.shownCentre, normalized(volume.toSun),
                             volume.shownRadius + liftAlongNormal(volume)};
            casters_ = shadowCastersRead();
        }
        findRows();
    }

    /// The features for all the light in the pass.
    unsigned lighting() const { return lighting_; }

    /// Solid surfaces in the same light whose materials differ only in colour, such as people's clothes or cars'
    /// paints, may be drawn as one, each one's colour moved into its vertices; and so may see-through ones in a row in
    /// the drawing order, such as the route's arrows that each fade on their own.
    std::optional<MergeKey> mergeKey(const DrawItem& item) {
        if (item.flat || item.material->alwaysOnTop) return std::nullopt;
        if (!isBlended(item))
            return MergeKey{.material = &alikeButForColor(*item.material),
                            .features = featuresOf(item),
                            .ground = isGround(item.bounds),
                            .colorsInVertices = true};
        const std::size_t row = rows_.at(static_cast<std::size_t>(&item - pass_.items.data()));
        return MergeKey{.material = pass_.items[row].material.get(),
                        .features = featuresOf(item),
                        .row = row + 1,
                        .colorsInVertices = true};
    }

    void draw(std::span<const DrawItem> items, const Shapes& shapes) {
        if (toDraw_ < 0)
            toDraw_ = static_cast<int>(std::ranges::count_if(
                pass_.items, [&shapes](const DrawItem& item) { return !item.flat && shapes.shows(item); }));
        for (const DrawItem& item : items) {
            if (item.flat) {
                setBlendAndDepth(*item.material);
                drawFlat(*item.flat, narrowed(pass_.view.worldToClip * item.toWorld, shapes.drawnThrough()));
            } else if (shapes.shows(item)) {
                const unsigned lighting = lighting_ & reaching(item);
                const std::vector<Area> pieces = piecesSeen(item, shapes, pass_, area_);
                const int evenRow = evenFromRow(item, shapes);
                const auto drawIn = [&](unsigned light, std::size_t part) {
                    if (pieces.empty()) return drawApart(item, shapes, light, part, evenRow, nullptr);
                    glEnable(GL_SCISSOR_TEST);
                    for (const Area& piece : pieces) drawApart(item, shapes, light, part, evenRow, &piece);
                    glDisable(GL_SCISSOR_TEST);
                };
                if (const auto parts = shapes.parts(item)) {
                    const std::array<unsigned, Shapes::kParts> lights = lightsOfParts(item, lighting);
                    for (const std::size_t part : shapes.partsNearestFirst(item)) {
                        if ((*parts)[part] == 0) continue;
                        if (part == 0 && drawnBySunsReach(item, shapes, pieces, lights, evenRow)) continue;
                        drawIn(lights[part], part);
                    }
                } else {
                    drawIn(lighting, 0);
                }
                if (++drawn_ % kDrawsPerHandOver == 0 && toDraw_ - drawn_ >= kLeastDrawsAfterHandOver) handOver();
            }
        }
    }

    /// Links the programs that `draw` will draw these items with and that are not held yet, before anything of them is
    /// drawn: each link waits for the driver to finish what was sent before it, so links among the draws wait on the
    /// first draws with each program made before them, as a scene's first frame does with many.
    void linkAhead(std::span<const DrawItem> items, const Shapes& shapes) const {
        for (const DrawItem& item : items) {
            if (item.flat || !shapes.shows(item)) continue;
            const unsigned lighting = lighting_ & reaching(item);
            const bool even = evenFromRow(item, shapes) < area_.y + area_.height;
            const auto link = [&](unsigned light) {
                const unsigned features = surfaceFeatures(*item.material, pass_.environment, light);
                gl::linkAhead(Shader::Surface, features);
                if (even) gl::linkAhead(Shader::Surface, features | kEvenPicture);
            };
            const auto parts = shapes.parts(item);
            if (!parts) {
                link(lighting);
                continue;
            }
            const std::array<unsigned, Shapes::kParts> lights = lightsOfParts(item, lighting);
            for (std::size_t part = 0; part < Shapes::kParts; ++part)
                if ((*parts)[part] != 0) link(lights[part]);
        }
    }

    /// A lamp-lit surface pays for the lamps' sums in every pixel, whether their light falls there or not: so a solid
    /// item's triangles that no beam can reach are drawn apart, in no beam, and those that no lamp can reach in none,
    /// where the programs for those lights are ready. A surface in the sun's light alone pays for the look-up of its
    /// shadow, which a face turned from the sun, in its own shade, has no need of, nor one beyond where the shadows
    /// fade out, nor one where nothing in the sun's map stands between it and the sun: those are drawn apart in no
    /// shadow.
    TriangleParts partsOf(const DrawItem& item) const {
        if (item.flat || isBlended(item)) return {};
        const unsigned lighting = lighting_ & reaching(item);
        const bool beams = lighting & kBeam, pools = lighting & kPools, shadowed = lighting & kShadowed;
        if (!beams && !pools && !shadowed) return {};
        const std::array<unsigned, Shapes::kParts> lights = lightsOfParts(item, lighting);
        // What rides with a beam is made ready for all the light alone; what the rehearsal has not come to yet, if it
        // was to come, is made as it is first drawn, in whichever light.
        const bool rehearsed = isRehearsed(*item.material, pass_.environment, lighting);
        const auto ready = [&](std::size_t part) {
            return lights[part] != lights[part - 1] &&
                   (!rehearsed || isRehearsed(*item.material, pass_.environment, lights[part]));
        };
        // The few programs for the pools read at the corners are made as they are first drawn, rehearsed or not: a
        // vehicle takes them only on the stage, and so draws the same in every frame there.
        const bool atCorners = takesPoolsAtCorners(item, lighting);
        const bool noBeam = atCorners || ready(1), noLamp = ready(2);
        if (!noBeam && !noLamp) return {};
        if (!beams && !pools) {
            // The sun's light and what a shadow takes from it are nought where every corner's normal turns from it; the
            // shadow is nought beyond where it fades out, and where the triangle's place on the map meets no caster's,
            // as on the park's plain between its bushes, away from the vehicles. Only where what the driver compiled
            // for the material in no shadow is held already, for something beyond the shadows' reach: a variant more
            // for each lit material would cost more memory than the look-ups it saves.
            if (!isCompiled(*item.material, pass_.environment, lights[2])) return {};
            return [this](const WorldTriangle& triangle) -> std::size_t {
                const bool sunlit = std::ranges::any_of(
                    triangle.normals, [this](const Vec3& normal) { return glm::dot(normal, toSun_) > 0; });
                if (!sunlit) return 2;
                const auto& [a, b, c] = triangle.corners;
                const Vec3 centre = (a + b + c) / 3.0f;
                if (!shownShadows_.reaches(centre, radiusRound(triangle.corners, centre))) return 2;
                return casters_.mayShade(triangle.corners) ? 0 : 2;
            };
        }
        if (atCorners) {
            // The small faces apart from the large, where the pools' light would change too much from corner to corner.
            return [this, noLamp](const WorldTriangle& triangle) -> std::size_t {
                const auto& [a, b, c] = triangle.corners;
                if (!lamps_.poolCells->mayLight(a, b, c) && noLamp) return 2;
                const float longest = std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)});
                return longest <= kLongestEdgeForPoolsAtCorners ? 1 : 0;
            };
        }
        return [this, beams, pools, noBeam, noLamp](const WorldTriangle& triangle) -> std::size_t {
            const auto& [a, b, c] = triangle.corners;
            for (int beam = 0; beams && beam < lamps_.beamCount; ++beam) {
                if (mayLight(lamps_.beamLamps[static_cast<std::size_t>(beam)], a, b, c)) return 0;
            }
            const bool pooled = pools && lamps_.poolCells->mayLight(a, b, c);
            if (!pooled && noLamp) return 2;
            return noBeam ? 1 : 0;
        };
    }

    /// Where the picture is drawn in its target.
    void setArea(const Area& area) { area_ = area; }

private:
    /// A triangle in the sun that a caster's rectangle on the map meets looks its shadow up over all of it, though
    /// the shadow may fall on a corner of it alone: the land's 25 m cells round the bus. Of a large surface in the sun
    /// alone, its looking part is drawn with the look-up only in the picture's rectangles round where a caster's
    /// shadow may fall on it, and in the rest with the program in no shadow, which its other part draws with: the map
    /// holds nothing there. Each pixel is drawn once, by one program or the other, so the picture is the same.
    bool drawnBySunsReach(const DrawItem& item, const Shapes& shapes, std::span<const Area> pieces,
                          const std::array<unsigned, Shapes::kParts>& lights, int evenRow) {
        constexpr unsigned kLamps = kBeam | kSecondBeam | kPools;
        if ((lights[0] & kLamps) || lights[2] == lights[0] || (lights[2] & shadowFeatures())) return false;
        std::vector<Area> lookUp, sunlit;
        // Only the looking part is drawn in these pieces: where its own triangles lie, not the whole item's.
        const Shapes::FirstPart looking = shapes.firstPartOf(item);
        if (!partBySunsReach(looking.bounds, looking.seen, casters_, pass_.view.worldToClip, area_, lookUp, sunlit))
            return false;
        const auto within = [pieces](std::vector<Area> areas) {
            if (pieces.empty()) return areas;
            std::vector<Area> met;
            for (const Area& piece : pieces)
                for (const Area& area : areas)
                    if (const Area both = overlap(area, piece); both.width > 0 && both.height > 0) met.push_back(both);
            return met;
        };
        const auto drawOver = [&](const std::vector<Area>& areas, unsigned light) {
            for (const Area& area : areas) drawApart(item, shapes, light, 0, evenRow, &area);
        };
        glEnable(GL_SCISSOR_TEST);
        drawOver(within(lookUp), lights[0]);
        drawOver(within(sunlit), lights[2]);
        if (fillsTarget(pass_)) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glScissor(area_.x, area_.y, area_.width, area_.height);
        }
        return true;
    }

    /// Of level ground of a material whose picture has even levels (`Material::evenFrom`), the lowest row of the
    /// picture, in the target's pixels and a multiple of four, from which up every pixel of it reads its picture from
    /// those levels alone; the top of the picture if there is none. Seen from above it by an eye that does not lean
    /// sideways, each row of level ground lies at one depth, further up the picture further off, and a pixel's steps
    /// across the ground to the pixels beside and above it only grow from row to row up. A row is taken where, at
    /// the least that the driver may take for the picture's scale at a pixel (the largest step along one of the
    /// picture's axes), the level that it reads is the first even one or above by a margin, two rows under it.
    int evenFromRow(const DrawItem& item, const Shapes& shapes) const {
        const int top = area_.y + area_.height;
        const Material& material = *item.material;
        if (item.flat || !hasEvenLevels(material, pass_.environment) || material.evenFrom.metresAcross <= 0) return top;
        const View& view = pass_.view;
        const Bounds& bounds = shapes.boundsOf(item);
        // Laid from above as the picture's scale has it, along the world's axes: the item is placed unturned.
        const Mat3 turn(shapes.toWorld(item));
        float turned = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) turned = std::max(turned, std::abs(turn[i][j] - (i == j ? 1.0f : 0.0f)));
        if (bounds.empty() || bounds.size().y > kEvenGroundRise || turned > kUpright ||
            std::abs(view.right.y) > kUpright || view.up.y <= 0 || view.eye.y <= bounds.max.y)
            return top;
        const float level = bounds.max.y;
        const Mat4 toWorld = glm::inverse(view.worldToClip);
        const Vec2 perMetre =
            Vec2(material.texture->width(), material.texture->height()) / material.evenFrom.metresAcross;
        const float least = std::exp2(static_cast<float>(material.evenFrom.level) - 0.5f + kEvenLevelMargin);
        enum class Hit { Ground, Beyond, Fails };
        const auto onLevel = [&](Vec2 pixel, Vec3& point) {
            const Vec2 ndc = (pixel - Vec2(area_.x, area_.y)) / Vec2(area_.width, area_.height) * 2.0f - 1.0f;
            const Vec4 a = toWorld * Vec4(ndc, -1, 1), b = toWorld * Vec4(ndc, 1, 1);
            const Vec3 from = Vec3(a) / a.w, to = Vec3(b) / b.w;
            // Rising or level: it meets no ground before the far plane, where nothing is drawn.
            if (to.y >= from.y) return Hit::Beyond;
            const float t = (from.y - level) / (from.y - to.y);
            if (t > 1) return Hit::Beyond;
            if (t < 0) return Hit::Fails;
            point = from + (to - from) * t;
            return Hit::Ground;
        };
        const auto holds = [&](int row) {
            const float y = static_cast<float>(std::max(row - 2, area_.y)) + 0.5f;
            for (int column = 0; column <= kEvenColumns; ++column) {
                const float x = static_cast<float>(area_.x) + 0.5f +
                                static_cast<float>(area_.width - 1) * static_cast<float>(column) / kEvenColumns;
                Vec3 at, across, up;
                const Hit here = onLevel({x, y}, at);
                if (here == Hit::Fails) return false;
                if (here == Hit::Beyond) continue;
                float scale = 0;
                for (const auto& [step, next] : {std::pair{Vec2{1, 0}, &across}, std::pair{Vec2{0, 1}, &up}}) {
                    const Hit hit = onLevel(Vec2{x, y} + step, *next);
                    if (hit == Hit::Fails) return false;
                    const Vec3 apart = *next - at;
                    const Vec2 texels = glm::abs(Vec2(apart.x, apart.z)) * perMetre;
                    scale = hit == Hit::Beyond ? std::numeric_limits<float>::infinity()
                                               : std::max({scale, texels.x, texels.y});
                }
                if (!(scale >= least)) return false;
            }
            return true;
        };
        // The lowest row of four that holds, the rows above it holding too.
        int low = (area_.y + 3) / 4, high = (top + 3) / 4;
        if (!holds(high * 4 - 4)) return top;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (holds(middle * 4)) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return std::min(high * 4, top);
    }

    /// Draws the item's part in its light within `box`, or within the whole picture where there is none: its rows
    /// under `evenRow` as they are and those from it up with its picture's even levels' colour in place of the read,
    /// each pixel by one draw or the other. With a box, the scissor is on and set by each draw; with none, it is left
    /// as the pass has it.
    void drawApart(const DrawItem& item, const Shapes& shapes, unsigned light, std::size_t part, int evenRow,
                   const Area* box) {
        const Area whole = box ? *box : area_;
        const Area below{whole.x, whole.y, whole.width, std::clamp(evenRow - whole.y, 0, whole.height)};
        const Area above{whole.x, whole.y + below.height, whole.width, whole.height - below.height};
        if (!box && above.height == 0) return drawSurface(item, shapes, pass_.environment, light, part);
        if (!box) glEnable(GL_SCISSOR_TEST);
        for (const auto& [piece, even] : {std::pair{below, false}, std::pair{above, true}}) {
            if (piece.height <= 0 || piece.width <= 0) continue;
            glScissor(piece.x, piece.y, piece.width, piece.height);
            drawSurface(item, shapes, pass_.environment, light, part, even);
        }
        if (box) return;
        if (fillsTarget(pass_)) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glScissor(area_.x, area_.y, area_.width, area_.height);
        }
    }

    /// Level ground rises no more than this across its bounds, in metres; and an eye that leans sideways by under this
    /// much of its right, and a turn this near none, are taken as level.
    static constexpr float kEvenGroundRise = 0.001f, kUpright = 0.001f;
    /// Of a level, how far past where the driver would take the first even level a row's pixels must lie: the driver's
    /// scale is the difference across a pair of pixels, its logarithm worked out nearly.
    static constexpr float kEvenLevelMargin = 0.25f;
    /// The columns, less one, at which a row is tried: the steps are smallest at its middle and grow to its sides.
    static constexpr int kEvenColumns = 8;

    /// How far from `centre` the corners reach.
    static float radiusRound(const std::array<Vec3, 3>& corners, Vec3 centre) {
        float farthest = 0;
        for (const Vec3& corner : corners) farthest = std::max(farthest, glm::dot(corner - centre, corner - centre));
        return std::sqrt(farthest);
    }

    /// Metres: the longest side of a face that takes the lamps' pools at its corners. The pools' map is read between
    /// its pixels a metre apart, so the light carried across such a face is as near to the pools as that read is.
    static constexpr float kLongestEdgeForPoolsAtCorners = 1.f;

    /// Whether the item's small faces take the pools' light at their corners (`Renderer::poolsAtCorners`): where the
    /// pools reach it and no beam does.
    static bool takesPoolsAtCorners(const DrawItem& item, unsigned lighting) {
        return item.poolsAtCorners && (lighting & kPools) && !(lighting & kBeam);
    }

    /// The light of each of an item's parts: all that reaches the item, then no beam, then no lamp; or, where no lamp
    /// reaches it, no shadow. Of an item that takes the pools at its corners, the second is its small faces in all
    /// the light, the pools read at their corners.
    static std::array<unsigned, Shapes::kParts> lightsOfParts(const DrawItem& item, unsigned lighting) {
        std::array<unsigned, Shapes::kParts> lights = lightsOfParts(lighting);
        if (takesPoolsAtCorners(item, lighting)) lights[1] = lighting | kPoolsAtCorners;
        return lights;
    }

    static std::array<unsigned, Shapes::kParts> lightsOfParts(unsigned lighting) {
        constexpr unsigned kBeams = kBeam | kSecondBeam;
        const unsigned noBeam = lighting & ~kBeams;
        const unsigned last = lighting & (kBeams | kPools) ? noBeam & ~unsigned{kPools} : noBeam & ~shadowFeatures();
        return {lighting, noBeam, last};
    }

    /// Each kind of light brings those of longer reach with it, which keeps the shaders few.
    unsigned reaching(const DrawItem& item) const {
        const unsigned allowed = item.receiveShadows ? ~0u : ~shadowFeatures();
        if (lamps_.beamCount > 0 && lamps_.beams.intersects(item.bounds)) return allowed;
        if (item.receiveShadows && shadowed_ && shadowed_->intersects(item.bounds) &&
            shownShadows_.reaches(item.bounds.centre(), glm::length(item.bounds.size()) / 2))
            return kPools | shadowFeatures();
        return !lamps_.pools.empty() && lamps_.pools.intersects(item.bounds) ? unsigned{kPools} : 0;
    }

    unsigned featuresOf(const DrawItem& item) const {
        return surfaceFeatures(*item.material, pass_.environment, lighting_ & reaching(item));
    }

    /// The first material asked about that draws as this one does but for its colour.
    const Material& alikeButForColor(const Material& material) {
        const auto found = std::ranges::find_if(
            alike_, [&material](const Material* other) { return drawnAlikeButForColor(*other, material); });
        if (found != alike_.end()) return **found;
        alike_.push_back(&material);
        return material;
    }

    /// For each item of the sorted queue, the first of the row of see-through ones drawn alike that it is in.
    void findRows() {
        const DrawQueue& items = pass_.items;
        rows_.resize(items.size());
        for (std::size_t at = 0; at < items.size(); ++at) {
            const auto alike = [&](const DrawItem& a, const DrawItem& b) {
                return !a.flat && !b.flat && isBlended(a) && isBlended(b) &&
                       drawnAlikeButForColor(*a.material, *b.material) && featuresOf(a) == featuresOf(b);
            };
            rows_[at] = at > 0 && alike(items[at - 1], items[at]) ? rows_[at - 1] : at;
        }
    }

    const ScenePass& pass_;
    Area area_;
    std::vector<std::size_t> rows_;
    std::vector<const Material*> alike_;
    LampReach lamps_;
    std::optional<Frustum> shadowed_;
    /// Shadows fade out at the edge of the sphere that they are shown in, along the sun's way through it: beyond that
    /// round column, which reaches as far again as the surfaces are lifted for their look-up, a shadow takes nothing,
    /// though the square of the map round the sphere, which `shadowed_` holds, reaches a corner of it.
    struct ShownColumn {
        Vec3 centre, along;
        float radius = 0;

        bool reaches(Vec3 middle, float around) const {
            Vec3 across = middle - centre;
            across -= along * glm::dot(across, along);
            return glm::dot(across, across) < (radius + around) * (radius + around);
        }
    };
    ShownColumn shownShadows_;
    /// Where what casts into the map may darken a surface: a triangle elsewhere is in the sun.
    CasterShadows casters_;
    Vec3 toSun_{0, 1, 0};
    unsigned lighting_ = 0;
    int drawn_ = 0;
    int toDraw_ = -1; ///< of the whole pass, counted as `draw` is first called
};

bool fillsTarget(const ScenePass& pass) { return pass.viewport == Rect{{0, 0}, {1, 1}}; }

Area viewportIn(const Target& target, const Rect& shares) {
    const Vec2 size(target.area().width, target.area().height);
    const IVec2 from(glm::round(shares.min * size));
    const IVec2 extent = IVec2(glm::round(shares.max * size)) - from;
    return {from.x, from.y, extent.x, extent.y};
}

void clearParts(std::span<const Area> parts, const Color& color);

/// `through`: the viewport that the world is drawn through, `area` or one wider round it. A picture of the sky that
/// fills its target has its sky drawn above the bottom `rowsBelow` rows of `area`, and the ground drawn over its bottom
/// `onGround` rows.
/// `depthSet`: the depth was set to the farthest already (`setDepthAhead`).
void beginViewport(const ScenePass& pass, const Target& target, const Area& area, const Area& through,
                   int rowsBelow = 0, int onGround = 0, bool depthSet = false) {
    target.bind();
    glViewport(through.x, through.y, through.width, through.height);
    if (!fillsTarget(pass)) {
        glScissor(area.x, area.y, area.width, area.height);
        glEnable(GL_SCISSOR_TEST);
    }
    // A picture of the sky that fills its target is cleared to the colour of the sky below the horizon: all of a
    // target is cleared at no cost, a part of it only by drawing.
    const bool clearsSky = pass.background == Background::Sky && fillsTarget(pass);
    setClearColor(clearsSky ? belowTheHorizon(pass.environment) : pass.backgroundColor);
    glDepthMask(GL_TRUE);
    // But where the ground is drawn with no gap, only the rows between it and the sky need the haze: the rest is all
    // drawn over, and a whole clear is a run of stores over every tile of the picture for the rasteriser's threads. The
    // depth is set to the farthest by a copy, which costs the driver less than its clear.
    if (clearsSky && onGround > 0) {
        if (!depthSet) target.clearDepth();
        const Area between{area.x, area.y + onGround, area.width, rowsBelow - onGround};
        if (between.height > 0) clearParts({&between, 1}, belowTheHorizon(pass.environment));
        return;
    }
    const bool clearsColor = pass.background == Background::Color || clearsSky;
    glClear(GL_DEPTH_BUFFER_BIT | (clearsColor ? GL_COLOR_BUFFER_BIT : 0));
}

/// Where `beginViewport` would set the depth to the farthest by its copy, makes the copy now, as nothing is drawn into
/// `target` before that; gives whether it did. The copy is handed over at once: a call that answers runs the calls not
/// yet handed over on the caller's thread, and the fence that follows would have the caller make the copy itself.
bool setDepthAhead(const ScenePass& pass, const Target& target, int onGround) {
    if (pass.background != Background::Sky || !fillsTarget(pass) || onGround <= 0) return false;
    target.bind();
    glDepthMask(GL_TRUE);
    target.clearDepth();
    handOver();
    return true;
}

/// The whole pixels inside each rectangle, set in by `inset` pixels.
std::vector<Area> pixelsInside(std::span<const Rect> rects, float scale, int inset) {
    std::vector<Area> areas;
    for (const Rect& rect : rects) {
        const IVec2 from = IVec2(glm::ceil(rect.min * scale)) + inset;
        const IVec2 to = IVec2(glm::floor(rect.max * scale)) - inset;
        if (to.x > from.x && to.y > from.y) areas.push_back({from.x, from.y, to.x - from.x, to.y - from.y});
    }
    return areas;
}

/// The part of `area` that lies in `within`, empty if none does.
Area overlap(const Area& area, const Area& within) {
    const int x = std::max(area.x, within.x), y = std::max(area.y, within.y);
    const int right = std::min(area.x + area.width, within.x + within.width);
    const int top = std::min(area.y + area.height, within.y + within.height);
    return {x, y, std::max(right - x, 0), std::max(top - y, 0)};
}

/// Of one band of `whole`, what no hole covers, as rectangles: cut at each hole's sides, and each piece between two
/// cuts at what covers it, joined to its left neighbour where they match.
std::vector<Area> uncoveredInBand(const Area& band, std::span<const Area> holes) {
    std::vector<Area> meeting;
    for (const Area& hole : holes)
        if (const Area part = overlap(hole, band); part.width > 0 && part.height > 0) meeting.push_back(part);
    std::vector<int> cuts{band.x, band.x + band.width};
    for (const Area& hole : meeting) cuts.insert(cuts.end(), {hole.x, hole.x + hole.width});
    std::ranges::sort(cuts);
    cuts.erase(std::ranges::unique(cuts).begin(), cuts.end());

    std::vector<Area> areas;
    const auto add = [&areas](int x, int y, int width, int height) {
        if (height <= 0) return;
        for (Area& left : areas) {
            if (left.y == y && left.height == height && left.x + left.width == x) {
                left.width += width;
                return;
            }
        }
        areas.push_back({x, y, width, height});
    };
    for (std::size_t at = 0; at + 1 < cuts.size(); ++at) {
        const int from = cuts[at], to = cuts[at + 1];
        std::vector<std::pair<int, int>> spans;
        for (const Area& hole : meeting)
            if (hole.x <= from && hole.x + hole.width >= to) spans.emplace_back(hole.y, hole.y + hole.height);
        std::ranges::sort(spans);
        int y = band.y;
        for (const auto& [low, high] : spans) {
            add(from, y, to - from, low - y);
            y = std::max(y, high);
        }
        add(from, y, to - from, band.y + band.height - y);
    }
    return areas;
}

/// `whole` without the holes, as rectangles. The rasteriser shades a tile of 64 × 64 pixels that one rectangle covers
/// whole at the least cost, and one that a rectangle's edge crosses block by block: so `whole` is cut into bands of
/// whole rows of tiles, and a hole's top or bottom that lies within a row of tiles cuts only the band that it is in.
std::vector<Area> uncovered(const Area& whole, std::span<const Area> holes) {
    constexpr int kTile = 64;
    const int top = whole.y + whole.height;
    const auto rowAtOrBelow = [&](int y) { return std::clamp(y / kTile * kTile, whole.y, top); };
    const auto rowAtOrAbove = [&](int y) { return std::clamp((y + kTile - 1) / kTile * kTile, whole.y, top); };
    std::vector<int> edges{whole.y, top};
    for (const Area& hole : holes) {
        if (hole.width <= 0 || hole.height <= 0) continue;
        edges.push_back(rowAtOrBelow(std::max(hole.y, whole.y)));
        edges.push_back(rowAtOrAbove(hole.y + hole.height));
    }
    std::ranges::sort(edges);
    edges.erase(std::ranges::unique(edges).begin(), edges.end());

    std::vector<Area> areas;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const int low = edges[band], high = edges[band + 1];
        for (const Area& piece : uncoveredInBand({whole.x, low, whole.width, high - low}, holes)) {
            // A piece that continues one of the band below grows it instead.
            const auto below = std::ranges::find_if(areas, [&piece](const Area& area) {
                return area.x == piece.x && area.width == piece.width && area.y + area.height == piece.y;
            });
            if (below != areas.end())
                below->height += piece.height;
            else
                areas.push_back(piece);
        }
    }
    return areas;
}

/// Pixels whose depth is nearest of all are passed over by everything drawn after: a software rasteriser then does
/// not shade them.
void leaveUnfilled(std::span<const Area> areas) {
    if (areas.empty()) return;
    glEnable(GL_SCISSOR_TEST);
    glClearDepthf(0);
    for (const Area& area : areas) {
        glScissor(area.x, area.y, area.width, area.height);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glClearDepthf(1);
    glDisable(GL_SCISSOR_TEST);
}

/// Where a box is seen in a picture of some size.
struct Seen {
    Rect pixels;            ///< that the box may be seen in, of the part of it before the eye; empty for an empty box
    bool behindEye = false; ///< some of it
};

/// Of a shape with these corners, each joined to the three whose places differ from its own by one bit, as a box's.
Seen seenIn(const std::array<Vec3, 8>& corners, const Mat4& worldToClip, IVec2 size);

Seen seenIn(const Bounds& box, const Mat4& worldToClip, IVec2 size) {
    if (box.empty()) return {{Vec2(kInfinity), Vec2(-kInfinity)}};
    std::array<Vec3, 8> corners;
    for (std::size_t corner = 0; corner < corners.size(); ++corner) {
        const Vec3 point{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                         corner & 4 ? box.max.z : box.min.z};
        corners[corner] = point;
    }
    return seenIn(corners, worldToClip, size);
}

Seen seenIn(const std::array<Vec3, 8>& corners, const Mat4& worldToClip, IVec2 size) {
    Seen seen{{Vec2(kInfinity), Vec2(-kInfinity)}};
    constexpr float kNearest = 1e-3f;
    std::array<Vec4, 8> clip;
    for (std::size_t corner = 0; corner < 8; ++corner) clip[corner] = worldToClip * Vec4(corners[corner], 1);
    const auto add = [&](const Vec4& point) {
        const Vec2 pixel = (Vec2(point) / point.w * 0.5f + 0.5f) * Vec2(size);
        seen.pixels.min = glm::min(seen.pixels.min, pixel);
        seen.pixels.max = glm::max(seen.pixels.max, pixel);
    };
    for (std::size_t corner = 0; corner < 8; ++corner) {
        const Vec4& point = clip[corner];
        if (point.w > kNearest) {
            add(point);
            continue;
        }
        seen.behindEye = true;
        // Where each edge from a corner behind the eye to one before it comes into view.
        for (const std::size_t along : {1u, 2u, 4u}) {
            const Vec4& other = clip[corner ^ along];
            if (other.w > kNearest) add(glm::mix(point, other, (kNearest - point.w) / (other.w - point.w)));
        }
    }
    return seen;
}

/// Of a part of a column, each corner of a ring joined to those beside it in the ring and to the other ring's under or
/// over it.
Seen seenIn(const CasterShadows::Column& column, const Mat4& worldToClip, IVec2 size) {
    Seen seen{{Vec2(kInfinity), Vec2(-kInfinity)}};
    constexpr float kNearest = 1e-3f;
    const std::size_t sides = column.sides;
    std::array<Vec4, 2 * CasterShadows::kMostSides> clip;
    for (std::size_t corner = 0; corner < sides; ++corner) {
        clip[corner] = worldToClip * Vec4(column.low[corner], 1);
        clip[sides + corner] = worldToClip * Vec4(column.high[corner], 1);
    }
    const auto add = [&](const Vec4& point) {
        const Vec2 pixel = (Vec2(point) / point.w * 0.5f + 0.5f) * Vec2(size);
        seen.pixels.min = glm::min(seen.pixels.min, pixel);
        seen.pixels.max = glm::max(seen.pixels.max, pixel);
    };
    for (std::size_t at = 0; at < 2 * sides; ++at) {
        const Vec4& point = clip[at];
        if (point.w > kNearest) {
            add(point);
            continue;
        }
        seen.behindEye = true;
        // Where each edge from a corner behind the eye to one before it comes into view.
        const std::size_t ring = at / sides * sides, corner = at % sides;
        const std::size_t after = ring + (corner + 1) % sides, before = ring + (corner + sides - 1) % sides;
        for (const std::size_t other : {after, before, (at + sides) % (2 * sides)}) {
            const Vec4& next = clip[other];
            if (next.w > kNearest) add(glm::mix(point, next, (kNearest - point.w) / (next.w - point.w)));
        }
    }
    return seen;
}

/// Whether all of the box, seen, falls in one of the pixel areas of a picture of that size.
bool fallsInside(const Bounds& box, const Mat4& worldToClip, IVec2 size, std::span<const Area> areas) {
    if (box.empty()) return false;
    const Seen seen = seenIn(box, worldToClip, size);
    // A corner behind the eye throws the rest across the picture.
    if (seen.behindEye) return false;
    const Rect& pixels = seen.pixels;
    return std::ranges::any_of(areas, [&](const Area& area) {
        return pixels.min.x >= static_cast<float>(area.x) && pixels.min.y >= static_cast<float>(area.y) &&
               pixels.max.x <= static_cast<float>(area.x + area.width) &&
               pixels.max.y <= static_cast<float>(area.y + area.height);
    });
}

/// Of level ground, where walls or solid things over it hide some of it, the parts of the picture that it may be seen
/// in, as a few rectangles; none if it is to be drawn whole. The rasteriser shades a tile of 64 × 64 pixels that a
/// triangle covers whole at the least cost, so the parts left out are whole tiles, in which every cell of the cover is
/// hidden: a part's side across a tile would have it shade the tile block by block.
std::vector<Area> piecesSeen(const DrawItem& item, const Shapes& shapes, const ScenePass& pass, const Area& area) {
    const Bounds& bounds = shapes.boundsOf(item);
    if (!pass.cover || isBlended(item) || bounds.empty() || bounds.size().y > 0) return {};
    const WallCover& cover = *pass.cover;
    constexpr int kColumns = WallCover::kColumns, kRows = WallCover::kRows, kTile = 64;
    // A part more costs a draw, some 20,000 instructions of the driver's, for each of the item's parts in its light;
    // a tile of ground left out spares the shading of 256 blocks that fail the depth test, about 90,000.
    constexpr int kLeastTiles = 2, kMostHoles = 6, kMostTiles = 64;
    const Seen seen = seenIn(bounds, pass.view.worldToClip, {area.width, area.height});
    if (seen.pixels.empty()) return {};
    // The whole tiles, in the target's pixels, that it may be seen in.
    const IVec2 origin{area.x, area.y}, end = origin + IVec2{area.width, area.height};
    const Vec2 low = seen.behindEye ? Vec2(0) : glm::max(seen.pixels.min, Vec2(0));
    const Vec2 size(area.width, area.height);
    const Vec2 high = seen.behindEye ? size : glm::min(seen.pixels.max, size);
    if (!(low.x < high.x && low.y < high.y)) return {};
    const IVec2 firstTile = (origin + IVec2(glm::floor(low))) / kTile;
    const IVec2 endTile = (origin + IVec2(glm::ceil(high)) + (kTile - 1)) / kTile;
    const IVec2 tiles = endTile - firstTile;
    if (tiles.x > kMostTiles || tiles.y > kMostTiles) return {};
    const Vec2 cell{float(area.width) / kColumns, float(area.height) / kRows};
    const float height = bounds.max.y;
    std::array<std::array<bool, kMostTiles>, kMostTiles> hidden{};
    int count = 0;
    for (int ty = 0; ty < tiles.y; ++ty) {
        for (int tx = 0; tx < tiles.x; ++tx) {
            // The tile's pixels within the picture, and the cells that they lie in.
            const IVec2 from = glm::max((firstTile + IVec2{tx, ty}) * kTile, origin) - origin;
            const IVec2 to = glm::min((firstTile + IVec2{tx + 1, ty + 1}) * kTile, end) - origin;
            const IVec2 cellFrom = IVec2(glm::floor(Vec2(from) / cell));
            const IVec2 cellTo = glm::min(IVec2(glm::ceil(Vec2(to) / cell)), IVec2(kColumns, kRows));
            bool all = to.x > from.x && to.y > from.y;
            for (int row = cellFrom.y; all && row < cellTo.y; ++row)
                for (int column = cellFrom.x; all && column < cellTo.x; ++column)
                    all = cover.hidesLevel(column, row, height);
            count += hidden[size_t(ty)][size_t(tx)] = all;
        }
    }
    if (count < kLeastTiles) return {};
    // The largest rectangles of hidden tiles, one by one.
    std::vector<Area> holes;
    for (int hole = 0; hole < kMostHoles; ++hole) {
        int best = 0;
        IVec2 bestLow{0}, bestHigh{0};
        std::array<int, kMostTiles> up{};
        for (int ty = 0; ty < tiles.y; ++ty) {
            for (int tx = 0; tx < tiles.x; ++tx)
                up[size_t(tx)] = hidden[size_t(ty)][size_t(tx)] ? up[size_t(tx)] + 1 : 0;
            // The largest rectangle under the columns' heights, each column's reach found with a stack.
            std::array<int, kMostTiles + 1> stack{};
            int depth = 0;
            for (int tx = 0; tx <= tiles.x; ++tx) {
                const int tall = tx < tiles.x ? up[size_t(tx)] : 0;
                while (depth > 0 && up[size_t(stack[size_t(depth - 1)])] >= tall) {
                    const int column = stack[size_t(--depth)];
                    const int left = depth > 0 ? stack[size_t(depth - 1)] + 1 : 0;
                    const int size = up[size_t(column)] * (tx - left);
                    if (size > best) {
                        best = size;
                        bestLow = {left, ty - up[size_t(column)] + 1};
                        bestHigh = {tx, ty + 1};
                    }
                }
                stack[size_t(depth++)] = tx;
            }
        }
        if (best < kLeastTiles) break;
        for (int ty = bestLow.y; ty < bestHigh.y; ++ty)
            for (int tx = bestLow.x; tx < bestHigh.x; ++tx) hidden[size_t(ty)][size_t(tx)] = false;
        const IVec2 a = glm::max((firstTile + bestLow) * kTile, origin);
        const IVec2 b = glm::min((firstTile + bestHigh) * kTile, end);
        holes.push_back({a.x, a.y, b.x - a.x, b.y - a.y});
    }
    if (holes.empty()) return {};
    const IVec2 a = glm::max(firstTile * kTile, origin), b = glm::min(endTile * kTile, end);
    return uncovered({a.x, a.y, b.x - a.x, b.y - a.y}, holes);
}

/// Of a surface within `bounds` in the sun, the rectangles of the picture's `area` round where a caster's shadow may
/// fall on it, to be drawn with the look-up, and the rest of where it may be seen, to be drawn with none; false where
/// that does not pay. A piece more costs a draw and the tiles along its sides, some 100,000 instructions of the
/// driver's in the park's drive; a block of 4 × 4 pixels of the park's lit ground spares some 700 with no look-up.
bool partBySunsReach(const Bounds& bounds, const Rect& seenAt, const CasterShadows& casters, const Mat4& worldToClip,
                     const Area& area, std::vector<Area>& lookUp, std::vector<Area>& sunlit) {
    constexpr std::size_t kMostCasters = 32;
    constexpr int kPixelsForADraw = 4096, kMargin = 2, kTile = 64;
    const IVec2 size{area.width, area.height};
    const Seen seen = seenIn(bounds, worldToClip, size);
    if (seen.pixels.empty()) return false;
    const IVec2 origin{area.x, area.y};
    const auto inArea = [&](const Seen& in) -> Area {
        // Held near the picture before they are made whole: a box that reaches from just before the eye is seen out
        // to where no int reaches, and anything past the margin comes to the same side.
        const Vec2 nearest(-(kMargin + 1)), farthest = Vec2(size) + float(kMargin + 1);
        const IVec2 low =
            glm::clamp(IVec2(glm::floor(glm::clamp(in.pixels.min, nearest, farthest))) - kMargin, IVec2(0), size);
        const IVec2 high =
            glm::clamp(IVec2(glm::ceil(glm::clamp(in.pixels.max, nearest, farthest))) + kMargin, IVec2(0), size);
        return {origin.x + low.x, origin.y + low.y, high.x - low.x, high.y - low.y};
    };
    // Within where the triangles drawn lie in the picture, which for a long, thin part along the view, as a track's
    // earth ahead, is much less than where its box may be seen.
    const Vec2 seenLow = glm::clamp((seenAt.min * 0.5f + 0.5f) * Vec2(size), Vec2(-1), Vec2(size) + 1.f);
    const Vec2 seenHigh = glm::clamp((seenAt.max * 0.5f + 0.5f) * Vec2(size), Vec2(-1), Vec2(size) + 1.f);
    const Area whole = overlap(inArea(seen), inArea(Seen{{seenLow, seenHigh}}));
    if (whole.width <= 0 || whole.height <= 0) return false;
    const auto pixels = [](const Area& a) { return static_cast<long>(a.width) * a.height; };
    if (pixels(whole) < 16L * kPixelsForADraw) return false;
    std::vector<CasterShadows::Column> reach;
    if (!casters.reachWithin(bounds, reach, kMostCasters)) return false;
    lookUp.clear();
    for (const CasterShadows::Column& column : reach) {
        const Seen shadow = seenIn(column, worldToClip, size);
        if (shadow.pixels.min.x > shadow.pixels.max.x) continue;
        // Out to whole tiles of the rasteriser's, which it shades at the least cost where one rectangle covers them.
        const Area seenArea = inArea(shadow);
        const int x = seenArea.x / kTile * kTile, y = seenArea.y / kTile * kTile;
        const int right = (seenArea.x + seenArea.width + kTile - 1) / kTile * kTile;
        const int top = (seenArea.y + seenArea.height + kTile - 1) / kTile * kTile;
        const Area tiled = overlap({x, y, right - x, top - y}, whole);
        if (tiled.width > 0 && tiled.height > 0) lookUp.push_back(tiled);
    }
    // Rectangles that meet are joined into the one round both, so that no pixel is drawn twice.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < lookUp.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < lookUp.size() && !joined; ++j) {
                const Area& a = lookUp[i];
                const Area& b = lookUp[j];
                if (overlap(a, b).width == 0 || overlap(a, b).height == 0) continue;
                const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
                const int right = std::max(a.x + a.width, b.x + b.width);
                const int top = std::max(a.y + a.height, b.y + b.height);
                lookUp[i] = {x, y, right - x, top - y};
                lookUp.erase(lookUp.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
        }
    }
    long looked = 0;
    for (const Area& a : lookUp) looked += pixels(a);
    sunlit = uncovered(whole, lookUp);
    const long draws = static_cast<long>(lookUp.size() + sunlit.size()) - 1;
    return pixels(whole) - looked > kPixelsForADraw * std::max(draws, 1L);
}

/// Where a picture holds nothing but its sky or its background colour above everything drawn, with no edge to smooth:
/// in each column of 8 pixels, the rows above the highest that a triangle drawn may reach over it, less a margin for
/// the filter's reach. Kept as a few runs of columns, each run's sky beginning over its highest column's, so that the
/// filter and the copy are each a few draws.
class SkyAbove {
public:
    static constexpr int kColumn = TriangleSieve::kTopColumn;
    /// Pixels round what may be seen: more than the filter reads from an edge, in whole blocks of four.
    static constexpr int kMargin = 8;
    static constexpr std::size_t kMostRuns = 6;

    struct Run {
        int from, to; ///< columns
        int sky;      ///< the first row of sky, counted up from the bottom
        bool operator==(const Run&) const = default;
    };

    explicit SkyAbove(IVec2 size) : size_(size), sky_(static_cast<std::size_t>((size.x + kColumn - 1) / kColumn), 0) {}

    /// Takes in what a pass drew: the tops that its sifting found, and the items that were not sifted by their bounds.
    void add(const ScenePass& pass, std::span<const float> tops) {
        // Unsifted, it may have drawn anywhere.
        if (tops.size() != sky_.size()) return raise(0, sky_.size() - 1, static_cast<float>(size_.y));
        for (std::size_t column = 0; column < std::min(tops.size(), sky_.size()); ++column) {
            if (tops[column] > -kInfinity) raise(column, column, tops[column]);
        }
        for (const DrawItem& item : pass.items) {
            if (item.mesh) continue;
            const Rect seen = seenIn(item.bounds, pass.view.worldToClip, size_).pixels;
            if (seen.max.y < 0 || seen.max.x < 0 || seen.min.x > static_cast<float>(size_.x)) continue;
            const float last = std::min(seen.max.x, static_cast<float>(size_.x - 1));
            raise(static_cast<std::size_t>(std::max(seen.min.x, 0.0f)) / kColumn,
                  static_cast<std::size_t>(last) / kColumn, seen.max.y);
        }
    }

    /// Once every pass is in: the runs of columns.
    void finish() {
        runs_.clear();
        for (std::size_t column = 0; column < sky_.size(); ++column) {
            const int row = std::min(size_.y, (sky_[column] + 3) / 4 * 4);
            const int at = static_cast<int>(column);
            if (!runs_.empty() && runs_.back().sky == row)
                runs_.back().to = at + 1;
            else
                runs_.push_back({at, at + 1, row});
        }
        // The fewest pixels smoothed more for each pair of runs joined.
        while (runs_.size() > kMostRuns) {
            std::size_t cheapest = 0;
            long least = std::numeric_limits<long>::max();
            for (std::size_t i = 0; i + 1 < runs_.size(); ++i) {
                const Run &left = runs_[i], &right = runs_[i + 1];
                const Run& lower = left.sky < right.sky ? left : right;
                const long cost = static_cast<long>(lower.to - lower.from) * std::abs(left.sky - right.sky);
                if (cost < least) least = cost, cheapest = i;
            }
            Run& left = runs_[cheapest];
            left = {left.from, runs_[cheapest + 1].to, std::max(left.sky, runs_[cheapest + 1].sky)};
            runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(cheapest) + 1);
        }
    }

    /// Under each run's sky from the row `from` up, and `reach` into it and to either side: what the scene's picture
    /// needs of the sky, for the filter to read beside what is drawn. One part a run, overlapping its neighbours.
    std::vector<Area> under(int from, int reach) const {
        std::vector<Area> areas;
        for (const Run& run : runs_) {
            const int left = std::max(run.from * kColumn - reach, 0);
            const int right = std::min(run.to * kColumn + reach, size_.x);
            const int top = std::min(run.sky + reach, size_.y);
            if (top > from) areas.push_back({left, from, right - left, top - from});
        }
        return areas;
    }

    /// The runs' parts of sky, in pixels.
    std::vector<Area> areas() const {
        std::vector<Area> areas;
        for (const Run& run : runs_) {
            const int left = run.from * kColumn, right = std::min(run.to * kColumn, size_.x);
            if (run.sky < size_.y) areas.push_back({left, run.sky, right - left, size_.y - run.sky});
        }
        return areas;
    }

private:
    /// Raises the columns from `first` to `last`, and one more each side for the margin, to above `top`.
    void raise(std::size_t first, std::size_t last, float top) {
        const int row = static_cast<int>(std::min(std::ceil(top), static_cast<float>(size_.y))) + kMargin;
        for (std::size_t column = first == 0 ? 0 : first - 1; column <= std::min(last + 1, sky_.size() - 1); ++column)
            sky_[column] = std::max(sky_[column], row);
    }

    IVec2 size_;
    std::vector<int> sky_; ///< the first row of sky in each column, counted up from the bottom
    std::vector<Run> runs_;
};

/// What the parts above everything drawn are filled with: a pass's sky or background, seen as it saw them.
struct SkyFill {
    View view;
    Environment environment;
    Background background = Background::Sky;
    Color backgroundColor;
    ViewUniforms uniforms;
    int rowsBelow = 0; ///< of the picture, below the horizon
};

/// Clears those parts of the bound picture's colour. The driver clears a part of a picture by drawing, with a draw of
/// its own set up for the kind of picture (with a depth or without) the first time it clears one so.
void clearParts(std::span<const Area> parts, const Color& color) {
    setClearColor(color);
    glEnable(GL_SCISSOR_TEST);
    for (const Area& part : parts) {
        glScissor(part.x, part.y, part.width, part.height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

/// Fills the parts of the picture above everything that the pass drew with its sky or its background, as the scene's
/// picture would hold them, into the bound picture at the scene's size: they have no edge to smooth, and drawn into the
/// scene's picture they would be copied over again, by a program of their own over each of their blocks.
void fillAboveEverything(const SkyFill& pass, const Area& whole, std::span<const Area> parts) {
    const int rowsBelow = pass.rowsBelow;
    glViewport(whole.x, whole.y, whole.width, whole.height);
    // Below the horizon the sky is its haze's colour, which the scene's picture is cleared to.
    const Area below{whole.x, whole.y, whole.width, rowsBelow};
    std::vector<Area> cleared, skies;
    for (const Area& part : parts) {
        if (pass.background != Background::Sky) {
            cleared.push_back(part);
            continue;
        }
        if (const Area low = overlap(part, below); low.height > 0) cleared.push_back(low);
        const Area high = overlap(part, {whole.x, whole.y + rowsBelow, whole.width, whole.height - rowsBelow});
        if (high.height > 0) skies.push_back(high);
    }
    if (!cleared.empty())
        clearParts(cleared,
                   pass.background == Background::Sky ? belowTheHorizon(pass.environment) : pass.backgroundColor);
    if (skies.empty()) return;
    setViewUniforms(pass.uniforms);
    drawSky(pass.view, pass.environment, whole, skies);
}

/// The largest viewport that the driver takes.
IVec2 largestViewport() {
    static const IVec2 largest = [] {
        GLint dims[2] = {0, 0};
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
        return IVec2(dims[0], dims[1]);
    }();
    return largest;
}

/// `keep` is how long the targets drawn along the way outlive it, as for `target`.
/// Given `sky`, takes what it draws into it, and leaves what lies above everything to be filled in the picture shown.
/// `widens`: the world is drawn through a viewport wider than the picture, where the pass fills it.
void drawScene(ScenePass& pass, const Target& target, Target::Keep keep, std::span<const Area> unfilled,
               SkyAbove* sky = nullptr, bool widens = false) {
    ViewUniforms uniforms = uniformsFor(pass.view, pass.environment);
    const Area area = viewportIn(target, pass.viewport);
    const IVec2 times = widens && fillsTarget(pass) ? widening({area.width, area.height}, largestViewport()) : IVec2(1);
    const Area through = widened(area, times);
    const bool sifts = drawsInSoftware() && target.kind() != Target::Kind::SmoothScene;
    // What lies wholly where nothing is filled is not sent at all; it may still cast a shadow into view.
    if (fillsTarget(pass) && !unfilled.empty()) {
        std::erase_if(pass.items, [&](const DrawItem& item) {
            return fallsInside(item.bounds, pass.view.worldToClip, {area.width, area.height}, unfilled);
        });
    }
    sortForDrawing(pass.items, pass.view.eye);
    // The workers sift the scene's triangles while this thread sends the shadow's.
    std::optional<Shapes> shapes;
    const auto siftScene = [&] {
        shapes.emplace(pass.items, pass.view.worldToClip,
                       sifts ? std::optional(IVec2(area.width, area.height)) : std::nullopt, Shapes::InBackground{},
                       std::span<const TriangleSieve::Limit>{}, pass.cover.get(), times);
    };
    if (pass.shadowVolume) {
        drawShadowMap(*pass.shadowVolume, std::move(pass.stillCasters), std::move(pass.shadowCasters), uniforms, keep,
                      siftScene, readFootprint(*pass.shadowVolume, pass.view, pass.items));
    }
    if (!shapes) siftScene();

    SurfacePainter painter(pass, bindLamps(pass.lamps, pass.view, uniforms));
    painter.setArea(area);
    // Ground is drawn from the highest top down, so that what lies under a layer fails the depth test before it is
    // shaded: a group of ground is drawn from the place of its last, the lowest, never ahead of what lies over that.
    // The sifting is finished and the merged items written while the driver's thread catches up with the frame
    // before: their streams are taken from those that the driver is known to be past, so the frame before's draws keep
    // theirs, and the rasteriser's threads, idle once the frame before and the shadow are filled, are handed the
    // scene's first draws as soon as its fence is passed.
    shapes->finish([&painter](const DrawItem& item) { return painter.mergeKey(item); },
                   [&painter](const DrawItem& item) { return painter.partsOf(item); },
                   [](const DrawItem& item) { return isGround(item.bounds); });
    std::vector<Area> aboveEverything;
    if (sky) {
        sky->add(pass, shapes->tops());
        sky->finish();
        aboveEverything = sky->areas();
    }
    const int rowsBelow =
        pass.background == Background::Sky && fillsTarget(pass) ? rowsBelowTheSky(pass.view, area.height) : 0;

    const int onGround = rowsBelow > 0 && pass.ground ? rowsOnTheGround(pass.view, *pass.ground, area.height) : 0;
    // Only now: what was sent before reaches the driver's thread only once it has caught up with the frame before,
    // and the sifting and the merging run while it does. The depth's copy goes before the fence, so that the driver's
    // thread makes it while the rasteriser fills the frame before's overlay and this frame's shadow, where at the
    // scene's head the rasteriser waited for it before its first draws.
    bool depthSet = false;
    if (std::exchange(handsOnAtTheScene, false)) {
        depthSet = setDepthAhead(pass, target, onGround);
        handOnTheFrameBefore();
    }
    setViewUniforms(uniforms);
    if (pass.shadowVolume) bindShadowMap();

    painter.linkAhead(pass.items, *shapes);
    beginViewport(pass, target, area, through, rowsBelow, onGround, depthSet);
    if (fillsTarget(pass)) leaveUnfilled(unfilled);
    const auto firstBlended = std::ranges::find_if(pass.items, isBlended);
    painter.draw({pass.items.begin(), firstBlended}, *shapes);
    if (pass.background == Background::Sky) {
        // The sky is drawn over the picture's own viewport, its corners at its own.
        glViewport(area.x, area.y, area.width, area.height);
        if (rowsBelow <= 0 && aboveEverything.empty()) {
            drawSky(pass.view, pass.environment, area);
        } else {
            // Into what lies above everything as far as the filter reads from the edges below and beside it.
            const std::vector<Area> parts =
                aboveEverything.empty()
                    ? std::vector<Area>{{area.x, area.y + rowsBelow, area.width, area.height - rowsBelow}}
                    : sky->under(rowsBelow, kFilterReach);
            if (!parts.empty() && parts.front().height > 0) drawSky(pass.view, pass.environment, area, parts);
        }
        glViewport(through.x, through.y, through.width, through.height);
    }
    painter.draw({firstBlended, pass.items.end()}, *shapes);
    glViewport(area.x, area.y, area.width, area.height);
    pass.rehearsalUnfinished = rehearse(pass.rehearsed, pass.environment, painter.lighting());
    if (pass.programsKeptFor) keepOnlyProgramsOf(*pass.programsKeptFor, pass.environment, painter.lighting());
}

/// Smooths the scene's picture into `region` of `destination`, but for the `holes`: the parts that the overlay hides
/// and those above everything drawn, which its passes filled in `destination` already.
void filterEdges(const Target& scene, const Target& destination, const Area& region, std::span<const Area> holes,
                 bool opaque) {
    destination.bind();
    glViewport(region.x, region.y, region.width, region.height);
    const Area made = scene.area();
    const bool inPlace = region.x == 0 && region.y == 0 && region.width == made.width && region.height == made.height;
    const Program& program =
        useProgram(Shader::EdgeFilter, (inPlace ? 0u : unsigned{kStretched}) | (opaque ? unsigned{kOpaque} : 0u));
    const Vec2 texel = 1.0f / Vec2(made.width, made.height);
    glUniform4f(program.uvTransform, texel.x, texel.y, 0, 0);
    glActiveTexture(GL_TEXTURE0 + kMainUnit);
    glBindTexture(GL_TEXTURE_2D, scene.texture());
    for (const GLenum state : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE}) glDisable(state);
    // Each part is drawn as the whole covering cut to it: cut into triangles of their own, each part's diagonal was a
    // line of blocks shaded in part by both of its triangles.
    const Covering covering = coveringFor(region);
    const auto drawOver = [&](std::span<const Area> areas) {
        glEnable(GL_SCISSOR_TEST);
        for (const Area& area : areas) {
            glScissor(area.x, area.y, area.width, area.height);
            drawCovering(covering, region);
        }
        glDisable(GL_SCISSOR_TEST);
    };
    // The same pixels as one pass over the whole, as each square of four is still shaded together.
    if (holes.empty())
        drawOver(std::span(&region, 1));
    else
        drawOver(uncovered(region, holes));
    handOver();
}

/// The picture shown, its scene drawn and its edges still to be smoothed once what the overlay paints opaque over it
/// is known.
struct Unfinished {
    const Target* scene;
    const Target* destination;
    Area region;
    std::vector<Area> hidden; ///< where the world was left unfilled
    std::vector<Area> aboveEverything;
    bool opaque = false;        ///< every pixel of the scene's picture opaque
    std::optional<SkyFill> sky; ///< to fill `aboveEverything` with
    /// Where the scene lies as drawn once the program has smoothed it, if not in `scene`: a scene drawn in the picture
    /// shown is copied out for the program to read.
    const Target* drawn = nullptr;
};

std::optional<Unfinished> unfinished;
/// The last picture that the program smoothed where it could have been smoothed in memory, in the frame drawing now.
std::optional<Unfinished> smoothedByTheProgram;
/// Counts the calls that draw the scenes shown.
std::uint64_t scenesDrawn = 0;

/// The scene drawn in the frame before, read into a buffer that stays mapped: once a presented frame's fence has
/// passed, it is smoothed there and shown under that frame's overlay, while the rasteriser fills the next scene.
struct InMemory {
    Name buffer;
    Pixel* pixels = nullptr;
    std::size_t room = 0;
    /// Rows of the buffer before the scene in it: none, or a band's. The buffer has a band of rows more than a scene,
    /// so that the scene drawn next is read into it band by band beside the one sent in its place, and the two
    /// alternate.
    int firstRow = 0;
    std::optional<Unfinished> of; ///< what the buffer is being read from
    std::uint64_t readIn = 0;     ///< the `scenesDrawn` of the scene read
    bool behindAFence = false;    ///< the frame that read it was presented, and its end set a fence after the read
    int framesUnread = 0;         ///< frames since one was read
    bool readAlready = false;     ///< this frame's scene was read already, as the frame before's was sent in its place
    bool smoothed = false;        ///< what was read was smoothed by the program already
    bool overlayIn = false;       ///< and the overlay drawn over it, as the picture shown was read when presented
    /// A scene in its own picture, smoothed by the program in this frame into the picture shown, whole: read into the
    /// buffer once presented, so that the next frame can draw in the picture shown and show this one.
    std::optional<Unfinished> toReadPresented;
    bool whole = false;        ///< the frame drawn last shows the world whole, read into memory or to be read presented
    bool toldNext = false;     ///< the frame drawn last was presented whole: the next may draw in the picture shown
    bool drawsInShown = false; ///< the frame drawing now draws its scene in the picture shown
    bool mayShowLater = false; ///< nothing takes a picture of the world drawn now, shown and not behind a cover
    bool noWorld = false;      ///< the frame drawing now shows no world at all
    bool drewShown = false;    ///< the frame drawing now drew a scene into the picture shown
    bool smoothing = false;    ///< the workers smooth what was read while this frame's scene is drawn
    EdgeFilter filter;

    /// As many as the rasteriser has, since the bands run beside its threads; with none for it, none here either, and
    /// the bands are smoothed on the caller's thread.
    static Workers& workers() {
        static Workers pool([] {
            const char* asked = std::getenv("LP_NUM_THREADS");
            const long threads =
                asked ? std::strtol(asked, nullptr, 10) : static_cast<long>(std::thread::hardware_concurrency());
            return static_cast<std::size_t>(std::clamp(threads, 0L, 8L));
        }());
        return pool;
    }
};

InMemory inMemory;
/// Set as the buffer is let go of, until its room is asked after.
bool bufferLetGoOf = false;

/// Waits for the workers to finish smoothing what was read, if they were started on it: nothing else reads or writes
/// the buffer, nor lets go of it, meanwhile.
void finishSmoothing() {
    if (!std::exchange(inMemory.smoothing, false)) return;
    InMemory::workers().wait();
}

void letGoOfTheBuffer() {
    finishSmoothing();
    inMemory.pixels = nullptr;
    inMemory.room = 0;
    inMemory.framesUnread = 0;
    inMemory.buffer = Name();
    bufferLetGoOf = true;
}

/// Makes the buffer of that many bytes, mapped; false where the driver can't keep it mapped.
bool makeTheBuffer(std::size_t bytes) {
    finishSmoothing();
    inMemory.pixels = nullptr;
    inMemory.room = 0;
    inMemory.firstRow = 0;
    inMemory.buffer = Name(Name::Kind::Buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, inMemory.buffer);
    inMemory.pixels =
        static_cast<Pixel*>(storeMapped(GL_PIXEL_PACK_BUFFER, bytes, nullptr, GL_MAP_READ_BIT | GL_MAP_WRITE_BIT));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    if (!inMemory.pixels) {
        inMemory.buffer = Name();
        return false;
    }
    inMemory.room = bytes;
    return true;
}

/// Rows of the scene in the picture shown sent and read at a time, where the scene before is sent in its place.
constexpr int kBandRows = 64;
int bandRowsOf(const Area& made) { return std::min(kBandRows, made.height); }

/// The buffer's room for a scene of that size: its rows and a band's more.
std::size_t roomFor(const Area& made) {
    return static_cast<std::size_t>(made.width) * static_cast<std::size_t>(made.height + bandRowsOf(made)) * 4;
}

/// Where the scene lies in the buffer, in bytes from its start.
std::size_t sceneOffset(const Area& made) {
    return static_cast<std::size_t>(made.width) * static_cast<std::size_t>(inMemory.firstRow) * 4;
}

/// Of a scene of that size, what is worth moving into memory or out of it: runs of columns, each from the bottom up to
/// the parts above everything (`above`, each up to the top), and `reach` over them and to either side, where the filter
/// reads beside what lies below them. The whole where nothing lies above everything.
std::vector<Area> belowEverything(const Area& made, std::span<const Area> above, int reach) {
    std::vector<int> top(static_cast<std::size_t>(made.width), made.height);
    for (const Area& part : above) {
        if (part.y + part.height < made.height) continue;
        for (int x = std::max(0, part.x); x < std::min(made.width, part.x + part.width); ++x)
            top[static_cast<std::size_t>(x)] = std::min(top[static_cast<std::size_t>(x)], std::max(0, part.y));
    }
    std::vector<Area> runs;
    for (int x = 0; x < made.width; ++x) {
        int rows = 0;
        for (int u = std::max(0, x - reach); u <= std::min(made.width - 1, x + reach); ++u)
            rows = std::max(rows, top[static_cast<std::size_t>(u)]);
        rows = std::min(made.height, rows + reach);
        if (!runs.empty() && runs.back().height == rows)
            ++runs.back().width;
        else
            runs.push_back({x, 0, 1, rows});
    }
    return runs;
}

/// The parts of `runs` in the rows of a band, `rows` of them from `first`: neighbouring runs that reach into the band
/// as one part, as high as the higher.
std::vector<Area> partsInBand(std::span<const Area> runs, int first, int rows) {
    std::vector<Area> parts;
    bool joining = false;
    for (const Area& run : runs) {
        if (run.height <= first) {
            joining = false;
            continue;
        }
        const int height = std::min(rows, run.height - first);
        if (joining) {
            parts.back().width = run.x + run.width - parts.back().x;
            parts.back().height = std::max(parts.back().height, height);
        } else {
            parts.push_back({run.x, first, run.width, height});
        }
        joining = true;
    }
    return parts;
}

/// The parts above everything, for the filter to leave out.
std::vector<EdgeFilter::Above> leftOutOf(const Area& made, std::span<const Area> above) {
    std::vector<EdgeFilter::Above> parts;
    for (const Area& part : above)
        if (part.y + part.height >= made.height) parts.push_back({part.x, part.width, part.y});
    return parts;
}

/// The frame before's fence is set (a call that answers, so the caller waits there for the driver's thread to catch up
/// with all that was sent) and waited for; then, where its scene was read into memory to be shown in this frame, the
/// workers smooth it there while this frame's scene is sent and its overlay built, for `showSceneBefore` to send.
/// Waited for and smoothed only there, the frame's path would hold the driver's setting up of the whole scene and then
/// the smoothing, one after the other.
void handOnTheFrameBefore() {
    Stream::fenceFrameHandedOn();
    if (inMemory.smoothing || !inMemory.of || !inMemory.behindAFence || inMemory.readIn + 1 != scenesDrawn) return;
    Stream::waitForFramesHandedOn();
    makeNamesAhead();
    if (std::exchange(inMemory.smoothed, true)) return;
    const Area made = inMemory.of->region;
    inMemory.filter.begin(inMemory.pixels + sceneOffset(made) / sizeof(Pixel), made.width, made.height,
                          EdgeFilter::quickest(), leftOutOf(made, inMemory.of->aboveEverything));
    InMemory::workers().start(inMemory.filter.bands(), [](std::size_t band) { inMemory.filter.filterBand(band); });
    inMemory.smoothing = true;
}

/// Reads the whole scene into the buffer where it lies there, or sends it from there.
void readWholeIntoMemory(const Target& from) {
    const Area made = from.area();
    glBindBuffer(GL_PIXEL_PACK_BUFFER, inMemory.buffer);
    from.readRowsIntoPackBuffer(0, made.height, sceneOffset(made));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}
void sendWholeFromMemory(const Target& to) {
    const Area made = to.area();
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, inMemory.buffer);
    to.writeRowsFromUnpackBuffer(0, made.height, sceneOffset(made));
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
}

/// Whether the passes' picture can be smoothed in memory: one opaque picture drawn in place and whole, over which the
/// sky above everything is filled.
bool smoothableInMemory(const Unfinished& left) {
    const Area made = left.scene->area();
    // Drawn in the picture shown, what lies under a panel is smoothed with the rest and shown under that panel.
    const bool inShown = left.scene->texture() == left.destination->texture();
    return left.opaque && (left.hidden.empty() || inShown) && made.x == left.region.x && made.y == left.region.y &&
           made.width == left.region.width && made.height == left.region.height;
}

bool sameArea(const Area& a, const Area& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

/// The scene of the picture shown is drawn in that picture itself, with a depth of its own: smoothed in memory, it is
/// sent back there, and no other picture of the screen's size is held for it.
std::unique_ptr<Target> inShownScene;
const Target* inShownMadeFor = nullptr;

/// Whether a picture left or smoothed lies in the scene drawn in the picture shown, which the form in memory holds:
/// no other picture's drawing lets go of it.
bool inTheForm(const Unfinished& left) { return inShownScene && left.scene == inShownScene.get(); }

/// Lets go of the scene drawn in the picture shown, and of what was smoothed in it, which is no longer to be read.
void letGoOfTheSceneInShown() {
    if (smoothedByTheProgram && inTheForm(*smoothedByTheProgram)) smoothedByTheProgram.reset();
    inShownScene.reset();
    inShownMadeFor = nullptr;
}

const Target& sceneInShown(const Target& shown) {
    if (!inShownScene || inShownMadeFor != &shown || inShownScene->texture() != shown.texture() ||
        !sameArea(inShownScene->area(), shown.area())) {
        letGoOfTheSceneInShown();
        inShownScene = std::make_unique<Target>(Target::DrawnOver{}, shown);
        inShownMadeFor = &shown;
    }
    return *inShownScene;
}

/// Lets go of the buffer and of the depth that the scene drawn in the picture shown has, if held, and waits until the
/// driver has let go of them too: true where any was held.
bool letGoOfWhatInMemoryHolds() {
    if (!inShownScene && inMemory.room == 0) return false;
    letGoOfTheSceneInShown();
    if (inMemory.room != 0) letGoOfTheBuffer();
    inMemory.of.reset();
    inMemory.toReadPresented.reset();
    bufferLetGoOf = true;
    deleteGarbage();
    glFinish();
    return true;
}

/// Whether what the form in memory draws with, the buffer and the depth drawn with the picture shown, is held for
/// `shown` as it stands.
bool formHeldFor(const Target& shown) {
    return inShownScene && inShownMadeFor == &shown && inShownScene->texture() == shown.texture() &&
           sameArea(inShownScene->area(), shown.area()) && inMemory.room == roomFor(shown.area());
}

/// While no world is shown, what the form in memory draws with takes the room of the scene's own picture and its
/// depth, once the driver has let go of them: the world's first frame then draws in the picture shown and is smoothed
/// in memory at once, and the frames after it go on so, so that none of them lets go of a picture of the screen's
/// size or makes one. Only where the world was last drawn whole in its own picture at the size of the one shown.
void holdTheFormBehindTheCover() {
    const Target* shown = lastFrame();
    if (!shown || !drawsInSoftware() || formHeldFor(*shown)) return;
    const Area made = shown->area();
    if (!Target::letGoOfKept(Target::Kind::Scene, made.width, made.height)) return;
    letGoOfTheSceneInShown();
    if (inMemory.room != 0) letGoOfTheBuffer();
    bufferLetGoOf = true;
    deleteGarbage();
    glFinish();
    if (!makeTheBuffer(roomFor(made))) return;
    sceneInShown(*shown);
}

/// Smooths the scene drawn in the picture shown in memory at once, where no frame before it was read: read into the
/// buffer, waited for, smoothed there and sent back, and the sky above everything filled over it.
void smoothInMemoryNow(const Unfinished& left, std::span<const Rect> faces);

/// The whole 4 × 4 blocks of pixels inside: left out of the filter's draws, they leave no block shaded in part by
/// the draws on both sides of their edge.
Area wholeBlocksInside(const Area& area) {
    constexpr int kBlock = 4;
    const int x = (area.x + kBlock - 1) / kBlock * kBlock, y = (area.y + kBlock - 1) / kBlock * kBlock;
    const int right = (area.x + area.width) / kBlock * kBlock, top = (area.y + area.height) / kBlock * kBlock;
    return {x, y, std::max(right - x, 0), std::max(top - y, 0)};
}

/// Pixels: fewer than this left out of a draw save less than the cuts round them cost.
constexpr int kLeastLeftOut = 2048;

/// What the faces and the parts where the world was left unfilled leave out of a draw over `parts`: the largest few
/// of them that leave out enough, as each more costs the driver a draw or two and saves less.
std::vector<Area> holesIn(std::span<const Area> parts, const Unfinished& left, std::span<const Rect> faces) {
    constexpr std::size_t kMostHoles = 8;
    const auto leftOut = [parts](const Area& area) {
        int pixels = 0;
        for (const Area& part : parts) {
            const Area both = overlap(area, part);
            pixels += both.width * both.height;
        }
        return pixels;
    };
    std::vector<Area> holes;
    for (const Area& part : left.hidden) holes.push_back(wholeBlocksInside(overlap(part, left.region)));
    for (const Area& part : pixelsInside(faces, 1, 0)) holes.push_back(wholeBlocksInside(overlap(part, left.region)));
    std::erase_if(holes, [&leftOut](const Area& area) { return leftOut(area) < kLeastLeftOut; });
    std::ranges::sort(holes, std::greater{}, leftOut);
    if (holes.size() > kMostHoles) holes.resize(kMostHoles);
    return holes;
}

/// Fills the sky above everything in the picture shown, but for what the overlay's faces hide. Gives what it left
/// out.
std::vector<Area> fillSkyOver(const Unfinished& left, std::span<const Rect> faces) {
    if (!left.sky) return {};
    std::vector<Area> skies;
    const std::vector<Area> hidden = holesIn(left.aboveEverything, left, faces);
    for (const Area& part : left.aboveEverything) {
        const std::vector<Area> pieces = uncovered(part, hidden);
        skies.insert(skies.end(), pieces.begin(), pieces.end());
    }
    left.destination->bind();
    fillAboveEverything(*left.sky, left.scene->area(), skies);
    return hidden;
}

/// Fills the sky above everything and smooths the rest, each but for what the overlay hides. Gives the parts of the
/// destination that neither reached and that the scene was not drawn in, which show what they showed before.
std::vector<Area> finish(Unfinished left, std::span<const Rect> faces) {
    finishSmoothing();
    const Area made = left.scene->area();
    const bool inShown = left.scene->texture() == left.destination->texture();
    if (inShown && left.destination == lastFrame() && smoothableInMemory(left) && formHeldFor(*left.destination)) {
        smoothInMemoryNow(left, faces);
        smoothedByTheProgram = left;
        return {};
    }
    if (inShown && inMemory.room != 0) {
        // The copy below takes the buffer's room, which the driver gives up as it finishes.
        letGoOfTheBuffer();
        deleteGarbage();
        glFinish();
    }
    if (inShown) {
        // The program reads one picture and writes another.
        const Target& drawn = Target::pooled(Target::Kind::Color, made.width, made.height);
        left.scene->copyTo(drawn);
        left.drawn = &drawn;
    }
    const std::vector<Area> hiddenFromSky = fillSkyOver(left, faces);
    // The parts above everything are left out, as they were filled in place.
    const std::vector<Area> below = uncovered(left.region, left.aboveEverything);
    std::vector<Area> holes = left.aboveEverything;
    const std::vector<Area> hidden = holesIn(below, left, faces);
    holes.insert(holes.end(), hidden.begin(), hidden.end());
    filterEdges(left.drawn ? *left.drawn : *left.scene, *left.destination, left.region, holes, left.opaque);
    // Left as they were, where the scene lies in a picture of its own: of the filter's holes what lies below the sky
    // filled in place, and of the sky's fill's holes what lies in it, where the filter draws nothing; each piece large
    // enough to be worth a cut round it.
    std::vector<Area> asItWas;
    const auto keep = [&asItWas](const Area& piece) {
        if (piece.width * piece.height >= kLeastLeftOut) asItWas.push_back(piece);
    };
    if (!inShown) {
        for (const Area& hole : hidden)
            for (const Area& piece : uncovered(hole, left.aboveEverything)) keep(piece);
        for (const Area& hole : hiddenFromSky)
            for (const Area& part : left.aboveEverything) keep(overlap(hole, part));
    }
    // Only the picture shown: another may be let go of before the frame's end, where this one is read.
    if (left.destination != lastFrame() || !smoothableInMemory(left)) return asItWas;
    if (inShown) {
        // Read smoothed, for the next frame to show under this one's overlay, into the room of the copy once the
        // driver has let go of it; so the copy and the buffer are never held together.
        Target::letGoOfSize(made.width, made.height, Target::Kind::Color);
        left.drawn = nullptr;
        deleteGarbage();
        glFinish();
        if (!makeTheBuffer(roomFor(made))) return asItWas;
        readWholeIntoMemory(*left.scene);
        inMemory.readAlready = inMemory.smoothed = true;
    }
    smoothedByTheProgram = left;
    return asItWas;
}

void smoothInMemoryNow(const Unfinished& left, std::span<const Rect> faces) {
    finishSmoothing();
    const Area made = left.scene->area();
    readWholeIntoMemory(*left.scene);
    glFinish();
    inMemory.filter.begin(inMemory.pixels + sceneOffset(made) / sizeof(Pixel), made.width, made.height);
    Workers& workers = InMemory::workers();
    workers.start(inMemory.filter.bands(), [](std::size_t band) { inMemory.filter.filterBand(band); });
    workers.wait();
    sendWholeFromMemory(*left.destination);
    fillSkyOver(left, faces);
}

/// Whether every pixel of the passes' picture comes out opaque: its first pass clears all of it to an opaque colour or
/// the sky's haze, and none after it clears its part to a colour that is not. What is blended over an opaque pixel
/// leaves it so.
bool drawsOpaque(std::span<const ScenePass> passes) {
    const auto opaque = [](const ScenePass& pass) {
        return pass.background == Background::Sky ||
               (pass.background == Background::Color && pass.backgroundColor.a >= 1);
    };
    return fillsTarget(passes.front()) && opaque(passes.front()) &&
           std::ranges::all_of(passes.subspan(1), [&opaque](const ScenePass& pass) {
               return pass.background == Background::Keep || opaque(pass);
           });
}

/// Draws the passes at `scale` times the size of `region`, and leaves the result in that part of `destination`; or if
/// `leftToFinish`, the edges to be smoothed there, if they are, by `finishScenes`.
void drawInto(std::span<ScenePass> passes, const Target& destination, const Area& region, float scale,
              EdgeSmoothing edges, std::span<const Rect> hidden = {}, bool leftToFinish = false) {
    for (const ScenePass& pass : passes) {
        prepareTextures(pass.items);
        prepareTextures(pass.shadowCasters);
        if (pass.stillCasters && pass.stillCasters->items) prepareTextures(*pass.stillCasters->items);
    }

    if (edges == EdgeSmoothing::Automatic)
        edges = drawsInSoftware() ? EdgeSmoothing::Filter : EdgeSmoothing::Multisample;
    const bool multisample = edges == EdgeSmoothing::Multisample;
    const int width = std::max(1, roundToInt(static_cast<float>(region.width) * scale));
    const int height = std::max(1, roundToInt(static_cast<float>(region.height) * scale));
    const Target::Keep keep = &destination == lastFrame() ? Target::Keep::UntilReplaced : Target::Keep::AWhile;
    const bool filters = edges == EdgeSmoothing::Filter;
    const bool inPlace = region.x == 0 && region.y == 0 && width == region.width && height == region.height;
    const bool inShown = inMemory.drawsInShown && leftToFinish && filters && drawsInSoftware() && inPlace &&
                         &destination == lastFrame() && sameArea(region, destination.area());
    if (inShown) {
        // The scene's own picture and its depth go once the driver has let go of them, before the depth drawn with the
        // picture shown is made; they were let go of already where the frame before was read as it was presented.
        if (Target::letGoOfKept(Target::Kind::Scene, width, height)) {
            bufferLetGoOf = true;
            deleteGarbage();
            glFinish();
        }
    } else if (&destination == lastFrame()) {
        // A frame of the program's form: the scene's own picture is made again only once the buffer and the depth
        // drawn with the picture shown are gone.
        letGoOfWhatInMemoryHolds();
    }
    const Target* scene =
        inShown ? &sceneInShown(destination)
                : &Target::pooled(multisample ? Target::Kind::SmoothScene : Target::Kind::Scene, width, height, keep);
    if (!fillsTarget(passes.front()) || passes.front().background == Background::Keep) scene->clear(kClear);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Pixels of the scene a little inside the hidden parts are left unfilled: the smoothing of the edges just
    // outside reads up to a few pixels in.
    const std::vector<Area> unfilled = pixelsInside(hidden, scale, filters ? kFilterReach : 0);
    // Only where nothing was there before the pass drew, and where each triangle was sifted, is what lies above all it
    // drew known to be sky; and only in a picture the size of the scene's and in its place can that go straight in.
    const bool plain = filters && drawsInSoftware() && inPlace && passes.size() == 1 &&
                       passes.front().background != Background::Keep && fillsTarget(passes.front());
    std::optional<SkyAbove> sky;
    if (plain) sky.emplace(IVec2(width, height));
    // Only the frame's own picture, and only where the driver draws in software, whose clipping it spares: a camera's
    // drawn into a texture keeps its own viewport.
    const bool widens = drawsInSoftware() && &destination == lastFrame();
    for (ScenePass& pass : passes) drawScene(pass, *scene, keep, unfilled, sky ? &*sky : nullptr, widens);

    // The sky and a background colour have no edges to smooth, as when the full-screen map hides the world; what was
    // filled above everything drawn is in place already, and the copy would cover it.
    const bool anyEdges = std::ranges::any_of(passes, [](const ScenePass& pass) { return !pass.items.empty(); });
    if (filters && (anyEdges || sky)) {
        Unfinished left{.scene = scene, .destination = &destination, .region = region, .opaque = drawsOpaque(passes)};
        left.hidden = pixelsInside(hidden, 1, 0);
        if (sky) left.aboveEverything = sky->areas();
        if (!left.aboveEverything.empty()) {
            // With the filter's draws, which the rasteriser's threads take with the overlay's.
            const ScenePass& pass = passes.front();
            const int rowsBelow = pass.background == Background::Sky ? rowsBelowTheSky(pass.view, height) : 0;
            left.sky = SkyFill{pass.view,
                               pass.environment,
                               pass.background,
                               pass.backgroundColor,
                               uniformsFor(pass.view, pass.environment),
                               rowsBelow};
        }
        if (!leftToFinish) {
            finish(left, {});
            return;
        }
        // The rasteriser's threads fill the scene's pixels while the overlay is put together.
        handOver();
        unfinished = std::move(left);
        return;
    }
    if (multisample && (width != region.width || height != region.height)) {
        const Target& resolved = Target::pooled(Target::Kind::Color, width, height);
        scene->copyTo(resolved);
        scene = &resolved;
    }
    scene->copyTo(destination, region);
}

} // namespace

void drawScenes(std::span<ScenePass> passes, const Target& destination, float scale, EdgeSmoothing edges,
                std::span<const Rect> hidden, bool mayShowLater) {
    const bool shown = &destination == lastFrame();
    if (shown) {
        finishScenes();
        smoothedByTheProgram.reset();
    } else if (!unfinished || !inMemory.readAlready || !inTheForm(*unfinished)) {
        // A picture painted meanwhile, as a car's portrait for the overlay, leaves the frame's scene in the picture
        // shown as it stands once that was read into memory, as the frame before's was sent in its place: what it
        // lies in is the form's alone, and it is the frame's still, to be read with the overlay drawn over the one
        // before.
        finishScenes();
    }
    // Told as it begins: the frame before was presented showing the world whole, read into memory or to be read, and
    // in this one nothing hides any of it nor takes its picture.
    if (shown) {
        // Or where what the form draws with is held already, however the frame before was shown and whatever hides
        // part of this one: a frame that can't be shown a frame later, as one whose picture is taken, is then smoothed
        // in memory at once, and one under a panel is shown a frame later as any other, its panel with it.
        inMemory.drawsInShown = (inMemory.toldNext && mayShowLater && hidden.empty()) || formHeldFor(destination);
        inMemory.drewShown = !passes.empty();
        if (passes.empty()) inMemory.noWorld = true;
        inMemory.mayShowLater = mayShowLater;
        inMemory.whole = false;
    }
    // What a frame before read is no longer this frame's.
    if (shown) inMemory.readAlready = false;
    ++scenesDrawn;
    if (passes.empty()) return destination.clear(kBlack);
    handsOnAtTheScene = shown;
    drawInto(passes, destination, destination.area(), scale, edges, hidden, /*leftToFinish=*/true);
    handsOnAtTheScene = false;
}

bool showSceneBefore(std::span<const Rect> faces) {
    finishSmoothing();
    if (!unfinished || !inMemory.of || !inMemory.behindAFence || inMemory.readIn + 1 != scenesDrawn) return false;
    // Only a scene drawn in the picture shown: the one read may have lain in a picture of its own, let go of since.
    Unfinished before = *inMemory.of;
    if (!smoothableInMemory(*unfinished) || unfinished->scene->texture() != unfinished->destination->texture() ||
        before.destination != unfinished->destination || !sameArea(before.region, unfinished->region))
        return false;
    before.scene = unfinished->scene;
    // The frame before is finished, and its scene's picture with it: waited for already where its smoothing began,
    // before this frame's scene sent its own draws.
    Stream::waitForFramesHandedOn();
    const Area made = before.scene->area();
    if (!std::exchange(inMemory.smoothed, false)) {
        inMemory.filter.begin(inMemory.pixels + sceneOffset(made) / sizeof(Pixel), made.width, made.height,
                              EdgeFilter::quickest(), leftOutOf(made, before.aboveEverything));
        Workers& workers = InMemory::workers();
        workers.start(inMemory.filter.bands(), [](std::size_t band) { inMemory.filter.filterBand(band); });
        workers.wait();
    }
    // This frame's scene lies in the picture shown: a band of its rows at a time is read into the buffer a band's rows
    // from where the scene before lies, and the same rows of the scene before, smoothed, are sent in its place, all as
    // the driver reaches the calls. With the scene before a band up, the bands go from the bottom, each read where the
    // band under it lay; else from the top, each read where the band over it lay (or into the band's more at the top).
    // What lies above everything is neither read nor sent: the sky is filled over it in the picture shown once the
    // scene is sent, the one before's here and this one's in the next frame, but for a scene before read as it was
    // presented, which holds its sky and its overlay already. Of this one, the rows that the filter reads beside
    // what lies below it are read too.
    const int band = bandRowsOf(made);
    const std::size_t rowBytes = static_cast<std::size_t>(made.width) * 4;
    const int bands = (made.height + band - 1) / band;
    const int sentFrom = inMemory.firstRow, readTo = band - inMemory.firstRow;
    const std::vector<Area> toRead = belowEverything(made, unfinished->aboveEverything, kFilterReach);
    const std::vector<Area> toSend =
        belowEverything(made, inMemory.overlayIn ? std::span<const Area>{} : std::span(before.aboveEverything), 0);
    const std::size_t readOffset = rowBytes * static_cast<std::size_t>(readTo);
    const std::size_t sendOffset = rowBytes * static_cast<std::size_t>(sentFrom);
    for (int i = 0; i < bands; ++i) {
        const int first = (sentFrom != 0 ? i : bands - 1 - i) * band;
        const int rows = std::min(band, made.height - first);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, inMemory.buffer);
        for (const Area& part : partsInBand(toRead, first, rows)) {
            if (part.width == made.width)
                unfinished->scene->readRowsIntoPackBuffer(first, part.height,
                                                          readOffset + rowBytes * static_cast<std::size_t>(first));
            else
                unfinished->scene->readPartIntoPackBuffer(part, readOffset);
        }
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, inMemory.buffer);
        for (const Area& part : partsInBand(toSend, first, rows)) {
            if (part.width == made.width)
                before.destination->writeRowsFromUnpackBuffer(first, part.height,
                                                              sendOffset + rowBytes * static_cast<std::size_t>(first));
            else
                before.destination->writePartFromUnpackBuffer(part, sendOffset);
        }
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    }
    inMemory.firstRow = readTo;
    inMemory.readAlready = true;
    // The copy that the program read from is not needed while the scenes are smoothed here.
    Target::letGoOfSize(made.width, made.height, Target::Kind::Color);
    // Read as it was presented, it holds its sky and its overlay already. The sky is filled in the scene that the
    // overlay drawn next goes into, which the frame's end hands over: handed over alone, it would start the
    // rasteriser's threads on a scene of their own for a few parts of sky.
    if (!std::exchange(inMemory.overlayIn, false)) fillSkyOver(before, faces);
    inMemory.behindAFence = false;
    return true;
}

bool readSceneIntoMemory() {
    finishSmoothing();
    const bool readAlready = std::exchange(inMemory.readAlready, false);
    inMemory.toldNext = false;
    // Left unfinished, the scene was drawn in the picture shown and read as the frame before's was sent in its place.
    std::optional<Unfinished> left = std::exchange(unfinished, std::nullopt);
    const bool byTheProgram = !left;
    if (!left) left = std::exchange(smoothedByTheProgram, std::nullopt);
    inMemory.of.reset();
    inMemory.behindAFence = false;
    inMemory.toReadPresented.reset();
    inMemory.overlayIn = false;
    // Only the world drawn into the picture shown is read so: a smaller picture of a scene would take the buffer from
    // it, and the world's would be made again in the next frame.
    const bool shown = left && left->destination == lastFrame();
    inMemory.whole = shown && inMemory.mayShowLater && smoothableInMemory(*left);
    if (!shown) {
        // Where no world is shown (a loading screen, the home, a map over all of it) the form in memory's room is
        // held, or made in the room of the scene's own picture, as that stands in the program's form while the world
        // is hidden: what a loading brings then lies beside it, and the world's first frame finds it made.
        const bool drew = std::exchange(inMemory.drewShown, false);
        if (std::exchange(inMemory.noWorld, false)) {
            holdTheFormBehindTheCover();
            return false;
        }
        // A still world shown from its picture draws no scene: what is held stays for the frame that draws it again.
        if (!drew) return false;
        // Where the world was drawn otherwise (with no filter, or at another size), what the form holds goes at once,
        // and the scene's own picture takes its room.
        const std::optional<Area> made = inShownScene ? std::optional(inShownScene->area()) : std::nullopt;
        if (letGoOfWhatInMemoryHolds() && made)
            Target::pooled(Target::Kind::Scene, made->width, made->height, Target::Keep::UntilReplaced);
        return false;
    }
    inMemory.noWorld = inMemory.drewShown = false;
    if (!inMemory.whole) {
        // Its room goes once the world has been shown otherwise for a while, as behind a menu.
        constexpr int kFramesToKeep = 30;
        if (inMemory.room != 0 && ++inMemory.framesUnread > kFramesToKeep) letGoOfTheBuffer();
        return false;
    }
    if (byTheProgram || !readAlready) {
        // Smoothed by the program: read as it is presented, if it is.
        inMemory.toReadPresented = std::move(left);
        return false;
    }
    inMemory.framesUnread = 0;
    inMemory.smoothed = false;
    inMemory.readIn = scenesDrawn;
    inMemory.of = std::move(left);
    return true;
}

void showsNoWorld() { inMemory.noWorld = true; }

bool sceneRoomLetGoOf() { return std::exchange(bufferLetGoOf, false); }

void forgetTheFormInMemory() {
    finishSmoothing();
    letGoOfWhatInMemoryHolds();
    smoothedByTheProgram.reset();
    unfinished.reset();
    inMemory.framesUnread = 0;
    inMemory.behindAFence = inMemory.readAlready = inMemory.smoothed = inMemory.overlayIn = false;
    inMemory.whole = inMemory.toldNext = inMemory.drawsInShown = inMemory.mayShowLater = false;
    inMemory.noWorld = inMemory.drewShown = false;
}

void scenePresented() {
    finishSmoothing();
    // What the frame presented drew is no longer to be read.
    smoothedByTheProgram.reset();
    inMemory.toldNext = std::exchange(inMemory.whole, false);
    if (std::optional<Unfinished> left = std::exchange(inMemory.toReadPresented, std::nullopt)) {
        // The scene's own picture goes, once the driver has finished with it, before the buffer is made: the two are
        // never held together. What is read is the picture shown, smoothed and under its overlay, for the next frame
        // to show again as it draws its own scene in the picture shown.
        const Area made = left->scene->area();
        Target::letGoOfKept(Target::Kind::Scene, made.width, made.height);
        Target::letGoOfSize(made.width, made.height, Target::Kind::Color);
        left->scene = nullptr;
        deleteGarbage();
        glFinish();
        if (inMemory.room != roomFor(made) && !makeTheBuffer(roomFor(made))) {
            inMemory.toldNext = false;
            return;
        }
        readWholeIntoMemory(*left->destination);
        // What the next frame draws with is made here, where the driver is waited for already.
        sceneInShown(*left->destination);
        inMemory.smoothed = inMemory.overlayIn = true;
        inMemory.framesUnread = 0;
        inMemory.readIn = scenesDrawn;
        inMemory.of = std::move(left);
    }
    inMemory.behindAFence = inMemory.of.has_value();
}

std::vector<Area> finishScenes(std::span<const Rect> faces) {
    // Only what this call finishes may be read after it: a picture finished before may be gone by then, but for the
    // scene smoothed in the picture shown, which the form in memory holds, and which stays the frame's to read
    // whatever is finished after it, as a picture of the world copied from the screen.
    if (smoothedByTheProgram && !inTheForm(*smoothedByTheProgram)) smoothedByTheProgram.reset();
    if (std::optional<Unfinished> left = std::exchange(unfinished, std::nullopt)) return finish(*left, faces);
    return {};
}

void rehearseClearingInPart() {
    // Two pixels square, of the kind of the picture shown and of the scene's own with its depth, where the haze
    // between the ground and the sky is cleared: one of each cleared.
    const Area corner{0, 0, 1, 1};
    for (const Target::Kind kind : {Target::Kind::Color, Target::Kind::Scene}) {
        Target::pooled(kind, 2, 2).bind();
        clearParts({&corner, 1}, kClear);
    }
}

void rehearseSmoothingInMemory() {
    if (!drawsInSoftware()) return;
    // Two pixels square, of the kind of the picture shown, and a buffer that stays mapped, as the form holds them: one
    // read into it whole, one by rows at an offset and one of a column, a send from it whole, one by rows and one of a
    // column. The driver makes what it reads and sends with on its first call of each.
    constexpr int kSide = 2;
    const Target& shown = Target::pooled(Target::Kind::Color, kSide, kSide);
    Name buffer(Name::Kind::Buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
    const std::size_t bytes = static_cast<std::size_t>(kSide) * kSide * 4;
    const bool mapped =
        storeMapped(GL_PIXEL_PACK_BUFFER, bytes, nullptr, GL_MAP_READ_BIT | GL_MAP_WRITE_BIT) != nullptr;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    if (!mapped) return;
    const std::size_t rowBytes = static_cast<std::size_t>(kSide) * 4;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
    shown.readIntoPackBuffer(GL_RGBA);
    shown.readRowsIntoPackBuffer(1, 1, rowBytes);
    const Area column{1, 0, 1, kSide};
    shown.readPartIntoPackBuffer(column, 0);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
    shown.writeFromUnpackBuffer();
    shown.writeRowsFromUnpackBuffer(1, 1, rowBytes);
    shown.writePartFromUnpackBuffer(column, 0);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
}

void drawSceneInViewport(ScenePass& pass, const Target& destination, EdgeSmoothing edges) {
    const Area region = viewportIn(destination, pass.viewport);
    if (region.width <= 0 || region.height <= 0) return;
    pass.viewport = {{0, 0}, {1, 1}};
    drawInto({&pass, 1}, destination, region, 1, edges);
}

} // namespace kb::gl
