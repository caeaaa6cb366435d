#pragma once
#include <stdexcept>
#include <string>

namespace rt {

// Bad or missing content. what() names the file, the field and the reason:
//   content/achievements.json: field "items[3].target": expected integer >= 1, got "x"
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rt
