/*
 * Carries points, vectors, angles and matrices from the engine's space to the sheet through one
 * current matrix, and supplies the plane geometry that goes with it. Pushing a matrix multiplies
 * it into the current one and stores the product, so popping only has to bring back the entry
 * below. The scales are read from the current matrix after each such change, and the scaling calls
 * rely on them being up to date. The geometry helpers are static and use none of this state; their
 * angles are in degrees, while the matrix code turns angles in radians.
 */
#include "ACADRead/Wraplt.h"

#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <tarven/Core2D.h>

#include <gmk/GkPlacement.h>
#include <gmk/Math.h>

#include <cmath>

namespace {

constexpr double kScaleTolerance = 1e-6;
// Lines this close to parallel do not cross.
constexpr double kParallel = 1e-12;

// The crossing of two lines given by point and direction; false for
// parallel or coincident lines.
bool crossLines(double x1, double y1, double dx1, double dy1, double x2, double y2, double dx2, double dy2,
                double& xp, double& yp) {
  // The cross product of the directions, which grows with their lengths; dividing the limit's role
  // by norm makes the test one of angle alone. A zero direction has norm 0 and is refused.
  const double det = dx1 * dy2 - dy1 * dx2;
  const double norm = std::hypot(dx1, dy1) * std::hypot(dx2, dy2);
  if (norm == 0 || std::fabs(det) <= kParallel * norm)
    return false;
  // Steps along the first line. From (0,0) along (1,0), against (2,-1) along (0,1): det is 1, t is
  // 2, and the crossing is (2,0).
  const double t = ((x2 - x1) * dy2 - (y2 - y1) * dx2) / det;
  xp = x1 + t * dx1;
  yp = y1 + t * dy1;
  return true;
}

}  // namespace

SLWrapperLT::SLWrapperLT() {
  m_sumMtr3D.SetFlag(0);
  m_savedSumMtr3D.SetFlag(0);
}

// Returns the wrapper to its starting state between uses. m_tarvenTextCast and
// m_bounderiesForHatch are not reset and keep what the caller set.
void SLWrapperLT::ResetWLT() {
  LibFunc::ClearErr();
  m_countRefObj = 0;
  m_scaleX = m_scaleY = m_scaleZ = 1.0;
  m_viewPortScale = 1.0;
  m_stampInc = false;
  m_sumMtr3D.SetIdentity();
  m_sumMtr3D.SetFlag(0);
  m_savedSumMtr3D.SetIdentity();
  m_savedSumMtr3D.SetFlag(0);
  m_arrMatrix3D.clear();
  clearTextStyleHeights();
  InitCurrentViewScale();
}

// Must follow each change of m_sumMtr3D, or ScaleWLT and DivScaleWLT work with the factors of an
// earlier matrix.
void SLWrapperLT::readScales() {
  m_scaleX = m_sumMtr3D.GetScaleX();
  m_scaleY = m_sumMtr3D.GetScaleY();
  m_scaleZ = m_sumMtr3D.GetScaleZ();
}

GkCartPoint3D SLWrapperLT::ConvertPoint3D(const QVGePoint3d& pnt, bool transform) const {
  GkCartPoint3D result;
  ConvertPoint3D(pnt, result, transform);
  return result;
}

void SLWrapperLT::ConvertPoint3D(const QVGePoint3d& src, GkCartPoint3D& dest, bool transform) const {
  dest = GkCartPoint3D(src.x, src.y, src.z);
  if (transform)
    m_sumMtr3D.Transform(dest);
}

GkCartPoint SLWrapperLT::ConvertPt3DTo2D(const QVGePoint3d& pnt, bool transform) const {
  const GkCartPoint3D mapped = ConvertPoint3D(pnt, transform);
  return GkCartPoint(mapped.x, mapped.y);
}

GkVector3D SLWrapperLT::ConvertVector3D(const QVGeVector3d& v, bool transform) const {
  GkVector3D result(v.x, v.y, v.z);
  if (transform)
    m_sumMtr3D.Transform(result);
  return result;
}

// Transposes, because the engine keeps the translation in the last column and the kernel in the
// last row: m(0,3) lands in (3,0). The flag is set to unknown as the entries were filled in by
// hand.
GkMatrix3D SLWrapperLT::ConvertMatrix3D(const QVGeMatrix3d& m) const {
  GkMatrix3D result;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      result.Set(row, column, m(unsigned(column), unsigned(row)));
  result.SetFlag(GkMatrixFlags::kFlagsUnknown);
  return result;
}

