/*
 * Keeps one process-wide table of registered names, parsed JSON documents and validators, and
 * answers content requests from it. A request first turns a name into a relative file, then looks
 * in the cache, and on a miss reads and parses the file under the root. Readers point into the
 * cached tree, so emptying the cache ends their use too. CheckAll takes the same path for the
 * files it gathers, but collects failures as text instead of throwing.
 */
#include "content/Content.h"

#include "content/JsonText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

namespace rt {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A variable that is set but empty counts as unset. It is read when the state is first built and
// again on Reset, not on later loads.
std::string DefaultRoot() {
  if (const char* env = std::getenv("SAVANNA_CONTENT_DIR"); env && *env) return env;
#ifdef SAVANNA_CONTENT_DIR
  return SAVANNA_CONTENT_DIR;
#else
  return "content";
#endif
}

struct ContentState {
  std::string root = DefaultRoot();
  std::map<std::string, std::string, std::less<>> names;
  // Keyed by the resolved file, not the requested name, so two names registered for one file share
  // one parse.
  std::unordered_map<std::string, json> cache;  // node-based: references stay valid
  std::map<std::string, ContentValidator, std::less<>> validators;
};

ContentState& State() {
  static ContentState state;
  return state;
}

json ParseFile(const std::string& relative) {
  const std::string label = Content::Label(relative);
  const fs::path path = fs::path(State().root) / relative;
  return ParseContentJson(ReadContentFile(path.string(), label), label);
}

}  // namespace

void Content::SetRoot(const std::string& path) {
  ContentState& s = State();
  s.root = path;
  s.cache.clear();
}

const std::string& Content::Root() { return State().root; }

void Content::Register(std::string_view name, std::string_view relativeFile) {
  State().names.insert_or_assign(std::string(name), std::string(relativeFile));
}

std::string Content::FileFor(std::string_view nameOrFile) {
  const ContentState& s = State();
  const auto it = s.names.find(nameOrFile);
  return it != s.names.end() ? it->second : std::string(nameOrFile);
}

std::string Content::Label(std::string_view nameOrFile) { return "content/" + FileFor(nameOrFile); }

const json& Content::Load(std::string_view nameOrFile) {
  ContentState& s = State();
  const std::string file = FileFor(nameOrFile);
  if (const auto it = s.cache.find(file); it != s.cache.end()) return it->second;
  // A file that failed is therefore read again on the next request.
  json parsed = ParseFile(file);  // throws before anything is cached
  return s.cache.emplace(file, std::move(parsed)).first->second;
}

ContentReader Content::Read(std::string_view nameOrFile) {
  return ContentReader(Load(nameOrFile), Label(nameOrFile));
}

void Content::ClearCache() { State().cache.clear(); }

// The name is turned into a file when CheckAll runs, so a validator may be registered before its
// name is.
void Content::RegisterValidator(std::string_view nameOrFile, ContentValidator validator) {
  State().validators.insert_or_assign(std::string(nameOrFile), std::move(validator));
}

std::vector<std::string> Content::CheckAll() {
  ContentState& s = State();
  std::vector<std::string> messages;
  std::vector<std::string> broken;  // files that failed to load: reported once

  // Every file parses, whether or not anything validates it.
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(s.root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json")
      files.push_back(fs::relative(it->path(), s.root, ec).generic_string());
  }
  if (ec) messages.push_back("content: cannot list " + s.root + " (" + ec.message() + ")");
  // Registered files join the list even if the walk did not find them, so a name pointing at a
  // missing file is reported. A file both found and registered is listed twice until sorting puts
  // the copies side by side for unique.
  for (const auto& [name, file] : s.names) files.push_back(file);
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  for (const std::string& file : files) {
    try {
      // Files already cached are not read again, so edits on disk show up here only after the
      // cache is emptied.
      Load(file);
    } catch (const ContentError& e) {
      messages.push_back(e.what());
      broken.push_back(file);
    } catch (const std::exception& e) {
      // Whatever else goes wrong with one file, the others are still checked.
      messages.push_back(Label(file) + ": " + e.what());
      broken.push_back(file);
    }
  }

  for (const auto& [name, validator] : s.validators) {
    const std::string file = FileFor(name);
    // Reading a broken file again would add its load error a second time.
    if (std::find(broken.begin(), broken.end(), file) != broken.end()) continue;
    try {
      ContentReader reader = Read(name);
      validator(reader);
    } catch (const ContentError& e) {
      messages.push_back(e.what());
    } catch (const std::exception& e) {
      messages.push_back(Label(name) + ": " + e.what());
    }
  }
  return messages;
}

void Content::Reset() {
  ContentState& s = State();
  s.root = DefaultRoot();
  s.names.clear();
  s.cache.clear();
  s.validators.clear();
}

}  // namespace rt
