/*
 * Finds objects and enemy definitions by text. A collector copies its list of pairs into a
 * dictionary in OnLoaded, and lookups read the dictionary alone, so later changes to the list stay
 * unseen until OnLoaded runs again.
 */
#include "game/core/references.h"

#include <exception>
#include <stdexcept>

#include "engine/content/reflect.h"
#include "game/core/game_manager.h"

bool ReferenceCollectorDataComparer::operator()(const ReferenceCollectorData& a,
                                                const ReferenceCollectorData& b) const {
    // UTF-16 order differs from byte order beyond the basic plane: U+1F600 begins with D83D and so
    // sorts before U+FF01, though its UTF-8 bytes sort after.
    return ToUtf16(a.key) < ToUtf16(b.key);
}

Ref<Object> ReferenceCollector::GetObject(const std::string& key) const {
    const Ref<Object>* found = dict.Find(key);
    return found ? *found : Ref<Object>();
}

void ReferenceCollector::OnLoaded() {
    dict.clear();
    for (const ReferenceCollectorData& pair : data) {
        if (!dict.Contains(pair.key)) dict.Add(pair.key, pair.gameObject);
    }
}

Ref<SceneObject> GameObjectHelper::Get(Ref<SceneObject> target, const std::string& key) {
    try {
        return target->GetComponent<ReferenceCollector>()->GetObject(key).As<SceneObject>();
    } catch (const std::exception&) {
        // The target itself may be what was missing, so its name is read only if it exists. The
        // first exception stays nested in the new one.
        const std::string name = target ? target->Name() : "";
        std::throw_with_nested(
            std::runtime_error("获取" + name + "的ReferenceCollector key失败, key: " + key));
    }
}

Ref<DataAsset> ResourceRef<>::FindEnemy() const {
    for (const Ref<EnemyObj>& enemy : Registry().EnemyObjs) {
        const Ref<DataAsset> asset = enemy.As<DataAsset>();
        if (asset && asset->Name() == path) return asset;
    }
    return {};
}

REFLECT(ReferenceCollectorData) {
    FIELDS(key, gameObject);
}

REFLECT(ReferenceCollector, Component) {
    FIELDS(data);
}

REFLECT(ResourceRef<>) {
    FIELDS(path);
}
