#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Object members keep their order. Source files that look inside one include <nlohmann/json.hpp>.
using Json = nlohmann::ordered_json;

} // namespace engine
