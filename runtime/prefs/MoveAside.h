#pragma once
#include <cstdio>
#include <functional>
#include <string>

namespace rt {

using RenameFunction = std::function<int(const char* from, const char* to)>;

// Renames a damaged file (and its journal side files) to
// "<path>.damaged-YYYYMMDD-HHMMSS" in local time, adding "-2", "-3", ... while
// that name (or its side files' names) is taken. Returns the new path, or
// empty when the file could not be moved (error then holds the reason); a
// journal that can be neither moved nor removed counts as that.
std::string MoveDamagedAside(const std::string& path, std::string& error,
                             const RenameFunction& rename = [](const char* from, const char* to) {
                               return std::rename(from, to);
                             });

}  // namespace rt
