#include "engine/render/gl/flat_pass.hpp"

#include "engine/render/draw_list.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/gl/streams.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace kb::gl {

void prepareFlat(const DrawList& list) {
    for (const DrawList::Batch& batch : list.batches()) TextureAccess::prepare(batch.texture.get());
}

namespace {

void flatLayout() {
    setAttribute(kPosition, 2, GL_FLOAT, sizeof(DrawVertex), offsetof(DrawVertex, position));
    setAttribute(kUv, 2, GL_FLOAT, sizeof(DrawVertex), offsetof(DrawVertex, uv));
    setAttribute(kColor, 4, GL_UNSIGNED_BYTE, sizeof(DrawVertex), offsetof(DrawVertex, color));
}

} // namespace

void drawFlat(const DrawList& list, const Mat4& toClip) {
    if (list.empty()) return;
    static std::vector<std::uint32_t> indices; // kept for the next list, which needs as much room
    indices.clear();
    for (const DrawList::Batch& batch : list.batches())
        indices.insert(indices.end(), batch.indices.begin(), batch.indices.end());
    Stream& stream = Stream::take(flatLayout, list.vertices().size_bytes(), std::span(indices).size_bytes());
    stream.write(std::as_bytes(list.vertices()), std::as_bytes(std::span(indices)));

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    std::size_t first = 0;
    std::optional<bool> textured;
    for (const DrawList::Batch& batch : list.batches()) {
        // Pictures one after another are drawn by one program, set up once.
        if (textured != (batch.texture != nullptr)) {
            textured = batch.texture != nullptr;
            const Program& program = useProgram(Shader::Flat, *textured ? unsigned{kTextured} : 0);
            glUniformMatrix4fv(program.toClip, 1, GL_FALSE, &toClip[0][0]);
        }
        if (batch.texture) TextureAccess::bind(*batch.texture, kMainUnit);
        drawTriangles(batch.indices.size(), first * sizeof(std::uint32_t));
        first += batch.indices.size();
    }
    stream.release();
}

} // namespace kb::gl
