#include <QV/Wrapper/OdDbSymUtil.h>

#include <QV/Db/SymbolUtilities.h>

#include "FacadeBoundary.h"

OdResult OdDbSymUtil::validateSymbolName(const OdString& name, OdSmartPtr<OdDbDatabase>, bool allowVerticalBar) {
  const QVDB::String text(name.c_str());
  const unsigned verdict = facade::engineCall([&] {
    return QVSymbolUtilities::verifySymbolName(text, allowVerticalBar, QVSymbolUtilities::s_ValidRanges_Base,
                                               QVSymbolUtilities::s_ValidRanges_Adv);
  });
  return verdict == QVSymbolUtilities::kNameIsValid ? eOk : eInvalidInput;
}
