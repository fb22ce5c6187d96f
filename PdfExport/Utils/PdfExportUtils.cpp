/*
 * Fetches the plug-in's texts from its resource module and shows them in message boxes, with an
 * optional reason below the text.
 */
#include "Utils/PdfExportUtils.h"

#include "res/PdfExportRes.h"

#include <QV/Logger/FileName.h>
#include <tarven/MessageBox.h>

namespace PdfExportUtils {

const wchar_t* LoadStr(int id) {
  return ItResId(static_cast<unsigned>(id), ModuleInstance()).GetString();
}

int LibMessage(int textId, int flags) { return LibMessage(textId, flags, std::string()); }

int LibMessage(int textId, int flags, const std::string& reason) {
  const wchar_t* text = LoadStr(textId);
  if (!text || !*text)
    return 0;
  std::wstring shown = text;
  // The line break is added only with a reason, so the short overload shows the plain text.
  if (!reason.empty())
    shown += L"\n" + QVFileName::toWide(reason);
  return SysMessageBox(shown, LoadStr(PdfRes::IDR_LIBID), static_cast<unsigned>(flags), 0, nullptr, nullptr);
}

}  // namespace PdfExportUtils
