/*
 * Keeps an index of relative paths, filled by Scan, from which Read serves text held in memory or
 * opens the file on disk.
 */
#include "engine/content/files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/application.h"

namespace engine {

namespace fs = std::filesystem;

bool ContentFiles::Scan(const RunSettings& settings) {
    folder = settings.contentDir;
    std::error_code error;
    if (!folder.empty()) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
            if (!entry.is_regular_file()) continue;
            files[entry.path().lexically_relative(folder).generic_string()] = {
                entry.path().extension().string()};
        }
    }
    // Added files come second, so they replace folder files of the same path.
    for (const auto& [path, text] : settings.extraContent)
        files[path] = {fs::path(path).extension().string(), text};
    return !error;
}

std::optional<std::string> ContentFiles::Read(std::string_view path) const {
    auto found = files.find(path);
    if (found == files.end()) {
        // For "sprites/wood" the search starts at "sprites/wood." and may land on
        // "sprites/wood.svg". The comparison turns down "sprites/wood.old.svg", whose extension is
        // only ".svg".
        found = files.lower_bound(std::string(path) + ".");
        if (found == files.end() || found->first != std::string(path) + found->second.extension) return {};
    }
    if (found->second.text) return found->second.text;

    const std::ifstream file(fs::path(folder) / found->first, std::ios::binary);
    if (!file) return {};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

} // namespace engine
