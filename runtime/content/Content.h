#pragma once
// Authored JSON under the content root, loaded by the names the game uses
// ("AchScriptable" -> "achievements.json") or by relative file name, parsed
// once and cached. Problems surface as ContentError naming file, field, reason.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentError.h"
#include "content/ContentReader.h"

namespace rt {

using ContentValidator = std::function<void(ContentReader&)>;

class Content {
 public:
  // Default root: $SAVANNA_CONTENT_DIR when set, else the build's content folder.
  // Changing the root empties the cache (references from Load become invalid).
  static void SetRoot(const std::string& path);
  static const std::string& Root();

  static void Register(std::string_view name, std::string_view relativeFile);
  // The relative file a name stands for; an unregistered name is a file name.
  static std::string FileFor(std::string_view nameOrFile);
  // "content/<relative file>", the label used in messages.
  static std::string Label(std::string_view nameOrFile);

  // Parsed JSON, cached until the root changes or ClearCache().
  static const nlohmann::json& Load(std::string_view nameOrFile);
  // A reader on the loaded root.
  static ContentReader Read(std::string_view nameOrFile);
  static void ClearCache();

  // A validator reads the file through the reader and throws ContentError on
  // anything wrong. One validator per name; registering again replaces it.
  static void RegisterValidator(std::string_view nameOrFile, ContentValidator validator);
  // Parses every .json file under the root and runs every validator; returns
  // one message per failing file or validator (empty when all is well).
  static std::vector<std::string> CheckAll();

  // Back to the default root with no names, validators or cache (tests).
  static void Reset();
};

}  // namespace rt
