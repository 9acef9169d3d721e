#pragma once

#include "engine/core/math.hpp"
#include "engine/render/gl/context.hpp"

#include <cstdint>
#include <set>
#include <vector>

namespace kb::gl {

enum class Shader { Surface, ShadowCaster, Sky, Flat, EdgeFilter };

/// Each is compiled in or out, because a software rasteriser pays for both sides of a branch.
enum Feature : unsigned {
    kTextured = 1 << 0,
    kLit = 1 << 1,
    kGlossy = 1 << 2,
    kCutout = 1 << 3,
    kEmissionMap = 1 << 4,
    kShadowed = 1 << 5,
    kSoftShadows = 1 << 6,
    kPools = 1 << 7,
    kBeam = 1 << 8,
    kSecondBeam = 1 << 9,
    kStars = 1 << 10,
    kBlended = 1 << 11,
    kReflectionMap = 1 << 12,
    kEmissive = 1 << 13,       ///< a light of its own, from no map
    kStretched = 1 << 14,      ///< the edge filter's picture is drawn at another size or place than it was made
    kTwoScales = 1 << 15,      ///< broad swells laid larger over the picture
    kStacked = 1 << 16,        ///< strips of the picture repeat upwards on faces of several storeys
    kOpaque = 1 << 17,         ///< the edge filter's picture is opaque all over, so only its colour is smoothed
    kSoftSpot = 1 << 18,       ///< the soft spot's picture worked out from the place on it, in place of a read
    kPoolsAtCorners = 1 << 19, ///< the lamps' pools read at the vertices (`Renderer::poolsAtCorners`), with kPools
    kGlowIsPicture = 1 << 20,  ///< with kEmissionMap: the map is the picture, read once for both
    kEvenPicture = 1 << 21, ///< with kTextured: the picture's colour is the vertices', where it is read at even levels
};

enum TextureUnit { kMainUnit, kEmissionUnit, kShadowUnit, kPoolUnit, kReflectionUnit, kSwellUnit };

inline constexpr int kMaxBeams = 2;

/// The shaders' `View` block, field for field. Lights are linear; sky and fog colours are sRGB.
struct ViewUniforms {
    struct Beam {
        Vec4 position;  ///< w: 1 / range squared
        Vec4 direction; ///< w: cosine of the half angle
        Vec4 light;     ///< w: 1 / (1 - that cosine)
    };

    Mat4 worldToShadow;
    Vec4 eye;
    Vec4 toSun;      ///< w: how far a surface is lifted along its normal before the shadow test
    Vec4 sunLight;   ///< w: shadow strength
    Vec4 skyFill;    ///< w: the size of a shadow-map texel
    Vec4 groundFill; ///< w: ground shade
    Vec4 zenith;     ///< w: night
    Vec4 horizon;
    Vec4 sunGlow;
    Vec4 cloudColor; ///< w: drift
    Vec4 cloudShade;
    Vec4 fogColor;
    Vec4 poolMapping; ///< xy: the map's corner; z: 1 / its width; w: the eye's height over the map's level
    Vec4 shadowShown; ///< xy: the middle of the sphere that shadows show in, on their map; z: 4 / its radius
    Beam beams[kMaxBeams];
};

/// A linked shader and where its uniforms are; -1, which GL ignores, for those it lacks.
struct Program {
    GLuint id;
    GLint toClip, toWorld, normalToWorld, color, uvTransform, emission, finish, fog, stacking;
};

/// Compiles it on first use, and makes it current.
const Program& useProgram(Shader shader, unsigned features);
/// Links it now if it is not held, so that a frame's links come before its draws: a link waits for the driver to
/// finish what was sent before it, the first draws with each new program among it.
void linkAhead(Shader shader, unsigned features);
/// Deletes every program, giving back what the driver keeps for them and their variants; the next use compiles one
/// again.
void dropPrograms();
/// Tells apart from now on the programs that are drawn with, for `dropSurfaceProgramsBut`.
void noteProgramsUsed();
/// Deletes the surface programs that nothing drew with since `noteProgramsUsed` and whose features are not among
/// `kept`, and stops telling them apart; gives the features of those deleted.
std::vector<unsigned> dropSurfaceProgramsBut(const std::set<unsigned>& kept);
/// How many programs have been linked so far.
std::uint64_t programsLinked();
/// How many of them were linked of this shader as they were first used, rather than ahead.
std::uint64_t programsLinkedAsUsed(Shader shader);
/// How many linked programs are kept for their next use.
std::size_t programsHeld();
/// Links the programs from now on as for a driver that passes on no more than `rows` rows of four values from the
/// vertices to the pixels (0: as many as this one does), as a driver with fewer would; drops those linked so far.
void allowVaryingRows(int rows);
void setViewUniforms(const ViewUniforms& uniforms);

} // namespace kb::gl
