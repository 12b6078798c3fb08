#pragma once
// Base of everything that lives in a scene (game objects and components). Destroying is deferred:
// the object stays usable until the end of the frame, then its memory is freed. Code that may
// outlive an object holds a WeakRef, which reads null once the object is gone.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    virtual ~Object() { *alive_ = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return *alive_; }

protected:
    void MarkDead() { *alive_ = false; }

private:
    template <class T>
    friend class WeakRef;
    std::shared_ptr<bool> alive_;
};

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) : ptr_(p) {  // NOLINT: implicit on purpose, like a pointer
        if (p) token_ = static_cast<const Object*>(p)->alive_;
    }
    T* get() const {
        auto t = token_.lock();
        return (t && *t) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = WeakRef(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> token_;
};

// Readable class name of a polymorphic object, for log lines.
std::string TypeName(const std::type_info& info);

}  // namespace engine
