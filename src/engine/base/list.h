#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

[[noreturn]] void ThrowBadIndex(std::ptrdiff_t index, std::size_t size);

/// A vector that throws on an index out of range, so a bad index costs one step and not the process.
template <class T>
class List : public std::vector<T> {
    using Base = std::vector<T>;

public:
    using Base::Base;
    List(Base items) : Base(std::move(items)) {}

    decltype(auto) operator[](std::ptrdiff_t index) { return Base::operator[](Checked(index)); }
    decltype(auto) operator[](std::ptrdiff_t index) const { return Base::operator[](Checked(index)); }
    decltype(auto) front() { return (*this)[0]; }
    decltype(auto) front() const { return (*this)[0]; }
    decltype(auto) back() { return (*this)[Count() - 1]; }
    decltype(auto) back() const { return (*this)[Count() - 1]; }
    void pop_back() { RemoveAt(Count() - 1); }

    int Count() const { return static_cast<int>(this->size()); }
    bool HasIndex(std::ptrdiff_t index) const { return index >= 0 && index < Count(); }

    /// The first position of the value, or -1.
    template <class U>
    int IndexOf(const U& value) const {
        for (int i = 0; i < Count(); ++i) {
            if (Base::operator[](i) == value) return i;
        }
        return -1;
    }

    template <class U>
    bool Contains(const U& value) const {
        return IndexOf(value) >= 0;
    }

    /// Removes the first equal element and tells whether there was one.
    template <class U>
    bool Remove(const U& value) {
        const int index = IndexOf(value);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }

    void RemoveAt(std::ptrdiff_t index) { this->erase(this->begin() + Checked(index)); }

    void Insert(std::ptrdiff_t index, T value) {
        this->insert(index == Count() ? this->end() : this->begin() + Checked(index), std::move(value));
    }

private:
    std::ptrdiff_t Checked(std::ptrdiff_t index) const {
        if (!HasIndex(index)) ThrowBadIndex(index, this->size());
        return index;
    }
};

} // namespace engine
