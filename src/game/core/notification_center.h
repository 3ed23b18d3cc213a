#pragma once

#include <any>

#include "game/core/singleton.h"

namespace Varn::Util {

struct EventArgs {
    /// The sender. An ObservableData<T> passes a pointer to itself.
    std::any arg;
};

using EventHandler = Handler<const EventArgs&>;

/// The event bus, on which handlers listen to text keys. Any thread may use it once it exists, and so may a
/// running handler.
class NotificationCenter final : public SingleTon<NotificationCenter> {
public:
    void AddEventHandler(const std::string& key, EventHandler handler);
    /// Removes the oldest entry that equals the handler.
    void RemoveEventHandler(const std::string& key, const EventHandler& handler);
    /// Removes every handler of the key.
    void RemoveEventHandler(const std::string& key);

    /// Calls the key's handlers, newest first. One that is added or removed meanwhile is not called, and one
    /// that throws ends the dispatch.
    void NotifyEvent(const std::string& key, const EventArgs& args = {});

private:
    /// Removal empties an entry, which is how a dispatch under way learns of it.
    Dictionary<std::string, List<Shared<EventHandler>>> m_eventDic;
};

} // namespace Varn::Util

using Varn::Util::EventArgs;
using Varn::Util::EventHandler;
using Varn::Util::NotificationCenter;
