// Texts and messages of the PDF export plug-in, through its resource module.
#pragma once

namespace PdfExportUtils {

// The text of string resource `id` of the module "PdfExport"; owned by
// Tarven's resources.
const wchar_t* LoadStr(int id);
// Shows the text of `textId` with the library title (100) as caption and
// answers the box's answer; 0, showing nothing, when the text is missing or
// empty.
int LibMessage(int textId, int flags);

}  // namespace PdfExportUtils
