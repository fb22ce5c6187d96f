// OdDbSymUtil: checks of symbol-table names.
#pragma once

#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdResult.h>
#include <QV/Wrapper/OdString.h>

namespace OdDbSymUtil {

// eOk when every character is allowed where it stands, eInvalidInput for
// any other name, the empty one included; the database is not used.
OdResult validateSymbolName(const OdString& name, OdSmartPtr<OdDbDatabase> db = nullptr,
                            bool allowVerticalBar = false);

}  // namespace OdDbSymUtil
