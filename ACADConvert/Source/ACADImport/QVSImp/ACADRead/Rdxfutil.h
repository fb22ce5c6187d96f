// Text-machinery helpers the import driver shares with the entity
// converters: the open-document test and the import's error report.
#pragma once

#include <string>

// True when Tarven has a document of exactly that file name open.
bool IsOpen(const std::wstring& name);
// The error box of the import: the text of the resource, then the file name
// when there is one, then the number (through resource 732) when it is 0 or
// more.
void RU_ErrorDXF(unsigned resourceId, const std::wstring& fileName, int number);
