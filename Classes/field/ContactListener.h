#pragma once

#include <box2d/box2d.h>

// The play field's collision rules: the character's bullets hurt enemies and vanish, a living
// enemy ends the run, a grabber seizes the character instead, and the character collects
// coins. Physics only detects touches here, so every contact is disabled once decided.
class ContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
};
