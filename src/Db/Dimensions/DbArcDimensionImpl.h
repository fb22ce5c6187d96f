// QVDbArcDimensionImpl: the points, parameters and flags of an arc length
// dimension. The arc point is also the base's definition point: the DWG
// reader sets both, the DXF reader takes it from the definition point, and
// the DXF and XML writers copy it there first.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include "Dimensions/DbDimensionImpl.h"

class QVDbAngularDimensionObjectContextData;
class QVDbDimension;

class QVDbArcDimensionImpl : public QVDbDimensionImpl {
 public:
  // The XML loader stores the fields as read, past the setters.
  friend struct XmlProcessor::DimensionFields;
  QVDbArcDimensionImpl();
  ~QVDbArcDimensionImpl() override;
  // Every field of the kind, so that a copy made by copyFrom is whole.
  void deepCopy(const QVDbObjectImpl* source) override;

  static QVDbArcDimensionImpl* getImpl(const QVDbDimension* dimension);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  std::uint8_t getDimTypeFlag() const override { return kArcLength; }
  // Nothing: the stored length stays, a negative one too.
  void updateMeasurement() override;

  // The current scale's angular data unless it is the default.
  QVGePoint3d arcPoint() const;
  QVDB::ErrorStatus setArcPoint(const QVGePoint3d& point);
  const QVGePoint3d& ownArcPoint() const { return m_arcPoint; }

  QVGePoint3d m_xLine1Point;
  QVGePoint3d m_xLine2Point;
  QVGePoint3d m_centerPoint;
  bool m_isPartial = false;
  double m_arcStartParam = 0.0;
  double m_arcEndParam = 0.0;
  bool m_hasLeader = false;
  QVGePoint3d m_leader1Point;
  QVGePoint3d m_leader2Point;

 private:
  QVDbAngularDimensionObjectContextData* currentAngularContextData() const;
  void syncDefPoint() const { const_cast<QVDbArcDimensionImpl*>(this)->m_defPoint = m_arcPoint; }

  QVGePoint3d m_arcPoint;
};
