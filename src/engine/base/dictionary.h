#pragma once

#include <initializer_list>
#include <list>
#include <unordered_map>
#include <utility>

#include "engine/base/list.h"

namespace engine {

[[noreturn]] void ThrowBadKey(const char* problem);

/// A hash map that is walked in insertion order. An entry keeps its address until it is removed.
template <class Key, class Value>
class Dictionary {
public:
    using Entry = std::pair<const Key, Value>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> initial) {
        for (const auto& [key, value] : initial) Set(key, value);
    }
    Dictionary(const Dictionary& other) {
        for (const auto& [key, value] : other) Set(key, value);
    }
    Dictionary(Dictionary&&) noexcept = default;
    Dictionary& operator=(Dictionary other) noexcept {
        entries.swap(other.entries);
        index.swap(other.index);
        return *this;
    }

    int Count() const { return static_cast<int>(entries.size()); }
    bool empty() const { return entries.empty(); }
    bool Contains(const Key& key) const { return index.contains(key); }

    /// Null when the key is absent.
    Value* Find(const Key& key) {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &found->second->second;
    }
    const Value* Find(const Key& key) const { return const_cast<Dictionary*>(this)->Find(key); }

    /// Throws when the key is absent.
    Value& At(const Key& key) {
        Value* value = Find(key);
        if (!value) ThrowBadKey("the key is not in the dictionary");
        return *value;
    }
    const Value& At(const Key& key) const { return const_cast<Dictionary*>(this)->At(key); }

    /// Adds a default value when the key is absent.
    Value& operator[](const Key& key) {
        Value* value = Find(key);
        return value ? *value : Append(key, Value{});
    }

    /// Throws when the key is present.
    Value& Add(const Key& key, Value value) {
        if (Contains(key)) ThrowBadKey("the key is already in the dictionary");
        return Append(key, std::move(value));
    }

    /// A replaced entry keeps its place.
    Value& Set(const Key& key, Value value) {
        if (Value* held = Find(key)) return *held = std::move(value);
        return Append(key, std::move(value));
    }

    bool Remove(const Key& key) {
        const auto found = index.find(key);
        if (found == index.end()) return false;
        const auto entry = found->second;
        index.erase(found);
        entries.erase(entry);
        return true;
    }

    void clear() {
        index.clear();
        entries.clear();
    }

    /// A snapshot, for walks that may change the dictionary.
    List<Key> Keys() const {
        List<Key> keys;
        keys.reserve(entries.size());
        for (const Entry& entry : entries) keys.push_back(entry.first);
        return keys;
    }

    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    Value& Append(const Key& key, Value value) {
        const auto entry = entries.emplace(entries.end(), key, std::move(value));
        index.emplace(key, entry);
        return entry->second;
    }

    std::list<Entry> entries;
    std::unordered_map<Key, typename std::list<Entry>::iterator> index;
};

} // namespace engine
