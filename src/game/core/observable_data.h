#pragma once

#include "game/core/notification_center.h"

namespace Varn::Util {

/// A value that announces every assignment on the bus, changed or not. Observers belong to the key: they hear
/// every value that shares it, and they stay when this one is destroyed.
///
///     gameType.AddObserver(this, &Hud::OnModeChanged); // void OnModeChanged(const EventArgs&)
template <class T>
class ObservableData {
public:
    explicit ObservableData(std::string NotificationCenterKey) : _key(std::move(NotificationCenterKey)) {}
    ObservableData(const ObservableData&) = delete;
    ObservableData& operator=(const ObservableData&) = delete;
    virtual ~ObservableData() = default;

    /// The observable that sent a notification.
    static ObservableData& Sender(const EventArgs& args) { return *std::any_cast<ObservableData*>(args.arg); }

    const std::string& Key() const { return _key; }

    virtual const T& Value() const { return _value; }
    virtual void SetValue(T value) {
        _value = std::move(value);
        OnValueChange();
    }

    virtual void OnValueChange() { NotificationCenter::It().NotifyEvent(_key, EventArgs{this}); }

    void AddObserver(EventHandler handler) {
        NotificationCenter::It().AddEventHandler(_key, std::move(handler));
    }
    template <class Owner, class F>
    void AddObserver(const Owner& owner, F function) {
        AddObserver(EventHandler(owner, std::move(function)));
    }

    void RemoveObserver(const EventHandler& handler) {
        NotificationCenter::It().RemoveEventHandler(_key, handler);
    }
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void RemoveObserver(const Owner& owner, Method method) {
        RemoveObserver(EventHandler(owner, method));
    }

    void RemoveAllObserver() { NotificationCenter::It().RemoveEventHandler(_key); }

protected:
    T _value{};

private:
    const std::string _key;
};

} // namespace Varn::Util

using Varn::Util::ObservableData;
