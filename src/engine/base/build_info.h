#pragma once

#include <string>

namespace engine::BuildInfo {

std::string Version();
/// The checkout that this program was built from.
std::string SourceDir();

} // namespace engine::BuildInfo
