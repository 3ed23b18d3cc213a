#pragma once

#include <memory>
#include <utility>

namespace engine {

[[noreturn]] void ThrowEmptyPointer();

/// Shared ownership of a plain (non-engine) object. Following an empty one throws.
template <class T>
class Shared : public std::shared_ptr<T> {
public:
    using std::shared_ptr<T>::shared_ptr;
    Shared(std::shared_ptr<T> pointer) : std::shared_ptr<T>(std::move(pointer)) {}

    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!*this) ThrowEmptyPointer();
        return *this->get();
    }

    /// Empty when the object is no U.
    template <class U>
    Shared<U> As() const {
        return std::dynamic_pointer_cast<U>(*this);
    }
};

template <class T, class... Args>
Shared<T> MakeShared(Args&&... arguments) {
    return std::make_shared<T>(std::forward<Args>(arguments)...);
}

} // namespace engine
