// QVDbSectionSettings ("AcDbSectionSettings", DXF name "SECTION_SETTINGS"):
// what a section plane generates for each kind of section and how each kind
// of generated geometry looks. The engine files the records; it generates
// no section from them.
#pragma once

#include <QV/Db/DbObject.h>

class QVDbSectionSettings : public QVDbObject {
 public:
  enum SectionType : int {
    kLiveSection = 1,
    k2dSection = 2,
    k3dSection = 4,
  };
  // Bits: a lookup takes a set of them.
  enum Geometry : int {
    kIntersectionBoundary = 1,
    kIntersectionFill = 2,
    kBackgroundGeometry = 4,
    kForegroundGeometry = 8,
    kCurveTangencyLines = 16,
  };

  // The built-in defaults and no stored record.
  QVDbSectionSettings();
  explicit QVDbSectionSettings(QVDbObjectImpl* impl);
  ~QVDbSectionSettings() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
