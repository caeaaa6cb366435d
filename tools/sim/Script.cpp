/*
 * Turns script text into a list of commands ordered by time, stopping at the first bad line with
 * an error that gives its number, the reason and the line itself. ParseScript splits the text into
 * lines, Lex cuts a line into tokens that remember their position, and ParseCommand chooses the
 * grammar by the third token and fills the Command fields that grammar uses. Names may span
 * several tokens, so many rules find their parts by counting from the end of the line.
 * CheckFrameRate is a separate step after parsing because it depends on the frame rate of the run.
 */
#include "Script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Options.h"

namespace sim {
namespace {

// The offsets are bytes into the line, with end exclusive and any quote marks inside the range, so
// a run of tokens can be cut out again with its original spacing.
struct Token {
  std::string text;  // decoded for quoted tokens
  size_t start = 0, end = 0;
  bool quoted = false;
};

// Splits on spaces; "..." is one JSON string token; a bare token starting
// with '#' ends the line.
bool Lex(const std::string& line, std::vector<Token>& out, std::string& reason) {
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    Token t;
    t.start = i;
    if (line[i] == '"') {
      // A backslash skips the byte after it too, so an escaped quote does not end the token. When
      // the backslash is the last byte, j lands one past the size, which is why the test below is
      // >= and not ==.
      size_t j = i + 1;
      while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2 : 1;
      if (j >= line.size()) {
        reason = "unterminated quoted text";
        return false;
      }
      // Parsing with exceptions off decodes the escapes and turns a bad one into a reason instead
      // of a throw.
      const rt::Json s = rt::Json::parse(line.substr(i, j + 1 - i), nullptr, false);
      if (s.is_discarded() || !s.is_string()) {
        reason = "bad quoted text " + line.substr(i, j + 1 - i);
        return false;
      }
      t.text = s.get<std::string>();
      t.quoted = true;
      // No space is needed after the closing quote: "a"b gives two tokens. A quote inside a bare
      // token is an ordinary character.
      t.end = j + 1;
    } else {
      // Only a # at the start of a token counts: A#1 stays whole, and so does a quoted "#1".
      if (line[i] == '#') break;
      size_t j = i;
      while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
      t.text = line.substr(i, j - i);
      t.end = j;
    }
    i = t.end;
    out.push_back(std::move(t));
  }
  return true;
}

// Reads one line by token index. It keeps a reference to the line, so it must not outlive it, and
// the accessors check no bounds: callers establish the token count first.
class LineParser {
 public:
  LineParser(const std::string& line, std::vector<Token> tokens) : line_(line), t_(std::move(tokens)) {}

  size_t size() const { return t_.size(); }
  const std::string& at(size_t i) const { return t_[i].text; }

  // Tokens i..j (inclusive) as written, or the decoded text of one quoted token.
  std::string Span(size_t i, size_t j) const {
    // Big  Button written bare keeps both of its spaces, and a single "Big Button" loses its
    // quotes. In a span of several tokens, quote marks stay as written.
    if (i == j && t_[i].quoted) return t_[i].text;
    return Raw(i, j);
  }
  std::string Raw(size_t i, size_t j) const { return line_.substr(t_[i].start, t_[j].end - t_[i].start); }
  bool Quoted(size_t i) const { return t_[i].quoted; }

  // A quoted "5" is text and is refused here, even though its content reads as a number.
  bool Number(size_t i, const char* what, double& out, std::string& reason) const {
    if (!ParseDouble(t_[i].text, out) || t_[i].quoted) {
      reason = std::string(what) + " is not a number: \"" + t_[i].text + "\"";
      return false;
    }
    return true;
  }
  bool Index(size_t i, const char* what, int& out, std::string& reason) const {
    long long n = 0;
    // The upper limit also keeps the cast to int below in range.
    if (!ParseInt(t_[i].text, n) || n < 0 || n > 1000000) {
      reason = std::string(what) + " must be a whole number from 0, got \"" + t_[i].text + "\"";
      return false;
    }
    out = static_cast<int>(n);
    return true;
  }

