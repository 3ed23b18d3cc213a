/*
 * Keeps returned objects in one queue per key, where the oldest leaves first. An object comes back
 * directly, after a wait, or through AutoRecycle's timer. While it is queued, its whole object is
 * also in `idleWholes`, which blocks a second return, so whatever takes an entry out of a queue
 * must erase it there too.
 */
#include "game/core/object_pool.h"

#include "engine/content/reflect.h"

namespace Varn::Util {

namespace {

// A component stands for the scene object that carries it, so recycling either one counts as the
// same return.
Ref<Object> WholeOf(Ref<Object> value) {
    const Ref<Component> component = value.As<Component>();
    return component ? Ref<Object>(component->Node()) : value;
}

} // namespace

void GameobjectPool::Init() {
    PoolContent = SceneObject::Create("PoolContent");
    Scenes::KeepAcrossLoads(PoolContent);
}

Ref<Object> GameobjectPool::TakeIdle(const std::string& key) {
    List<Entry>* queue = all_datas.Find(key);
    while (queue && !queue->empty()) {
        const Entry oldest = queue->front();
        queue->RemoveAt(0);
        idleWholes.erase(oldest.whole);
        // An entry whose object was destroyed while idle is dropped here, and the search goes on
        // to the next oldest.
        if (oldest.value) return oldest.value;
    }
    return {};
}

Ref<Object> GameobjectPool::Spawn(const std::string& key, Ref<Object> prefab, Ref<SceneObject> parent) {
    const Ref<Object> created = Instantiate(prefab, parent);
    // The name doubles as the pool key: timed returns recycle an object under the name it has by
    // then, so renaming it changes its queue.
    if (const auto node = WholeOf(created).As<SceneObject>()) node->SetName(key);
    if (const auto asset = created.As<DataAsset>()) asset->SetName(key);
    return created;
}

void GameobjectPool::Recycle(std::string key, Ref<Object> value) {
    if (!value) return;
    const Ref<Object> whole = WholeOf(value);
    // Marked before the deactivation, whose callbacks may recycle it once more.
    if (!idleWholes.insert(whole).second) return;
    // An early return cancels the pending timed one, which could otherwise take the object from
    // its next user.
    if (const auto timed = timedReturns.extract(whole)) timed.mapped().Stop();

    if (const auto node = whole.As<SceneObject>()) {
        node->SetActive(false);
        node->SetParent(PoolContent);
    }
    if (key.empty()) {
        idleWholes.erase(whole);
        Destroy(whole);
    } else {
        all_datas[key].push_back({value, whole});
    }
}

void GameobjectPool::RecycleAfter(Ref<SceneObject> object, Wait wait) {
    // A new wait replaces the one pending for the same object, which is stopped.
    std::exchange(timedReturns[object], ReturnLater(object, std::move(wait))).Stop();
}

Task GameobjectPool::ReturnLater(Ref<SceneObject> object, Wait wait) {
    co_await wait;
    // Forgets this task first, so that Recycle finds no timer to stop and does not stop the very
    // task that is calling it.
    timedReturns.erase(object);
    if (object) Recycle(object->Name(), object);
}

void GameobjectPool::Dispose() {
    for (const std::string& key : all_datas.Keys()) Dispose(key);
}

void GameobjectPool::Dispose(const std::string& key) {
    const List<Entry>* queue = all_datas.Find(key);
    if (!queue) return;
    for (const Entry& entry : *queue) {
        idleWholes.erase(entry.whole);
        Destroy(entry.whole);
    }
    all_datas.Remove(key);
}

} // namespace Varn::Util

void AutoRecycle::Recycle() {
    GameobjectPool::It().Recycle(Name(), Node());
}

void AutoRecycle::OnEnable() {
    CallAfter(LifeTime, [this] { Recycle(); });
}

// A call left over from one use would take the object away from its next user.
void AutoRecycle::OnDisable() {
    CancelTimedCalls();
}

REFLECT(AutoRecycle, Component) {
    FIELDS(LifeTime);
    METHODS(Recycle);
}
