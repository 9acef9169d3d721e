/*
 * Builds GLSL programs from shared source pieces and a block of `#define`s, one for each pair of
 * shader and feature bits asked for. `useProgram` and `linkAhead` both go through `linked`, which
 * looks in one map and compiles only on a miss, so a pair costs a link once until it is dropped.
 * The map, the counters and the row limit are plain state with no lock, and nearly every call here
 * needs a current GL context. `noteProgramsUsed` opens a spell of watching that
 * `dropSurfaceProgramsBut` closes, deleting surface programs that went undrawn.
 */
#include "engine/render/gl/shaders.hpp"

#include "engine/render/display.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/shader_sources.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace kb::gl {
namespace {

// `link` ties each program's `View` block to this point and `setViewUniforms` binds the buffer to
// it, so one upload serves all programs.
constexpr GLuint kViewBinding = 0;

/// In the order of Feature's bits; the glow read with the picture is named in `preamble`.
constexpr std::array kFeatureNames{"TEXTURED",   "LIT",          "GLOSSY",         "CUTOUT",    "EMISSION_MAP",
                                   "SHADOWED",   "SOFT_SHADOWS", "POOLS",          "BEAM",      "SECOND_BEAM",
                                   "STARS",      "BLENDED",      "REFLECTION_MAP", "EMISSIVE",  "STRETCHED",
                                   "TWO_SCALES", "STACKED",      "OPAQUE",         "SOFT_SPOT", "POOLS_AT_CORNERS"};

/// In the order of TextureUnit.
constexpr std::array kSamplerNames{"mainTexture", "emissionMap", "shadowMap", "poolMap", "reflectionMap", "swellMap"};

// `shared` goes into both stages, ahead of the stage's own text. Null is not allowed in any of
// these, as they are appended to a `std::string`.
struct Stages {
    std::array<const char*, 2> shared;
    const char* vertex;
    const char* fragment;
};

/// In the order of Shader.
constexpr Stages kStages[] = {
    {{source::kView, source::kSurface}, source::kSurfaceVertex, source::kSurfaceFragment},
    {{"", ""}, source::kShadowCasterVertex, source::kShadowCasterFragment},
    {{source::kView, ""}, source::kSkyVertex, source::kSkyFragment},
    {{"", ""}, source::kFlatVertex, source::kFlatFragment},
    {{"", ""}, source::kEdgeFilterVertex, source::kEdgeFilterFragment},
};

/// A surface passes on at most twelve rows of four values with every feature on, and two beams six more: the way from
/// each lamp and, flat, each cone and light. A glossy one passes on six more again: what it mirrors of the sky and
/// sun. Every driver takes fifteen.
constexpr int kRowsWithBeams = 18;
constexpr int kRowsForGloss = 6;
int rowsAllowed = 0; ///< 0 for as many as the driver takes

// The driver is asked once, at the first call, which needs a current context. The limit can only
// lower its answer: with 31 rows, a limit of 15 gives 15 and one of 40 gives 31.
int varyingRows() {
    static const int driverRows = [] {
        GLint rows = 0;
        glGetIntegerv(GL_MAX_VARYING_VECTORS, &rows);
        return static_cast<int>(rows);
    }();
    return rowsAllowed > 0 ? std::min(rowsAllowed, driverRows) : driverRows;
}

// `#version` has to be the first line of the source, so everything else is appended after it.
std::string preamble(unsigned features) {
    std::string text = "#version 300 es\n";
    for (std::size_t bit = 0; bit < kFeatureNames.size(); ++bit) {
        if (features & (1u << bit)) text += std::string("#define ") + kFeatureNames[bit] + "\n";
    }
    // These two bits lie past the end of `kFeatureNames`, so the loop doesn't reach them.
    if (features & kGlowIsPicture) text += "#define GLOW_READ\n";
    if (features & kEvenPicture) text += "#define EVEN_PICTURE\n";
    const bool beamsPassedOn = (features & kBeam) && varyingRows() >= kRowsWithBeams;
    if (beamsPassedOn) text += "#define ROOM_FOR_BEAMS\n";
    const int rowsBeforeGloss = beamsPassedOn ? kRowsWithBeams : kRowsWithBeams - 6;
    // Beams claim their rows first. With both features on, 18 rows go to the beams and gloss would
    // need 24; without a beam, gloss needs 12 + 6 = 18, so a driver with 15 passes on neither.
    if ((features & kGlossy) && varyingRows() >= rowsBeforeGloss + kRowsForGloss) text += "#define ROOM_FOR_GLOSS\n";
    return text + source::kCommon;
}

GLuint attachStage(GLuint program, GLenum stage, const std::string& text) {
    const GLuint shader = glCreateShader(stage);
    const char* characters = text.c_str();
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        // Zeroed, so that it reads as an empty string if the driver writes no log.
        std::array<char, 512> log{};
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        const std::string reasons = log.data();
        throw display::Error("the graphics driver rejected a shader: " + reasons.substr(0, reasons.find('\n')));
    }
    glAttachShader(program, shader);
    // While attached, the shader is only marked for deletion, so the name returned stays good
    // until `link` detaches it.
    glDeleteShader(shader);
    return shader;
}

