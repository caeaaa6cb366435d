/*
 * Ties a uniquely named directory to the life of an object, which deletes it with its contents
 * when destroyed.
 */
#pragma once
// A fresh directory per test, under $SAVANNA_TEST_TMP when CTest sets it.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class LeafTempDir {
 public:
  LeafTempDir() {
    namespace fs = std::filesystem;
    const char* base = std::getenv("SAVANNA_TEST_TMP");
    // An empty variable counts as unset.
    fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(root);
    std::string pattern = (root / "leaf-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~LeafTempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  LeafTempDir(const LeafTempDir&) = delete;
  LeafTempDir& operator=(const LeafTempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};
