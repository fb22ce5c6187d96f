// QVDbIndexImpl: the date of an index's last update, which only filing
// changes.
#pragma once

#include <QV/Db/DbDate.h>

#include "Objects/DbObjectImpl.h"

class QVDbFilter;
class QVDbFilteredBlockIterator;
class QVDbIndex;

class QVDbIndexImpl : public QVDbObjectImpl {
 public:
  QVDbIndexImpl() = default;
  ~QVDbIndexImpl() override;

  static QVDbIndexImpl* getImpl(const QVDbIndex* index);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The last group 40 of "AcDbIndex" gives the date (a negative one leaves
  // it).
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Not implemented.
  virtual QVDbFilteredBlockIterator* newIterator(const QVDbFilter* filter) const;

  QVDbDate& lastUpdated() { return m_lastUpdated; }
  const QVDbDate& lastUpdated() const { return m_lastUpdated; }

 private:
  QVDbDate m_lastUpdated;
};
