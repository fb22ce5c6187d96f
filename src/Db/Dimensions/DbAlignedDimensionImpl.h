// QVDbAlignedDimensionImpl and QVDbRotatedDimensionImpl: the two extension
// line points of the linear kinds and, for the rotated kind, the direction
// of the dimension line; their filing after the common part and their
// measurement rules.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include "Dimensions/DbDimensionImpl.h"

class QVDbAlignedDimensionObjectContextData;
class QVDbDimension;

class QVDbAlignedDimensionImpl : public QVDbDimensionImpl {
 public:
  // The XML loader stores the fields as read, past the setters.
  friend struct XmlProcessor::DimensionFields;
  QVDbAlignedDimensionImpl();
  ~QVDbAlignedDimensionImpl() override;
  // Every field of the kind, so that a copy made by copyFrom is whole.
  void deepCopy(const QVDbObjectImpl* source) override;

  static QVDbAlignedDimensionImpl* getImpl(const QVDbDimension* dimension);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  std::uint8_t getDimTypeFlag() const override { return kAligned; }
  // The distance of the two points in the plane, times the entity's own
  // DIMLFAC.
  void updateMeasurement() override;

  const QVGePoint3d& xLine1Point() const { return m_xLine1Point; }
  const QVGePoint3d& xLine2Point() const { return m_xLine2Point; }
  QVDB::ErrorStatus setXLine1Point(const QVGePoint3d& point);
  QVDB::ErrorStatus setXLine2Point(const QVGePoint3d& point);
  // The current scale's point unless that scale's data is the default.
  QVGePoint3d dimLinePoint() const;
  QVDB::ErrorStatus setDimLinePoint(const QVGePoint3d& point);
  QVDB::ErrorStatus setObliqueAngle(double angle);

 protected:
  QVDbAlignedDimensionObjectContextData* currentAlignedContextData() const;
  // The kind's groups of "AcDbAlignedDimension"; true when taken.
  virtual bool readAlignedGroup(QVDbDxfFiler* filer, int code);
  // The points, the oblique angle and the distance of the two points in the
  // plane (aligned) or along the rotation (rotated), before the factor.
  virtual double measuredDistance(const QVGePoint3d& p1, const QVGePoint3d& p2) const;

  QVGePoint3d m_xLine1Point;
  QVGePoint3d m_xLine2Point;
};

class QVDbRotatedDimensionImpl : public QVDbAlignedDimensionImpl {
 public:
  // The XML loader stores the fields as read, past the setters.
  friend struct XmlProcessor::DimensionFields;
  QVDbRotatedDimensionImpl();
  ~QVDbRotatedDimensionImpl() override;
  // Every field of the kind, so that a copy made by copyFrom is whole.
  void deepCopy(const QVDbObjectImpl* source) override;

  static QVDbRotatedDimensionImpl* getImpl(const QVDbDimension* dimension);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  std::uint8_t getDimTypeFlag() const override { return kRotated; }

  double rotation() const { return m_rotation; }
  QVDB::ErrorStatus setRotation(double angle);

 protected:
  bool readAlignedGroup(QVDbDxfFiler* filer, int code) override;
  double measuredDistance(const QVGePoint3d& p1, const QVGePoint3d& p2) const override;

 private:
  double m_rotation = 0.0;
};
