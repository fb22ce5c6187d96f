// QVDbRasterVariablesImpl: the raster variables' four values in filing
// order, stored as given or read.
#pragma once

#include <QV/Base/OpenMode.h>

#include <cstdint>

#include "Objects/DbObjectImpl.h"

class QVDbRasterVariables;

class QVDbRasterVariablesImpl : public QVDbObjectImpl {
 public:
  QVDbRasterVariablesImpl() = default;
  ~QVDbRasterVariablesImpl() override;

  static QVDbRasterVariablesImpl* getImpl(const QVDbRasterVariables* variables);
  static QVDbRasterVariables* openRasterVariables(QVDB::OpenMode mode, QVDbDatabase* database);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A record without the "AcDbRasterVariables" marker keeps the values.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  virtual QVDB::ErrorStatus setImageFrame(int frame);
  virtual QVDB::ErrorStatus setImageQuality(int quality);
  virtual QVDB::ErrorStatus setUserScale(int units);

  std::int32_t m_classVersion = 0;
  std::int16_t m_imageFrame = 1;
  std::int16_t m_imageQuality = 1;
  std::int16_t m_userScale = 0;
};
