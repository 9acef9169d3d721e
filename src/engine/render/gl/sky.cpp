#include "engine/render/gl/sky.hpp"

#include "engine/render/environment.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

#include <algorithm>
#include <cmath>

namespace kb::gl {
namespace {

constexpr int kCloudMapSize = 512;
constexpr int kCoarsestCells = 8;
constexpr int kOctaves = 5;
constexpr float kStarsComeOut = 0.9f;

float cornerValue(int x, int y, int period) {
    std::uint32_t hash = (x % period) * 374761393u + (y % period) * 668265263u + period * 2246822519u;
    hash = (hash ^ (hash >> 13)) * 1274126177u;
    return static_cast<float>((hash ^ (hash >> 16)) & 0xFFFF) / 0xFFFF;
}

/// Smooth noise in 0..1 that repeats every unit of `point`.
float tilingNoise(Vec2 point, int period) {
    const Vec2 scaled = point * static_cast<float>(period);
    const int x = static_cast<int>(scaled.x);
    const int y = static_cast<int>(scaled.y);
    const Vec2 blend = glm::smoothstep(0.0f, 1.0f, scaled - Vec2(x, y));
    return glm::mix(glm::mix(cornerValue(x, y, period), cornerValue(x + 1, y, period), blend.x),
                    glm::mix(cornerValue(x, y + 1, period), cornerValue(x + 1, y + 1, period), blend.x), blend.y);
}

float cloudDensity(Vec2 point) {
    float sum = 0;
    float total = 0;
    float weight = 1;
    for (int octave = 0; octave < kOctaves; ++octave, weight *= 0.47f) {
        sum += weight * tilingNoise(point, kCoarsestCells << octave);
        total += weight;
    }
    return sum / total;
}

/// Red is the cover; green the light, which is less under a cloud's thick middle.
Image paintClouds(float cover) {
    const float edge = glm::mix(0.74f, 0.30f, cover);
    Image image(kCloudMapSize, kCloudMapSize);
    for (int y = 0; y < kCloudMapSize; ++y) {
        for (int x = 0; x < kCloudMapSize; ++x) {
            const float thickness = cloudDensity(Vec2(x, y) / static_cast<float>(kCloudMapSize)) - edge;
            image.at(x, y) = toPixel(
                {glm::smoothstep(0.0f, 0.08f, thickness) * 0.95f, 1 - glm::smoothstep(0.05f, 0.24f, thickness), 0, 1});
        }
    }
    return image;
}

Texture& cloudMap(float cover) {
    static Texture texture(
        Image(1, 1), {.wrap = Wrap::Repeat, .filter = Filter::Linear, .keepsPixels = false, .packsOpaque = false});
    static float paintedCover = 0;
    if (std::exchange(paintedCover, cover) != cover) texture.setImage(cover > 0 ? paintClouds(cover) : Image(1, 1));
    return texture;
}

Mat4 clipToDirection(const View& view) {
    return {Vec4(view.right / view.projection[0][0], 0), Vec4(view.up / view.projection[1][1], 0),
            Vec4(view.forward, 0), Vec4(0)};
}

} // namespace

int rowsBelowTheSky(const View& view, int height) {
    // The height of the direction through a point of the picture rises evenly across it, by `across` from its middle
    // to its right edge and by `upwards` from its middle to its top.
    const Mat4 toDirection = clipToDirection(view);
    const float across = toDirection[0].y, upwards = toDirection[1].y, middle = toDirection[2].y;
    if (upwards <= 0) return 0;
    // Where the horizon is lowest, at one side of the picture, in clip space; a row more than that stays clear.
    const float lowest = -(middle + std::abs(across)) / upwards;
    const int rows = static_cast<int>(std::floor((lowest + 1) * 0.5f * static_cast<float>(height))) - 1;
    return std::clamp(rows, 0, height);
}

int rowsLookingDown(const View& view, int height, float drop) {
    // Through a point of the picture, the direction's height rises evenly across it, as for the horizon, and its
    // length less than evenly: along a row, how far it falls short of falling by `drop` for each metre of its length
    // is greatest at one end of the row or the other. A direction that falls so falls by more than `drop` for each
    // metre across the map.
    const Mat4 toDirection = clipToDirection(view);
    const Vec3 across(toDirection[0]), upwards(toDirection[1]), middle(toDirection[2]);
    const float fall = drop / std::sqrt(1 + drop * drop);
    const auto fallsEnough = [&](float x, float y) {
        const Vec3 direction = across * x + upwards * y + middle;
        return -direction.y >= fall * glm::length(direction);
    };
    // Through the row's pixel centres, and for the rounding through the next row's too.
    const auto rowFalls = [&](int row) {
        const float y = (2.0f * static_cast<float>(row) + 1) / static_cast<float>(height) - 1;
        return fallsEnough(-1, y) && fallsEnough(1, y);
    };
    int rows = 0;
    while (rows < height && rowFalls(rows) && rowFalls(rows + 1)) ++rows;
    return rows;
}

void drawSky(const View& view, const Environment& environment, const Area& viewport, std::span<const Area> parts) {
    const Program& program = useProgram(Shader::Sky, environment.night > kStarsComeOut ? unsigned{kStars} : 0);
    const Covering covering = coveringFor(viewport);
    const Mat4 toDirection = clipToDirection(view) * covering.toViewport;
    glUniformMatrix4fv(program.toWorld, 1, GL_FALSE, &toDirection[0][0]);
    TextureAccess::bind(cloudMap(environment.cloudCover), kMainUnit);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (parts.empty()) return drawCovering(covering, viewport);
    glEnable(GL_SCISSOR_TEST);
    for (const Area& part : parts) {
        glScissor(part.x, part.y, part.width, part.height);
        drawCovering(covering, viewport);
    }
    glDisable(GL_SCISSOR_TEST);
}

Color belowTheHorizon(const Environment& environment) { return environment.fogColor.withAlpha(1); }

} // namespace kb::gl
