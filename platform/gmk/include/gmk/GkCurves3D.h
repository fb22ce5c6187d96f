// Space curves: segments, lines, circles, ellipses and their arcs,
// polylines, weighted NURBS, cubic Hermite curves, trimmed curves and
// contours. Arcs follow GkArc (see GkArc.h): the point at t is
//   centre + a·cos(t)·x + b·sin(t)·y, t growing along the arc;
// their normal is x × y, so an arc runs counter-clockwise about its normal.
// Sense codes name the way round a given normal or circle: 1 (and above)
// counter-clockwise, 0 and −1 clockwise.
#pragma once

#include <gmk/GkCurve3D.h>
#include <gmk/GkPlacement.h>
#include <gmk/GkPolyCurve.h>

#include <memory>

class GkLineSegment3D : public GkCurve3D {
 public:
  GkLineSegment3D() = default;
  explicit GkLineSegment3D(TapeInit) {}
  GkLineSegment3D(const GkCartPoint3D& p1, const GkCartPoint3D& p2) : m_p1(p1), m_p2(p2) {}

  int Type() const override { return st_LineSegment; }
  const GkCartPoint3D& GetP1() const { return m_p1; }
  const GkCartPoint3D& GetP2() const { return m_p2; }
  double GetTMin() const override { return 0; }
  double GetTMax() const override { return 1; }
  GkCartPoint3D PointOn(double t) const override { return m_p1 + (m_p2 - m_p1) * t; }
  GkVector3D FirstDer(double) const override { return m_p2 - m_p1; }
  GkVector3D SecondDer(double) const override { return {}; }
  bool IsClosed() const override { return false; }
  bool GetLength(double& length) const override;
  double Step(double, double) const override { return 1; }
  void Inverse() override { std::swap(m_p1, m_p2); }
  GkCurve3D* Duplicate() const override { return new GkLineSegment3D(*this); }
  void Transform(const GkMatrix3D& matrix) override;
  GkCurve3D* Trimmed(double t1, double t2) const override;
  double PointProjection(const GkCartPoint3D& p) const override;
  GkCurve* Flat(const GkMatrix3D& matrix) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  GkCartPoint3D m_p1;
  GkCartPoint3D m_p2{1, 0, 0};
};

class GkLine3D : public GkCurve3D {
 public:
  GkLine3D() = default;
  explicit GkLine3D(TapeInit) {}
  GkLine3D(const GkCartPoint3D& p1, const GkCartPoint3D& p2) : m_origin(p1), m_direction(p2 - p1) {}
  GkLine3D(const GkCartPoint3D& point, const GkVector3D& direction) : m_origin(point), m_direction(direction) {}

  int Type() const override { return st_Line; }
  const GkCartPoint3D& GetOrigin() const { return m_origin; }
  const GkDirection3D& GetDirection() const { return m_direction; }
  double GetTMin() const override { return -Math::maxLength; }
  double GetTMax() const override { return Math::maxLength; }
  GkCartPoint3D PointOn(double t) const override { return m_origin + m_direction.Vector() * t; }
  GkVector3D FirstDer(double) const override { return m_direction.Vector(); }
  GkVector3D SecondDer(double) const override { return {}; }
  bool IsClosed() const override { return false; }
  bool IsDegenerate(double) const override { return false; }
  bool GetLength(double&) const override { return false; }
  double Step(double, double) const override { return GetTMax(); }
  void Inverse() override { m_direction = GkDirection3D(-m_direction.Vector()); }
  GkCurve3D* Duplicate() const override { return new GkLine3D(*this); }
  void Transform(const GkMatrix3D& matrix) override;
  GkCurve3D* Trimmed(double t1, double t2) const override;
  double PointProjection(const GkCartPoint3D& p) const override;
  GkCurve* Flat(const GkMatrix3D& matrix) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  GkCartPoint3D m_origin;
  GkDirection3D m_direction;
};

// What Create makes of three points.
enum GkeArcByPoints {
  abp_ByCentre = 0,  // the arc from the first point about the second (the centre) to the third
  abp_Through = 1,   // the circle or arc through the three points
};

