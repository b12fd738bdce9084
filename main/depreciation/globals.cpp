/*
 * Keeps the program's single DepGlobals instance, reached by reference through depGlobals().
 */
#include "qm/dep/globals.h"

namespace qm::dep {

namespace {
DepGlobals g_globals;
}  // namespace

DepGlobals& depGlobals() { return g_globals; }
// Assigns over the same object, so references already taken stay valid and see the starting
// values.
void resetDepGlobals() { g_globals = DepGlobals{}; }

}  // namespace qm::dep