 private:
  const std::string& line_;
  std::vector<Token> t_;
};

// The limits count every token, including at and the time, so at 2 press Go has 4.
bool Need(const LineParser& p, size_t min, size_t max, const char* usage, std::string& reason) {
  if (p.size() < min || p.size() > max) {
    reason = std::string("usage: at T ") + usage;
    return false;
  }
  return true;
}

bool ParseCondition(const LineParser& p, size_t first, size_t last, Command& c, std::string& reason) {
  // first: PATH, first+1: OP, first+2..last: VALUE
  if (last < first + 2) {
    reason = "expected PATH OP VALUE";
    return false;
  }
  c.condition.path = p.at(first);
  if (!ValidPointer(c.condition.path, reason)) return false;
  c.condition.opText = p.at(first + 1);
  if (!ParseCompareOp(c.condition.opText, c.condition.op)) {
    reason = "unknown operator \"" + c.condition.opText + "\" (use == != < <= > >= ~= contains)";
    return false;
  }
  // One quoted token is text; anything else is JSON when it reads as JSON.
  c.condition.valueText = p.Raw(first + 2, last);
  // So "5" compares as text and 5 as a number. Raw text is used for the rest because a value such
  // as [1, 2] is split over several tokens and must be joined again.
  c.condition.value = first + 2 == last && p.Quoted(last) ? rt::Json(p.at(last)) : ParseValue(c.condition.valueText);
  if (c.condition.op == CompareOp::Near) {
    const rt::Json& v = c.condition.value;
    bool numeric = v.is_number();
    // Each element has to be a number itself, so nested arrays are refused; an empty array passes.
    if (v.is_array()) {
      numeric = true;
      for (const auto& e : v) numeric = numeric && e.is_number();
    }
    if (!numeric) {
      reason = "~= needs a number or an array of numbers, got " + c.condition.valueText;
      return false;
    }
  }
  return true;
}

bool ParseCommand(const LineParser& p, Command& c, std::string& reason) {
  // Reading token 0 before the size test is fine because ParseScript skips lines that have no
  // tokens.
  if (p.at(0) != "at" || p.size() < 3) {
    reason = "expected \"at T COMMAND\"";
    return false;
  }
  if (!p.Number(1, "the time", c.time, reason)) return false;
  if (c.time < 0) {
    reason = "the time must not be negative";
    return false;
  }
  const std::string& word = p.at(2);
  const size_t n = p.size();

  if (word == "axis") {
    if (!Need(p, 5, 99, "axis NAME VALUE", reason)) return false;
    c.kind = CommandKind::Axis;
    // The value is the last token and the name is all that lies between: axis Mouse X 3 has n = 6,
    // so the name is tokens 3 to 4.
    c.name = p.Span(3, n - 2);
    if (!p.Number(n - 1, "the axis value", c.value, reason)) return false;
    if (c.name != "Horizontal" && c.name != "Vertical" && c.name != "Mouse X") {
      reason = "unknown axis \"" + c.name + "\" (use Horizontal, Vertical or Mouse X)";
      return false;
    }
    if (c.name != "Mouse X" && std::fabs(c.value) > 1.0) {
      reason = "a joystick axis lies between -1 and 1";
      return false;
    }
    return true;
  }
  if (word == "steer") {
    // This range covers all the forms together. Each form then checks its exact count, so steer
    // off 3 is refused and the 3 is not silently dropped.
    if (!Need(p, 4, 6, "steer point X Z | animal I | destination | family | off", reason)) return false;
    c.kind = CommandKind::Steer;
    const std::string& what = p.at(3);
    if (what == "point") {
      if (!Need(p, 6, 6, "steer point X Z", reason)) return false;
      c.steer = SteerKind::Point;
      return p.Number(4, "X", c.x, reason) && p.Number(5, "Z", c.z, reason);
    }
    if (what == "animal") {
      if (!Need(p, 5, 5, "steer animal I", reason)) return false;
      c.steer = SteerKind::Animal;
      return p.Index(4, "the animal index", c.index, reason);
    }
    if (what == "destination" || what == "family" || what == "off") {
      if (!Need(p, 4, 4, "steer destination | family | off", reason)) return false;
      c.steer = what == "off" ? SteerKind::Off : what == "family" ? SteerKind::Family : SteerKind::Destination;
      return true;
    }
    reason = "unknown steer target \"" + what + "\" (use point, animal, destination, family or off)";
    return false;
  }
  if (word == "press") {
    if (!Need(p, 4, 99, "press NAME", reason)) return false;
    c.kind = CommandKind::Press;
    c.name = p.Span(3, n - 1);
    return true;
  }
  if (word == "every") {
    // every S press NAME for D
    if (!Need(p, 8, 99, "every S press NAME for D", reason)) return false;
    // Looking for the word two from the end lets the name itself contain it: every 0.5 press Wait
    // for me for 3 has n = 10 and yields the name Wait for me.
    if (p.at(4) != "press" || p.at(n - 2) != "for") {
      reason = "usage: at T every S press NAME for D";
      return false;
    }
    c.kind = CommandKind::Every;
    if (!p.Number(3, "the interval", c.interval, reason) || !p.Number(n - 1, "the duration", c.duration, reason))
      return false;
    if (c.interval <= 0 || c.duration < 0) {
      reason = "the interval must be positive and the duration not negative";
      return false;
    }
    c.name = p.Span(5, n - 3);
    return true;
  }
  if (word == "slider") {
    if (!Need(p, 5, 99, "slider NAME VALUE", reason)) return false;
    c.kind = CommandKind::Slider;
    c.name = p.Span(3, n - 2);
    return p.Number(n - 1, "the slider value", c.value, reason);
  }
  if (word == "type") {
    if (!Need(p, 5, 99, "type NAME TEXT", reason)) return false;
    c.kind = CommandKind::Type;
    // The name is a single token here because the text takes the rest of the line; a name with
    // spaces has to be quoted.
    c.name = p.Span(3, 3);
    c.text = p.Span(4, n - 1);
    return true;
  }
  if (word == "tap-mark") {
    if (!Need(p, 4, 4, "tap-mark I", reason)) return false;
    c.kind = CommandKind::TapMark;
    return p.Index(3, "the animal index", c.index, reason);
  }
  if (word == "drag" || word == "tap") {
    // drag NAME by DX DY [over S] | tap NAME
    c.kind = CommandKind::Drag;
    // A tap is stored as a drag whose offsets and duration keep their defaults.
    if (word == "tap") {
      if (!Need(p, 4, 99, "tap NAME", reason)) return false;
      c.name = p.Span(3, n - 1);
      return true;
    }
    const char* usage = "drag NAME by DX DY [over S]";
    // The layout is found from the end, so names may have spaces. In drag Map by 10 0 over 2, n is
    // 9 and by is token 4. Without the over part, by stands three from the end; n is at least 3
    // here, so that subtraction cannot wrap, and the n < 7 test runs before the index is used.
    const bool over = n >= 9 && p.at(n - 2) == "over" && p.at(n - 5) == "by";
    const size_t by = over ? n - 5 : n - 3;
    if (n < 7 || p.at(by) != "by" || p.Quoted(by)) {
      reason = std::string("usage: at T ") + usage;
      return false;
    }
    c.name = p.Span(3, by - 1);
    // DY goes into z, the field that steer point uses for its second coordinate.
    if (!p.Number(by + 1, "DX", c.x, reason) || !p.Number(by + 2, "DY", c.z, reason)) return false;
    if (over && !p.Number(n - 1, "the drag's time", c.duration, reason)) return false;
    if (!over) c.duration = 0.25;
    if (c.duration < 0 || c.duration > 60) {
      reason = "a drag lasts from 0 to 60 seconds";
      return false;
    }
    return true;
  }
  if (word == "nav") {
    // nav KEY [for D]: a key pressed, or held D seconds (moves repeat)
    if (!Need(p, 4, 6, "nav KEY [for D]", reason)) return false;
    c.kind = CommandKind::Nav;
    c.text = p.Span(3, 3);
    static constexpr const char* kKeys[] = {"up",   "down", "left",     "right",    "next",
                                            "previous", "press", "back", "next-tab", "previous-tab"};
    bool known = false;
    for (const char* k : kKeys) known = known || c.text == k;
    if (!known) {
      reason = "unknown nav key \"" + c.text +
               "\" (use up, down, left, right, next, previous, press, back, next-tab or previous-tab)";
      return false;
    }
    if (n == 4) return true;
    // Five tokens get through the count above but stop here, since a hold needs both the word and
    // its time.
    if (n != 6 || p.at(4) != "for") {
      reason = "usage: at T nav KEY [for D]";
      return false;
    }
    if (!p.Number(5, "the time held", c.duration, reason)) return false;
    if (c.duration < 0 || c.duration > 600) {
      reason = "a key is held from 0 to 600 seconds";
      return false;
    }
    return true;
  }
  if (word == "focus") {
    if (!Need(p, 4, 4, "focus lost | gained", reason)) return false;
    c.kind = CommandKind::Focus;
    if (p.at(3) != "lost" && p.at(3) != "gained") {
      reason = "usage: at T focus lost | gained";
      return false;
    }
    // The index field serves as the flag: 1 for gained, 0 for lost.
    c.index = p.at(3) == "gained" ? 1 : 0;
    return true;
  }
  if (word == "event") {
    if (!Need(p, 4, 99, "event OBJECT.OPERATION", reason)) return false;
    c.kind = CommandKind::Event;
    const std::string target = p.Span(3, n - 1);
    // Splitting at the last dot lets the object name contain dots: Menu.v2.Open becomes Menu.v2
    // and Open. A target with either side empty is refused.
    const auto dot = target.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) {
      reason = "usage: at T event OBJECT.OPERATION";
      return false;
    }
    c.name = target.substr(0, dot);
    c.text = target.substr(dot + 1);
    return true;
  }
  if (word == "dump") {
    if (!Need(p, 4, 99, "dump FILE", reason)) return false;
    c.kind = CommandKind::Dump;
    c.name = p.Span(3, n - 1);
    return true;
  }
  if (word == "expect") {
    c.kind = CommandKind::Expect;
    if (!Need(p, 6, 999, "expect PATH OP VALUE", reason)) return false;
    return ParseCondition(p, 3, n - 1, c, reason);
  }
  if (word == "until") {
    c.kind = CommandKind::Until;
    if (!Need(p, 8, 999, "until PATH OP VALUE within S", reason)) return false;
    // The limit is taken off the end first; the condition is then tokens 3 to n - 3, which leaves
    // its value free to span several tokens.
    if (p.at(n - 2) != "within") {
      reason = "usage: at T until PATH OP VALUE within S";
      return false;
    }
    if (!p.Number(n - 1, "the time limit", c.within, reason)) return false;
    if (c.within < 0) {
      reason = "the time limit must not be negative";
      return false;
    }
    return ParseCondition(p, 3, n - 3, c, reason);
  }
  reason = "unknown command \"" + word + "\"";
  return false;
}

