// The cache file: a header, then each tile with its own checksum. Anything
// that does not add up makes the whole file count as absent.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "nav/detail/NavImpl.h"

namespace rt::nav_detail {

namespace {

constexpr char kMagic[4] = {'S', 'V', 'N', 'M'};
constexpr uint32_t kFormat = 1;

struct Header {
  char magic[4];
  uint32_t format;
  uint64_t key;
  float origin[3];
  float tileWorld;
  int32_t tilesX, tilesZ;
  uint32_t tileCount;
  uint32_t pad;
};

struct TileHeader {
  int32_t x, y;
  uint32_t size;
  uint32_t pad;
  uint64_t hash;
};

template <class T>
bool Take(const std::vector<char>& buf, size_t& at, T& out) {
  if (buf.size() - at < sizeof(T)) return false;
  std::memcpy(&out, buf.data() + at, sizeof(T));
  at += sizeof(T);
  return true;
}

}  // namespace

uint64_t HashBytes(const void* data, size_t size, uint64_t h) {
  // FNV-1a over 8-byte words, then the tail bytes.
  constexpr uint64_t kPrime = 1099511628211ull;
  const auto* p = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * kPrime;
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ p[i]) * kPrime;
  return h;
}

bool LoadCache(const std::string& path, uint64_t key, BakedMesh& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<char> buf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = 0;
  Header h{};
  if (!Take(buf, at, h) || std::memcmp(h.magic, kMagic, 4) != 0 || h.format != kFormat || h.key != key) return false;
  if (h.tilesX <= 0 || h.tilesZ <= 0 || h.tileCount == 0 ||
      h.tileCount > static_cast<uint32_t>(h.tilesX) * static_cast<uint32_t>(h.tilesZ) || !(h.tileWorld > 0))
    return false;
  BakedMesh m;
  std::memcpy(m.origin, h.origin, sizeof m.origin);
  m.tileWorld = h.tileWorld;
  m.tilesX = h.tilesX;
  m.tilesZ = h.tilesZ;
  m.tiles.resize(h.tileCount);
  for (TileBlob& t : m.tiles) {
    TileHeader th{};
    if (!Take(buf, at, th) || th.size == 0 || buf.size() - at < th.size) return false;
    if (th.x < 0 || th.x >= h.tilesX || th.y < 0 || th.y >= h.tilesZ) return false;
    if (HashBytes(buf.data() + at, th.size, 14695981039346656037ull) != th.hash) return false;
    t.x = th.x;
    t.y = th.y;
    t.data.assign(buf.data() + at, buf.data() + at + th.size);
    at += th.size;
  }
  if (at != buf.size()) return false;
  out = std::move(m);
  return true;
}

bool WriteCache(const std::string& path, uint64_t key, const BakedMesh& mesh) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string tmp = path + ".tmp" + std::to_string(static_cast<unsigned long>(::getpid()));
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, 4);
    h.format = kFormat;
    h.key = key;
    std::memcpy(h.origin, mesh.origin, sizeof h.origin);
    h.tileWorld = mesh.tileWorld;
    h.tilesX = mesh.tilesX;
    h.tilesZ = mesh.tilesZ;
    h.tileCount = static_cast<uint32_t>(mesh.tiles.size());
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    for (const TileBlob& t : mesh.tiles) {
      TileHeader th{};
      th.x = t.x;
      th.y = t.y;
      th.size = static_cast<uint32_t>(t.data.size());
      th.hash = HashBytes(t.data.data(), t.data.size(), 14695981039346656037ull);
      out.write(reinterpret_cast<const char*>(&th), sizeof th);
      out.write(reinterpret_cast<const char*>(t.data.data()), static_cast<std::streamsize>(t.data.size()));
    }
    if (!out) {
      out.close();
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  // Readers never see a half-written file.
  std::filesystem::rename(tmp, path, ec);
  if (ec) std::filesystem::remove(tmp, ec);
  return !ec;
}

}  // namespace rt::nav_detail
