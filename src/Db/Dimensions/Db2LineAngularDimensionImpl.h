// QVDb2LineAngularDimensionImpl: the two-line angular kind. Its first three
// points are the three-point kind's fields (DXF 13, 14, 15), its fourth the
// base's definition point, and it adds the arc point (DXF 16), which the
// files hold in the plane of the normal. It files after the common part
// directly, not after the three-point kind's fields.
#pragma once

#include "Dimensions/Db3PointAngularDimensionImpl.h"

class QVDb2LineAngularDimensionImpl : public QVDb3PointAngularDimensionImpl {
 public:
  // The XML loader stores the fields as read, past the setters.
  friend struct XmlProcessor::DimensionFields;
  QVDb2LineAngularDimensionImpl();
  ~QVDb2LineAngularDimensionImpl() override;
  // Every field of the kind, so that a copy made by copyFrom is whole.
  void deepCopy(const QVDbObjectImpl* source) override;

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
