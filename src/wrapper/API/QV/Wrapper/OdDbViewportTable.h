// OdDbViewportTable: the facade's wrapper of the engine's QVDbViewportTable.
#pragma once

#include <QV/Wrapper/OdDbAbstractViewTable.h>

class OdDbViewportTable : public OdDbAbstractViewTable {
  OD_WRAPPER_CLASS(OdDbViewportTable, OdDbAbstractViewTable)
};

using OdDbViewportTablePtr = OdSmartPtr<OdDbViewportTable>;
