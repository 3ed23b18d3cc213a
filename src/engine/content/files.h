#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct RunSettings;

/// The files of the content folder together with those a run adds, by relative path.
class ContentFiles {
public:
    struct File {
        std::string extension;
        /// The text of an added file. Any other is read from the folder when asked for.
        std::optional<std::string> text;
    };

    /// False when the folder cannot be read.
    bool Scan(const RunSettings& settings);

    /// The extension may be left out.
    std::optional<std::string> Read(std::string_view path) const;

    const std::map<std::string, File, std::less<>>& All() const { return files; }

private:
    std::string folder;
    std::map<std::string, File, std::less<>> files;
};

} // namespace engine
