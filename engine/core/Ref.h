#pragma once

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// autorelease() hands that reference to the current pool, which the director drains after
// every frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int referenceCount() const { return references; }

protected:
    Ref() = default;

private:
    unsigned int references = 1;
};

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
