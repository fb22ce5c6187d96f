// Straight plane curves: the segment from one point to another over [0, 1]
// and the unbounded line, a point and a unit direction over ±Math::maxLength.
#pragma once

#include <gmk/GkCurve.h>

class GkLineSegment : public GkCurve {
 public:
  GkLineSegment() = default;
  GkLineSegment(const GkCartPoint& p1, const GkCartPoint& p2) : m_p1(p1), m_p2(p2) {}
  explicit GkLineSegment(TapeInit) {}

  int Type() const override { return pt_LineSegment; }
  const GkCartPoint& GetP1() const { return m_p1; }
  const GkCartPoint& GetP2() const { return m_p2; }
  void Init(const GkCartPoint& p1, const GkCartPoint& p2) {
    m_p1 = p1;
    m_p2 = p2;
  }

  double GetTMin() const override { return 0; }
  double GetTMax() const override { return 1; }
  GkCartPoint PointOn(double t) const override { return m_p1 + (m_p2 - m_p1) * t; }
  GkVector FirstDer(double) const override { return m_p2 - m_p1; }
  GkVector SecondDer(double) const override { return {}; }
  bool IsClosed() const override { return false; }
  bool GetLength(double& length) const override;
  double Step(double t, double sag) const override;
  void Inverse() override;
  GkCurve* Duplicate() const override { return new GkLineSegment(*this); }
  void Transform(const GkMatrix& matrix) override;
  GkCurve* Trimmed(double t1, double t2) const override;
  GkCurve* Offset(double distance) const override;
  bool ChangeFirstPoint(const GkCartPoint& point) override;
  double PointProjection(const GkCartPoint& p) const override;
  void GetGabarit(GkRect& rect) const override;
  GkNurbs* NurbsCurve(const GkNurbsParameters* parameters = nullptr) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  GkCartPoint m_p1;
  GkCartPoint m_p2{1, 0};
};

class GkLine : public GkCurve {
 public:
  GkLine() = default;
  // Through both points; along the x axis when they coincide.
  GkLine(const GkCartPoint& p1, const GkCartPoint& p2) : m_origin(p1), m_direction(p2 - p1) {}
  GkLine(const GkCartPoint& point, const GkVector& direction) : m_origin(point), m_direction(direction) {}
  GkLine(const GkCartPoint& point, const GkDirection& direction) : m_origin(point), m_direction(direction) {}
  explicit GkLine(TapeInit) {}

  int Type() const override { return pt_Line; }
  const GkCartPoint& GetOrigin() const { return m_origin; }
  const GkDirection& GetDirection() const { return m_direction; }

  double GetTMin() const override { return -Math::maxLength; }
  double GetTMax() const override { return Math::maxLength; }
  GkCartPoint PointOn(double t) const override { return m_origin + m_direction.Vector() * t; }
  GkVector FirstDer(double) const override { return m_direction.Vector(); }
  GkVector SecondDer(double) const override { return {}; }
  bool IsClosed() const override { return false; }
  bool IsDegenerate(double) const override { return false; }
  bool GetLength(double&) const override { return false; }
  double Step(double, double) const override { return GetTMax(); }
  void Inverse() override;
  GkCurve* Duplicate() const override { return new GkLine(*this); }
  void Transform(const GkMatrix& matrix) override;
  GkCurve* Trimmed(double t1, double t2) const override;
  GkCurve* Offset(double distance) const override;
  double PointProjection(const GkCartPoint& p) const override;
  void GetGabarit(GkRect& rect) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  GkCartPoint m_origin;
  GkDirection m_direction;
};