QVGeMatrix3d SLWrapperLT::ConvertMatrix3D(const GkMatrix3D& m) const {
  QVGeMatrix3d result;
  result.setToIdentity();
  // Rows 0 to 2 are the images of the axes and row 3 is the origin. The fourth column is not
  // carried over.
  result.setCoordSystem(QVGePoint3d(m.Get(3, 0), m.Get(3, 1), m.Get(3, 2)),
                        QVGeVector3d(m.Get(0, 0), m.Get(0, 1), m.Get(0, 2)),
                        QVGeVector3d(m.Get(1, 0), m.Get(1, 1), m.Get(1, 2)),
                        QVGeVector3d(m.Get(2, 0), m.Get(2, 1), m.Get(2, 2)));
  return result;
}

// Builds a placement for the view plane and returns the matrix leading into it. The order counts:
// orientation first, then the origin, then the twist within that plane. A zero direction keeps the
// placement's initial orientation.
GkMatrix3D SLWrapperLT::ViewMatrix(const QVGeVector3d& direction, const QVGePoint3d& target, double twist) const {
  GkPlacement3D view;
  if (direction.lengthSqrd() != 0)
    view.Transform(ConvertMatrix3D(QVGeMatrix3d::planeToWorld(direction)));
  view.SetOrigin(ConvertPoint3D(target, false));
  // About the negated z axis through the target.
  view.Rotate(-twist);
  GkMatrix3D into;
  view.GetMatrixInto(into);
  return into;
}

// Drops the z row and column, so the translation moves from row 3 of the source to row 2 of the
// result.
void SLWrapperLT::ConvertMtr3Dto2D(const GkMatrix3D& mtr3D, GkMatrix& mtr2D) const {
  const int rows[] = {0, 1, 3};
  const int columns[] = {0, 1, 3};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      mtr2D.Set(r, c, mtr3D.Get(rows[r], columns[c]));
  mtr2D.SetFlag(GkMatrixFlags::kFlagsUnknown);
}

// Turns a unit direction through the x-y part of the matrix and reads its angle back. This covers
// mirroring, which adding a rotation would not: with x scaled by -1, angle 0 becomes pi.
void SLWrapperLT::TransformRadAngleWLT(double& angle) const {
  GkMatrix planar;
  planar.Set(0, 0, m_sumMtr3D.Get(0, 0));
  planar.Set(0, 1, m_sumMtr3D.Get(0, 1));
  planar.Set(1, 0, m_sumMtr3D.Get(1, 0));
  planar.Set(1, 1, m_sumMtr3D.Get(1, 1));
  planar.SetFlag(GkMatrixFlags::kFlagsUnknown);
  GkDirection direction(std::cos(angle), std::sin(angle));
  planar.Transform(direction);
  angle = direction.DirectionAngle();
}

void SLWrapperLT::AddMtrWLT(const GkMatrix3D& mtr3D) {
  // A copy is needed since m_sumMtr3D is both a factor and the target of the product.
  GkMatrix3D current = m_sumMtr3D;
  m_sumMtr3D.SetFlag(GkMatrixFlags::kFlagsUnknown);
  // The new matrix acts first. With a move by (10,0,0) in force, pushing a scale of 2 takes
  // (1,0,0) to (2,0,0) and then to (12,0,0).
  m_sumMtr3D.Init(current, mtr3D);
  m_arrMatrix3D.push_back(m_sumMtr3D);
  readScales();
}

void SLWrapperLT::AddMtrWLT(double x, double y, double z, double angle, double _scaleX, double _scaleY,
                            double _scaleZ) {
  GkMatrix3D insertion;
  // The order of these steps is part of the meaning. Scale 2, angle 90 and move (5,0,0) take
  // (1,0,0) to (2,0,0), (0,2,0) and finally (5,2,0).
  insertion.ScaleX(_scaleX);
  insertion.ScaleY(_scaleY);
  insertion.ScaleZ(_scaleZ);
  insertion.Rotate(2, angle * Math::DEGRAD);
  insertion.Move(x, y, z);
  AddMtrWLT(insertion);
}

