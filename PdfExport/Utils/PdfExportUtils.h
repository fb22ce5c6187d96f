// Texts and messages of the PDF export plug-in, through its resource module.
#pragma once

#include <string>

namespace PdfExportUtils {

// The text of string resource `id` of the module "PdfExport"; owned by
// Tarven's resources.
const wchar_t* LoadStr(int id);
// Shows the text of `textId` with the library title (100) as caption and
// answers the box's answer; 0, showing nothing, when the text is missing or
// empty.
int LibMessage(int textId, int flags);
// The same with `reason` (UTF-8, the system's or a save's) on a second
// line; as above for an empty reason.
int LibMessage(int textId, int flags, const std::string& reason);

// The menu command: id 1 saves the active document as PDF, other ids do
// nothing.
void ExecuteCommand(unsigned command);
// The output name proposed for a document's file: its folder, its pure name,
// one dot and the extension; empty for a document without a file name.
std::wstring ProposeOutputName(const std::wstring& fileName, const std::wstring& extension);

}  // namespace PdfExportUtils
