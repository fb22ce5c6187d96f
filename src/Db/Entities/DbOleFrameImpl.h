// QVDbOleFrameImpl: an old OLE frame is the common entity data and, in a
// DWG record, the bits after them, which are kept unread so that the OLE
// data survive a save.
#pragma once

#include <QV/Base/BitBinaryData.h>

#include "Dictionaries/DbFrameImpl.h"

class QVDbOleFrame;

class QVDbOleFrameImpl : public QVDbFrameImpl {
 public:
  QVDbOleFrameImpl() = default;
  ~QVDbOleFrameImpl() override;

  static QVDbOleFrameImpl* getImpl(const QVDbOleFrame* frame);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  void deepCopy(const QVDbObjectImpl* source) override;

  // The record's bits after the common entity data.
  QVDB::BitBinaryData m_keptData;
};
