/*
 * Wraps a List and passes nearly every call straight to it, so indexing and removal behave as they
 * do there. CopyTo adds a range check of its own, and three members exist only to throw.
 */
#pragma once

#include <stdexcept>

#include "game/prelude.h"

namespace Varn::Util {

/// A list whose order is the designer's to choose.
template <class T>
class ReorderableArray {
public:
    // The capacity only reserves room; the array starts empty, with a count of 0.
    explicit ReorderableArray(int capacity = 0) { array.reserve(capacity); }

    T& operator[](int index) { return array[index]; }
    const T& operator[](int index) const { return array[index]; }
    int Length() const { return array.Count(); }
    int Count() const { return array.Count(); }
    bool IsReadOnly() const { return false; }

    bool Contains(const T& value) const { return array.Contains(value); }
    int IndexOf(const T& value) const { return array.IndexOf(value); }

    void Add(T value) { array.push_back(std::move(value)); }
    void Insert(int index, T value) { array.Insert(index, std::move(value)); }
    bool Remove(const T& value) { return array.Remove(value); }
    void RemoveAt(int index) { array.RemoveAt(index); }
    void Clear() { array.clear(); }

    template <class Range>
    void CopyFrom(const Range& sequence) {
        // The new list is complete before it replaces the old one, so the sequence may be a part
        // of this array.
        array = List<T>(sequence.begin(), sequence.end());
    }

    /// Overwrites the target from `start` on. Throws when it is too short.
    void CopyTo(List<T>& target, int start) const {
        // Checked before anything is written, so a failed call leaves the target untouched. With 3
        // elements and a target of 5, a start of 2 fits exactly and 3 throws. The target is never
        // enlarged.
        if (start < 0 || start > target.Count() - Count()) ThrowBadIndex(start, target.size());
        for (const T& element : array) target[start++] = element;
    }

    // Gives a separate list, as Clone does: adding to or removing from it does not affect this
    // array.
    List<T> ToArray() const { return array; }
    List<T> Clone() const { return array; }

    auto begin() const { return array.begin(); }
    auto end() const { return array.end(); }

    // These three are not supported.
    bool IsFixedSize() const { ThrowNotImplemented(); }
    bool IsSynchronized() const { ThrowNotImplemented(); }
    const void* SyncRoot() const { ThrowNotImplemented(); }

private:
    [[noreturn]] static void ThrowNotImplemented() { throw std::logic_error("not implemented"); }

    List<T> array;
};

} // namespace Varn::Util
