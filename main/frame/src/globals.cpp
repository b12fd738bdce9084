/*
 * Keeps the program's one set of globals and its clock, using the system's date or time where the
 * clock has no function.
 */
#include "qm/frame/globals.h"

#include "qm/datetime.h"

namespace qm::frame {

namespace {
Globals g_globals;
Clock g_clock;
}  // namespace

Globals& globals() { return g_globals; }
void resetGlobals() { g_globals = Globals{}; }

void setClock(Clock clock) { g_clock = std::move(clock); }
int32_t clockDate() { return g_clock.date ? g_clock.date() : qm::today(); }
int32_t clockTime() { return g_clock.time ? g_clock.time() : qm::now(); }

}  // namespace qm::frame
