/*
 * Reads typed values from a parsed JSON tree and throws a ContentError carrying the file label and
 * field path when a value does not fit. A required number, text or flag is looked up with Require,
 * wrapped by At in a reader for its own path, and checked by the matching As method. Optional
 * reads settle absence first and then hand over to the required ones, so the checks live in one
 * place. A reader holds a pointer to its node, not a copy, so the tree must outlive it.
 */
#include "content/ContentReader.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace rt {
namespace {

using nlohmann::json;

std::string FormatNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// A bound left at its default limit is not printed: a min of 1 alone gives " >= 1", 1 and 10 give
// " in 1..10", and no bounds give an empty text. The leading space lets callers append the result
// straight to "integer".
std::string IntRange(int min, int max) {
  const bool lo = min != ContentReader::kIntMin;
  const bool hi = max != ContentReader::kIntMax;
  if (lo && hi) return " in " + std::to_string(min) + ".." + std::to_string(max);
  if (lo) return " >= " + std::to_string(min);
  if (hi) return " <= " + std::to_string(max);
  return {};
}

std::string FloatRange(float min, float max) {
  const bool lo = min != ContentReader::kFloatMin;
  const bool hi = max != ContentReader::kFloatMax;
  if (lo && hi) return " in " + FormatNumber(min) + ".." + FormatNumber(max);
  if (lo) return " >= " + FormatNumber(min);
  if (hi) return " <= " + FormatNumber(max);
  return {};
}

std::string Expected(std::string_view what, const json& got) {
  return "expected " + std::string(what) + ", got " + DescribeJson(got);
}

// At the root the field stands alone, as in "items"; below it a dot joins the two, so "items[3]"
// and "target" give "items[3].target".
std::string Join(const std::string& path, std::string_view field) {
  if (path.empty()) return std::string(field);
  std::string out = path;
  out.push_back('.');
  out.append(field);
  return out;
}

std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

}  // namespace

std::string DescribeJson(const json& value) {
  switch (value.type()) {
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::null: return "null";
    default: break;
  }
  // Bytes that are not valid UTF-8 are replaced here; the library's default handler would throw
  // its own exception while the error message is being built.
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

ContentReader::ContentReader(const json& node, std::string file, std::string path)
    : node_(&node), file_(std::move(file)), path_(std::move(path)) {}

ContentReader ContentReader::At(const json& node, std::string path) const {
  return ContentReader(node, file_, std::move(path));
}

std::string ContentReader::FieldPath(std::string_view field) const { return Join(path_, field); }

void ContentReader::Fail(std::string_view reason) const {
  if (path_.empty()) throw ContentError(file_ + ": " + std::string(reason));
  throw ContentError(file_ + ": field \"" + path_ + "\": " + std::string(reason));
}

void ContentReader::Fail(std::string_view field, std::string_view reason) const {
  throw ContentError(file_ + ": field \"" + FieldPath(field) + "\": " + std::string(reason));
}

void ContentReader::RequireObject() const {
  if (!node_->is_object()) Fail(Expected("an object", *node_));
}

// A member holding null is still returned, so a required field set to null is reported as the
// wrong kind of value, not as missing. Only an absent member gives nullptr.
const json* ContentReader::Find(std::string_view field) const {
  RequireObject();
  const auto it = node_->find(field);
  if (it == node_->end()) return nullptr;
  return &*it;
}

// Answers false instead of throwing when the node is not an object, which is why the Opt methods
// call RequireObject before they return the default.
bool ContentReader::Has(std::string_view field) const {
  if (!node_->is_object()) return false;
  const auto it = node_->find(field);
  return it != node_->end() && !it->is_null();
}

const json& ContentReader::Require(std::string_view field, const char* expected) const {
  const json* v = Find(field);
  if (!v) Fail(field, std::string("missing (expected ") + expected + ")");
  return *v;
}

// --- the node itself -------------------------------------------------------

int ContentReader::AsInt(int min, int max) const {
  const json& v = *node_;
  const std::string what = "integer" + IntRange(min, max);
  std::int64_t n = 0;
  // Tested first because is_number_integer is also true for unsigned values. Anything above
  // kIntMax is refused before the cast, since 18446744073709551615 would turn into -1 as a signed
  // number.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(kIntMax)) Fail(Expected(what, v));
    n = static_cast<std::int64_t>(u);
  } else if (v.is_number_integer()) {
    n = v.get<std::int64_t>();
  } else if (v.is_number_float()) {
    // 3.0 is an integer written loosely; 2.5 is not.
    const double d = v.get<double>();
    // The range test must come before the cast, because converting a double that the integer type
    // cannot hold is undefined. 3.0 passes and becomes 3; 1e12 is whole but above kIntMax, so it
    // fails.
    if (!(std::floor(d) == d && d >= kIntMin && d <= kIntMax)) Fail(Expected(what, v));
    n = static_cast<std::int64_t>(d);
  } else {
    Fail(Expected(what, v));
  }
  // A negative integer has not been range-checked until here. Since min is itself an int, passing
  // this test also means the cast below loses nothing.
  if (n < min || n > max) Fail(Expected(what, v));
  return static_cast<int>(n);
}

