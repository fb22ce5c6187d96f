// OdDbViewportTable: the facade's wrapper of the engine's QVDbViewportTable.
#pragma once

#include <QV/Wrapper/OdDbAbstractViewTable.h>
#include <QV/Wrapper/OdDbViewportTableRecord.h>

// Narrows the opening lookup to viewport records, so callers need no cast; the active viewport
// comes back as an id.
class OdDbViewportTable : public OdDbAbstractViewTable {
  OD_WRAPPER_CLASS(OdDbViewportTable, OdDbAbstractViewTable)

 public:
  using OdDbSymbolTable::getAt;
  // Without the using-declaration above, this override would hide the base's getAt that returns an
  // id.
  OdDbViewportTableRecord* getAt(const OdString& name, OdDb::OpenMode mode, bool getErased = false) const override;
  OdDbObjectId getActiveViewportId() const;
};

using OdDbViewportTablePtr = OdSmartPtr<OdDbViewportTable>;