Program link(const Stages& stages, unsigned features) {
    const std::string shared = preamble(features) + stages.shared[0] + stages.shared[1];
    const GLuint id = glCreateProgram();
    const GLuint vertex = attachStage(id, GL_VERTEX_SHADER, shared + source::kAttributes + stages.vertex);
    const GLuint fragment = attachStage(id, GL_FRAGMENT_SHADER, shared + stages.fragment);
    glLinkProgram(id);
    // A linked program needs its shaders no more. Deleted but still attached, they and their sources would be held
    // beside it for as long as it lives; detached, they go at once.
    glDetachShader(id, vertex);
    glDetachShader(id, fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) throw display::Error("the graphics driver could not link a shader");

    const auto find = [id](const char* name) { return glGetUniformLocation(id, name); };
    // `glUniform1i` writes to the current program. The units are kept in the program, so they are
    // set just this once; the new program is left current.
    glUseProgram(id);
    for (std::size_t unit = 0; unit < kSamplerNames.size(); ++unit) {
        glUniform1i(find(kSamplerNames[unit]), static_cast<GLint>(unit));
    }
    // A shader without the block gives `GL_INVALID_INDEX`, which must not be passed on as an
    // index.
    if (const GLuint view = glGetUniformBlockIndex(id, "View"); view != GL_INVALID_INDEX) {
        glUniformBlockBinding(id, view, kViewBinding);
    }
    return {id,
            find("toClip"),
            find("toWorld"),
            find("normalToWorld"),
            find("color"),
            find("uvTransform"),
            find("emission"),
            find("finish"),
            find("fog"),
            find("stacking")};
}

using Programs = std::map<std::pair<Shader, unsigned>, Program>;

Programs& programs() {
    static Programs linked;
    return linked;
}

std::uint64_t linksMade = 0;
// One slot for each value of `Shader`, which indexes it; a new shader needs a slot here and a row
// in `kStages`.
std::array<std::uint64_t, 5> linksAsUsed{};

/// Those drawn with since `noteProgramsUsed`, while `notingUse`.
std::set<std::pair<Shader, unsigned>> usedSinceNoted;
bool notingUse = false;

// `link` runs before anything is inserted, so if it throws, neither the map nor the count changes.
Programs::iterator linked(Shader shader, unsigned features) {
    Programs& held = programs();
    auto found = held.find({shader, features});
    if (found == held.end()) {
        found = held.emplace(std::pair(shader, features), link(kStages[static_cast<int>(shader)], features)).first;
        ++linksMade;
    }
    return found;
}

} // namespace

// The reference outlives later links, since a map's entries stay put, but not the dropping of its
// program.
const Program& useProgram(Shader shader, unsigned features) {
    const std::uint64_t before = linksMade;
    const auto found = linked(shader, features);
    if (linksMade != before) ++linksAsUsed[static_cast<std::size_t>(shader)];
    // Only here, not in `linkAhead`: a program merely linked ahead doesn't count as drawn with.
    if (notingUse) usedSinceNoted.insert(found->first);
    glUseProgram(found->second.id);
    return found->second;
}

void linkAhead(Shader shader, unsigned features) { linked(shader, features); }

void dropPrograms() {
    // GL puts off deleting a program that is current, so none is left current first.
    glUseProgram(0);
    for (const auto& [key, program] : programs()) glDeleteProgram(program.id);
    programs().clear();
}

void noteProgramsUsed() {
    usedSinceNoted.clear();
    notingUse = true;
}

std::vector<unsigned> dropSurfaceProgramsBut(const std::set<unsigned>& kept) {
    std::vector<unsigned> dropped;
    for (auto at = programs().begin(); at != programs().end();) {
        const auto& [shader, features] = at->first;
        if (shader != Shader::Surface || kept.contains(features) || usedSinceNoted.contains(at->first)) {
            ++at;
            continue;
        }
        glDeleteProgram(at->second.id);
        // `features` refers into the map's entry, so it is copied out before the entry is erased.
        dropped.push_back(features);
        at = programs().erase(at);
    }
    usedSinceNoted.clear();
    notingUse = false;
    return dropped;
}

std::uint64_t programsLinked() { return linksMade; }

std::uint64_t programsLinkedAsUsed(Shader shader) { return linksAsUsed[static_cast<std::size_t>(shader)]; }

void allowVaryingRows(int rows) {
    // The limit is no part of the map's key, so programs built under the old one would otherwise
    // be found again.
    dropPrograms();
    rowsAllowed = rows;
}

std::size_t programsHeld() { return programs().size(); }

void setViewUniforms(const ViewUniforms& uniforms) {
    static const Name buffer(Name::Kind::Buffer);
    // This also binds the buffer to the general `GL_UNIFORM_BUFFER` target, which `glBufferData`
    // then fills.
    glBindBufferBase(GL_UNIFORM_BUFFER, kViewBinding, buffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof uniforms, &uniforms, GL_STREAM_DRAW);
}

} // namespace kb::gl