float ContentReader::AsFloat(float min, float max) const {
  const json& v = *node_;
  const std::string what = "number" + FloatRange(min, max);
  if (!v.is_number()) Fail(Expected(what, v));
  const double d = v.get<double>();
  // The bounds are compared as doubles, and the default ones are the limits of float, so a value
  // such as 1e39 is refused here rather than overflowing in the cast.
  if (!std::isfinite(d) || d < min || d > max) Fail(Expected(what, v));
  return static_cast<float>(d);
}

std::string ContentReader::AsString() const {
  if (!node_->is_string()) Fail(Expected("text", *node_));
  return node_->get<std::string>();
}

bool ContentReader::AsBool() const {
  if (!node_->is_boolean()) Fail(Expected("true or false", *node_));
  return node_->get<bool>();
}

// --- required fields -------------------------------------------------------

int ContentReader::Int(std::string_view field, int min, int max) const {
  // The text passed to Require is used only when the member is absent; a present value of the
  // wrong kind is reported by AsInt under the same path.
  const json& v = Require(field, ("integer" + IntRange(min, max)).c_str());
  return At(v, FieldPath(field)).AsInt(min, max);
}

float ContentReader::Float(std::string_view field, float min, float max) const {
  const json& v = Require(field, ("number" + FloatRange(min, max)).c_str());
  return At(v, FieldPath(field)).AsFloat(min, max);
}

std::string ContentReader::String(std::string_view field) const {
  return At(Require(field, "text"), FieldPath(field)).AsString();
}

std::string ContentReader::Name(std::string_view field) const {
  const json& v = Require(field, "a non-empty text");
  if (!v.is_string() || v.get_ref<const std::string&>().empty()) Fail(field, Expected("a non-empty text", v));
  return v.get<std::string>();
}

bool ContentReader::Bool(std::string_view field) const {
  return At(Require(field, "true or false"), FieldPath(field)).AsBool();
}

// The result is a position in names, so callers depend on the order of the list: with "low",
// "mid", "high" the text "mid" gives 1. The match is exact, including case.
int ContentReader::Enum(std::string_view field, std::initializer_list<std::string_view> names) const {
  std::string choices;
  for (std::string_view n : names) {
    if (!choices.empty()) choices += ", ";
    choices.push_back('"');
    choices.append(n);
    choices.push_back('"');
  }
  const std::string what = "one of " + choices;
  const json& v = Require(field, what.c_str());
  if (v.is_string()) {
    int i = 0;
    for (std::string_view n : names) {
      if (v.get_ref<const std::string&>() == n) return i;
      ++i;
    }
  }
  Fail(field, Expected(what, v));
}

// --- optional fields -------------------------------------------------------

