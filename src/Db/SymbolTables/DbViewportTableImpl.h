// The viewport table and its records: the table names its records "VPORT"
// in DXF and lets several records share a name; a record adds its screen
// rectangle and drafting aids to the view parameters.
#pragma once

#include <QV/Ge/GePoint2d.h>

#include "Dictionaries/DbAbstractViewTableRecordImpl.h"

#include <cstdint>

class QVDbViewportTableRecord;

class QVDbViewportTableImpl : public QVDbAbstractViewTableImpl {
 public:
  QVDbViewportTableImpl() = default;
  ~QVDbViewportTableImpl() override;

  QVDB::String getEntryDxfName() const override;
};

class QVDbViewportTableRecordImpl : public QVDbAbstractViewTableRecordImpl {
 public:
  QVDbViewportTableRecordImpl();
  ~QVDbViewportTableRecordImpl() override;

  static QVDbViewportTableRecordImpl* getImpl(const QVDbViewportTableRecord* record);

  // The view part, then the record's own fields in the filer's version; a
  // rectangle outside the unit square is reset to the whole square.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String dxfClassName() const override;

  // Resets a rectangle outside the unit square to (0, 0)-(1, 1).
  void checkTileModeCorners();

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
