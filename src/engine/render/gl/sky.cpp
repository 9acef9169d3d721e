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

int rowsOnTheGround(const View& view, const GroundCover::Seen& ground, int height) {
    const float above = view.eye.y - ground.level;
    if (above <= 0 || ground.reach <= above) return 0;
    // Along the ground, as far as the ground is both within its reach and inside its area.
    const float along = std::min(std::sqrt(ground.reach * ground.reach - above * above), ground.across);
    const float steep = above / along;
    // The direction through a point of the picture in clip space, whose component along the view is one: it meets the
    // ground within `along` where it falls by `steep` or more for each metre across, so where `fall` is at most 0.
    // `fall` is convex in the point, so it is at most 0 all over a rectangle where it is so at its corners.
    const Mat4 toDirection = clipToDirection(view);
    const auto direction = [&](float x, float y) {
        return Vec3(toDirection[0]) * x + Vec3(toDirection[1]) * y + Vec3(toDirection[2]);
    };
    const auto fall = [&](float x, float y) {
        const Vec3 d = direction(x, y);
        return d.y + steep * std::sqrt(d.x * d.x + d.z * d.z);
    };
    // The ground is met `above / -d.y` along the view: the near plane lies nearer than that where the fall is steepest,
    // which is at a corner too.
    const auto unclipped = [&](float x, float y) { return -direction(x, y).y * ground.nearClip <= above; };
    for (const float x : {-1.0f, 1.0f})
        if (fall(x, -1) > 0 || !unclipped(x, -1)) return 0;
    // The highest row's middle, in clip space, up to which both sides fall onto the ground.
    float low = -1, high = 1;
    if (fall(-1, high) > 0 || fall(1, high) > 0 || !unclipped(-1, high) || !unclipped(1, high)) {
        for (int step = 0; step < 24; ++step) {
            const float middle = (low + high) / 2;
            const bool onGround =
                fall(-1, middle) <= 0 && fall(1, middle) <= 0 && unclipped(-1, middle) && unclipped(1, middle);
            (onGround ? low : high) = middle;
        }
    } else {
        low = high;
    }
    // The rows whose pixels' middles lie at or below it, less one for where the ground's edges fall between pixels.
    const int rows = static_cast<int>(std::floor((low + 1) * 0.5f * static_cast<float>(height) - 0.5f));
    return std::clamp(rows, 0, height);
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
