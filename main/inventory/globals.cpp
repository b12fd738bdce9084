/*
 * Holds one shared InvGlobals; a reset assigns over it, so earlier references stay valid.
 */
#include "qm/inv/globals.h"

namespace qm::inv {

namespace {
InvGlobals g_globals;
}  // namespace

InvGlobals& invGlobals() { return g_globals; }
void resetInvGlobals() { g_globals = InvGlobals{}; }

}  // namespace qm::inv
