#pragma once

#include "game/prelude.h"

class EnemyObj;

struct ReferenceCollectorData {
    std::string key;
    Ref<Object> gameObject;
};

/// Orders pairs by the character codes of their keys.
struct ReferenceCollectorDataComparer {
    bool operator()(const ReferenceCollectorData& a, const ReferenceCollectorData& b) const;
};

/// Names the objects of a template that code wants to reach. The first pair of a key wins.
class ReferenceCollector final : public Component {
public:
    /// Empty for an absent key.
    Ref<Object> GetObject(const std::string& key) const;

    /// The component of the named scene object; empty when there is no such object or component.
    template <class T>
    Ref<T> Get(const std::string& key) const {
        const Ref<SceneObject> node = GetObject(key).As<SceneObject>();
        return node ? node->GetComponent<T>() : Ref<T>();
    }

    void OnLoaded() override;

    List<ReferenceCollectorData> data;

private:
    Dictionary<std::string, Ref<Object>> dict;
};

/// Lookups in an object's ReferenceCollector. An absent key gives an empty Ref; a missing collector throws.
namespace GameObjectHelper {

Ref<SceneObject> Get(Ref<SceneObject> target, const std::string& key);

template <class T>
Ref<T> Get(Ref<SceneObject> target, const std::string& key) {
    const Ref<SceneObject> node = Get(target, key);
    return node ? node->GetComponent<T>() : Ref<T>();
}

} // namespace GameObjectHelper

template <class T = void>
class ResourceRef;

/// Refers to a definition of the registry by its name.
template <>
class ResourceRef<void> {
public:
    std::string path;

protected:
    Ref<DataAsset> FindEnemy() const;
};

template <class T>
class ResourceRef : public ResourceRef<> {
public:
    /// Only enemy definitions can be looked up. Of any other class this is just `res`.
    Ref<T> Res() {
        if constexpr (std::is_base_of_v<EnemyObj, T>) {
            if (!res) res = FindEnemy().template As<T>();
        }
        return res;
    }

    Ref<T> res;
};
