/*
 * Tells which game this is, as a version string fixed at build time and a digest of the content
 * folder that is kept until the content root changes.
 */
#include "replay/Identity.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "content/Content.h"

#ifndef SAVANNA_VERSION
#define SAVANNA_VERSION "0"
#endif

namespace sim::replay {

const char* GameVersion() { return SAVANNA_VERSION; }

const std::string& ContentHash() {
  static std::string root, hash;
  if (!hash.empty() && root == rt::Content::Root()) return hash;
  root = rt::Content::Root();
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec).generic_string());
  // Directory iteration has no fixed order and the hash depends on order, so the same content
  // needs sorting to give the same digest.
  std::sort(files.begin(), files.end());
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
  };
  for (const std::string& f : files) {
    // The terminator marks where the name ends, so name "ab" with bytes "c" differs from name "a"
    // with bytes "bc".
    mix(f.data(), f.size() + 1);  // the name and its terminator
    std::ifstream in(fs::path(root) / f, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    mix(bytes.data(), bytes.size());
  }
  char buf[17];
  // Filled from the lowest hex digit backwards, keeping leading zeros: 0x2f gives fourteen zeros,
  // then "2f".
  for (int i = 15; i >= 0; --i, h >>= 4) buf[i] = "0123456789abcdef"[h & 15];
  buf[16] = 0;
  hash = buf;
  return hash;
}

}  // namespace sim::replay
