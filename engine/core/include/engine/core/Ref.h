#pragma once

#include <cstddef>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// autorelease() hands that reference to the current pool, which the director drains after
// every frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Every engine object (and every game object derived from one) starts from zero-filled
    // storage, so fields that a constructor does not set read as zero, false or null.
    static void* operator new(std::size_t size);
    static void operator delete(void* storage);

    void retain();
    void release();
    Ref* autorelease();
    unsigned int referenceCount() const { return references; }

protected:
    Ref() = default;

private:
    unsigned int references = 1;
};

// The tail of every create(): an object whose initialisation failed is deleted and null is
// answered; otherwise the creator's reference goes to the autorelease pool.
template <typename T>
T* autoreleasedIfInitialised(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Releases `ref` if set and nulls the pointer.
template <typename T>
void safeRelease(T*& ref) {
    if (ref) {
        ref->release();
        ref = nullptr;
    }
}

// Points `slot` at `value`, retaining the new and releasing the old object.
template <typename T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace engine
