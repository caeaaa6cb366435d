/*
 * Decides whether a check holds on a JSON dump. Evaluate resolves the pointer and picks a helper
 * by operator: Same for equality, Ordered for the four inequalities, Near for the tolerance and
 * Contains for membership. Text found in the dump is matched against the expected value as text,
 * except where both sides of Ordered or Near read as numbers. The Section methods split the same
 * pointer into its leading tokens, which name the part of the dump the check reads.
 */
#include "Condition.h"

#include <cmath>

#include "Options.h"

namespace sim {
namespace {

constexpr double kNear = 1e-3;
constexpr size_t kShownChars = 300;

using Json = rt::Json;

// The expected value as text, for comparisons with text in the dump.
std::string ExpectedText(const Condition& c) {
  // A JSON string loses its quotes, while any other value keeps the script's spelling: 1.0 stays
  // "1.0" and does not equal the text "1".
  return c.value.is_string() ? c.value.get<std::string>() : c.valueText;
}

// A number, or a text that is exactly a number.
bool AsNumber(const Json& j, double& out) {
  if (j.is_number()) {
    out = j.get<double>();
    return true;
  }
  if (j.is_string()) return ParseDouble(j.get<std::string>(), out);
  return false;
}

bool Same(const Json& actual, const Json& expected, const std::string& expectedText) {
  if (actual.is_string()) return actual.get<std::string>() == expectedText;
  // Both sides go through double, so 2 equals 2.0.
  if (actual.is_number() && expected.is_number()) return actual.get<double>() == expected.get<double>();
  return actual == expected;
}

bool Near(const Json& actual, const Json& expected) {
  if (actual.is_array() && expected.is_array()) {
    // Arrays must match in length, and one element out of tolerance fails the whole; nested arrays
    // recurse.
    if (actual.size() != expected.size()) return false;
    for (size_t i = 0; i < actual.size(); ++i)
      if (!Near(actual[i], expected[i])) return false;
    return true;
  }
  double a = 0, e = 0;
  // The added 1e-12 absorbs rounding in the subtraction, so values written 0.001 apart still pass.
  return AsNumber(actual, a) && AsNumber(expected, e) && std::fabs(a - e) <= kNear + 1e-12;
}

// The return value tells whether the two can be ordered, and ok carries the answer. Numbers are
// tried first: the text "10" is greater than 9 here, though as text it would sort before "9".
bool Ordered(const Json& actual, const Condition& c, bool& ok) {
  double a = 0, e = 0;
  int cmp = 0;
  if (AsNumber(actual, a) && AsNumber(c.value, e)) {
    cmp = a < e ? -1 : (a > e ? 1 : 0);
  } else if (actual.is_string()) {
    const std::string s = actual.get<std::string>();
    const std::string t = ExpectedText(c);
    cmp = s < t ? -1 : (s > t ? 1 : 0);
  } else {
    return false;  // not comparable
  }
  switch (c.op) {
    case CompareOp::Less: ok = cmp < 0; break;
    case CompareOp::LessEqual: ok = cmp <= 0; break;
    case CompareOp::Greater: ok = cmp > 0; break;
    case CompareOp::GreaterEqual: ok = cmp >= 0; break;
    default: ok = false; break;
  }
  return true;
}

bool Contains(const Json& actual, const Condition& c) {
  const std::string text = ExpectedText(c);
  if (actual.is_string()) return actual.get<std::string>().find(text) != std::string::npos;
  if (actual.is_array()) {
    for (const Json& e : actual) {
      // Text elements are left to the substring test on the next line, which covers equality too;
      // a number must match whole, so 3 is not found in [30].
      if (Same(e, c.value, text) && !e.is_string()) return true;
      if (e.is_string() && e.get<std::string>().find(text) != std::string::npos) return true;
    }
    return false;
  }
  // For an object the text is a key, whatever value lies under it.
  if (actual.is_object()) return actual.contains(text);
  return false;
}

std::string Shown(const Json& j) {
  // The replace handler substitutes invalid UTF-8, where the default one would throw.
  std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (s.size() > kShownChars) {
    const size_t more = s.size() - kShownChars;
    s.resize(kShownChars);
    s += "... (" + std::to_string(more) + " more characters)";
  }
  return s;
}

}  // namespace

std::string Condition::Text() const { return path + " " + opText + " " + valueText; }

namespace {

// The pointer's token at `index` (0 the first), unescaped; "" past its end.
std::string Token(const std::string& path, int index) {
  // For "/ui/buttons/Attack" and index 1, the first pass steps to 1 and finds the next slash at 3;
  // the second steps to 4, and the token is "buttons".
  size_t start = 0;
  for (int i = 0; i <= index; ++i) {
    if (start >= path.size() || path[start] != '/') return {};
    ++start;
    if (i == index) break;
    const auto slash = path.find('/', start);
    if (slash == std::string::npos) return {};
    start = slash;
  }
  const auto slash = path.find('/', start);
  std::string token = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
  // Unescape ~1 and ~0 (in that order).
  for (size_t p; (p = token.find("~1")) != std::string::npos;) token.replace(p, 2, "/");
  // Undoing ~0 last keeps "~01" meaning the name "~1"; the other order would turn it into "/".
  for (size_t p; (p = token.find("~0")) != std::string::npos;) token.replace(p, 2, "~");
  return token;
}

}  // namespace

std::string Condition::Section() const { return path.size() < 2 ? std::string() : Token(path, 0); }

std::string Condition::SectionKey() const { return Section().empty() ? std::string() : Token(path, 1); }

int Condition::SectionIndex() const {
  if (SectionKey().empty()) return -1;
  const std::string t = Token(path, 2);
  // Only a pointer's own form of an index: digits, no leading zero.
  if (t.empty() || t.size() > 6 || (t.size() > 1 && t[0] == '0')) return -1;
  for (char ch : t)
    if (ch < '0' || ch > '9') return -1;
  // The limit of six digits above keeps stoi inside the range of int.
  return std::stoi(t);
}

bool ParseCompareOp(std::string_view text, CompareOp& out) {
  struct Entry {
    std::string_view text;
    CompareOp op;
  };
  static constexpr Entry kOps[] = {
      {"==", CompareOp::Equal},     {"!=", CompareOp::NotEqual},    {"<", CompareOp::Less},
      {"<=", CompareOp::LessEqual}, {">", CompareOp::Greater},      {">=", CompareOp::GreaterEqual},
      {"~=", CompareOp::Near},      {"contains", CompareOp::Contains},
  };
  for (const auto& e : kOps)
    if (e.text == text) {
      out = e.op;
      return true;
    }
  return false;
}

bool ValidPointer(const std::string& path, std::string& reason) {
  if (path.empty() || path[0] != '/') {
    reason = "the path must be a JSON pointer starting with '/', got \"" + path + "\"";
    return false;
  }
  try {
    // Built only for its parsing, which throws on a bad escape.
    Json::json_pointer p(path);
    (void)p;
  } catch (const std::exception&) {
    reason = "bad JSON pointer \"" + path + "\" (escape '~' as ~0 and '/' in names as ~1)";
    return false;
  }
  return true;
}

Json ParseValue(const std::string& text) {
  // The false argument turns exceptions off, so text such as GroundCam comes back discarded and is
  // kept as a string.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return Json(text);
  return j;
}

CheckResult Evaluate(const Condition& c, const Json& root) {
  CheckResult r;
  const Json* found = nullptr;
  try {
    // The const at() throws for an absent key as well as for an index out of range, and both count
    // as missing.
    found = &root.at(Json::json_pointer(c.path));
  } catch (const std::exception&) {
    found = nullptr;
  }
  if (!found) {
    r.actual = "<missing>";
    // ok is still false here, so a missing value fails every operator, != included.
    return r;
  }
  const Json& a = *found;
  r.actual = Shown(a);
  switch (c.op) {
    case CompareOp::Equal: r.ok = Same(a, c.value, ExpectedText(c)); break;
    case CompareOp::NotEqual: r.ok = !Same(a, c.value, ExpectedText(c)); break;
    case CompareOp::Less:
    case CompareOp::LessEqual:
    case CompareOp::Greater:
    case CompareOp::GreaterEqual:
      if (!Ordered(a, c, r.ok)) r.ok = false;
      break;
    case CompareOp::Near: r.ok = Near(a, c.value); break;
    case CompareOp::Contains: r.ok = Contains(a, c); break;
  }
  return r;
}

}  // namespace sim
