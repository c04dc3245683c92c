#pragma once
// Weak handles to scene objects and components. The scene owns every object; everything else holds a
// Ref, which reads as absent once the object has been removed, so nothing can dangle.
#include <memory>
#include <type_traits>

namespace gw {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// From an owning pointer (the scene's); the Ref shares only its control block.
    template <class U> Ref(const std::shared_ptr<U>& owner, T* target) : alive_(owner), ptr_(target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : alive_(other.control()), ptr_(other.expired() ? nullptr : other.raw()) {}

    /// The target, or nullptr once it has been destroyed.
    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return alive_.expired(); }
    void reset() {
        alive_.reset();
        ptr_ = nullptr;
    }

    template <class U> bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    const std::weak_ptr<void>& control() const { return alive_; }
    T* raw() const { return ptr_; }

private:
    std::weak_ptr<void> alive_;
    T* ptr_ = nullptr;
};

/// Makes a handle from anything that derives from enable_shared_from_this (objects and components).
template <class T> Ref<T> refTo(T* target) {
    if (!target) return {};
    return Ref<T>(target->weakSelf().lock(), target);
}

/// A handle to a component of type T if `target` is one.
template <class T, class U> Ref<T> refAs(const Ref<U>& r) {
    if (auto* p = dynamic_cast<T*>(r.get())) return Ref<T>(r.control().lock(), p);
    return {};
}

} // namespace gw
