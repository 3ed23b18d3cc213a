#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/list.h"
#include "engine/scene/data_asset.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// Everything that is wrong with the content, one line for each mistake.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(List<std::string> found);

    List<std::string> mistakes;
};

/// The templates, assets and files of the content folder, by their paths without the extension.
/// docs/content.md describes the format.
namespace Content {

/// Reads all content named by the run's settings. Throws ContentError.
void LoadAll();

/// A template's top object or an asset; empty when there is none.
Ref<Object> Find(std::string_view path);

/// Empty when there is no such T. For a component class it is the one on the template's top object.
template <class T>
Ref<T> Load(std::string_view path) {
    const Ref<Object> found = Find(path);
    if (const Ref<T> itself = found.As<T>()) return itself;
    const Ref<SceneObject> top = found.As<SceneObject>();
    return top ? top->GetComponent<T>() : Ref<T>();
}

/// The paths that begin with `prefix`, sorted.
List<std::string> Paths(std::string_view prefix = {});

/// The bytes of a file, such as "Json/LanguageConfig" or "sprites/wood.svg". The extension may be left out.
std::optional<std::string> ReadFile(std::string_view path);

/// What the project file says.
const List<std::string>& BuildScenes();

/// Visits every value of a field with that mark, and each element of a marked list, with where it stands.
void ForEachMarked(
    std::string_view mark,
    const std::function<void(const std::string& where, const Shape&, const void* value)>& visit);

/// Makes each file with the extension an asset of the class, which reads the file by its Path when it needs
/// to. Meant for a constant at namespace scope.
bool RegisterFileType(std::string_view extension, const TypeInfo& assetClass);

} // namespace Content

} // namespace engine
