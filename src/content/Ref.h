#pragma once
// Intrusive reference counting for the XML document model: elements and attributes are shared between
// a document and any loader that keeps them, and live as long as one Ref holds them.

#include <cstdint>
#include <utility>

class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void AddRef() { ++refCount_; }
    // Deletes the object when the last holder lets go.
    void ReleaseRef() {
        if (--refCount_ == 0) {
            delete this;
        }
    }
    std::int32_t GetRefCount() const { return refCount_; }

private:
    std::int32_t refCount_ = 0;
};

// Holds one reference on a RefCounted object; a null Ref means "none" (how look-ups say "not found").
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Takes a reference on a freshly created or already shared object.
    Ref(T* object) : object_(object) { Acquire(); }
    Ref(const Ref& other) : object_(other.object_) { Acquire(); }
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& other) : object_(other.Get()) {
        Acquire();
    }
    ~Ref() { Drop(); }

    Ref& operator=(const Ref& other) {
        Ref(other).Swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref(std::move(other)).Swap(*this);
        return *this;
    }

    void Reset() { Ref().Swap(*this); }
    void Swap(Ref& other) noexcept { std::swap(object_, other.object_); }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.object_ == nullptr; }

private:
    void Acquire() {
        if (object_) {
            object_->AddRef();
        }
    }
    void Drop() {
        if (object_) {
            std::exchange(object_, nullptr)->ReleaseRef();
        }
    }

    T* object_ = nullptr;
};