// Entries are accumulated products, so the one below is the earlier state and no inverse is
// needed. On an empty stack the current matrix stays as it is.
void SLWrapperLT::DelMtrWLT() {
  if (!m_arrMatrix3D.empty()) {
    m_arrMatrix3D.pop_back();
    if (m_arrMatrix3D.empty()) {
      m_sumMtr3D.SetIdentity();
      m_sumMtr3D.SetFlag(0);
    } else {
      m_sumMtr3D = m_arrMatrix3D.back();
    }
  }
  readScales();
}

// There is one slot for the saved matrix, so a second save before the restore replaces it. The
// stack keeps its entries.
void SLWrapperLT::SaveMtrAndDeleteIt() {
  m_savedSumMtr3D = m_sumMtr3D;
  m_sumMtr3D.SetIdentity();
  m_sumMtr3D.SetFlag(0);
  readScales();
}

void SLWrapperLT::RestoreMtrAfterSave() {
  m_sumMtr3D = m_savedSumMtr3D;
  readScales();
}

void SLWrapperLT::TransformPoint2DWLT(double& x, double& y) const {
  const GkMatrix3D& m = m_sumMtr3D;
  // Takes z as 0. Both results are computed before x is overwritten, because the second needs the
  // old x.
  const double nx = m.Get(0, 0) * x + m.Get(1, 0) * y + m.Get(3, 0);
  const double ny = m.Get(0, 1) * x + m.Get(1, 1) * y + m.Get(3, 1);
  x = nx;
  y = ny;
}

void SLWrapperLT::TransformPointWLT(double& x, double& y, double& z) const {
  GkCartPoint3D p(x, y, z);
  TransformPointWLT(p);
  x = p.x;
  y = p.y;
  z = p.z;
}

void SLWrapperLT::TransformPointWLT(GkCartPoint3D& pnt) const { m_sumMtr3D.Transform(pnt); }

void SLWrapperLT::TransformVectorWLT(double& x, double& y, double& z) const {
  GkVector3D v(x, y, z);
  TransformVectorWLT(v);
  x = v.x;
  y = v.y;
  z = v.z;
}

void SLWrapperLT::TransformVectorWLT(GkVector3D& v) const { m_sumMtr3D.Transform(v); }

void SLWrapperLT::ScaleWLT(double& v, bool x) const { v *= x ? m_scaleX : m_scaleY; }

// A factor within 1e-6 of zero leaves v unchanged instead of dividing by it.
void SLWrapperLT::DivScaleWLT(double& v, bool x) const {
  const double factor = x ? m_scaleX : m_scaleY;
  if (std::fabs(factor) > kScaleTolerance)
    v /= factor;
}

bool SLWrapperLT::IsNotSingleScaleWLT() const {
  return std::fabs(m_scaleX - 1) > kScaleTolerance || std::fabs(m_scaleY - 1) > kScaleTolerance;
}

// The scale stays 1 unless the current editor is a sheet with an active view.
void SLWrapperLT::InitCurrentViewScale() {
  m_currentViewScale = 1.0;
  GrDocumentEditor* editor = CECore::GetCurrentGrEditor();
  if (!editor || !editor->IsSheet())
    return;
  if (tvapi::IViewPtr view = LibFunc::GeActiveView())
    m_currentViewScale = view->GetScale();
}

// Does nothing when the view, its document or the undo processor is absent, and does not report
// it.
void SLWrapperLT::EnableUndo(bool enable) {
  MdViewEditor* view = CECore::CurrentViewEditor(nullptr, true);
  if (!view)
    return;
  if (GrDocumentEditor* document = view->GetDocEditor())
    if (MdUndoProcessor* undo = document->GetUndoProc())
      undo->SetEnableAdd(enable);
}

void SLWrapperLT::MovePointWLT(double& x, double& y, double ang, double len) {
  x += len * std::cos(ang * Math::DEGRAD);
  y += len * std::sin(ang * Math::DEGRAD);
}

double SLWrapperLT::CosDWLT(double x) { return LibFunc::CosD(x); }

double SLWrapperLT::SinDWLT(double x) { return LibFunc::SinD(x); }

double SLWrapperLT::Angle(double x1, double y1, double x2, double y2) {
  return LibCECoreFunc::Angle(x1, y1, x2, y2);
}

