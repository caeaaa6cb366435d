#pragma once
#include <string_view>

namespace rt {

// One "AD <kind> <what>[ <detail>]" trace line.
void AdTrace(std::string_view kind, std::string_view what, std::string_view detail = {});

}  // namespace rt
