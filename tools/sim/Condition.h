#pragma once
// A check on the state dump: a JSON pointer, an operator and a value, as the
// script's `expect` and `until` write them.
#include <string>
#include <string_view>

#include "core/Json.h"

namespace sim {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near, Contains };

struct Condition {
  std::string path;       // JSON pointer into the dump
  CompareOp op = CompareOp::Equal;
  std::string opText;     // as written
  std::string valueText;  // as written
  rt::Json value;         // VALUE read as JSON, else as text

  // "PATH OP VALUE"
  std::string Text() const;
  // The dump's top-level section the path reads ("" for the whole dump).
  std::string Section() const;
  // The entry under that section the path reads ("" when the path stops at it).
  std::string SectionKey() const;
  // The list element under that entry the path reads, when the next token is
  // an array index; else -1.
  int SectionIndex() const;
};

bool ParseCompareOp(std::string_view text, CompareOp& out);
// Checks the pointer syntax; false with a reason.
bool ValidPointer(const std::string& path, std::string& reason);
// JSON when the text parses as JSON, else the text itself.
rt::Json ParseValue(const std::string& text);

struct CheckResult {
  bool ok = false;
  std::string actual;  // the value found, as compact JSON (shortened), or <missing>
};

CheckResult Evaluate(const Condition& c, const rt::Json& root);

}  // namespace sim
