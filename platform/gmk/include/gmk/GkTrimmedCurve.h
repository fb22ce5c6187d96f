// A plane curve that is one point, and the trimmed part of another curve.
#pragma once

#include <gmk/GkCurve.h>

#include <memory>

// A point held as a curve over [0, 1]; closed when asked to be.
class GkPointCurve : public GkCurve {
 public:
  GkPointCurve() = default;
  explicit GkPointCurve(TapeInit) {}
  explicit GkPointCurve(const GkCartPoint& point, bool closed = false) : m_point(point), m_closed(closed) {}

  int Type() const override { return pt_PointCurve; }
  const GkCartPoint& GetPoint() const { return m_point; }
  double GetTMin() const override { return 0; }
  double GetTMax() const override { return 1; }
  GkCartPoint PointOn(double) const override { return m_point; }
  GkVector FirstDer(double) const override { return {}; }
  GkVector SecondDer(double) const override { return {}; }
  bool IsClosed() const override { return m_closed; }
  bool IsDegenerate(double) const override { return true; }
  bool GetLength(double& length) const override;
  double Step(double, double) const override { return 1; }
  void Inverse() override {}
  GkCurve* Duplicate() const override { return new GkPointCurve(*this); }
  void Transform(const GkMatrix& matrix) override { m_point.Transform(matrix); }

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  GkCartPoint m_point;
  bool m_closed = false;
};

// The part of a basis curve from t1 towards t2: with sense +1 the basis's
// parameter grows from t1, with 0 or −1 it falls. Over a closed basis the
// part may pass the seam (t1 = t2 is the whole turn). Its own parameter runs
// from 0 over the length of the basis's parameter passed.
class GkTrimmedCurve : public GkCurve {
 public:
  GkTrimmedCurve() = default;
  explicit GkTrimmedCurve(TapeInit) {}
  // The basis is copied. `extend` lets t1 and t2 lie beyond the range of an
  // open basis; without it they are clamped to that range.
  GkTrimmedCurve(const GkCurve& basis, double t1, double t2, int sense, bool extend = false);
  GkTrimmedCurve(const GkTrimmedCurve& other);
  GkTrimmedCurve& operator=(const GkTrimmedCurve& other);

  int Type() const override { return pt_Trimmed; }
  const GkCurve* GetBasis() const { return m_basis.get(); }
  double GetT1() const { return m_t1; }
  int GetSense() const { return m_sense; }
  // The basis's parameter at the trimmed curve's parameter.
  double BasisParameter(double t) const;

  double GetTMin() const override { return 0; }
  double GetTMax() const override { return m_span; }
  GkCartPoint PointOn(double t) const override;
  GkVector FirstDer(double t) const override;
  GkVector SecondDer(double t) const override;
  bool IsClosed() const override;
  double NextBreak(double t) const override;
  void Inverse() override;
  GkCurve* Duplicate() const override { return new GkTrimmedCurve(*this); }
  void Transform(const GkMatrix& matrix) override;
  GkNurbs* NurbsCurve(const GkNurbsParameters* parameters = nullptr) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  std::unique_ptr<GkCurve> m_basis;
  double m_t1 = 0;
  double m_span = 0;
  int m_sense = 1;
};
