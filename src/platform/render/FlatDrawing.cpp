/*
 * Streams coloured, textured triangles to the GPU and draws runs of them. Init must run once, with
 * a GL context current, before the rest; Upload then replaces the whole buffer and Draw reads from
 * it, so vertices changed after Upload are not seen until the next one. Blending, depth test and
 * viewport are left to the caller.
 */
#include "platform/render/FlatDrawing.h"

#include <epoxy/gl.h>

#include "platform/core/Assert.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/ShaderProgram.h"

namespace qm {

void FlatDrawing::Init() {
    program_ = LinkProgramFiles("Flat");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), nullptr);
    glEnableVertexAttribArray(1);
    // Offsets in bytes: x, y, z take 3 * 4 = 12, and u, v bring the colour to 20.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(20));
    glBindVertexArray(0);
}

void FlatDrawing::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FlatVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    // Draw checks against this count, as `vertices` may be refilled after the upload.
    uploaded_ = vertices.size();
}

void FlatDrawing::Draw(const Matrix4x4& proj, uint32_t tex, size_t first, size_t count) {
    QM_ASSERT(first + count <= uploaded_,
              "flat triangles are drawn from the vertices uploaded: add them and Upload first");
    glUseProgram(program_);
    glUniformMatrix4fv(glGetUniformLocation(program_, "uProj"), 1, GL_FALSE, proj.m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

}  // namespace qm
