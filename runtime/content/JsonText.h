#pragma once
// Strict reading of one content file's JSON text: comments allowed, but a key
// given twice, a number no double can hold or nesting past any sane depth is
// an error that names the field and the line, like every other content error.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

// Throws ContentError "<label>: ..." on anything wrong.
nlohmann::json ParseContentJson(std::string_view text, const std::string& label);

// Reads a regular file of at most kMaxContentFileBytes; a directory, a device,
// a pipe or an oversized file is refused before anything is read. Throws
// ContentError naming the label.
constexpr std::size_t kMaxContentFileBytes = 4u << 20;
std::string ReadContentFile(const std::string& path, const std::string& label);

}  // namespace rt
