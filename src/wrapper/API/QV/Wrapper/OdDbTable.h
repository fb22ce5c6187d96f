// OdDbTable: the facade's wrapper of the engine's QVDbTable.
#pragma once

#include <QV/Wrapper/OdDbBlockReference.h>

class OdDbTable : public OdDbBlockReference {
  OD_WRAPPER_CLASS(OdDbTable, OdDbBlockReference)
};

using OdDbTablePtr = OdSmartPtr<OdDbTable>;
