// GkCurve3D: the base of space curves, the counterpart of GkCurve. Its flat
// image (GetFlatCurve) is the plane curve its points make after a transform,
// seen along the z axis: exact for affine transforms.
#pragma once

#include <gmk/GkCurve.h>
#include <gmk/GkMatrix3D.h>

#include <memory>

class GkNurbs3D;

class GkSurface;

class GkCurve3D : public GkItem {
 public:
  GkCurve3D() = default;
  GkCurve3D(const GkCurve3D&) = default;
  GkCurve3D& operator=(const GkCurve3D&) = default;

  virtual double GetTMin() const = 0;
  virtual double GetTMax() const = 0;
  void GetRange(double& tMin, double& tMax) const {
    tMin = GetTMin();
    tMax = GetTMax();
  }
  virtual GkCartPoint3D PointOn(double t) const = 0;
  virtual GkVector3D FirstDer(double t) const = 0;
  virtual GkVector3D SecondDer(double t) const;
  GkCartPoint3D StartPoint() const { return PointOn(GetTMin()); }
  GkCartPoint3D EndPoint() const { return PointOn(GetTMax()); }
  // Limit 1 is the start, any other the end.
  GkCartPoint3D GetLimitPoint(int limit) const { return limit == 1 ? StartPoint() : EndPoint(); }
  // The parameter step that moves the point by Math::LengthEps at t.
  double GetTRegion(double t) const;

  virtual bool IsClosed() const;
  virtual bool IsPeriodic() const { return false; }
  virtual bool IsDegenerate(double eps) const;
  virtual bool GetLength(double& length) const;
  double LengthBetween(double t1, double t2) const;
  virtual double Step(double t, double sag) const;
  void GetPoints(SArray<GkCartPoint3D>& points, double sag) const;
  virtual double NextBreak(double t) const;

  virtual void Inverse() = 0;
  virtual GkCurve3D* Duplicate() const = 0;
  virtual void Transform(const GkMatrix3D& matrix) = 0;
  // The part from t1 to t2 (t1 < t2) as a new curve of the same kind; null when the kind cannot.
  virtual GkCurve3D* Trimmed(double t1, double t2) const;
  virtual double PointProjection(const GkCartPoint3D& p) const;
  double DistanceToPoint(const GkCartPoint3D& p) const;
  virtual void GetGabarit(GkCube& cube) const;
  // The plane curve of the transformed points' x and y; null when it has none.
  virtual GkCurve* Flat(const GkMatrix3D& matrix) const = 0;
  // The curve as a 2D curve on a surface: new copies of both; false for a
  // curve that lies on no surface of its own.
  virtual bool GetSurfaceCurve(std::unique_ptr<GkCurve>& curve, std::unique_ptr<GkSurface>& surface,
                               uint32_t mathVersion) const;
};

// The plane image of `curve` after `matrix`, in the xy plane; null when the
// image is no curve (an arc seen edge on) or the curve cannot be mapped.
// `eps` is the length below which an image counts as nothing.
GkCurve* GetFlatCurve(const GkCurve3D& curve, const GkMatrix3D& matrix, double eps = Math::LengthEps);
