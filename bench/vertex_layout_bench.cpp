// What the driver's vertex path costs this thread for each layout of a vertex's attributes. A software driver fetches,
// shades, clips and sets up every vertex and triangle on the thread that draws, before its own threads fill the
// pixels, so its time here is the drawing thread's, not the frame's.
#include "engine/render/gl/context.hpp"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kb {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kGrid = 160; // squares a side: 51,200 triangles over the picture, 25,921 vertices

/// How each attribute lies: its number of values, their type, and where in the vertex.
struct Attribute {
    GLint size;
    GLenum type;
    GLuint offset;
};
struct Layout {
    GLsizei stride;
    std::array<Attribute, 4> attributes; // position, normal, uv, colour
};

constexpr Layout kFloats{48, {{{3, GL_FLOAT, 0}, {3, GL_FLOAT, 12}, {2, GL_FLOAT, 24}, {4, GL_FLOAT, 32}}}};
/// Normals and colours in normalised bytes.
constexpr Layout kPacked{28, {{{3, GL_FLOAT, 0}, {4, GL_BYTE, 12}, {2, GL_FLOAT, 16}, {4, GL_UNSIGNED_BYTE, 24}}}};
/// As packed, with the texture's place in half floats.
constexpr Layout kPackedHalfUv{
    24, {{{3, GL_FLOAT, 0}, {4, GL_BYTE, 12}, {2, GL_HALF_FLOAT, 16}, {4, GL_UNSIGNED_BYTE, 20}}}};

/// What both vertex shaders read: every layout gives the same four attributes.
constexpr const char* kVertexInputs = R"(#version 300 es
layout(location = 0) in vec4 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 vertexColor;
uniform mat4 toClip;
)";

constexpr const char* kVertexShader = R"(out vec4 vColor;
out vec3 vLight;
out vec2 vUv;
void main() {
    gl_Position = toClip * position;
    vec3 n = normalize(normal);
    vLight = vec3(0.4) + vec3(0.6) * max(dot(n, vec3(0.3, 0.8, 0.5)), 0.0);
    vColor = vertexColor;
    vUv = uv;
})";

/// With as many values to interpolate as a lit surface in the sun's shadow has: 18 floats in 7 outputs.
constexpr const char* kManyOutputsVertexShader = R"(out vec4 vColor;
out vec3 vLight, vSunlight, vShadow;
out vec2 vUv, vGround;
out float vHaze;
void main() {
    gl_Position = toClip * position;
    vec3 n = normalize(normal);
    vLight = vec3(0.4) + vec3(0.6) * max(dot(n, vec3(0.3, 0.8, 0.5)), 0.0);
    vSunlight = vLight * 0.5;
    vShadow = position.xyz * 0.5 + 0.5;
    vGround = position.xy;
    vHaze = position.w * 0.01;
    vColor = vertexColor;
    vUv = uv;
})";

constexpr const char* kManyInputsFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec3 vLight, vSunlight, vShadow;
in vec2 vUv, vGround;
in float vHaze;
out vec4 result;
void main() {
    vec3 light = vLight - vSunlight * vShadow.z + vec3(vGround, vHaze);
    result = vec4(vColor.rgb * light * fract(vUv.x + vUv.y), 1.0);
})";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec3 vLight;
in vec2 vUv;
out vec4 result;
void main() { result = vec4(vColor.rgb * vLight * fract(vUv.x + vUv.y), 1.0); })";

