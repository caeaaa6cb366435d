/*
 * Reads a content file into memory and parses its text, turning failures into ContentErrors that
 * say where they lie. The parser sends its events to Builder, which passes them on to nlohmann's
 * tree builder while a stack of frames mirrors the open objects and arrays. When Builder refuses
 * an event it records a reason and returns false, which stops the parse; ParseContentJson then has
 * it throw. The frames stay as they were at that moment, so the field path can still be worked out
 * from them.
 */
#include "content/JsonText.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "content/ContentError.h"

namespace rt {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxDepth = 128;

// Builds the tree through nlohmann's own DOM builder and keeps track of
// where it is, so errors can name the field.
class Builder {
 public:
  using Dom = nlohmann::detail::json_sax_dom_parser<json>;

  Builder(json& root, std::string_view text) : dom_(root, false), text_(text) {}

  bool null() { return Value() && dom_.null(); }
  bool boolean(bool v) { return Value() && dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return Value() && dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return Value() && dom_.number_float(v, s); }
  bool string(json::string_t& v) { return Value() && dom_.string(v); }
  bool binary(json::binary_t& v) { return Value() && dom_.binary(v); }

  bool start_object(std::size_t n) { return Open(true) && dom_.start_object(n); }
  bool start_array(std::size_t n) { return Open(false) && dom_.start_array(n); }
  bool end_object() {
    frames_.pop_back();
    return dom_.end_object();
  }
  bool end_array() {
    frames_.pop_back();
    return dom_.end_array();
  }

  bool key(json::string_t& k) {
    Frame& f = frames_.back();
    // The library's tree builder alone would let a later member replace an earlier one of the same
    // name. The key is stored before failing so that Here names the repeated member.
    if (!f.keys.insert(k).second) {
      f.key = k;
      reason_ = "duplicate key";
      return false;
    }
    f.key = k;
    return dom_.key(k);
  }

  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
    // position is just past the token; point at its start.
    position_ = position >= token.size() ? position - token.size() : 0;
    if (e.id == 406) {
      reason_ = "number out of range";
      located_ = true;
    } else {
      // "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
      const std::string what = e.what();
      const std::string marker = "parse error at ";
      const std::size_t at = what.find(marker);
      reason_ = at != std::string::npos ? "invalid JSON at " + what.substr(at + marker.size()) : "invalid JSON: " + what;
      syntax_ = true;
    }
    return false;
  }

  [[noreturn]] void Fail(const std::string& label) const {
    std::string message = label + ": ";
    const std::string field = Here();
    // The parser's own message already says where.
    if (syntax_) throw ContentError(message + reason_);
    if (!field.empty()) message += "field \"" + field + "\": ";
    // A repeated key or too deep nesting ends here, with the field named but no line or column.
    if (!located_) throw ContentError(message + reason_);
    throw ContentError(message + reason_ + " at " + Where());
  }

  bool failed() const { return !reason_.empty(); }

 private:
  struct Frame {
    bool object = false;
    std::string path;  // of this container
    std::string key;   // object: the current member
    std::size_t next = 0;  // array: the next element's index
    std::set<std::string, std::less<>> keys;
  };

  // The place of the value being read now.
  std::string Here() const {
    if (frames_.empty()) return {};
    const Frame& f = frames_.back();
    if (f.object) return f.path.empty() ? f.key : f.path + "." + f.key;
    return f.path + "[" + std::to_string(f.next) + "]";
  }

  std::string Where() const {
    std::size_t line = 1, column = 1;
    const std::size_t end = std::min(position_, text_.size());
    for (std::size_t i = 0; i < end; ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  // Counts the value just delivered, so next becomes the index of the element to come. A number
  // out of range goes to parse_error without passing here, so next still names the bad element.
  bool Value() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().next;
    return true;
  }

  bool Open(bool object) {
    // 128 open containers are accepted and the 129th is refused, which also bounds the depth of
    // the finished tree.
    if (frames_.size() >= kMaxDepth) {
      reason_ = "nested more than " + std::to_string(kMaxDepth) + " levels deep";
      return false;
    }
    Frame f;
    f.object = object;
    // Must be taken before Value moves the parent's index on; otherwise the first element of
    // "items" would be recorded as "items[1]".
    f.path = Here();
    Value();
    frames_.push_back(std::move(f));
    return true;
  }

  Dom dom_;
  std::string_view text_;
  std::vector<Frame> frames_;
  std::string reason_;
  std::size_t position_ = 0;
  bool syntax_ = false;
  bool located_ = false;  // only the parser's own errors know their position
};

}  // namespace

json ParseContentJson(std::string_view text, const std::string& label) {
  json root;
  Builder builder(root, text);
  const bool ok = json::sax_parse(text, &builder, json::input_format_t::json, /*strict=*/true,
                                  /*ignore_comments=*/true);
  if (!ok || builder.failed()) {
    if (!builder.failed()) throw ContentError(label + ": invalid JSON");
    builder.Fail(label);
  }
  return root;
}

std::string ReadContentFile(const std::string& path, const std::string& label) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);  // through symlinks: what would be read
  if (ec || !fs::exists(st)) {
    // A missing file can show up as a plain not-found status without an error code, so the usual
    // system text is supplied for it.
    const std::string why = ec ? ec.message() : std::strerror(ENOENT);
    throw ContentError(label + ": cannot open " + path + " (" + why + ")");
  }
  if (fs::is_directory(st)) throw ContentError(label + ": " + path + " is a directory, not a file");
  if (!fs::is_regular_file(st)) throw ContentError(label + ": " + path + " is not a regular file");
  const auto size = fs::file_size(path, ec);
  if (ec) throw ContentError(label + ": cannot open " + path + " (" + ec.message() + ")");
  if (size > kMaxContentFileBytes)
    throw ContentError(label + ": " + path + " is too large (" + std::to_string(size) + " bytes, at most " +
                       std::to_string(kMaxContentFileBytes) + ")");

  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(label + ": cannot open " + path + " (" + std::strerror(errno) + ")");
  // Read at most one byte past the limit: a file that grew meanwhile is still refused.
  std::string text;
  char chunk[16384];
  // The last read usually comes up short and ends the loop, but gcount still counts its bytes, so
  // they are appended first. The text may pass the limit by up to one chunk before the check below
  // refuses it.
  while (in && text.size() <= kMaxContentFileBytes) {
    in.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (text.size() > kMaxContentFileBytes)
    throw ContentError(label + ": " + path + " is too large (more than " + std::to_string(kMaxContentFileBytes) +
                       " bytes)");
  return text;
}

}  // namespace rt
