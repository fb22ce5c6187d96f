// QVDbUCSTableRecord: a named UCS: origin, axes, elevation, the orthographic
// view it stands for with the UCS it is relative to, and the origins the
// orthographic UCSs take relative to it. Its data is reached through filing
// only.
#pragma once

#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/OrthographicView.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbUCSTableRecord : public QVDbSymbolTableRecord {
 public:
  QVDbUCSTableRecord();
  ~QVDbUCSTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // Not implemented.
  QVGePoint3d origin() const;
  void setOrigin(const QVGePoint3d& origin);
  QVGeVector3d xAxis() const;
  void setXAxis(const QVGeVector3d& axis);
  QVGeVector3d yAxis() const;
  void setYAxis(const QVGeVector3d& axis);
  QVGePoint3d ucsBaseOrigin(QVDB::OrthographicView view) const;
  QVDB::ErrorStatus setUcsBaseOrigin(const QVGePoint3d& origin, QVDB::OrthographicView view);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
