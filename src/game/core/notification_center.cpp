/*
 * Files handlers under text keys and calls a key's handlers on request. One lock covers all of it
 * and is held while handlers run, so other threads wait for a dispatch to end. The entries are
 * shared pointers, so emptying one shows in the stored list and in a dispatch's snapshot alike.
 */
#include "game/core/notification_center.h"

#include <algorithm>
#include <mutex>

namespace Varn::Util {

namespace {

// Recursive because a handler may add, remove or notify on the thread that already holds it.
std::recursive_mutex _lock;

} // namespace

void NotificationCenter::AddEventHandler(const std::string& key, EventHandler handler) {
    const std::scoped_lock lock(_lock);
    auto& entries = m_eventDic[key];
    std::erase_if(entries, [](const auto& entry) { return !*entry; });
    entries.push_back(MakeShared<EventHandler>(std::move(handler)));
}

void NotificationCenter::RemoveEventHandler(const std::string& key, const EventHandler& handler) {
    const std::scoped_lock lock(_lock);
    auto* entries = m_eventDic.Find(key);
    if (!entries) return;
    const auto found =
        std::find_if(entries->begin(), entries->end(), [&](const auto& entry) { return *entry == handler; });
    if (found == entries->end()) return;
    **found = nullptr;
    entries->erase(found);
    if (entries->empty()) m_eventDic.Remove(key);
}

void NotificationCenter::RemoveEventHandler(const std::string& key) {
    const std::scoped_lock lock(_lock);
    const auto* entries = m_eventDic.Find(key);
    if (!entries) return;
    for (const auto& entry : *entries) *entry = nullptr;
    m_eventDic.Remove(key);
}

void NotificationCenter::NotifyEvent(const std::string& key, const EventArgs& args) {
    const std::scoped_lock lock(_lock);
    const auto* entries = m_eventDic.Find(key);
    if (!entries) return;
    // Handlers may change the list or remove the key while they run, so the loop walks a copy that
    // also keeps the entries alive.
    const auto snapshot = *entries;
    for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry) (**entry)(args);
}

} // namespace Varn::Util
