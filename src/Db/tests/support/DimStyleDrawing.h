// An entity drawing with a dimension style table ("Standard" its first
// record) and a text style "Standard", for the objects that a dimension
// style sizes and colours.
#pragma once

#include <QV/Base/DbObjectId.h>

#include "support/EntityDrawing.h"

class QVDbDimStyleTableRecord;

namespace qvtest {

class DimStyleDrawing : public EntityDrawing {
 public:
  DimStyleDrawing();

  QVDbObjectId addDimStyle(const wchar_t* name);
  QVDbDimStyleTableRecord* dimStyle(const QVDbObjectId& id) const;

  QVDbObjectId standardDimStyle;
  QVDbObjectId standardText;
};

}  // namespace qvtest
