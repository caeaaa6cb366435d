#pragma once
// The state dump: the fixed summary sections, the game's own sections and
// the scene tree with every component's public state.
#include <string>

#include "core/Json.h"

namespace sim {

// The whole dump at simulated time `time`.
rt::Json BuildDump(double time);
// Only what a path under /section needs (the whole dump for ""); checks run
// every frame while an `until` waits, so the tree is built only when asked.
// `key`, the entry under the section the check reads, lets a game section
// leave out the rest.
rt::Json BuildDump(double time, const std::string& section, const std::string& key = {}, int index = -1);

// The scene tree: roots of the active scene, then the kept-alive ones.
void WriteObjects(rt::Json& out);

// Pretty JSON with sorted keys and a final newline.
std::string DumpText(const rt::Json& dump);
bool WriteDumpFile(const std::string& path, const rt::Json& dump, std::string& error);

// A float as the shortest decimal that reads back as it (0.1f dumps as 0.1).
rt::Json Num(float value);

}  // namespace sim
