#pragma once
#include <nlohmann/json.hpp>

namespace rt {
using Json = nlohmann::json;
}
