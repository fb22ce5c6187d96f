// QVDbViewportTableRecordImpl: a tiled viewport adds its screen rectangle
// and drafting aids to the view parameters.
#pragma once

#include <QV/Db/MeasurementValue.h>
#include <QV/Ge/GePoint2d.h>

#include "Dictionaries/DbAbstractViewTableRecordImpl.h"

#include <cstdint>

class QVDbFiler;
class QVDbViewportTableRecord;

class QVDbViewportTableRecordImpl : public QVDbAbstractViewTableRecordImpl {
 public:
  QVDbViewportTableRecordImpl();
  ~QVDbViewportTableRecordImpl() override;

  static QVDbViewportTableRecordImpl* getImpl(const QVDbViewportTableRecord* record);

  // The view part, then the record's own fields in the filer's version; a
  // rectangle outside the unit square is reset to the whole square.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The UCS section of the round-trip xrecord into the fields, then a
  // visual style for a view without one.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Names a record whose render mode, ambient colour or sun the file's
  // version cannot hold.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  static QVCmColor readAmbientColor();
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String dxfClassName() const override;

  // The view and drafting aids of a new drawing's "*Active" record, imperial
  // (0) or metric (any other value). Lower-left corner, target and UCS origin
  // stay as they are.
  static void setDefaultVar(QVDbViewportTableRecord* record, QVDB::MeasurementValue measurement);
  // Resets a rectangle outside the unit square to (0, 0)-(1, 1); the filer
  // is not used.
  void checkTileModeCorners(QVDbFiler* filer = nullptr);
  // Reads the items that follow the "UCS" marker `marker` of a round-trip
  // chain into the fields, as far as they come in their order; true when the
  // whole section is there, `last` then on its last item.
  bool iterateByRb(const resbuf* marker, const resbuf*& last);

  QVGePoint2d m_lowerLeft{0.0, 0.0};
  QVGePoint2d m_upperRight{1.0, 1.0};
  QVGePoint2d m_snapBase{0.0, 0.0};
  QVGePoint2d m_snapSpacing{0.5, 0.5};
  QVGePoint2d m_gridSpacing{0.5, 0.5};
  double m_snapAngle = 0.0;
  std::uint16_t m_circleZoomPercent = 100;
  std::uint16_t m_snapIsoPair = 0;
  bool m_fastZoom = true;
  bool m_iconOn = true;
  bool m_iconAtOrigin = true;
  bool m_gridOn = false;
  bool m_snapOn = false;
  bool m_isometricSnap = false;
  bool m_iconFlag4 = false;
  std::uint16_t m_gridFlags = 3;
};
