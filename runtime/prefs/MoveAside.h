#pragma once
#include <string>

namespace rt {

// Renames a damaged file (and its journal side files) to
// "<path>.damaged-YYYYMMDD-HHMMSS" in local time, adding "-2", "-3", ... if
// that name is taken. Returns the new path, or empty when the rename failed
// (error then holds the reason).
std::string MoveDamagedAside(const std::string& path, std::string& error);

}  // namespace rt
