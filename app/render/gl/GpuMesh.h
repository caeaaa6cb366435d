#pragma once
// Vertex data of the 3D renderer on the GPU: one VAO and VBO in the Vertex
// layout (position, normal, colour, bone).
#include <cstddef>

#include "render/gl/Gl.h"
#include "render/mesh/MeshBuilder.h"
#include "render/mesh/MeshIndex.h"

namespace app {

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  GpuMesh(GpuMesh&& o) noexcept;
  GpuMesh& operator=(GpuMesh&& o) noexcept;

  // Static upload. Corners shared by several triangles (same position,
  // colour and bone) are stored once and indexed: the lit shader finds each
  // face's normal per pixel, so sharing keeps the faceted look while the
  // vertex stage, which a software rasterizer runs on one thread, does a
  // fraction of the work.
  void Upload(const MeshData& data);
  void Upload(const IndexedMesh& mesh);  // already indexed (built off the render thread)
  size_t uniqueVertices() const { return unique_; }
  // Streaming upload (particles, trails); grows the buffer as needed.
  void Stream(const Vertex* vertices, size_t count);
  void Draw(GLenum mode = GL_TRIANGLES) const;
  size_t count() const { return count_; }

 private:
  void Ensure();
  void Release();
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t count_ = 0, capacity_ = 0, unique_ = 0;
  bool indexed_ = false;
};

}  // namespace app
