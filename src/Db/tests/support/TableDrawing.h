// A database holding the symbol tables that a drawing starts with, their ids
// in the header: registered applications with "ACAD", linetypes with ByBlock,
// ByLayer and Continuous, and empty layer, text style and UCS tables.
#pragma once

#include <QV/Db/DbDatabase.h>

#include "support/TestObjects.h"

class QVDbLayerTable;
class QVDbLayerTableRecord;
class QVDbLinetypeTable;
class QVDbTextStyleTable;
class QVDbTextStyleTableRecord;
class QVDbUCSTable;

namespace qvtest {

class TableDrawing {
 public:
  TableDrawing();
  TableDrawing(const TableDrawing&) = delete;
  TableDrawing& operator=(const TableDrawing&) = delete;

  QVDbLayerTable* layers() const;
  QVDbLinetypeTable* linetypes() const;
  QVDbTextStyleTable* styles() const;
  QVDbUCSTable* ucss() const;

  // A new record of the name added to its table.
  QVDbObjectId addLayer(const wchar_t* name);
  QVDbObjectId addLinetype(const wchar_t* name);
  QVDbObjectId addStyle(const wchar_t* name);
  // Any object of the database, for references that need one.
  QVDbObjectId addObject();

  QVDbLayerTableRecord* layer(const QVDbObjectId& id) const;
  QVDbTextStyleTableRecord* style(const QVDbObjectId& id) const;

  // Before the database: a database made before the classes are registered
  // has no annotation scale collections.
  const bool classesRegistered = (registerObjectClasses(), true);
  QVDbDatabase db{false, false};
  QVDbObjectId byBlock;
  QVDbObjectId byLayer;
  QVDbObjectId continuous;
};

}  // namespace qvtest
