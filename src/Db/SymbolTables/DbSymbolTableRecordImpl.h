// QVDbSymbolTableRecordImpl: the data every symbol-table record shares.
#pragma once

#include <QV/Base/String.h>

#include "Objects/DbObjectImpl.h"

class QVDbSymbolTableRecord;

class QVDbSymbolTableRecordImpl : public QVDbObjectImpl {
 public:
  QVDbSymbolTableRecordImpl() = default;
  ~QVDbSymbolTableRecordImpl() override;

  static QVDbSymbolTableRecordImpl* getImpl(const QVDbSymbolTableRecord* record);

  virtual QVDB::String getName() const { return m_Name; }
  // Logs "Record name is empty" on channel "core" and ends in the engine's
  // fatal error for an empty name.
  virtual QVDB::ErrorStatus setName(const QVDB::String& name);

 private:
  QVDB::String m_Name;
};
