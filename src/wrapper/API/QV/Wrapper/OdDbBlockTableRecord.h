// OdDbBlockTableRecord: the facade's wrapper of the engine's QVDbBlockTableRecord.
#pragma once

#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdDbObjectIterator.h>
#include <QV/Wrapper/OdDbSymbolTableRecord.h>

class OdDbEntity;

class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
  OD_WRAPPER_CLASS(OdDbBlockTableRecord, OdDbSymbolTableRecord)

 public:
  // The extents of the block's live entities that have any; eNullExtents,
  // with `extents` unchanged, when none has.
  virtual int getGeomExtents(QVGeExtents3d& extents) const;

  // The entity's new id (the database then owns it); null when the engine
  // did not take it.
  OdDbObjectId appendOdDbEntity(OdDbEntity* entity);
  // Sorted iteration is not offered: the block's own order either way.
  OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true, bool sorted = false) const;
  bool hasAttributeDefinitions() const;
  bool isFromExternalReference() const;
  OdDb::XrefStatus xrefStatus() const;
  QVGePoint3d origin() const;
  bool isLayout() const;
};

using OdDbBlockTableRecordPtr = OdSmartPtr<OdDbBlockTableRecord>;
