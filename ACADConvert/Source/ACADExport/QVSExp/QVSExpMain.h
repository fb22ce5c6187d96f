// The plug-in's two entry points, the only names it exports.
#pragma once

#include <tvapi/tvapi.h>

extern "C" {
__attribute__((visibility("default"))) tvapi::ILibraryConverter* GetExportConverter();
// 1 writes DXF, 2 DWG; any other command does nothing. `mode` is not read.
__attribute__((visibility("default"))) void RunExport(int commandId, int mode);
}