GLuint compiled(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint linkedProgram(bool manyOutputs) {
    const GLuint program = glCreateProgram();
    glAttachShader(
        program,
        compiled(GL_VERTEX_SHADER,
                 (std::string(kVertexInputs) + (manyOutputs ? kManyOutputsVertexShader : kVertexShader)).c_str()));
    glAttachShader(program, compiled(GL_FRAGMENT_SHADER, manyOutputs ? kManyInputsFragmentShader : kFragmentShader));
    glLinkProgram(program);
    return program;
}

/// A grid over the whole picture, in the layout's bytes.
std::vector<std::uint8_t> gridVertices(const Layout& layout) {
    std::vector<std::uint8_t> bytes;
    const auto put = [&bytes](const void* value, std::size_t size) {
        const auto* at = static_cast<const std::uint8_t*>(value);
        bytes.insert(bytes.end(), at, at + size);
    };
    for (int y = 0; y <= kGrid; ++y) {
        for (int x = 0; x <= kGrid; ++x) {
            const float position[3] = {2.0f * x / kGrid - 1, 2.0f * y / kGrid - 1, 0.5f};
            const float u = static_cast<float>(x) / kGrid, v = static_cast<float>(y) / kGrid;
            put(position, sizeof(position));
            if (layout.attributes[1].type == GL_FLOAT) {
                const float normal[3] = {0, 0.6f, 0.8f};
                put(normal, sizeof(normal));
            } else {
                const std::int8_t normal[4] = {0, 76, 102, 0};
                put(normal, sizeof(normal));
            }
            if (layout.attributes[2].type == GL_FLOAT) {
                const float uv[2] = {u, v};
                put(uv, sizeof(uv));
            } else {
                const std::uint16_t uv[2] = {0x3800, 0x3400}; // halves: 0.5, 0.25
                put(uv, sizeof(uv));
            }
            if (layout.attributes[3].type == GL_FLOAT) {
                const float color[4] = {u, v, 0.5f, 1};
                put(color, sizeof(color));
            } else {
                const std::uint8_t color[4] = {static_cast<std::uint8_t>(u * 255), static_cast<std::uint8_t>(v * 255),
                                               128, 255};
                put(color, sizeof(color));
            }
        }
    }
    return bytes;
}

std::vector<std::uint32_t> gridIndices() {
    std::vector<std::uint32_t> indices;
    const auto at = [](int x, int y) { return static_cast<std::uint32_t>(y * (kGrid + 1) + x); };
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid; ++x) {
            indices.insert(indices.end(), {at(x, y), at(x + 1, y), at(x + 1, y + 1)});
            indices.insert(indices.end(), {at(x, y), at(x + 1, y + 1), at(x, y + 1)});
        }
    }
    return indices;
}

double threadSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

/// Draws the grid into a picture of 1280 x 720 in one draw; "drawing_thread_ms" is this thread's processor time. With
/// `facingAway`, every triangle is turned away after its vertices are shaded: what is left is the vertices' share.
/// With `manyOutputs`, the vertices pass on as many values as a lit surface's in the sun's shadow.
void gridInLayout(benchmark::State& state, Layout layout, bool facingAway, bool manyOutputs = false) {
    gl::requireContext();
    GLuint framebuffer = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glViewport(0, 0, kWidth, kHeight);
    glEnable(GL_DEPTH_TEST);
    if (facingAway) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT_AND_BACK);
    }

    const GLuint program = linkedProgram(manyOutputs);
    glUseProgram(program);
    constexpr std::array<float, 16> kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glUniformMatrix4fv(glGetUniformLocation(program, "toClip"), 1, GL_FALSE, kIdentity.data());

    GLuint vertexArray = 0, buffers[2] = {};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    const std::vector<std::uint8_t> vertices = gridVertices(layout);
    const std::vector<std::uint32_t> indices = gridIndices();
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    for (GLuint at = 0; at < layout.attributes.size(); ++at) {
        const Attribute& attribute = layout.attributes[at];
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, attribute.size, attribute.type, attribute.type != GL_FLOAT, layout.stride,
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(attribute.offset)));
    }

    const auto draw = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        glFinish();
    };
    draw(); // compiles the driver's code for the layout
    double seconds = 0;
    for (auto _ : state) {
        const double before = threadSeconds();
        draw();
        seconds += threadSeconds() - before;
    }
    state.counters["drawing_thread_ms"] = 1e3 * seconds / static_cast<double>(state.iterations());
    state.counters["bytes_a_vertex"] = layout.stride;

    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(program);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &framebuffer);
    glDisable(GL_CULL_FACE);
}

void inMilliseconds(benchmark::internal::Benchmark* run) { run->Unit(benchmark::kMillisecond)->UseRealTime(); }

BENCHMARK_CAPTURE(gridInLayout, floats, kFloats, false)->Apply(inMilliseconds);
BENCHMARK_CAPTURE(gridInLayout, packed, kPacked, false)->Apply(inMilliseconds);
BENCHMARK_CAPTURE(gridInLayout, packed_half_uv, kPackedHalfUv, false)->Apply(inMilliseconds);
BENCHMARK_CAPTURE(gridInLayout, floats_facing_away, kFloats, true)->Apply(inMilliseconds);
BENCHMARK_CAPTURE(gridInLayout, packed_facing_away, kPacked, true)->Apply(inMilliseconds);
BENCHMARK_CAPTURE(gridInLayout, packed_half_uv_facing_away, kPackedHalfUv, true)->Apply(inMilliseconds);
BENCHMARK_CAPTURE(gridInLayout, floats_many_outputs, kFloats, false, true)->Apply(inMilliseconds);
BENCHMARK_CAPTURE(gridInLayout, floats_many_outputs_facing_away, kFloats, true, true)->Apply(inMilliseconds);

} // namespace
} // namespace kb
