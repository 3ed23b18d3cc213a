#include "engine/base/object.h"

#include <atomic>
#include <stdexcept>
#include <vector>

#include "engine/base/event.h"
#include "engine/content/type_info.h"

namespace engine {

namespace {

// The table outlasts each run, so a handle left over from one run is dead in the next.
constinit detail::Slot emptySlot;
constinit std::vector<detail::Slot> table;
constinit std::vector<std::uint32_t> freeSlots;
constinit int lastInstanceId = 0;

std::uint32_t TakeSlot(Object* object) {
    if (freeSlots.empty()) {
        if (table.empty()) table.emplace_back();
        freeSlots.push_back(static_cast<std::uint32_t>(table.size()));
        table.emplace_back();
        detail::slots = table.data();
    }
    const std::uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    table[slot].object = object;
    return slot;
}

void FreeSlot(std::uint32_t slot) {
    table[slot] = {nullptr, table[slot].generation + 1};
    freeSlots.push_back(slot);
}

} // namespace

constinit detail::Slot* detail::slots = &emptySlot;

std::string_view detail::TypeNameIn(std::string_view signature) {
    constexpr std::string_view Before = "[T = ";
    const std::size_t first = signature.find(Before) + Before.size();
    return signature.substr(first, signature.size() - 1 - first);
}

Object::Object() : instanceId(++lastInstanceId) {
    selfRef.slot = TakeSlot(this);
    selfRef.generation = table[selfRef.slot].generation;
}

Object::~Object() {
    // Still alive here only when a derived constructor has thrown.
    if (IsAlive()) FreeSlot(selfRef.slot);
}

const std::string& Object::ClassName() const {
    return typeInfo->name;
}

Object& ObjectStore::Create(const TypeInfo& type) {
    if (!type.newObject) {
        throw std::logic_error(type.fullName + (type.isDescribed ? " is abstract" : " has no REFLECT block"));
    }
    Object* object = type.newObject();
    object->typeInfo = &type;
    return *object;
}

void ObjectStore::Release(Object& object) {
    FreeSlot(object.selfRef.slot);
    if (object.pinCount == 0) delete &object;
}

void ObjectStore::ReleaseAll() {
    // Every handle dies before the first destructor runs, so none can reach a half-freed neighbour.
    // Pins do the freeing, since one object's destructor may drop the last pin of another.
    std::vector<std::shared_ptr<const void>> pins;
    for (const detail::Slot& slot : table) {
        if (!slot.object) continue;
        pins.push_back(Pin(*slot.object));
        FreeSlot(slot.object->selfRef.slot);
    }
    pins.clear();
    lastInstanceId = 0;
}

std::shared_ptr<const void> ObjectStore::Pin(const Object& object) {
    auto* pinned = const_cast<Object*>(&object);
    ++pinned->pinCount;
    return std::shared_ptr<Object>(pinned, [](Object* held) {
        if (--held->pinCount == 0 && !held->IsAlive()) delete held;
    });
}

int ObjectStore::LiveCount() {
    return table.empty() ? 0 : static_cast<int>(table.size() - 1 - freeSlots.size());
}

Token Token::Unique() {
    static constinit std::atomic<std::uintptr_t> last = 0;
    return {nullptr, {++last, 0}};
}

} // namespace engine
