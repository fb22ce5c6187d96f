// Tarven's drawing environment, empty again after a reset.
#include "HostState.h"

#include <tarven/DrawEnvironment.h>

DE::DrawEnvironment DE::mtr;

namespace {

const bool kResetRegistered = (tvhost::state::addResetHook([] { DE::mtr = DE::DrawEnvironment(); }), true);

}  // namespace
