// QVDbCircleImpl: the data of a circle (centre in world coordinates,
// radius; normal and thickness in the planar base), its filing, drawing
// and transformation. It is the implementation base of the arc as well.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include "Curves/Db2dEntityImpl.h"
#include "Curves/DbCurveImpl.h"

class QVDbEllipse;

class QVDbCircleImpl : public QVDbCurveImpl, public QVDb2dEntityImpl {
 public:
  QVDbCircleImpl();
  ~QVDbCircleImpl() override;

  // The centre travels in the entity coordinate system of the normal.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A record without the "AcDbCircle" marker keeps the circle as it is, and
  // one without group 10 its centre.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  double thickness() const override { return m_thickness; }
  QVDB::ErrorStatus setThickness(double thickness) override;
  // Where the circle cannot follow the matrix, an ellipse of the same
  // points, transformed; the ellipse's status when it refuses the circle.
  QVDB::ErrorStatus subGetTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const override;
  // Only matrices that map the plane by a similarity;
  // eCannotScaleNonUniformly, nothing changed, for any other.
  QVDB::ErrorStatus subTransformByImpl(const QVGeMatrix3d& transform) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  bool isClosed() const override;
  // A DWG read takes a negative radius as none: a DWG save names a circle
  // (or an arc) of one.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  const QVGePoint3d& center() const { return m_center; }
  QVDB::ErrorStatus setCenter(const QVGePoint3d& center);
  double radius() const { return m_radius; }
  QVDB::ErrorStatus setRadius(double radius);

  // The centre in the entity coordinate system of the normal; the value a
  // file gave while centre and normal are still the ones read with it.
  QVGePoint3d ecsCenter() const;
  // The normal and the centre in its entity coordinate system, as a file
  // gives them.
  void setFromFile(const QVGeVector3d& normal, const QVGePoint3d& ecsCenter);
  // Whether the normal is the Z axis within the global tolerance, where the
  // entity coordinate system is the world's.
  static bool isWorldNormal(const QVGeVector3d& normal);
  // A point of the entity coordinate system of `normal` in world
  // coordinates, and back.
  static QVGePoint3d ecsToWorld(const QVGeVector3d& normal, const QVGePoint3d& point);
  static QVGePoint3d worldToEcs(const QVGeVector3d& normal, const QVGePoint3d& point);

 protected:
  // The ellipse of this circle's points from `startAngle` to `endAngle`,
  // with its common data, transformed: eOk with the copy; the ellipse's
  // status, `refused` set, when it takes no such circle; the transformation's
  // status when it fails. No copy then.
  QVDB::ErrorStatus ellipseCopy(const QVGeMatrix3d& transform, double startAngle, double endAngle,
                                QVDbEntity*& copy, bool& refused) const;
  // The similarity test of the transformation: the factor of lengths in the
  // plane, or false when the plane is not mapped by a similarity.
  bool planeScale(const QVGeMatrix3d& transform, double& factor) const;

 private:
  // The circle in a memory image.
  void dwgOutImage(QVDbDwgFiler* filer) const;
  void dwgInImage(QVDbDwgFiler* filer);

  // The centre as read, with what it was read with.
  struct FileCenter {
    QVGePoint3d ecs;
    QVGePoint3d world;
    QVGeVector3d normal;
    bool valid = false;
  };

  double m_radius = 0.0;
  QVGePoint3d m_center;
  FileCenter m_fileCenter;
};
