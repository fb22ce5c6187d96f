#include "ImpHostAppServicesWraper.h"

// The facade offers no start-up or shut-down calls yet; these are where the
// import makes them once it does.
void ImpServiceWraper::Load() {}

void ImpServiceWraper::Unload() {}
