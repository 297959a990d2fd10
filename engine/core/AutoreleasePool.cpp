/*
 * Holds objects whose release is put off until drain(), one release per add().
 */
#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { objects.push_back(object); }

void AutoreleasePool::drain() {
    // Releasing can autorelease further objects. They land in the emptied `objects`, not in the
    // batch being walked, and the loop repeats until none arrive.
    while (!objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}  // namespace engine
