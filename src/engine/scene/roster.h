#pragma once

#include <algorithm>

#include "engine/base/list.h"
#include "engine/base/log.h"

namespace engine {

/// The running components of one class, oldest first, for a service that gives them a step of their own.
/// They add themselves in OnEnable and remove themselves in OnDisable.
template <class T>
class Roster {
public:
    void Add(T& member) {
        const auto byAge = [](int id, const Ref<T>& other) { return id < other->InstanceId(); };
        members.insert(std::upper_bound(members.begin(), members.end(), member.InstanceId(), byAge), member);
    }

    void Remove(T& member) { members.Remove(&member); }

    const List<Ref<T>>& Members() const { return members; }

    /// Each visit is a step of its own. One that stops running meanwhile is skipped, and one that starts
    /// waits for the next walk. Walks do not nest.
    template <class Visit>
    void ForEach(Visit visit) {
        walked = members;
        for (const Ref<T>& member : walked) {
            if (member && member->IsActiveAndEnabled()) Guard(member, [&] { visit(*member); });
        }
    }

private:
    List<Ref<T>> members;
    List<Ref<T>> walked;
};

} // namespace engine
