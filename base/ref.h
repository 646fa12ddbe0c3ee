// Counted references. The count lives in the object, so a plain pointer can always be turned back into a Ref:
// a handler that calls out keeps its object alive with `Ref protect(this);`.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace foyer {

class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void AddRef() const { ++references_; }
    void Release() const {
        if (--references_ == 0) Destroy();
    }
    int ReferenceCount() const { return references_; }

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;

private:
    void Destroy() const;

    // The first reference is MakeRef's, so a constructor may take and drop references to its own object.
    mutable int references_ = 1;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object_) object_->AddRef();
    }
    Ref(const Ref& other) : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    ~Ref() {
        if (object_) object_->Release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    // Takes over the reference that a new object starts with.
    static Ref Adopt(T* object) {
        Ref ref;
        ref.object_ = object;
        return ref;
    }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    bool operator==(const Ref& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }
    bool operator==(std::nullptr_t) const { return object_ == nullptr; }

private:
    T* object_ = nullptr;
};

template <typename T, typename... Arguments>
Ref<T> MakeRef(Arguments&&... arguments) {
    return Ref<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}

}  // namespace foyer