class GkArc3D : public GkCurve3D {
 public:
  // The unit circle in the standard placement.
  GkArc3D() = default;
  explicit GkArc3D(TapeInit) {}
  // The ellipse with `a` along the placement's x axis and `b` along its y
  // axis, from parameter 0 to `angle`.
  GkArc3D(const GkPlacement3D& placement, double a, double b, double angle);
  // The part of `circle` from its parameter t1 to t2, in `sense` about its normal.
  GkArc3D(const GkArc3D& circle, double t1, double t2, int sense, GkDimAccuracy accuracy);

  // The ellipse about `centre` with x axis along `xAxis` (made square to the
  // normal), radii r1 and r2, from 0 to `angle`; null for a null normal or
  // an x axis along it.
  static GkArc3D* Create(const GkCartPoint3D& centre, const GkVector3D& normal, const GkVector3D& xAxis, double r1,
                         double r2, double angle);
  // abp_Through: the full circle through the points, running from p1 by p2
  // to p3; abp_ByCentre: the arc from p1 about the centre p2 to the
  // direction of p3, counter-clockwise seen from the positive z side of its
  // plane (from +y, then +x, for planes that contain the z axis). Null when
  // the points give none.
  static GkArc3D* Create(const GkCartPoint3D& p1, const GkCartPoint3D& p2, const GkCartPoint3D& p3, int kind);
  // abp_Through with `full` false: the arc from p1 through p2 to p3; with
  // `full` the circle through them.
  static GkArc3D* Create(const GkCartPoint3D& p1, const GkCartPoint3D& p2, const GkCartPoint3D& p3, int kind,
                         bool full);

  // The part of this ellipse's own turn from parameter t1 to t2, in `sense`
  // about its normal (t1 = t2 is a whole turn).
  bool Init(double t1, double t2, int sense, GkDimAccuracy accuracy = GkDimAccuracy::threeDimAcc);
  // The circular arc from `start` to `end` in the plane square to `normal`
  // whose start tangent makes the signed angle `angle` (counter-clockwise
  // about the normal) with the chord: half the swept angle, negative for an
  // arc counter-clockwise about the normal. False when it gives none.
  bool Init(double angle, const GkCartPoint3D& start, const GkCartPoint3D& end, const GkVector3D& normal);

  int Type() const override { return st_Arc; }
  const GkPlacement3D& GetPlacement() const { return m_placement; }
  const GkCartPoint3D& GetCenter() const { return m_placement.GetOrigin(); }
  GkVector3D GetNormal() const { return m_placement.GetAxisZ(); }
  double GetRadius1() const { return m_a; }
  double GetRadius2() const { return m_b; }
  bool IsCircle(double eps = Math::LengthEps) const;
  bool IsFull() const;

  double GetTMin() const override { return m_t1; }
  double GetTMax() const override { return m_t2; }
  GkCartPoint3D PointOn(double t) const override;
  GkVector3D FirstDer(double t) const override;
  GkVector3D SecondDer(double t) const override;
  bool IsClosed() const override { return IsFull(); }
  bool IsPeriodic() const override { return IsFull(); }
  bool IsDegenerate(double eps) const override;
  bool GetLength(double& length) const override;
  double Step(double t, double sag) const override;
  void Inverse() override;
  GkCurve3D* Duplicate() const override { return new GkArc3D(*this); }
  void Transform(const GkMatrix3D& matrix) override;
  GkCurve3D* Trimmed(double t1, double t2) const override;
  double PointProjection(const GkCartPoint3D& p) const override;
  GkCurve* Flat(const GkMatrix3D& matrix) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  GkPlacement3D m_placement;
  double m_a = 1;
  double m_b = 1;
  double m_t1 = 0;
  double m_t2 = Math::PI2;
};

class GkPolyline3D : public GkCurve3D {
 public:
  GkPolyline3D() = default;
  explicit GkPolyline3D(TapeInit) {}
  explicit GkPolyline3D(const SArray<GkCartPoint3D>& points, bool closed = false);

