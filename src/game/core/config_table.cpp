/*
 * Walks the rows of a JSON file and reads their members as text or integers. TextOf and IntOf
 * report bad data by throwing, and ForEachRow catches that around the callback, so a row's reader
 * needs no handling of its own.
 */
#include "game/core/config_table.h"

#include <nlohmann/json.hpp>

#include "engine/content/content.h"

namespace TableFile {

void ForEachRow(const std::string& path, const std::string& recordName,
                const std::function<void(const Json& row)>& take) {
    const std::optional<std::string> text = Content::ReadFile(path);
    if (!text) {
        Log::Error("初始化配置失败:" + recordName);
        Log::Error("资源文件无法读取");
        return;
    }
    // A syntax error yields a discarded value instead of an exception; that is no array, so the
    // walk ends without a log.
    const Json rows = Json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (!rows.is_array()) return;
    for (const Json& row : rows) {
        try {
            take(row);
        } catch (const std::exception& failure) {
            Log::Error(row.dump() + " 出现错误 " + failure.what());
            // Rows taken before this one stay taken.
            return;
        }
    }
}

std::string TextOf(const Json& row, const std::string& member) {
    const auto found = row.find(member);
    if (found == row.end() || found->is_null()) throw std::runtime_error(member + " is missing");
    return found->is_string() ? found->get<std::string>() : found->dump();
}

int IntOf(const Json& row, const std::string& member) {
    const std::optional<int> number = ParseInt(TextOf(row, member));
    if (!number) throw std::runtime_error(member + " is not an integer");
    return *number;
}

} // namespace TableFile
