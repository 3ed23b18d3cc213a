#pragma once

#include <unordered_map>
#include <vector>

#include "engine/content/shape.h"
#include "engine/scene/data_asset.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// Copies objects by their authored fields. A reference to anything it has copied comes to point at the copy.
class Copier {
public:
    /// These make the objects, in no scene and without their fields.
    SceneObject& CopyTree(const SceneObject& original);
    DataAsset& CopyAsset(const DataAsset& original);

    /// Copies the fields of everything made so far, then calls each OnLoaded.
    void Finish();

    /// The reference itself when its object was not copied.
    UntypedRef CounterpartOf(const UntypedRef& original) const;

    /// A deep copy of one value of that shape.
    void CopyValue(const Shape& shape, const void* from, void* to) const;

private:
    void Pair(const Object& original, Object& copy);
    void CopyFields(const TypeInfo& type, void* from, void* to) const;
    void CopyRecord(const TypeInfo& type, const void* from, void* to) const;
    void CopyCalls(const std::vector<WiredCall>& from, std::vector<WiredCall>& to) const;

    std::unordered_map<const Object*, UntypedRef> counterparts;
    std::vector<std::pair<const Object*, Object*>> unfilled;
};

} // namespace engine
