// The resource module of the plug-in the bridge is linked into: each plug-in
// defines it with its own module name and table.
#pragma once

#include <tarven/Resources.h>

ResourceModuleHandle ModuleInstance();
