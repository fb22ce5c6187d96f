// QVDbCamera: the camera entity of DWG and DXF files (CAMERA), registered by
// name. It holds nothing beyond the common entity data, and files just that,
// so that drawings with cameras load and save them.
#pragma once

#include <QV/Db/DbEntity.h>

class QVDbCamera : public QVDbEntity {
 public:
  QVDbCamera();
  ~QVDbCamera() override;

  // Null while the class is not registered.
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // By name; null while the class is not registered.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
