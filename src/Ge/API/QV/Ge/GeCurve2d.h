// QVGeCurve2d: the public base of planar curves. A curve maps a parameter
// range to points of the plane; the operations forward to the implementation.
#pragma once

#include <QV/Ge/GeEntity2d.h>
#include <QV/Ge/GeExtents2d.h>
#include <QV/Ge/GeInterval.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GeDoubleArray.h>

class QVGeBoundBlock2d;
class QVGeCurve2dImpl;
class QVGeCurve2dPtrArray;
class QVGeCurve3d;
class QVGeIntArray;
class QVGeLine2d;
class QVGeMatrix2d;
class QVGePointOnCurve2d;
class QVGeSurface;
class QVGeVector2dArray;

class QVGeCurve2d : public QVGeEntity2d {
 public:
  // Holds a placeholder implementation that derived constructors replace.
  QVGeCurve2d();
  // Takes ownership of impl.
  explicit QVGeCurve2d(QVGeCurve2dImpl* impl);
  // A handle without implementation.
  QVGeCurve2d(const QVGeCurve2d& other);

  // The held implementation, null when there is none or it is not a curve's.
  QVGeCurve2dImpl* GetPImpl();
  const QVGeCurve2dImpl* GetPImpl() const;

  void getInterval(QVGeInterval& range) const;
  double paramOf(const QVGePoint2d& point, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isClosed(const QVGeTol& tol = QVGeContext::gTol) const;
  bool isPeriodic(double& period) const;
  // Signed: negative when to < from.
  double length(double from, double to, double tol = QVGeContext::gTol.equalPoint()) const;
  // The tolerance argument is replaced by the point tolerance of gTol.
  double length(double tol = QVGeContext::gTol.equalPoint()) const;
  bool area(double from, double to, double& value, const QVGeTol& tol = QVGeContext::gTol) const;
  // The box of the curve over range (the whole curve when range is not
  // bounded), measured in the coordinate system `frame` describes.
  QVGeExtents2d getGeomExtents(const QVGeInterval& range = QVGeInterval(), const QVGeMatrix2d* frame = nullptr) const;
  bool hasStartPoint(QVGePoint2d& point) const;
  bool hasEndPoint(QVGePoint2d& point) const;
  QVGePoint2d evalPoint(double param) const;
  void getSamplePoints(int count, QVGePoint2dArray& points) const;
  void appendSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                          QVGeDoubleArray* params = nullptr) const;

  // Not implemented: each logs on channel "dev" and throws.
  QVGeCurve3d* convertTo3d() const;
  QVGeCurve3d* convertTo3d(QVGeCurve3d& target) const;
  void getInterval(QVGeInterval& range, QVGePoint2d& start, QVGePoint2d& end) const;
  QVGeCurve2d& reverseParam();
  bool setInterval();
  bool setInterval(const QVGeInterval& range);
  double distanceTo(const QVGePoint2d& point, const QVGeTol& tol = QVGeContext::gTol) const;
  double distanceTo(const QVGeCurve2d& curve, const QVGeTol& tol = QVGeContext::gTol) const;
  QVGePoint2d closestPointTo(const QVGePoint2d& point, const QVGeTol& tol = QVGeContext::gTol) const;
  QVGePoint2d closestPointTo(const QVGePoint2d& point, double& param, const QVGeInterval* range,
                             const QVGeTol& tol = QVGeContext::gTol) const;
  QVGePoint2d closestPointTo(const QVGeCurve2d& curve, QVGePoint2d& pointOnOther,
                             const QVGeTol& tol = QVGeContext::gTol) const;
  void getClosestPointTo(const QVGePoint2d& point, QVGePointOnCurve2d& onThis,
                         const QVGeTol& tol = QVGeContext::gTol) const;
  void getClosestPointTo(const QVGeCurve2d& curve, QVGePointOnCurve2d& onThis, QVGePointOnCurve2d& onOther,
                         const QVGeTol& tol = QVGeContext::gTol) const;
  bool getNormalPoint(const QVGePoint2d& point, QVGePointOnCurve2d& onThis,
                      const QVGeTol& tol = QVGeContext::gTol) const;
  using QVGeEntity2d::isOn;
  bool isOn(const QVGePoint2d& point, double& param, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isOn(double param, const QVGeTol& tol = QVGeContext::gTol) const;
  double paramOf(const QVGePoint2d& point, const QVGeInterval* range, const QVGeTol& tol = QVGeContext::gTol) const;
  void getTrimmedOffset(double distance, QVGeCurve2dPtrArray& pieces, QVGe::OffsetCrvExtType extensionType,
                        const QVGeTol& tol = QVGeContext::gTol) const;
  bool isLinear(QVGeLine2d& line, const QVGeTol& tol = QVGeContext::gTol) const;
  double paramAtLength(double from, double length, bool forward, double tol) const;
  bool isDegenerate(QVGe::EntityId& kind, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isDegenerate(QVGeEntity2d*& entity, const QVGeTol& tol = QVGeContext::gTol) const;
  void getSplitCurves(double param, QVGeCurve2d*& first, QVGeCurve2d*& second) const;
  bool explode(QVGeCurve2dPtrArray& curves, QVGeIntArray& newExplodedCurves,
               const QVGeInterval* range = nullptr) const;
  void getLocalClosestPoints(const QVGePoint2d& point, QVGePointOnCurve2d& approx,
                             const QVGeInterval* range = nullptr, const QVGeTol& tol = QVGeContext::gTol) const;
  void getLocalClosestPoints(const QVGeCurve2d& curve, QVGePointOnCurve2d& approxOnThis,
                             QVGePointOnCurve2d& approxOnOther, const QVGeInterval* range1 = nullptr,
                             const QVGeInterval* range2 = nullptr, const QVGeTol& tol = QVGeContext::gTol) const;
  QVGeBoundBlock2d boundBlock() const;
  QVGeBoundBlock2d boundBlock(const QVGeInterval& range) const;
  QVGeBoundBlock2d orthoBoundBlock() const;
  QVGeBoundBlock2d orthoBoundBlock(const QVGeInterval& range) const;
  bool hasMidPoint(QVGePoint2d& point, double tol) const;
  QVGePoint2d midPoint(double tol) const;
  QVGePoint2d evalPoint(double param, int derivCount, QVGeVector2dArray& derivs) const;
  void getSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                       QVGeDoubleArray& params) const;
  void getSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                       QVGeDoubleArray* params) const;
  void appendSamplePoints(int count, QVGePoint2dArray& points) const;
  QVGeCurve2d& operator=(const QVGeCurve2d& other);
  bool restoreUvCurve(const QVGeCurve3d* curve, const QVGeSurface* surface, const QVGeTol& tol = QVGeContext::gTol);

 protected:
  // The held implementation; a programming fault when there is none.
  QVGeCurve2dImpl& impl();
  const QVGeCurve2dImpl& impl() const;
};
