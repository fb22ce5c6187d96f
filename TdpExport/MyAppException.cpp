/*
 * Formats the code as an unsigned decimal, so 4294967295 stays positive.
 */
#include "QV/TdpExport/MyAppException.h"

QString GetLastSysErrorMessageText(std::uint32_t errorCode) {
  return QStringLiteral("[ %1 ]").arg(errorCode);
}
