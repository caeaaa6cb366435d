#pragma once
// Typed, range-checked reads from a JSON node that remember where they are, so
// every failure says which file and which field, and why.
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentError.h"

namespace rt {

class ContentReader {
 public:
  static constexpr int kIntMin = std::numeric_limits<int>::min();
  static constexpr int kIntMax = std::numeric_limits<int>::max();
  static constexpr float kFloatMin = -std::numeric_limits<float>::max();
  static constexpr float kFloatMax = std::numeric_limits<float>::max();

  // file is the label used in messages, e.g. "content/cards.json"; path is
  // the node's place in the file ("" for the root).
  ContentReader(const nlohmann::json& node, std::string file, std::string path = {});

  const nlohmann::json& Json() const { return *node_; }
  const std::string& File() const { return file_; }
  const std::string& Path() const { return path_; }

  bool Has(std::string_view field) const;

  // Required fields; a missing or mistyped field throws ContentError.
  int Int(std::string_view field, int min = kIntMin, int max = kIntMax) const;
  float Float(std::string_view field, float min = kFloatMin, float max = kFloatMax) const;
  std::string String(std::string_view field) const;
  // A non-empty text.
  std::string Name(std::string_view field) const;
  bool Bool(std::string_view field) const;
  // A text that must be one of names; returns its index.
  int Enum(std::string_view field, std::initializer_list<std::string_view> names) const;

  // Optional fields: absent (or null) gives def; present but wrong still throws.
  int OptInt(std::string_view field, int def, int min = kIntMin, int max = kIntMax) const;
  float OptFloat(std::string_view field, float def, float min = kFloatMin, float max = kFloatMax) const;
  std::string OptString(std::string_view field, std::string_view def) const;
  bool OptBool(std::string_view field, bool def) const;
  int OptEnum(std::string_view field, int def, std::initializer_list<std::string_view> names) const;

  // Nested readers.
  ContentReader Child(std::string_view field) const;
  std::vector<ContentReader> Array(std::string_view field, std::size_t minCount = 0,
                                   std::size_t maxCount = std::numeric_limits<std::size_t>::max()) const;
  // Absent gives an empty list.
  std::vector<ContentReader> OptArray(std::string_view field) const;
  // Arrays of numbers or texts; count 0 means any length.
  std::vector<int> IntArray(std::string_view field, int min = kIntMin, int max = kIntMax,
                            std::size_t count = 0) const;
  std::vector<float> FloatArray(std::string_view field, float min = kFloatMin, float max = kFloatMax,
                                std::size_t count = 0) const;
  std::vector<std::string> StringArray(std::string_view field) const;
  // Member names of an object, sorted.
  std::vector<std::string> Keys() const;

  // The node itself as a value (for array elements and maps).
  int AsInt(int min = kIntMin, int max = kIntMax) const;
  float AsFloat(float min = kFloatMin, float max = kFloatMax) const;
  std::string AsString() const;
  bool AsBool() const;

  // Catches misspelled optional fields: any member not listed is an error.
  void OnlyFields(std::initializer_list<std::string_view> fields) const;

  // For checks of the caller's own, with the same message form.
  [[noreturn]] void Fail(std::string_view field, std::string_view reason) const;
  [[noreturn]] void Fail(std::string_view reason) const;

 private:
  std::string FieldPath(std::string_view field) const;
  void RequireObject() const;
  // The member, or nullptr when absent or null; throws when this is no object.
  const nlohmann::json* Find(std::string_view field) const;
  const nlohmann::json& Require(std::string_view field, const char* expected) const;
  ContentReader At(const nlohmann::json& node, std::string path) const;

  const nlohmann::json* node_;
  std::string file_;
  std::string path_;
};

// "got ..." text for messages: the value, shortened, or its kind.
std::string DescribeJson(const nlohmann::json& value);

}  // namespace rt
