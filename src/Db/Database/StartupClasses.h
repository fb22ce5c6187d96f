// The start-up's own table of classes, for code that takes a class out of
// the registry for a while and must leave the registry as start-up made it.
#pragma once

#include <QV/Base/String.h>

// Registers again the start-up row of that name (its class or its
// placeholder); false when the name is registered or no row has it.
bool restoreStartupClass(const QVDB::String& name);
