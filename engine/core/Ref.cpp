#include "engine/core/Ref.h"

#include "engine/core/Assert.h"
#include "engine/core/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ENGINE_ASSERT(references > 0);
    ++references;
}

void Ref::release() {
    ENGINE_ASSERT(references > 0);
    if (--references == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace engine
