// QVDb3PointAngularDimensionImpl and QVDb2LineAngularDimensionImpl: the
// points of the angular kinds and the angular formatting of their
// measurement. The two-line kind keeps its first three points in the
// three-point kind's fields (DXF 13, 14, 15), its fourth in the base's
// definition point and adds the arc point (DXF 16). Neither computes its
// measurement: it is what a file or a caller stored.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include "Dimensions/DbDimensionImpl.h"

class QVDbAngularDimensionObjectContextData;
class QVDbDimension;

class QVDb3PointAngularDimensionImpl : public QVDbDimensionImpl {
 public:
  QVDb3PointAngularDimensionImpl();
  ~QVDb3PointAngularDimensionImpl() override;

  static QVDb3PointAngularDimensionImpl* getImpl(const QVDbDimension* dimension);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // `value` in radians, in DIMAUNIT with DIMADEC and DIMAZIN; every "<>" of
  // the template receives it.
  QVDB::ErrorStatus formatMeasurement(QVDB::String& result, double value, const wchar_t* text) const override;
  std::uint8_t getDimTypeFlag() const override { return kAngular3Point; }
  // Nothing: the stored angle stays.
  void updateMeasurement() override;

  // The current scale's arc point unless that scale's data is the default.
  QVGePoint3d arcPoint() const;
  QVDB::ErrorStatus setArcPoint(const QVGePoint3d& point);
  const QVGePoint3d& xLine1Point() const { return m_xLine1Point; }
  const QVGePoint3d& xLine2Point() const { return m_xLine2Point; }
  const QVGePoint3d& centerPoint() const { return m_centerPoint; }
  QVDB::ErrorStatus setXLine1Point(const QVGePoint3d& point);
  QVDB::ErrorStatus setXLine2Point(const QVGePoint3d& point);
  QVDB::ErrorStatus setCenterPoint(const QVGePoint3d& point);

 protected:
  QVDbAngularDimensionObjectContextData* currentAngularContextData() const;
  // The field the arc point of the default scale lives in.
  virtual QVGePoint3d& ownArcPoint() { return m_defPoint; }
  virtual const QVGePoint3d& ownArcPoint() const { return m_defPoint; }

  QVGePoint3d m_xLine1Point;
  QVGePoint3d m_xLine2Point;
  QVGePoint3d m_centerPoint;
};

class QVDb2LineAngularDimensionImpl : public QVDb3PointAngularDimensionImpl {
 public:
  QVDb2LineAngularDimensionImpl();
  ~QVDb2LineAngularDimensionImpl() override;

  static QVDb2LineAngularDimensionImpl* getImpl(const QVDbDimension* dimension);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  std::uint8_t getDimTypeFlag() const override { return kAngular2Line; }
  void updateMeasurement() override;

  const QVGePoint3d& ownArcPointValue() const { return m_arcPoint; }

 protected:
  QVGePoint3d& ownArcPoint() override { return m_arcPoint; }
  const QVGePoint3d& ownArcPoint() const override { return m_arcPoint; }

 private:
  // The arc point in the plane of the normal, as the files hold it.
  QVGePoint3d arcPointInPlane() const;

  QVGePoint3d m_arcPoint;
};

// The angular number formatter: `value` in radians, shown in `unit`
// (DIMAUNIT 0 to 4); the other arguments are those of QVDimStrFormatter.
void formatAngularDimStr(QVDB::String& out, double value, short unit, short precision, double roundoff,
                         short zeroSuppress, wchar_t decimalSeparator, short fractionFormat, bool inlineEscaped,
                         bool inlinePlain, double heightFactor);