// A line as it may be echoed: control bytes show as \xNN, never raw.
std::string Printable(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (const char ch : s) {
    // Without this cast, bytes from 0x80 up would be negative where char is signed and would be
    // escaped as control bytes. As it is, UTF-8 text passes through and a tab becomes \x09.
    const auto u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

// Lines end at LF, CRLF or a lone CR.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\n' || ch == '\r') {
      lines.push_back(std::move(line));
      // A moved-from string has unspecified content, so it is emptied before the next line is
      // collected.
      line.clear();
      // Swallowing the LF of a CRLF pair keeps it from counting as a blank line, which would throw
      // off the line numbers in errors.
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line.push_back(ch);
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

}  // namespace

const char* SteerKindName(SteerKind kind) {
  switch (kind) {
    case SteerKind::Off: return "off";
    case SteerKind::Point: return "point";
    case SteerKind::Animal: return "animal";
    case SteerKind::Destination: return "destination";
    case SteerKind::Family: return "family";
  }
  return "off";
}

bool Script::Uses(CommandKind kind) const {
  for (const auto& c : commands)
    if (c.kind == kind) return true;
  return false;
}

// On failure, out holds the commands that came before the bad line, so it is only to be used when
// this returns true.
bool ParseScript(const std::string& text, Script& out, std::string& error) {
  out.commands.clear();
  int number = 0;
  for (const std::string& line : SplitLines(text)) {
    ++number;
    std::vector<Token> tokens;
    std::string reason;
    bool ok = Lex(line, tokens, reason);
    // Blank and comment lines are dropped here, after they have been counted. A line that Lex
    // refused goes on, to share the error message below.
    if (ok && tokens.empty()) continue;
    Command c;
    c.line = number;
    c.source = Printable(Trimmed(line));
    if (ok) {
      LineParser p(line, std::move(tokens));
      ok = ParseCommand(p, c, reason);
    }
    if (!ok) {
      error = "script line " + std::to_string(number) + ": " + Printable(reason) + ": " + c.source;
      return false;
    }
    out.commands.push_back(std::move(c));
  }
  // The file may list times in any order. The sort is stable so that commands with the same time
  // run in the order they were written.
  std::stable_sort(out.commands.begin(), out.commands.end(),
                   [](const Command& a, const Command& b) { return a.time < b.time; });
  return true;
}

bool CheckFrameRate(const Script& script, double fps, std::string& error) {
  // A repeat faster than the frames could never catch up with the clock.
  for (const Command& c : script.commands) {
    // The product is the number of frames per repeat: 0.01 s at 60 fps is 0.6 and is refused, 0.02
    // s is 1.2 and passes. The tolerance admits an interval of exactly one frame that rounding
    // left slightly short.
    if (c.kind == CommandKind::Every && c.interval * fps < 1.0 - 1e-9) {
      char frame[64];
      std::snprintf(frame, sizeof frame, "%g s at %g frames per second", 1.0 / fps, fps);
      error = "script line " + std::to_string(c.line) + ": the interval is shorter than one frame (" + frame +
              "): " + c.source;
      return false;
    }
  }
  return true;
}

}  // namespace sim
