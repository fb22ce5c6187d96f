// The watermark settings file beside the plug-in and its template tokens.
#pragma once

#include "Utils/IfPdfOutLibrary.h"

#include <ctime>
#include <string>

namespace PdfWatermark {

// Replaces the first occurrence of each token (#DD#, #MM#, #YY#, #YYYY#,
// #hh#, #mm#, #ss#, #h12#, #p#, #IF#, #OF#), in that order, by its value at
// `now` (local time) and the file names of `addInfo`.
void ConvertTempliteValue(std::wstring& str, const TAddPdfInfo& addInfo, const std::tm& now);
// The watermark strings of a settings file; empty for a missing file, XML
// that does not parse or a document without "root".
IfPdfOutLibrary::StringItems ReadSettingsFile(const std::string& path, const TAddPdfInfo& addInfo,
                                              const std::tm& now);
// The settings file for a module file: its directory, and its name with the
// extension ".ini", the first "lib" removed and lower-cased
// (/x/libPdfExport.so gives /x/pdfexport.ini).
std::string SettingsFileFor(const std::string& modulePath);
// The settings file beside the module that holds this code; empty when the
// dynamic loader does not tell the module's path.
std::string LocateSettingsFile();

}  // namespace PdfWatermark
