#include "render/gl/GpuMesh.h"

#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace app {

GpuMesh::~GpuMesh() { Release(); }

GpuMesh::GpuMesh(GpuMesh&& o) noexcept { *this = std::move(o); }

GpuMesh& GpuMesh::operator=(GpuMesh&& o) noexcept {
  if (this != &o) {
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
  gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, bone)));
  gl::BindVertexArray(0);
}

namespace {

struct CornerKey {
  float x, y, z, bone;
  Rgba8 color;
  bool operator==(const CornerKey& o) const {
    return x == o.x && y == o.y && z == o.z && bone == o.bone && color == o.color;
  }
};

struct CornerHash {
  size_t operator()(const CornerKey& k) const {
    uint32_t h = 2166136261u;
    auto mix = [&h](const void* p, size_t n) {
      const auto* b = static_cast<const unsigned char*>(p);
      for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 16777619u;
    };
    mix(&k.x, sizeof k.x);
    mix(&k.y, sizeof k.y);
    mix(&k.z, sizeof k.z);
    mix(&k.bone, sizeof k.bone);
    mix(&k.color, sizeof k.color);
    return h;
  }
};

}  // namespace

void GpuMesh::Upload(const MeshData& data) {
  Ensure();
  std::vector<Vertex> unique;
  std::vector<uint32_t> index;
  unique.reserve(data.vertices.size() / 3);
  index.reserve(data.vertices.size());
  std::unordered_map<CornerKey, uint32_t, CornerHash> seen;
  seen.reserve(data.vertices.size());
  for (const Vertex& v : data.vertices) {
    CornerKey k{v.px, v.py, v.pz, v.bone, v.color};
    auto [it, added] = seen.emplace(k, static_cast<uint32_t>(unique.size()));
    if (added) unique.push_back(v);
    index.push_back(it->second);
  }
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unique.size() * sizeof(Vertex)), unique.data(),
                 GL_STATIC_DRAW);
  if (!ibo_) gl::GenBuffers(1, &ibo_);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);  // recorded in the VAO
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index.size() * sizeof(uint32_t)), index.data(),
                 GL_STATIC_DRAW);
  gl::BindVertexArray(0);
  count_ = index.size();
  unique_ = unique.size();
  capacity_ = 0;
  indexed_ = true;
}

void GpuMesh::Stream(const Vertex* vertices, size_t count) {
  Ensure();
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (count > capacity_) {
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
