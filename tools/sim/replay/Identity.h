#pragma once
// What a replay must match to be the same game: the version of the program
// and a hash of every content file it reads.
#include <string>

namespace sim::replay {

const char* GameVersion();
// Hex digest of the content folder (file names and bytes, in name order);
// computed once per content root.
const std::string& ContentHash();

}  // namespace sim::replay
