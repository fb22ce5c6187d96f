#include "Utils/PdfExportUtils.h"

#include "res/PdfExportRes.h"

#include <tarven/MessageBox.h>

namespace PdfExportUtils {

const wchar_t* LoadStr(int id) {
  return ItResId(static_cast<unsigned>(id), ModuleInstance()).GetString();
}

int LibMessage(int textId, int flags) {
  const wchar_t* text = LoadStr(textId);
  if (!text || !*text)
    return 0;
  return SysMessageBox(text, LoadStr(PdfRes::IDR_LIBID), static_cast<unsigned>(flags), 0, nullptr,
                       nullptr);
}

}  // namespace PdfExportUtils
