#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds one pending release per autorelease() call until drained.
class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases everything added so far, including objects autoreleased while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects.size(); }

private:
    std::vector<Ref*> objects;
};

}  // namespace engine
