// QVDbSplineImpl: a spline's data. The NURBS curve base holds the fit data
// or the control data; the spline adds its flags, the knot parameterization
// of its fit data, the control point tolerance and a planarity cache. The
// helix derives from it, and the surfaces file their curves through the
// bare DWG body.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Ge/Ge.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Curves/DbCurveImpl.h"

#include <cstdint>

class QVDbSpline;
class QVGeKnotVector;

class QVDbSplineImpl : public QVDbCurveImpl, public QVGeNurbCurve3d {
 public:
  // Spline flags.
  static constexpr std::uint32_t kFitMethod = 1;
  static constexpr std::uint32_t kShowFrame = 2;
  static constexpr std::uint32_t kClosedFlag = 4;
  static constexpr std::uint32_t kFitDataStored = 8;

  // Planarity cache.
  static constexpr std::uint8_t kNotPlanar = 0;
  static constexpr std::uint8_t kPlanar = 2;
  static constexpr std::uint8_t kNotComputed = 4;
  static constexpr std::uint8_t kLinear = 6;

  QVDbSplineImpl();
  ~QVDbSplineImpl() override;

  static QVDbSplineImpl* getImpl(const QVDbSpline* spline);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // Nothing for versions up to 16.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  bool isPlanar() const override;
  QVDB::ErrorStatus subTransformByImpl(const QVGeMatrix3d& transform) override;
  // The curve's own periodic flag: a closed clamped spline is not periodic.
  bool isPeriodic() const override;
  // eDegenerateGeometry without control points.
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;

  // The body alone, without the common entity data. Reading answers
  // eInvalidInput for counts the record cannot hold or data the curve
  // refuses, eGeneralModelingFailure for fit points too far apart.
  QVDB::ErrorStatus dwgInFieldsImpl(QVDbDwgFiler* filer);
  // The tolerance of the knots the curve holds.
  double knotsTolerance() const;
  // The curve's definition data, as the NURBS curve gives them.
  struct Definition {
    int degree = 0;
    bool rational = false;
    bool periodic = false;
    QVGeKnotVector knots;
    QVGePoint3dArray points;
    QVGeDoubleArray weights;
  };
  Definition definition() const;
  // Whether a DWG file of the version gives the spline back with its fit
  // points, and with the fit method and parameterization a DXF file shows.
  bool dwgRecordKeepsFitState(int version) const;
  bool dxfRecordKeepsFitPoints() const;
  // A DWG save that cannot keep that state names the spline.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  QVDB::ErrorStatus dwgOutFieldsImpl(QVDbDwgFiler* filer) const;

  // First and last fit point, else control point, closer than 1e-6, or fit
  // data of a periodic curve; a spline with neither points is open.
  bool isClosedSpline(const QVGeTol& tol = QVGeContext::gTol) const;
  // Closed fit data as a record holds them: the periodic curve through the
  // fit points and back to the first, the fit points, tangents and fit
  // tolerance kept as they are. Nothing changes where the curve cannot be
  // closed.
  void closeFitData();
  void checkPlanarAndLinearFlags() const;
  // The planarity the points give, with the normal of a planar spline.
  std::uint8_t computedPlanarity(QVGeVector3d& planeNormal) const;
  bool dwgRecordKeepsPlane() const;
  bool dwgRecordKeepsCurve(int version) const;
  void invalidateFlags() { m_planarity = kNotComputed; }
  QVGeVector3d getNormal() const;
  bool isLinear() const;
  bool hasFitData() const;
  int type() const { return (m_flags & kFitMethod) != 0 ? 0 : 1; }
  // logic_error "Unknown Spline Type" for a type other than 0 and 1.
  QVDB::ErrorStatus setType(int type);

  // eGeneralModelingFailure, nothing changed, for points beyond 1e31 of the
  // origin or consecutive ones further apart than 1e16.
  QVDB::ErrorStatus setFitData(const QVGePoint3dArray& fitPoints, int degree, double fitTolerance,
                               const QVGeVector3d& startTangent, const QVGeVector3d& endTangent);
  QVDB::ErrorStatus setFitData(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                               const QVGeVector3d& endTangent, QVGe::GeKnotParameterization knotParam, int degree,
                               double fitTolerance);
  // eInvalidInput when the curve refused the data and kept its own.
  QVDB::ErrorStatus setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                 const QVGePoint3dArray& controlPoints, const QVGeDoubleArray& knots,
                                 const QVGeDoubleArray& weights, double controlPointTolerance, double knotTolerance);
  QVDB::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                 QVGePoint3dArray& controlPoints, QVGeDoubleArray& knots, QVGeDoubleArray& weights,
                                 double& controlPointTolerance, double& knotTolerance) const;
  QVDB::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                 QVGePoint3dArray& controlPoints, QVGeKnotVector& knots, QVGeDoubleArray& weights,
                                 double& controlPointTolerance) const;
  // eGeneralModelingFailure without fit points; the degree is always 3.
  QVDB::ErrorStatus getFitData(QVGePoint3dArray& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                               QVGeVector3d& startTangent, QVGeVector3d& endTangent) const;
  QVDB::ErrorStatus getFitData(QVGePoint3dArray& fitPoints, bool& tangentsExist, QVGeVector3d& startTangent,
                               QVGeVector3d& endTangent, QVGe::GeKnotParameterization& knotParam, int& degree,
                               QVGeTol& fitTolerance) const;
  QVDB::ErrorStatus setControlPointAt(int index, const QVGePoint3d& point);
  QVDB::ErrorStatus setFitPointAt(int index, const QVGePoint3d& point);
  // A dot at every control point.
  void drawFrame(QVGiWorldDraw* draw) const;

  std::uint32_t splineFlags() const { return m_flags; }
  void setSplineFlags(std::uint32_t flags) { m_flags = flags; }
  // As stored; a file may give a value the curve does not know.
  std::uint32_t knotParameterization() const { return m_knotParam; }
  // The loaders' setters: the value as stored, nothing derived from it.
  void setKnotParameterization(std::uint32_t knotParam) { m_knotParam = knotParam; }
  void setControlPointTolerance(double tolerance) { m_controlPointTolerance = tolerance; }
  void setStoredNormal(const QVGeVector3d& normal) { m_normal = normal; }
  double controlPointTolerance() const { return m_controlPointTolerance; }
  std::uint8_t planarity() const { return m_planarity; }

 private:
  // Whether the file forms carry fit data: from AC1027 on and in XML.
  bool writesFitData() const;
  void dwgOutImage(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dwgInImage(QVDbDwgFiler* filer);
  std::uint16_t dxfFlags() const;
  // The curve's parameterization for the stored one it knows.
  void applyKnotParameterization();

  mutable std::uint8_t m_planarity = kPlanar;
  mutable std::uint32_t m_flags = kFitMethod;
  std::uint32_t m_knotParam = QVGe::kChordParam;
  double m_controlPointTolerance = 1e-10;
  mutable QVGeVector3d m_normal{0.0, 0.0, 1.0};
};
