#include <cctype>
#include <cstring>

#include "device/Device.h"

namespace rt {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

// The characters a URL may carry unescaped; everything else (spaces, quotes,
// controls, non-ASCII bytes, backslashes, braces) must arrive percent-encoded.
bool IsUrlChar(char c) {
  if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) return true;
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

}  // namespace

bool Device::IsOpenableURL(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  std::size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://")) {
    hostStart = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  for (char c : url) {
    if (!IsUrlChar(c)) return false;
  }
  // A host must follow the scheme.
  const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
  const std::string_view host = url.substr(hostStart, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - hostStart);
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

}  // namespace rt
