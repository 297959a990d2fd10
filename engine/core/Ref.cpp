/*
 * Implements the count behind shared objects, which delete themselves when the last reference
 * goes.
 */
#include "engine/core/Ref.h"

#include <cstdlib>
#include <new>

#include "engine/core/Assert.h"
#include "engine/core/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void* Ref::operator new(std::size_t size) {
    // Storage arrives zero-filled and must go back through free(), as operator delete does.
    void* storage = std::calloc(1, size);
    if (!storage) throw std::bad_alloc();
    return storage;
}

void Ref::operator delete(void* storage) { std::free(storage); }

void Ref::retain() {
    ENGINE_ASSERT(references > 0);
    ++references;
}

void Ref::release() {
    ENGINE_ASSERT(references > 0);
    if (--references == 0) delete this;
}

Ref* Ref::autorelease() {
    // The count stays unchanged here; the pool's drain() makes the matching release() later.
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace engine
