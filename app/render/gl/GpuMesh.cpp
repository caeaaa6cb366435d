/*
 * Holds triangles in GL buffers and draws them in one of two modes. Upload stores unique corners
 * plus an index buffer and sets indexed_; Stream writes plain vertices into a buffer it reuses and
 * clears indexed_, and Draw picks its call from that flag. Ensure creates the GL objects on first
 * use, so an empty mesh can be constructed before a context exists, but uploading, drawing and
 * releasing a filled mesh need the context current.
 */
#include "render/gl/GpuMesh.h"

#include <cstring>
#include <utility>
#include <vector>

namespace app {

GpuMesh::~GpuMesh() { Release(); }

GpuMesh::GpuMesh(GpuMesh&& o) noexcept { *this = std::move(o); }

GpuMesh& GpuMesh::operator=(GpuMesh&& o) noexcept {
  if (this != &o) {
    // Frees this mesh's own buffers first, since overwriting their names would leak them. The
    // exchanges then zero the source, so its destructor deletes nothing.
    Release();
    vao_ = std::exchange(o.vao_, 0);
    vbo_ = std::exchange(o.vbo_, 0);
    ibo_ = std::exchange(o.ibo_, 0);
    unique_ = std::exchange(o.unique_, 0);
    indexed_ = std::exchange(o.indexed_, false);
    count_ = std::exchange(o.count_, 0);
    capacity_ = std::exchange(o.capacity_, 0);
  }
  return *this;
}

void GpuMesh::Release() {
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  if (ibo_) gl::DeleteBuffers(1, &ibo_);
  ibo_ = 0;
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  vao_ = vbo_ = 0;
}

void GpuMesh::Ensure() {
  if (vao_) return;
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &vbo_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, px)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, nx)));
  gl::EnableVertexAttribArray(2);
  // Normalised: a byte of 255 reaches the shader as 1.0.
  gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, bone)));
  gl::BindVertexArray(0);
}

void GpuMesh::Upload(const MeshData& data) {
  IndexedMesh m;
  IndexMesh(data, m);
  Upload(m);
}

void GpuMesh::Upload(const IndexedMesh& m) {
  Ensure();
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(Vertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
  if (!ibo_) gl::GenBuffers(1, &ibo_);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);  // recorded in the VAO
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
  gl::BindVertexArray(0);
  count_ = m.indices.size();
  unique_ = m.vertices.size();
  // BufferData has replaced the storage Stream had sized, so the next Stream must allocate afresh.
  capacity_ = 0;
  indexed_ = true;
}

void GpuMesh::Stream(const Vertex* vertices, size_t count) {
  Ensure();
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (count > capacity_) {
    // Half as much again plus 64: 100 vertices reserve 214, so a slowly growing stream seldom
    // reallocates.
    capacity_ = count + count / 2 + 64;
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
  }
  if (count) gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices);
  count_ = count;
  indexed_ = false;
}

void GpuMesh::Draw(GLenum mode) const {
  if (!vao_ || !count_) return;
  gl::BindVertexArray(vao_);
  if (indexed_)
    gl::DrawElements(mode, static_cast<GLsizei>(count_), GL_UNSIGNED_INT, nullptr);
  else
    gl::DrawArrays(mode, 0, static_cast<GLsizei>(count_));
}

}  // namespace app
