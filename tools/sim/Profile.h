#pragma once
// The profile directory of a run: the one asked for, or a fresh temporary
// one that is removed afterwards. The runtime finds it through
// $SAVANNA_PROFILE_DIR for as long as the run lasts.
#include <optional>
#include <string>

namespace sim {

class Profile {
 public:
  Profile() = default;
  ~Profile();
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  // Empty `dir`: a fresh temporary directory. False with a reason.
  bool Open(const std::string& dir, std::string& error);
  const std::string& dir() const { return dir_; }
  std::string File(const std::string& name) const;

 private:
  std::string dir_;
  bool temporary_ = false;
  bool envSet_ = false;
  std::optional<std::string> previousEnv_;
};

}  // namespace sim