double SLWrapperLT::DistancePntPntWLT(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

double SLWrapperLT::DistancePntLineSegWLT(double x, double y, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double length2 = dx * dx + dy * dy;
  if (length2 == 0)
    return std::hypot(x - x1, y - y1);
  double t = ((x - x1) * dx + (y - y1) * dy) / length2;
  // Keeps the foot on the segment. For (7,4) and the segment (0,0) to (4,0), t is 1.75, becomes 1,
  // and the distance is 5, measured to the end point.
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy));
}

// Projects onto the line's normal, so the line is endless both ways: (3,4) lies 4 from the line
// through the origin at 0 degrees.
double SLWrapperLT::DistancePntLineWLT(double x, double y, double x1, double y1, double angle) {
  const double a = angle * Math::DEGRAD;
  return std::fabs((x - x1) * std::sin(a) - (y - y1) * std::cos(a));
}

// kp is 1 for a crossing. Parallel or coincident lines give kp 0 and the point (0,0), so test kp
// before using it.
void SLWrapperLT::IntersectLinLinWLT(double x1, double y1, double angle1, double x2, double y2, double angle2,
                                     int& kp, double& xp, double& yp) {
  kp = 0;
  xp = yp = 0;
  const double a1 = angle1 * Math::DEGRAD;
  const double a2 = angle2 * Math::DEGRAD;
  double cx = 0;
  double cy = 0;
  if (crossLines(x1, y1, std::cos(a1), std::sin(a1), x2, y2, std::cos(a2), std::sin(a2), cx, cy)) {
    kp = 1;
    xp = cx;
    yp = cy;
  }
}

// The point pairs only give directions and the crossing may lie outside both: (0,0)-(1,0) and
// (5,1)-(5,2) give kp 1 at (5,0).
void SLWrapperLT::CutLlWLT(double x11, double y11, double x12, double y12, double x21, double y21, double x22,
                           double y22, int& kp, double& xp, double& yp) {
  IntersectLinLinWLT(x11, y11, Angle(x11, y11, x12, y12), x21, y21, Angle(x21, y21, x22, y22), kp, xp, yp);
}

// Crosses the line with its normal through the point: (3,4) on the line (0,0) to (10,0) gives
// (3,0). If no crossing is found, xp and yp keep their values.
void SLWrapperLT::PerpendicularWLT(double x, double y, double x1, double y1, double x2, double y2, double& xp,
                                   double& yp) {
  const double a = std::atan2(y2 - y1, x2 - x1);
  const double b = a + Math::PI / 2;
  double cx = 0;
  double cy = 0;
  if (crossLines(x1, y1, std::cos(a), std::sin(a), x, y, std::cos(b), std::sin(b), cx, cy)) {
    xp = cx;
    yp = cy;
  }
}

void SLWrapperLT::PerpendicularWLT(const GkCartPoint& P, const GkCartPoint& A, const GkCartPoint& B, GkCartPoint& X) {
  PerpendicularWLT(P.x, P.y, A.x, A.y, B.x, B.y, X.x, X.y);
}

// Moves each side outward, so the size grows by twice the amount: (0,0)-(10,5) by 1 and 2 becomes
// (-1,-2)-(11,7). Negative amounts shrink it.
void SLWrapperLT::Inflate(RectProp& rect, double x, double y) {
  rect.m_pBot.m_x -= x;
  rect.m_pBot.m_y -= y;
  rect.m_pTop.m_x += x;
  rect.m_pTop.m_y += y;
}

// The edges count as inside and z is ignored. m_pBot must hold the smaller coordinates.
bool SLWrapperLT::Within(const RectProp& par, const GkCartPoint3D& testPoint) {
  return testPoint.x >= par.m_pBot.m_x && testPoint.x <= par.m_pTop.m_x && testPoint.y >= par.m_pBot.m_y &&
         testPoint.y <= par.m_pTop.m_y;
}

// Only grows the box, from whatever it holds: a default one at the origin becomes (0,0)-(3,4)
// after the point (3,4). The tests are independent, so one point can move both sides of an
// inverted box.
void SLWrapperLT::Within(RectProp& gabarit, const GkCartPoint& point) {
  if (point.x < gabarit.m_pBot.m_x)
    gabarit.m_pBot.m_x = point.x;
  if (point.x > gabarit.m_pTop.m_x)
    gabarit.m_pTop.m_x = point.x;
  if (point.y < gabarit.m_pBot.m_y)
    gabarit.m_pBot.m_y = point.y;
  if (point.y > gabarit.m_pTop.m_y)
    gabarit.m_pTop.m_y = point.y;
}
