#include "engine/physics/contacts.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/base/per_run.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/geometry.h"
#include "engine/physics/rigid_body.h"

namespace engine::physics {
namespace {

/// Solid colliders this close are touching, so that one at rest on another does not flicker in and out.
constexpr float TouchDistance = 0.02f;

enum class Phase { Enter, Stay, Exit };

/// One of the two colliders of a contact, for as long as it stays in the world.
struct Party {
    int id = 0;
    int serial = 0;
    bool listens = false;
};

struct Contact {
    Party older;
    Party newer;
    bool isTrigger = false;
    Vec3 point;
    /// Points toward the older party.
    Vec3 normal;

    auto Key() const { return std::tuple(older.serial, newer.serial, isTrigger); }
    bool operator<(const Contact& other) const { return Key() < other.Key(); }
};

/// Sorted.
using Contacts = std::vector<Contact>;

bool Holds(const Contacts& contacts, const Contact& contact) {
    return std::binary_search(contacts.begin(), contacts.end(), contact);
}

/// What one object is told.
struct Message {
    Collision collision;
    Phase phase;
    bool isTrigger;

    void Tell(Component& listener) const {
        if (!listener.Overrides(Callback::Contact)) return;
        switch (phase) {
            case Phase::Enter:
                return isTrigger ? listener.OnTriggerEnter(collision.other)
                                 : listener.OnCollisionEnter(collision);
            case Phase::Stay:
                return isTrigger ? listener.OnTriggerStay(collision.other)
                                 : listener.OnCollisionStay(collision);
            case Phase::Exit:
                return isTrigger ? listener.OnTriggerExit(collision.other)
                                 : listener.OnCollisionExit(collision);
        }
    }
};

bool HasListener(const SceneObject& object) {
    return std::any_of(
        object.Components().begin(), object.Components().end(),
        [](const Ref<Component>& component) { return component->Overrides(Callback::Contact); });
}

/// Searches from the colliders that can move, and measures only the pairs that somebody listens to. Scenery
/// costs nothing until something comes near it.
class ContactFinder {
public:
    explicit ContactFinder(const Contacts& lastStep) : before(lastStep) {}

    Contacts FindAll() {
        for (const Proxy& proxy : world.Proxies()) {
            if (proxy.CanMove()) FindAround(proxy);
        }
        std::sort(found.begin(), found.end());
        return std::move(found);
    }

private:
    void FindAround(const Proxy& mover) {
        const Bounds region = Grown(mover.shape.WorldBounds(), mover.skinWidth + TouchDistance);
        world.ForEachIn(region, mover.meets, [&](const Proxy& other) {
            const bool findsItItself = other.CanMove() && other.serial <= mover.serial;
            const bool ridesAlong = mover.carrier.IsSet() && mover.carrier == other.carrier;
            if (findsItItself || ridesAlong) return;
            if (!Listens(mover) && !Listens(other)) return;
            mover.serial < other.serial ? Measure(mover, other) : Measure(other, mover);
        });
    }

    void Measure(const Proxy& older, const Proxy& newer) {
        const float reach = std::max(older.skinWidth, newer.skinWidth) + TouchDistance;
        const std::optional<Gap> gap = GapWithin(reach, older.shape, newer.shape);
        if (!gap) return;

        Contact contact{PartyOf(older), PartyOf(newer), /*isTrigger=*/false, gap->point, gap->normal};
        if (older.isTrigger || newer.isTrigger) {
            // A trigger needs an overlap, unless it has just turned into one while touching.
            if (gap->distance > 0 && !Holds(before, contact)) return;
            contact.isTrigger = true;
        }
        found.push_back(contact);
    }

    Party PartyOf(const Proxy& proxy) { return {proxy.id, proxy.serial, Listens(proxy)}; }

    bool Listens(const Proxy& proxy) {
        std::optional<bool>& known = listening[proxy.id];
        if (!known)
            known = HasListener(proxy.collider->Node()) || (proxy.body && HasListener(proxy.body->Node()));
        return *known;
    }

    CollisionWorld& world = CollisionWorld::Current();
    std::vector<std::optional<bool>> listening = std::vector<std::optional<bool>>(world.Proxies().size());
    const Contacts& before;
    Contacts found;
};

/// A body hears of the contacts of the colliders under it too.
void Send(const Message& message, Ref<RigidBody> body) {
    const auto tell = [&message](Component& listener) { message.Tell(listener); };
    const SceneObject& object = message.collision.own->Node();
    object.Notify(tell);
    if (body && &body->Node() != &object) body->Node().Notify(tell);
}

void Report(const Contact& contact, Phase phase) {
    const std::vector<Proxy>& proxies = CollisionWorld::Get().Proxies();
    const Proxy& older = proxies[contact.older.id];
    const Proxy& newer = proxies[contact.newer.id];
    if (older.serial != contact.older.serial || newer.serial != contact.newer.serial) return;

    // The first listener may remove either proxy; the second must hear of the contact all the same.
    const Message toOlder{
        {newer.collider, older.collider, contact.point, contact.normal}, phase, contact.isTrigger};
    const Message toNewer{
        {older.collider, newer.collider, contact.point, -contact.normal}, phase, contact.isTrigger};
    const Ref<RigidBody> newerBody = newer.body;
    if (contact.older.listens) Send(toOlder, older.body);
    if (contact.newer.listens) Send(toNewer, newerBody);
}

PerRun<Contacts> lastContacts;

} // namespace

void ReportContacts() {
    const Contacts before = std::exchange(*lastContacts, ContactFinder(*lastContacts).FindAll());
    const Contacts& now = *lastContacts;
    for (const Contact& contact : before) {
        if (!Holds(now, contact)) Report(contact, Phase::Exit);
    }
    for (const Contact& contact : now) Report(contact, Holds(before, contact) ? Phase::Stay : Phase::Enter);
}

} // namespace engine::physics