  int Type() const override { return st_Polyline; }
  int Family() const override { return st_PolyCurve; }
  void Init(const SArray<GkCartPoint3D>& points, bool closed);
  const SArray<GkCartPoint3D>& GetPoints() const { return m_points; }
  std::size_t SegmentsCount() const;

  double GetTMin() const override { return 0; }
  double GetTMax() const override { return double(SegmentsCount()); }
  GkCartPoint3D PointOn(double t) const override;
  GkVector3D FirstDer(double t) const override;
  GkVector3D SecondDer(double) const override { return {}; }
  bool IsClosed() const override;
  bool GetLength(double& length) const override;
  double Step(double t, double) const override { return NextBreak(t); }
  double NextBreak(double t) const override;
  void Inverse() override;
  GkCurve3D* Duplicate() const override { return new GkPolyline3D(*this); }
  void Transform(const GkMatrix3D& matrix) override;
  GkCurve* Flat(const GkMatrix3D& matrix) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  SArray<GkCartPoint3D> m_points;
  bool m_closed = false;
};

namespace gmk::detail {
template <int N>
class NurbsCore;
}

class GkNurbs3D : public GkCurve3D {
 public:
  GkNurbs3D();
  explicit GkNurbs3D(TapeInit);
  GkNurbs3D(const GkNurbs3D& other);
  GkNurbs3D& operator=(const GkNurbs3D& other);
  ~GkNurbs3D() override;

  // As GkNurbs::Init, GkNurbs::Create and GkNurbs::CreateThrough in the plane.
  bool Init(int order, bool closed, const SArray<GkCartPoint3D>& points, const SArray<double>& weights,
            const SArray<double>& knots, GkeNurbsCurveForm form = ncf_Unspecified);
  static GkNurbs3D* Create(int order, const SArray<GkCartPoint3D>& points, bool closed,
                           const SArray<double>* weights = nullptr, const SArray<double>* knots = nullptr);
  static GkNurbs3D* CreateThrough(int order, bool closed, const SArray<GkCartPoint3D>& points,
                                  const SArray<double>& parameters, const SArray<double>* knots = nullptr);

  int Type() const override { return st_Nurbs; }
  int Family() const override { return st_PolyCurve; }
  int GetOrder() const;
  void GetKnots(SArray<double>& knots) const;
  void GetControlPoints(SArray<GkCartPoint3D>& points) const;
  void GetWeights(SArray<double>& weights) const;
  void UnClamped(bool unclamp, bool normalise = false);
  bool IsClamped() const;
  bool SetLimitParam(double t1, double t2);

  double GetTMin() const override;
  double GetTMax() const override;
  GkCartPoint3D PointOn(double t) const override;
  GkVector3D FirstDer(double t) const override;
  GkVector3D SecondDer(double t) const override;
  bool IsClosed() const override;
  bool IsPeriodic() const override;
  double NextBreak(double t) const override;
  void Inverse() override;
  GkCurve3D* Duplicate() const override { return new GkNurbs3D(*this); }
  void Transform(const GkMatrix3D& matrix) override;
  GkCurve3D* Trimmed(double t1, double t2) const override;
  GkCurve* Flat(const GkMatrix3D& matrix) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  std::unique_ptr<gmk::detail::NurbsCore<3>> m_core;
  bool m_closed = false;
};

// The cubic from p0 at parameter t0 with derivative d0 to p1 at t1 with derivative d1.
class GkHermit3D : public GkCurve3D {
 public:
  GkHermit3D() = default;
  explicit GkHermit3D(TapeInit) {}
  // Null when t1 is not above t0.
  static GkHermit3D* Create(const GkCartPoint3D& p0, double t0, const GkVector3D& d0, const GkCartPoint3D& p1,
                            double t1, const GkVector3D& d1);