int ContentReader::OptInt(std::string_view field, int def, int min, int max) const {
  // Has is false both for an absent field and for a node that is no object; RequireObject makes
  // the second case throw instead of passing as a default. The default itself is not checked
  // against min and max.
  if (!Has(field)) {
    RequireObject();
    return def;
  }
  return Int(field, min, max);
}

float ContentReader::OptFloat(std::string_view field, float def, float min, float max) const {
  if (!Has(field)) {
    RequireObject();
    return def;
  }
  return Float(field, min, max);
}

std::string ContentReader::OptString(std::string_view field, std::string_view def) const {
  if (!Has(field)) {
    RequireObject();
    return std::string(def);
  }
  return String(field);
}

bool ContentReader::OptBool(std::string_view field, bool def) const {
  if (!Has(field)) {
    RequireObject();
    return def;
  }
  return Bool(field);
}

int ContentReader::OptEnum(std::string_view field, int def, std::initializer_list<std::string_view> names) const {
  if (!Has(field)) {
    RequireObject();
    return def;
  }
  return Enum(field, names);
}

// --- nested ----------------------------------------------------------------

ContentReader ContentReader::Child(std::string_view field) const {
  const json& v = Require(field, "an object");
  if (!v.is_object()) Fail(field, Expected("an object", v));
  return At(v, FieldPath(field));
}

std::vector<ContentReader> ContentReader::Array(std::string_view field, std::size_t minCount,
                                                std::size_t maxCount) const {
  const json& v = Require(field, "a list");
  if (!v.is_array()) Fail(field, Expected("a list", v));
  if (v.size() < minCount || v.size() > maxCount) {
    std::string want = minCount == maxCount ? "exactly " + std::to_string(minCount)
                       : maxCount == std::numeric_limits<std::size_t>::max()
                           ? "at least " + std::to_string(minCount)
                           : std::to_string(minCount) + " to " + std::to_string(maxCount);
    Fail(field, "expected a list of " + want + " entries, got " + std::to_string(v.size()));
  }
  std::vector<ContentReader> out;
  out.reserve(v.size());
  const std::string base = FieldPath(field);
  // Each element carries its own index, so a later failure in the third entry of "items" names
  // "items[2]".
  for (std::size_t i = 0; i < v.size(); ++i) out.push_back(At(v[i], Index(base, i)));
  return out;
}

std::vector<ContentReader> ContentReader::OptArray(std::string_view field) const {
  if (!Has(field)) {
    RequireObject();
    return {};
  }
  return Array(field);
}

std::vector<int> ContentReader::IntArray(std::string_view field, int min, int max, std::size_t count) const {
  std::vector<int> out;
  // Elements are checked in order and the first bad one throws, so a caller gets the whole list or
  // nothing.
  for (const ContentReader& r : count ? Array(field, count, count) : Array(field)) out.push_back(r.AsInt(min, max));
  return out;
}

std::vector<float> ContentReader::FloatArray(std::string_view field, float min, float max,
                                             std::size_t count) const {
  std::vector<float> out;
  for (const ContentReader& r : count ? Array(field, count, count) : Array(field))
    out.push_back(r.AsFloat(min, max));
  return out;
}

std::vector<std::string> ContentReader::StringArray(std::string_view field) const {
  std::vector<std::string> out;
  for (const ContentReader& r : Array(field)) out.push_back(r.AsString());
  return out;
}

std::vector<std::string> ContentReader::Keys() const {
  RequireObject();
  std::vector<std::string> out;
  for (auto it = node_->begin(); it != node_->end(); ++it) out.push_back(it.key());
  return out;
}

// Stops at the first unknown member, so several misspellings surface one at a time. An empty list
// of fields accepts only an empty object.
void ContentReader::OnlyFields(std::initializer_list<std::string_view> fields) const {
  RequireObject();
  for (auto it = node_->begin(); it != node_->end(); ++it) {
    bool known = false;
    for (std::string_view f : fields) known = known || it.key() == f;
    if (!known) Fail(it.key(), "unknown field");
  }
}

}  // namespace rt
