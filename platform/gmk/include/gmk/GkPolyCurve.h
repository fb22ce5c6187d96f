// Plane curves defined by a row of points (the poly-curve family, type code
// pt_PolyCurve): polylines through their points, Bézier curves and weighted
// NURBS curves over their control points; with the constructions that give
// curves through points.
#pragma once

#include <gmk/GkCurve.h>
#include <gmk/GkLine.h>

#include <memory>

// How parameters are given to points a curve is to pass through.
enum GkeSplineParamType {
  spt_Unstated = 0,
  spt_EquallySpaced = 1,
  spt_ChordLength = 2,
  spt_Centripetal = 3,
};

// The form a NURBS curve was made as; the kernel keeps it as a hint only.
enum GkeNurbsCurveForm { ncf_Unspecified = 0, ncf_Open = 1, ncf_Closed = 2, ncf_Periodic = 3 };

class GkPolyCurve : public GkCurve {
 public:
  int Family() const override { return pt_PolyCurve; }
  const SArray<GkCartPoint>& GetPoints() const { return m_points; }
  std::size_t GetPointsCount() const { return m_points.Count(); }
  // A segment from each point to the next, passing over pairs whose x and y
  // both differ by less than `tolerance`; the segments are the caller's.
  void GetLineSegments(PArray<GkLineSegment>& segments, double tolerance) const;

 protected:
  SArray<GkCartPoint> m_points;
};

// Straight pieces through its points: the parameter runs from 0 at the first
// point by 1 a piece; a closed polyline has one more piece, back to the first.
class GkPolyline : public GkPolyCurve {
 public:
  GkPolyline() = default;
  explicit GkPolyline(TapeInit) {}
  explicit GkPolyline(const SArray<GkCartPoint>& points, bool closed = false);

  int Type() const override { return pt_Polyline; }
  void Init(const SArray<GkCartPoint>& points, bool closed);
  void AddPoint(const GkCartPoint& p) { m_points.Add(p); }
  void SetClosed(bool closed) { m_closed = closed; }
  std::size_t SegmentsCount() const;
  // The points between the parameters t1 < t2: the points there and the
  // vertices between, leaving out a point within `eps` of the one before.
  void Trimm(SArray<GkCartPoint>& points, double t1, double t2, double eps) const;

  double GetTMin() const override { return 0; }
  double GetTMax() const override { return double(SegmentsCount()); }
  GkCartPoint PointOn(double t) const override;
  GkVector FirstDer(double t) const override;
  GkVector SecondDer(double) const override { return {}; }
  bool IsClosed() const override;
  bool GetLength(double& length) const override;
  double Step(double t, double) const override { return NextBreak(t); }
  double NextBreak(double t) const override;
  void Inverse() override;
  GkCurve* Duplicate() const override { return new GkPolyline(*this); }
  void Transform(const GkMatrix& matrix) override;
  GkCurve* Trimmed(double t1, double t2) const override;
  bool ChangeFirstPoint(const GkCartPoint& point) override;
  double PointProjection(const GkCartPoint& p) const override;
  void GetGabarit(GkRect& rect) const override;
  GkNurbs* NurbsCurve(const GkNurbsParameters* parameters = nullptr) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  // The piece of parameter t and t's place on it.
  std::size_t Piece(double t, double& local) const;
  bool m_closed = false;
};

class GkWeightVector {
 public:
  void GetWeights(SArray<double>& weights) const { weights = m_weights; }
  const SArray<double>& Weights() const { return m_weights; }
  SArray<double>& Weights() { return m_weights; }

 private:
  SArray<double> m_weights;
};

namespace gmk::detail {
template <int N>
class NurbsCore;
}

class GkNurbs : public GkPolyCurve {
 public:
  GkNurbs();
  explicit GkNurbs(TapeInit);
  GkNurbs(const GkNurbs& other);
  GkNurbs& operator=(const GkNurbs& other);
  ~GkNurbs() override;