  int Type() const override { return st_Hermite; }
  double GetTMin() const override { return m_t0; }
  double GetTMax() const override { return m_t1; }
  GkCartPoint3D PointOn(double t) const override;
  GkVector3D FirstDer(double t) const override;
  GkVector3D SecondDer(double t) const override;
  void Inverse() override;
  GkCurve3D* Duplicate() const override { return new GkHermit3D(*this); }
  void Transform(const GkMatrix3D& matrix) override;
  GkCurve* Flat(const GkMatrix3D& matrix) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  // The Bézier points of the cubic.
  GkCartPoint3D m_b[4];
  double m_t0 = 0;
  double m_t1 = 1;
};

// As GkTrimmedCurve in the plane: the part of a basis from t1 towards t2 in a sense.
class GkTrimmedCurve3D : public GkCurve3D {
 public:
  GkTrimmedCurve3D() = default;
  explicit GkTrimmedCurve3D(TapeInit) {}
  GkTrimmedCurve3D(const GkCurve3D& basis, double t1, double t2, int sense, bool extend = false,
                   GkDimAccuracy accuracy = GkDimAccuracy::threeDimAcc);
  // From the basis's point nearest p1 to the one nearest p2, in the basis's sense.
  GkTrimmedCurve3D(const GkCurve3D& basis, const GkCartPoint3D& p1, const GkCartPoint3D& p2);
  GkTrimmedCurve3D(const GkTrimmedCurve3D& other);
  GkTrimmedCurve3D& operator=(const GkTrimmedCurve3D& other);

  int Type() const override { return st_Trimmed; }
  const GkCurve3D* GetBasis() const { return m_basis.get(); }
  double BasisParameter(double t) const;
  double GetTMin() const override { return 0; }
  double GetTMax() const override { return m_span; }
  GkCartPoint3D PointOn(double t) const override;
  GkVector3D FirstDer(double t) const override;
  GkVector3D SecondDer(double t) const override;
  bool IsClosed() const override;
  double NextBreak(double t) const override;
  void Inverse() override;
  GkCurve3D* Duplicate() const override { return new GkTrimmedCurve3D(*this); }
  void Transform(const GkMatrix3D& matrix) override;
  GkCurve* Flat(const GkMatrix3D& matrix) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  std::unique_ptr<GkCurve3D> m_basis;
  double m_t1 = 0;
  double m_span = 0;
  int m_sense = 1;
};

// A chain of space curves, owned by it; its parameter runs by 1 a segment.
class GkContour3D : public GkCurve3D {
 public:
  GkContour3D() = default;
  explicit GkContour3D(TapeInit) {}
  GkContour3D(const GkContour3D& other);
  GkContour3D& operator=(const GkContour3D& other);

  int Type() const override { return st_Contour; }
  std::size_t GetSegmentsCount() const { return m_segments.Count(); }
  const GkCurve3D* GetSegment(std::size_t i) const { return i < m_segments.Count() ? m_segments[i] : nullptr; }
  // Takes over the curve, reversed first unless `sameSense`; false for null.
  bool AddSegment(GkCurve3D* curve, bool sameSense = true, uint32_t version = Math::DefaultMathVersion());
  bool CheckClosed(double eps);

  double GetTMin() const override { return 0; }
  double GetTMax() const override { return double(m_segments.Count()); }
  GkCartPoint3D PointOn(double t) const override;
  GkVector3D FirstDer(double t) const override;
  GkVector3D SecondDer(double t) const override;
  bool IsClosed() const override { return m_closed; }
  bool IsDegenerate(double eps) const override;
  bool GetLength(double& length) const override;
  double Step(double t, double sag) const override;
  double NextBreak(double t) const override;
  void Inverse() override;
  GkCurve3D* Duplicate() const override { return new GkContour3D(*this); }
  void Transform(const GkMatrix3D& matrix) override;
  GkCurve* Flat(const GkMatrix3D& matrix) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  PArray<GkCurve3D> m_segments;
  bool m_closed = false;
};

void DefineThroughPointsParams(const SArray<GkCartPoint3D>& points, GkeSplineParamType type, bool closed,
                               SArray<double>& parameters);
