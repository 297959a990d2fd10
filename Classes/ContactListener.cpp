/*
 * Disables contacts repeatedly, since Box2D re-enables them at every update.
 */
#include "Classes/ContactListener.h"

void ContactListener::BeginContact(b2Contact* contact) { contact->SetEnabled(false); }

void ContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
    contact->SetEnabled(false);
}
