// QVDbWipeoutImpl: a raster image's data filed under the wipeout's own
// names, with an image of at least half a pixel each way, and the drawing
// of the mask and its frame.
#pragma once

#include "Entities/DbRasterImageImpl.h"

class QVDbWipeout;

class QVDbWipeoutImpl : public QVDbRasterImageImpl {
 public:
  // The image size is one pixel each way.
  QVDbWipeoutImpl();
  ~QVDbWipeoutImpl() override;

  static QVDbWipeoutImpl* getImpl(const QVDbWipeout* wipeout);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A record without the "AcDbWipeout" marker keeps the wipeout.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The mask, then the frame as WIPEOUTFRAME says; always true.
  bool subWorldDraw(QVGiWorldDraw* draw) override;

 private:
  // A size below half a pixel, as damaged files hold, becomes one pixel.
  void keepSizeUsable();
};
