// GkContour: a chain of plane curves (its segments), owned by it. Its
// parameter runs from 0 by 1 a segment. It is closed once CheckClosed found
// its end on its start.
#pragma once

#include <gmk/GkCurve.h>

class GkContour : public GkCurve {
 public:
  GkContour() = default;
  explicit GkContour(TapeInit) {}
  // Takes over its first segment.
  explicit GkContour(GkCurve* first);
  GkContour(const GkContour& other);
  GkContour& operator=(const GkContour& other);
  ~GkContour() override = default;

  int Type() const override { return pt_Contour; }
  std::size_t GetSegmentsCount() const { return m_segments.Count(); }
  GkCurve* GetSegment(std::size_t i) { return i < m_segments.Count() ? m_segments[i] : nullptr; }
  const GkCurve* GetSegment(std::size_t i) const { return i < m_segments.Count() ? m_segments[i] : nullptr; }

  // Takes over the curve and appends it; false (the curve still the caller's) for null.
  bool AddSegment(GkCurve* curve);
  // Appends a copy of the curve when it continues the contour: its start
  // within `eps` of the contour's end, or, with `mayReverse`, its end (the
  // copy then reversed). With `atStart` it goes before the first segment
  // instead. False, nothing added, when it does not connect. `version` is
  // the math version the check follows.
  bool AddCurveWithRuledCheck(const GkCurve& curve, double eps, bool atStart, bool mayReverse,
                              uint32_t version = Math::DefaultMathVersion());
  // The segment leaves the contour and is the caller's; null for a bad index.
  GkCurve* DetachSegment(std::size_t i);
  // Puts `curve` in place of segment i, which is deleted.
  void ReplaceSegment(std::size_t i, GkCurve* curve);
  void DeleteSegments();
  GkContour* DuplicateContour() const { return new GkContour(*this); }

  // Closed when the end meets the start within `eps`; the answer is kept.
  bool CheckClosed(double eps);
  void SetClosed(bool closed) { m_closed = closed; }
  // Each segment starts where the one before ends, within `eps`.
  bool CheckConnection(double eps) const;
  // Two segments that are not neighbours cross or touch, or neighbours
  // overlap (within `eps`). With `closedOnly` an open contour is never self-intersecting.
  bool IsSelfIntersect(double eps, bool closedOnly) const;
  // Nested contours and polylines give way to their segments.
  void ReplaceContoursAndPolylines();
  // The signed area enclosed (counter-clockwise positive), the segments stepped by the sag.
  double SignedArea(double sag = 0) const;

  double GetTMin() const override { return 0; }
  double GetTMax() const override { return double(m_segments.Count()); }
  GkCartPoint PointOn(double t) const override;
  GkVector FirstDer(double t) const override;
  GkVector SecondDer(double t) const override;
  bool IsClosed() const override { return m_closed; }
  bool IsDegenerate(double eps) const override;
  bool GetLength(double& length) const override;
  double Step(double t, double sag) const override;
  double NextBreak(double t) const override;
  // The segments run in the opposite order, each reversed.
  void Inverse() override;
  GkCurve* Duplicate() const override { return new GkContour(*this); }
  void Transform(const GkMatrix& matrix) override;
  bool ChangeFirstPoint(const GkCartPoint& point) override;
  void GetGabarit(GkRect& rect) const override;
  // One NURBS curve of all segments, each raised to the highest degree among them.
  GkNurbs* NurbsCurve(const GkNurbsParameters* parameters = nullptr) const override;

  static void Read(reader& in, void* object);
  static void Write(writer& out, const void* object);

 private:
  PArray<GkCurve> m_segments;
  bool m_closed = false;
};
