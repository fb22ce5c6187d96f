// QVDbViewTableRecord: a named view: the view parameters of its base, the
// paper-space flag, an optional UCS, camera plotting and a live section.
#pragma once

#include <QV/Db/DbAbstractViewTableRecord.h>

class QVDbAnnotationScale;

class QVDbViewTableRecord : public QVDbAbstractViewTableRecord {
 public:
  QVDbViewTableRecord();
  ~QVDbViewTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // Bit 0 of the record flags.
  bool isPaperspaceView() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};

// The annotation scale of a paper-space viewport: the last scale that the
// xrecord `xrecordName` of its extension dictionary names, else the
// drawing's unit scale, else the current one of "ACDB_ANNOTATIONSCALES";
// null when none of them is an annotation scale, also when the drawing holds
// no scale at all.
QVDbAnnotationScale* getViewportAnnoScale(const QVDbObject* viewport, const wchar_t* xrecordName);
