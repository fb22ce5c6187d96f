// GkArc: circles, ellipses and their arcs in the plane. A placement carries
// the centre and the axes; the point at parameter t is
//   centre + a·cos(t)·x + b·sin(t)·y,   t in [t1, t2], t2 − t1 in (0, 2π].
// A counter-clockwise arc has a right-handed placement, a clockwise one a
// left-handed placement (y is x turned by −90°): the parameter always grows
// along the arc. Sense codes: +1 counter-clockwise, −1 clockwise.
#pragma once

#include <gmk/GkCurve.h>
#include <gmk/GkPlacement.h>

class GkArc : public GkCurve {
 public:
  // The unit circle.
  GkArc() = default;
  explicit GkArc(TapeInit) {}
  // The full circle, counter-clockwise from the x direction.
  GkArc(const GkCartPoint& centre, double radius);
  // The full ellipse with `a` along the placement's x axis and `b` along its y axis.
  GkArc(double a, double b, const GkPlacement& placement);
  // The part of that ellipse from parameter t1 to t2 (taken modulo 2π to a turn at most).
  GkArc(const GkPlacement& placement, double a, double b, double t1, double t2);

  // The arc from p1 through p2 to p3; null when they lie on one line.
  static GkArc* Create(const GkCartPoint& p1, const GkCartPoint& p2, const GkCartPoint& p3);

  // The circular arc from `start` to `end` whose start tangent makes the
  // signed angle `angle` with the chord (counter-clockwise positive): half
  // the swept angle, negative for a counter-clockwise arc. False, and the
  // arc unchanged, when the points coincide or |angle| is 0 or π and more.
  bool Init(double angle, const GkCartPoint& start, const GkCartPoint& end);
  // The circular arc about `centre` from the direction of `start` to that of
  // `end`, clockwise or not; a full turn when both directions agree.
  bool Init(const GkCartPoint& centre, double radius, const GkCartPoint& start, const GkCartPoint& end,
            bool clockwise);
  // The arc between the same start and end points, with the same size of
  // swept angle, made to run in `sense` (+1 or −1). A circle keeps its
  // radius (its centre moves to the other side of the chord); an ellipse
  // arc that runs the other way becomes the rest of its ellipse.
  bool InitByPositionAngles(int sense, GkDimAccuracy accuracy = GkDimAccuracy::twoDimRgn);

  int Type() const override { return pt_Arc; }
  const GkPlacement& GetPlacement() const { return m_placement; }
  const GkCartPoint& GetCenter() const { return m_placement.GetOrigin(); }
  double GetRadius1() const { return m_a; }
  double GetRadius2() const { return m_b; }
  // The radius of a circle; of an ellipse, the larger semi-axis.
  double GetRadius() const { return m_a > m_b ? m_a : m_b; }
  bool IsCircle(double eps = Math::LengthEps) const;
  bool IsFull() const;
  int GetSense() const { return m_placement.IsLeftHanded() ? -1 : 1; }
  // The swept angle, positive for counter-clockwise.
  double GetSweep() const;
  // Directions of the start and end point from the centre, radians in [0, 2π).
  double GetStartAngle() const;
  double GetEndAngle() const;
  // The angle of the placement's x axis.
  double GetAxisAngle() const { return m_placement.GetAxisX().DirectionAngle(); }

  double GetTMin() const override { return m_t1; }
  double GetTMax() const override { return m_t2; }
  GkCartPoint PointOn(double t) const override;
  GkVector FirstDer(double t) const override;
  GkVector SecondDer(double t) const override;
  bool IsClosed() const override { return IsFull(); }
  bool IsPeriodic() const override { return IsFull(); }
  bool IsDegenerate(double eps) const override;
  bool GetLength(double& length) const override;
  double Step(double t, double sag) const override;
  void Inverse() override;
  GkCurve* Duplicate() const override { return new GkArc(*this); }
  void Transform(const GkMatrix& matrix) override;
  GkCurve* Trimmed(double t1, double t2) const override;
  GkCurve* Offset(double distance) const override;
  double PointProjection(const GkCartPoint& p) const override;
  void GetGabarit(GkRect& rect) const override;
  GkNurbs* NurbsCurve(const GkNurbsParameters* parameters = nullptr) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  GkPlacement m_placement;
  double m_a = 1;
  double m_b = 1;
  double m_t1 = 0;
  double m_t2 = Math::PI2;
};
