#pragma once

#include <box2d/box2d.h>

// The play field's collision rules: who hurts, seizes or collects whom. Every contact is
// decided here at its start; the physics never pushes bodies apart, so PreSolve disables all.
class ContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
};
