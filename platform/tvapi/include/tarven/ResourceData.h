// Tarven's raw-data resources: the bytes of a module's data resource turned
// into wide text.
#pragma once

#include <tarven/Resources.h>

#include <string>

// The text of the module's data resource `id`; false when the module holds none.
bool ConvertLangRCData(unsigned id, ResourceModuleHandle module, std::wstring& text);
