#pragma once

#include <unordered_map>
#include <unordered_set>

#include "game/core/singleton.h"

namespace Varn::Util {

/// Keeps spawned objects for reuse, under the name of their template. Idle objects survive map changes.
/// What is recycled as a component comes back as that component, so use each key for one kind only.
class GameobjectPool final : public SingleTon<GameobjectPool> {
public:
    /// The oldest idle object of the key just as it lies in the pool, or else a new copy of the template
    /// under `parent`, named after the key. The caller activates and places it. Empty when it is no T.
    template <class T = Object>
    Ref<T> Fetch(const std::string& key, Ref<Object> prefab, Ref<SceneObject> parent = {}) {
        const Ref<Object> idle = TakeIdle(key);
        return (idle ? idle : Spawn(key, prefab, parent)).template As<T>();
    }

    /// Makes the value idle: a scene object, or a component's object, is deactivated and moved under the
    /// pool's root. The empty key destroys it instead. A value that is idle already, or gone, is left alone.
    void Recycle(std::string key, Ref<Object> value);

    /// Recycles the object under its name when the wait ends, unless it has come back before then.
    void RecycleAfter(Ref<SceneObject> object, Wait wait);

    /// Destroys the idle objects of every key, or of one.
    void Dispose();
    void Dispose(const std::string& key);

protected:
    void Init() override;

private:
    struct Entry {
        Ref<Object> value;
        /// A component's object, or else the value itself.
        Ref<Object> whole;
    };

    Ref<Object> TakeIdle(const std::string& key);
    Task ReturnLater(Ref<SceneObject> object, Wait wait);
    static Ref<Object> Spawn(const std::string& key, Ref<Object> prefab, Ref<SceneObject> parent);

    Dictionary<std::string, List<Entry>> all_datas;
    std::unordered_set<Ref<Object>> idleWholes;
    std::unordered_map<Ref<Object>, Task> timedReturns;
    Ref<SceneObject> PoolContent;
};

} // namespace Varn::Util

using Varn::Util::GameobjectPool;

/// Returns its object to the pool a while after each activation.
class AutoRecycle final : public Component {
public:
    void Recycle();

    void OnEnable() override;
    void OnDisable() override;

    /// In seconds of game time.
    float LifeTime = 2;
};
