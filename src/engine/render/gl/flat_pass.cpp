#include "engine/render/gl/flat_pass.hpp"

#include "engine/render/draw_list.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/shaders.hpp"

#include <cstddef>

namespace kb::gl {

void prepareFlat(const DrawList& list) {
    for (const DrawList::Batch& batch : list.batches()) TextureAccess::prepare(batch.texture.get());
}

void drawFlat(const DrawList& list, const Mat4& toClip) {
    if (list.empty()) return;
    static const MeshObject stream;
    glBindVertexArray(stream.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, stream.vertices);
    glBufferData(GL_ARRAY_BUFFER, list.vertices().size_bytes(), list.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.indices().size_bytes(), list.indices().data(), GL_STREAM_DRAW);
    setAttribute(kPosition, 2, GL_FLOAT, sizeof(DrawVertex), offsetof(DrawVertex, position));
    setAttribute(kUv, 2, GL_FLOAT, sizeof(DrawVertex), offsetof(DrawVertex, uv));
    setAttribute(kColor, 4, GL_UNSIGNED_BYTE, sizeof(DrawVertex), offsetof(DrawVertex, color));

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const DrawList::Batch& batch : list.batches()) {
        const Program& program = useProgram(Shader::Flat, batch.texture ? unsigned{kTextured} : 0);
        glUniformMatrix4fv(program.toClip, 1, GL_FALSE, &toClip[0][0]);
        if (batch.texture) TextureAccess::bind(*batch.texture, kMainUnit);
        drawTriangles(batch.indexCount, batch.firstIndex * sizeof(std::uint32_t));
    }
}

} // namespace kb::gl
