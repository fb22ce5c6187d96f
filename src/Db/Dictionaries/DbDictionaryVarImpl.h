// QVDbDictionaryVarImpl: the schema and the value of a dictionary variable.
#pragma once

#include <QV/Base/String.h>

#include "Objects/DbObjectImpl.h"

class QVDbDictionaryVar;

class QVDbDictionaryVarImpl : public QVDbObjectImpl {
 public:
  QVDbDictionaryVarImpl() = default;
  ~QVDbDictionaryVarImpl() override;

  static QVDbDictionaryVarImpl* getImpl(const QVDbObject* variable);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // Only the low byte is filed: 300 goes out to DWG as 44.
  short m_schema = 0;
  // Numbers are held as decimal text too, so setValue(7) on the variable leaves "7" here.
  QVDB::String m_value;
};
