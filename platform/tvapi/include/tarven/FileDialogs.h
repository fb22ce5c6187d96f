// Tarven's file choosers.
#pragma once

#include <tvapi/Library.h>

#include <string>
#include <vector>

// Asks for one file to open (open true) or to save; the chosen path goes into
// `name`. Non-zero when the user confirmed a name.
unsigned ChoiseOrSaveFileBase(const std::wstring& ext, const std::wstring& proposal,
                              const std::wstring& filter, std::wstring& name, bool open,
                              bool preview, tvapi::tvSystemPathTypeEnum folder,
                              tvapi::WindowHandle parent);
// Asks for files to open; true when the user chose some.
bool ChoiceFilesBase(const std::wstring& ext, const std::wstring& filter,
                     const std::wstring& initial, std::vector<std::wstring>& names, bool preview,
                     tvapi::WindowHandle parent);
