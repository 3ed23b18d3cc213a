#pragma once

#include <string>

#include "engine/base/object.h"
#include "engine/content/type_info.h"

namespace engine {

/// Shared data that belongs to no scene: a definition, a material, a sprite.
class DataAsset : public Object {
public:
    /// The last piece of its content path, unless content gives another.
    const std::string& Name() const { return assetName; }
    void SetName(std::string name) { assetName = std::move(name); }

    /// Where it lies in the content; its name, for an asset made by code.
    std::string Path() const override { return contentPath.empty() ? assetName : contentPath; }
    void SetContentPath(std::string path) { contentPath = std::move(path); }
    bool IsFromContent() const { return !contentPath.empty(); }

private:
    std::string assetName;
    std::string contentPath;
};

/// The asset lives until it is destroyed or the Runtime ends.
template <class T>
Ref<T> CreateAsset() {
    return static_cast<T&>(ObjectStore::Create(TypeOf<T>()));
}

} // namespace engine
