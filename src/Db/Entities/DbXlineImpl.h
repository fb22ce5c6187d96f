// QVDbXlineImpl: the construction line's data are the ray's; it files them
// under its own subclass marker and draws the graphics interface's infinite
// line.
#pragma once

#include "Curves/DbRayImpl.h"

class QVDbXline;

class QVDbXlineImpl : public QVDbRayImpl {
 public:
  QVDbXlineImpl();
  ~QVDbXlineImpl() override;

  static QVDbXlineImpl* getImpl(const QVDbXline* line);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A record without the "AcDbXline" marker keeps the line as it is.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // Nothing at all for versions up to 16.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The infinite line through the base point and the base point plus the
  // direction.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
};
