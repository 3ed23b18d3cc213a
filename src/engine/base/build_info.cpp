/*
 * Returns the version and source folder that the build defines.
 */
#include "engine/base/build_info.h"

namespace engine::BuildInfo {

std::string Version() {
    return VARN_VERSION;
}

std::string SourceDir() {
    return VARN_SOURCE_DIR;
}

} // namespace engine::BuildInfo
