// The export's resource module "QVSExport": every text, data and menu
// resource of the export by key name, kind and numeric id.
#pragma once

#include "ACADApp/ModuleInstance.h"

#include <cstddef>
#include <utility>

// The module's table, in the order Tarven is given it.
extern const std::pair<ResourceName, unsigned> g_expIdArr[];
extern const std::size_t g_expIdArrSize;

// Stores the handle of the loaded module instance as the module's handle.
void SetModuleInstance(void* inst);
// Fills the map with the table; a key already there only takes the row's id.
void LoadExpResources(ResourceIdMap& ids);
