// OdDbDatabaseSummaryInfo: the facade's wrapper of the engine's QVDbDatabaseSummaryInfo.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class OdDbDatabaseSummaryInfo : public OdRxObject {
  OD_WRAPPER_CLASS(OdDbDatabaseSummaryInfo, OdRxObject)
};

using OdDbDatabaseSummaryInfoPtr = OdSmartPtr<OdDbDatabaseSummaryInfo>;
