// QVDb3PointAngularDimensionImpl: the vertex and the two leg points of the
// three-point angular kind, and the angular formatting of the measurement,
// which the two-line kind shares. Neither angular kind computes its
// measurement: it is what a file or a caller stored.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include "Dimensions/DbDimensionImpl.h"

class QVDbAngularDimensionObjectContextData;
class QVDbDimension;

class QVDb3PointAngularDimensionImpl : public QVDbDimensionImpl {
 public:
  // The XML loader stores the fields as read, past the setters.
  friend struct XmlProcessor::DimensionFields;
  QVDb3PointAngularDimensionImpl();
  ~QVDb3PointAngularDimensionImpl() override;
  // Every field of the kind, so that a copy made by copyFrom is whole.
  void deepCopy(const QVDbObjectImpl* source) override;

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

// The angular number formatter: `value` in radians, shown in `unit`
// (DIMAUNIT 0 to 4); the other arguments are those of QVDimStrFormatter.
void formatAngularDimStr(QVDB::String& out, double value, short unit, short precision, double roundoff,
                         short zeroSuppress, wchar_t decimalSeparator, short fractionFormat, bool inlineEscaped,
                         bool inlinePlain, double heightFactor);
