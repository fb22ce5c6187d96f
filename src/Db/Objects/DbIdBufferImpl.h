// QVDbIdBufferImpl: the ids of an id buffer, and the byte that the DWG form
// carries before them (kept as read, 0 for a new buffer).
#pragma once

#include <QV/Base/DbObjectIdArray.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVDbIdBuffer;

class QVDbIdBufferImpl : public QVDbObjectImpl {
 public:
  QVDbIdBufferImpl() = default;
  ~QVDbIdBufferImpl() override;

  static QVDbIdBufferImpl* getImpl(const QVDbIdBuffer* buffer);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  QVDbObjectIdArray& ids() { return m_ids; }
  const QVDbObjectIdArray& ids() const { return m_ids; }
  std::uint8_t leadingByte() const { return m_leadingByte; }
  void setLeadingByte(std::uint8_t value) { m_leadingByte = value; }
  void removeAll() {
    m_ids.clear();
    m_leadingByte = 0;
  }

 private:
  QVDbObjectIdArray m_ids;
  std::uint8_t m_leadingByte = 0;
};
