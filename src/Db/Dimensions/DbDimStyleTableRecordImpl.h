// QVDbDimStyleTableRecordImpl: a dimension style's data; so far its text
// style beside the record's name.
#pragma once

#include <QV/Base/DbHardPointerId.h>

#include "SymbolTables/DbSymbolTableRecordImpl.h"

class QVDbDimStyleTableRecord;

class QVDbDimStyleTableRecordImpl : public QVDbSymbolTableRecordImpl {
 public:
  QVDbDimStyleTableRecordImpl() = default;
  ~QVDbDimStyleTableRecordImpl() override;

  static QVDbDimStyleTableRecordImpl* getImpl(const QVDbDimStyleTableRecord* record);

  QVDB::String dxfClassName() const override;

  QVDbHardPointerId m_dimtxsty;
};