  // Order (degree + 1), control points, weights (none: all 1) and knots
  // (count + order values); false, and the curve unchanged, when they make none.
  bool Init(int order, bool closed, const SArray<GkCartPoint>& points, const SArray<double>& weights,
            const SArray<double>& knots, GkeNurbsCurveForm form = ncf_Unspecified);
  // Without knots: uniform ones, clamped for an open curve; a closed curve
  // wraps its control points around and is periodic. Null when the points
  // cannot make the curve.
  static GkNurbs* Create(int order, const SArray<GkCartPoint>& points, bool closed,
                         const SArray<double>* weights = nullptr, const SArray<double>* knots = nullptr);
  // The curve of that order through the points at the parameters; with
  // knots, those. A closed curve comes back to its first point. Null when
  // the points cannot be passed through.
  static GkNurbs* CreateThrough(int order, bool closed, const SArray<GkCartPoint>& points,
                                const SArray<double>& parameters, const SArray<double>* knots = nullptr);
  // The cubic through the points at the parameters (`mode` is not used).
  static GkNurbs* CreateNURBS4(const SArray<GkCartPoint>& points, const SArray<double>& parameters, bool closed,
                               int mode);

  int Type() const override { return pt_Nurbs; }
  int GetOrder() const;
  int GetDegree() const { return GetOrder() - 1; }
  void GetKnots(SArray<double>& knots) const;
  const GkWeightVector& GetWeightVector() const { return m_weights; }
  bool IsRational() const;
  // `unclamp` true: end knots spaced like the inner ones; false: end knots of
  // multiplicity order. The curve is unchanged over its range either way;
  // `normalise` maps the range onto [0, 1].
  void UnClamped(bool unclamp, bool normalise = false);
  bool IsClamped() const;
  // Knots mapped linearly onto [t1, t2].
  bool SetLimitParam(double t1, double t2);
  void RaiseDegree(int degree);

  double GetTMin() const override;
  double GetTMax() const override;
  GkCartPoint PointOn(double t) const override;
  GkVector FirstDer(double t) const override;
  GkVector SecondDer(double t) const override;
  bool IsClosed() const override;
  bool IsPeriodic() const override;
  double NextBreak(double t) const override;
  void Inverse() override;
  GkCurve* Duplicate() const override { return new GkNurbs(*this); }
  void Transform(const GkMatrix& matrix) override;
  GkCurve* Trimmed(double t1, double t2) const override;
  GkNurbs* NurbsCurve(const GkNurbsParameters* parameters = nullptr) const override;

  // The curve's own form, for the kernel's conversions.
  const gmk::detail::NurbsCore<2>& Core() const { return *m_core; }
  void SetCore(const gmk::detail::NurbsCore<2>& core);

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  void Refresh();
  std::unique_ptr<gmk::detail::NurbsCore<2>> m_core;
  GkWeightVector m_weights;
  bool m_closed = false;
};

// One Bézier curve over its control points (degree = count − 1), t in [0, 1].
class GkBezier : public GkPolyCurve {
 public:
  GkBezier() = default;
  explicit GkBezier(TapeInit) {}
  explicit GkBezier(const SArray<GkCartPoint>& points) { m_points = points; }
  // Null for fewer than two points.
  static GkBezier* Create(const SArray<GkCartPoint>& points);

  int Type() const override { return pt_Bezier; }
  double GetTMin() const override { return 0; }
  double GetTMax() const override { return 1; }
  GkCartPoint PointOn(double t) const override;
  GkVector FirstDer(double t) const override;
  GkVector SecondDer(double t) const override;
  void Inverse() override { m_points.Reverse(); }
  GkCurve* Duplicate() const override { return new GkBezier(*this); }
  void Transform(const GkMatrix& matrix) override;
  GkNurbs* NurbsCurve(const GkNurbsParameters* parameters = nullptr) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);
};

// Parameters for points: 0, then the running sum of the distances; a closed
// row gets one more for the way back to the first point.
void CreateChordParams(const SArray<GkCartPoint>& points, bool closed, SArray<double>& parameters);
// Parameters in [0, 1] by the kind given (spt_Unstated as chord lengths).
void DefineThroughPointsParams(const SArray<GkCartPoint>& points, GkeSplineParamType type, bool closed,
                               SArray<double>& parameters);
