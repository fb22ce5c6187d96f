// Aligned and rotated dimensions become Tarven linear dimensions. The Tarven
// first point is the DWG second extension-line origin, so extension lines,
// arrows and the shortened half all pair crosswise.
#include "ACADRead/acadObj2.h"

#include "ACADRead/ImpMessages.h"
#include "ACADRead/LUtils.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbAlignedDimension.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbPoint.h>
#include <QV/Wrapper/OdDbRotatedDimension.h>
#include <QV/Wrapper/OdDbText.h>
#include <QV/Wrapper/OdError.h>

#include <tarven/Core2D.h>

#include <gmk/GkCurve.h>
#include <gmk/GkLine.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

namespace {

// Turns a linear dimension into a host dimension in two stages. The two CreateTarvenDimension
// methods read the block's lines into m_skeleton and m_gabarit, convert the definition points, and
// let ReadDimensionPoints settle the orientation and the missing end dimLine1Point.
// CreateLinearDimension then builds the host object, places the text, pairs hidden lines and
// arrows with their origins, and writes the collected LDimProp back. The points, the skeleton and
// m_originsExchanged are members shared by these steps, so the order matters: skeleton first,
// points next, drawing last. The free functions at the end measure the value and the text.
constexpr double kUndefined = -1e30;
// Orientation classes of the rotation and of the oblique angle, in degrees.
constexpr double kAngleClassTolerance = 0.01;
// A block line passes a definition point this close.
constexpr double kOnLineTolerance = 1e-4;

// Tests the size and not equality with kUndefined, so a value that went through arithmetic or a
// conversion still reads as unset. A coordinate beyond 1e29 in either direction counts as unset.
bool undefined(double v) { return std::fabs(v) > 1e29; }

double distance(const GkCartPoint3D& a, const GkCartPoint3D& b) {
  return SLWrapperLT::DistancePntPntWLT(a.x, a.y, b.x, b.y);
}

// The foot of the perpendicular from p onto the line a-b; false when the
// line has no direction.
bool foot(const GkCartPoint3D& p, const GkCartPoint3D& a, const GkCartPoint3D& b, GkCartPoint3D& f) {
  // Below this length the line has no usable direction. On each false return f keeps what the
  // caller put in it, and several callers preload f with a fallback for that reason.
  if (std::fabs(a.x - b.x) < 1e-12 && std::fabs(a.y - b.y) < 1e-12)
    return false;
  double x = kUndefined, y = kUndefined;
  SLWrapperLT::PerpendicularWLT(p.x, p.y, a.x, a.y, b.x, b.y, x, y);
  if (undefined(x) || undefined(y))
    return false;
  f = GkCartPoint3D(x, y, 0);
  return true;
}

// Goes from the API object through its descriptor to the host's own dimension. The result is null
// when the object is empty, has no descriptor, or is not a dimension, so callers must test it.
MdBaseDimension* hostDimensionOf(const tvapi::IAPIObjectPtr& object) {
  LtDescriptor* found = object ? LibCECoreFunc::GetObjectDescriptor(object) : nullptr;
  return found ? dynamic_cast<MdBaseDimension*>(found->GetMdViewObj()) : nullptr;
}

}  // namespace

void OdDbLinearDim_Dumper::Init() {
  OdDbDimension_Dumper::Init();
  rotation = 0;
  oblique = 0;
  // CheckLDimHorizontal and CheckLDimVertical toggle this flag and do not set it. A true left from
  // an earlier dimension would therefore pair hidden lines and arrows with the wrong origins.
  m_originsExchanged = false;
  xLine1Point = GkCartPoint3D();
  xLine2Point = GkCartPoint3D();
}

// Collects the straight segments of the dimension's block into m_skeleton and the box of its
// segments and points into m_gabarit, both in converted coordinates. CorrectDimensionType reads
// the first, Check the second. Without a block the skeleton stays empty and the box stays as
// RectProp builds it.
void OdDbLinearDim_Dumper::InitLinearDim(const OdDbDimension& dim) {
  m_skeleton.clear();
  m_gabarit = RectProp();
  if (!libtool || !m_blockDimId.isValid())
    return;
  OdDbObjectPtr object = m_blockDimId.openObject(OdDb::kForRead);
  auto* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
  if (!block)
    return;
  const QVGeMatrix3d placement = QVGeMatrix3d::translation(block->origin().asVector()) * dim.dimBlockTransform();
  libtool->AddMtrWLT(libtool->ConvertMatrix3D(placement));
  std::vector<GkCartPoint> points;
  try {
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it.isNull() && !it->done(); it->step()) {
      OdDbObjectPtr entity = it->objectId().openObject(OdDb::kForRead);
      if (auto* line = dynamic_cast<OdDbLine*>(entity.get())) {
        std::unique_ptr<GkCurve3D> segment(Create3DLineSeg(OdDbLinePtr(line)));
        if (!segment)
          continue;
        std::unique_ptr<GkCurve> mapped(libtool->GetMapCurve3D(*segment, true));
        auto* flat = dynamic_cast<GkLineSegment*>(mapped.get());
        // CorrectDimensionType later takes the angle of each kept segment, and one without length
        // has none.
        if (!flat || SLWrapperLT::IsDegenerate(flat))
          continue;
        RU_LineForDimension kept;
        kept.p1 = {flat->StartPoint().x, flat->StartPoint().y};
        kept.p2 = {flat->EndPoint().x, flat->EndPoint().y};
        m_skeleton.push_back(kept);
      } else if (auto* point = dynamic_cast<OdDbPoint*>(entity.get())) {
        points.push_back(libtool->ConvertPt3DTo2D(point->position(), true));
      }
    }
  } catch (...) {
    // The matrix pushed above must come off on this path too, or everything converted afterwards
    // would be placed by this block's transform.
    libtool->DelMtrWLT();
    throw;
  }
  libtool->DelMtrWLT();
  // The box starts inside out, so the first point taken in sets both corners. With no points and
  // no segments it stays inside out.
  m_gabarit.m_pBot = {DBL_MAX, DBL_MAX};
  m_gabarit.m_pTop = {-DBL_MAX, -DBL_MAX};
  for (const GkCartPoint& p : points)
    SLWrapperLT::Within(m_gabarit, p);
  for (const RU_LineForDimension& s : m_skeleton) {
    SLWrapperLT::Within(m_gabarit, GkCartPoint(s.p1.m_x, s.p1.m_y));
    SLWrapperLT::Within(m_gabarit, GkCartPoint(s.p2.m_x, s.p2.m_y));
  }
}

tvapi::IDrawingObjectPtr OdDbAlignedDim_Dumper::CreateTarvenDimension(const OdDbDimension& dim) {
  const auto* aligned = dynamic_cast<const OdDbAlignedDimension*>(&dim);
  if (!aligned || !libtool)
    return tvapi::IDrawingObjectPtr();
  InitLinearDim(dim);
  LDimProp prop;
  prop.m_textProp.m_style = -1;
  xLine1Point = libtool->ConvertPoint3D(aligned->xLine1Point(), true);
  xLine2Point = libtool->ConvertPoint3D(aligned->xLine2Point(), true);
  dimLine2Point = libtool->ConvertPoint3D(aligned->dimLinePoint(), true);
  // Marks the first end of the dimension line as not known yet. The DWG gives one point of that
  // line, and ReadDimensionPoints derives the other end.
  dimLine1Point = GkCartPoint3D(kUndefined, kUndefined, kUndefined);
  prop.m_ps = LDimProp::ld_parallelByDxDy;
  prop.m_basePoint = 2;
  rotation = 0;
  oblique = aligned->oblique() * Math::RADDEG;
  ReadDimensionPoints(prop, aligned_linear_dimension);
  return CreateLinearDimension(dim, prop);
}

// Tells whether the definition points lie in the box of the drawn block, which catches a block
// that stands elsewhere than its dimension. It relies on m_gabarit, so InitLinearDim must have run
// for the same dimension. An origin outside the box is accepted when its extension line is hidden,
// since nothing is then drawn towards it; the dimension line point has no such exception.
bool OdDbRotatedDim_Dumper::Check(const OdSmartPtr<OdDbRotatedDimension>& dim) const {
  if (dim.get() == nullptr || !libtool)
    return false;
  const GkCartPoint3D x1 = libtool->ConvertPoint3D(dim->xLine1Point(), true);
  const GkCartPoint3D x2 = libtool->ConvertPoint3D(dim->xLine2Point(), true);
  const GkCartPoint3D p = libtool->ConvertPoint3D(dim->dimLinePoint(), true);
  RectProp r = m_gabarit;
  // A negative offset draws the extension lines past their points, which
  // the block's box holds already: shrinking the box by it would leave them out.
  const double exo = std::max(0.0, dim->dimexo()) * (tuning ? tuning->GetScale() : 1.0);
  SLWrapperLT::Inflate(r, exo, exo);
  // A further margin of 5 percent of the box in each direction: a box 100 wide and 40 high is
  // inflated by 5 and 2. A box without height gets no vertical margin here, just the one from exo.
  SLWrapperLT::Inflate(r, 0.05 * (r.m_pTop.m_x - r.m_pBot.m_x), 0.05 * (r.m_pTop.m_y - r.m_pBot.m_y));
  return (SLWrapperLT::Within(r, x1) || m_dimStyle.dimse1()) && (SLWrapperLT::Within(r, x2) || m_dimStyle.dimse2()) &&
         SLWrapperLT::Within(r, p);
}

tvapi::IDrawingObjectPtr OdDbRotatedDim_Dumper::CreateTarvenDimension(const OdDbDimension& dim) {
  auto* rotated = dynamic_cast<OdDbRotatedDimension*>(const_cast<OdDbDimension*>(&dim));
  if (!rotated || !libtool)
    return tvapi::IDrawingObjectPtr();
  InitLinearDim(dim);
  if (!Check(OdSmartPtr<OdDbRotatedDimension>(rotated))) {
    // The reason is recorded before giving up, so that an empty result can be told apart from the
    // other empty returns.
    m_notMadeReason = impmsg::kBlockElsewhere;
    return tvapi::IDrawingObjectPtr();
  }
  LDimProp prop;
  prop.m_textProp.m_style = -1;
  xLine1Point = libtool->ConvertPoint3D(rotated->xLine1Point(), true);
  xLine2Point = libtool->ConvertPoint3D(rotated->xLine2Point(), true);
  dimLine2Point = libtool->ConvertPoint3D(rotated->dimLinePoint(), true);
  dimLine1Point = GkCartPoint3D(kUndefined, kUndefined, kUndefined);
  prop.m_ps = LDimProp::ld_byDxDy;
  prop.m_basePoint = 2;
  double r = rotated->rotation();
  libtool->TransformRadAngleWLT(r);
  // An angle a hair off zero or off a full turn becomes exactly 0, so ReadDimensionPoints takes it
  // as unrotated. Other angles are brought into one turn: -90 degrees becomes 270, which is not
  // the 90 that CheckLDimVertical accepts.
  if (std::fabs(r) < Math::AngleEps || std::fabs(r - 2 * Math::PI) < Math::AngleEps) {
    r = 0;
  } else {
    while (r > 2 * Math::PI)
      r -= 2 * Math::PI;
    while (r < 0)
      r += 2 * Math::PI;
  }
  rotation = r * Math::RADDEG;
  oblique = rotated->oblique() * Math::RADDEG;
  ReadDimensionPoints(prop, rotated_linear_dimension);
  return CreateLinearDimension(dim, prop);
}

// Settles a horizontal dimension, or returns false and changes nothing when the rotation is not 0
// within the tolerance. On success both ends of the dimension line share one y, and each stands at
// the x of its own origin.
bool OdDbLinearDim_Dumper::CheckLDimHorizontal(LDimProp& prop) {
  if (std::fabs(rotation) > kAngleClassTolerance)
    return false;
  // The given line point stands over the first origin, while the code below expects it over the
  // second, so the origins change places. With origins (0,0) and (10,5) and line point (0,20), the
  // first origin becomes (10,5), and the ends become (10,20) and (0,20).
  if (std::fabs(xLine1Point.x - dimLine2Point.x) < kAngleClassTolerance) {
    std::swap(xLine1Point, xLine2Point);
    m_originsExchanged = !m_originsExchanged;
  }
  dimLine1Point = GkCartPoint3D(xLine1Point.x, dimLine2Point.y, 0);
  dimLine2Point.x = xLine2Point.x;
  prop.m_ps = LDimProp::ld_horizontal;
  return true;
}

// The same as CheckLDimHorizontal with x and y exchanged: both ends share one x, and the origins
// change places when the given point is level with the first one.
bool OdDbLinearDim_Dumper::CheckLDimVertical(LDimProp& prop) {
  if (std::fabs(rotation - 90) > kAngleClassTolerance)
    return false;
  if (std::fabs(xLine1Point.y - dimLine2Point.y) < kAngleClassTolerance) {
    std::swap(xLine1Point, xLine2Point);
    m_originsExchanged = !m_originsExchanged;
  }
  dimLine1Point = GkCartPoint3D(dimLine2Point.x, xLine1Point.y, 0);
  dimLine2Point.y = xLine2Point.y;
  prop.m_ps = LDimProp::ld_vertical;
  return true;
}

// Finds the orientation and both ends of the dimension line, then fills the points of prop.
// Aligned dimensions go straight to the parallel case. Rotated ones try horizontal and vertical
// first, then the lines of the drawn block, and last the intersection of the extension lines with
// the dimension line.
void OdDbLinearDim_Dumper::ReadDimensionPoints(LDimProp& prop, linear_dimension_t type) {
  // An oblique angle counts by its distance from a right angle: 90 and 180 leave a remainder of 0
  // and are not oblique, while -30 leaves 30 and is.
  const double relObl = std::fmod(std::fabs(oblique), 90.0);
  const bool isOblique = relObl > kAngleClassTolerance && std::fabs(relObl - 90) > kAngleClassTolerance;
  bool general = type == aligned_linear_dimension;
  if (!general) {
    // Strictly inside the tolerance here; the checks themselves accept its edge.
    const auto classify = [&] {
      if (std::fabs(rotation) < kAngleClassTolerance)
        CheckLDimHorizontal(prop);
      else if (std::fabs(rotation - 90) < kAngleClassTolerance)
        CheckLDimVertical(prop);
    };
    // Set when the extension lines are to be taken as square to the rotation. An oblique dimension
    // skips the classification, so it arrives below with dimLine1Point still unset.
    bool byRotation = false;
    if (std::fabs(rotation) > Math::AngleEps) {
      if (!isOblique)
        classify();
      byRotation = true;
    } else if (isOblique) {
      byRotation = std::fabs(oblique) > Math::AngleEps;
    } else if (std::fabs(oblique) > Math::AngleEps) {
      classify();
      byRotation = true;
    } else {
      CheckLDimHorizontal(prop);
    }
    // Still unset means that neither the horizontal nor the vertical check has settled the points.
    if (undefined(dimLine1Point.x)) {
      if (byRotation) {
        // The drawing may give any point of the dimension line; Tarven's
        // offset is the second extension line, from its origin to the line.
        int kp = 0;
        double x = 0, y = 0;
        const double a = LU_NormalAngle(rotation + 90);
        // Intersects the second extension line with the dimension line. At rotation 45, with
        // second origin (10,0) and given point (3,13), dimLine2Point becomes (0,10). Without an
        // intersection the given point stays.
        SLWrapperLT::IntersectLinLinWLT(xLine2Point.x, xLine2Point.y, a, dimLine2Point.x, dimLine2Point.y,
                                        LU_NormalAngle(90 + a), kp, x, y);
        if (kp > 0)
          dimLine2Point = GkCartPoint3D(x, y, dimLine2Point.z);
      }
      prop.m_ps = LDimProp::ld_byDxDy;
      CorrectDimensionType(prop.m_ps);
      if (prop.m_ps == LDimProp::ld_byDxDy && undefined(dimLine1Point.x)) {
        double a = 0;
        if (byRotation)
          a = LU_NormalAngle(rotation + 90);
        else if (nsMath::RU_EqPoint(dimLine2Point.x, dimLine2Point.y, xLine2Point.x, xLine2Point.y))
          a = SLWrapperLT::Angle(xLine1Point.x, xLine1Point.y, xLine2Point.x, xLine2Point.y) + 90;
        else
          a = SLWrapperLT::Angle(xLine2Point.x, xLine2Point.y, dimLine2Point.x, dimLine2Point.y);
        int kp = 0;
        double x = 0, y = 0;
        // The same intersection for the first origin. Continuing the numbers above, a first origin
        // at (0,0) puts dimLine1Point at (-5,5).
        SLWrapperLT::IntersectLinLinWLT(xLine1Point.x, xLine1Point.y, a, dimLine2Point.x, dimLine2Point.y,
                                        LU_NormalAngle(90 + a), kp, x, y);
        if (kp > 0)
          dimLine1Point = GkCartPoint3D(x, y, 0);
      }
    }
    // CorrectDimensionType may answer parallel without setting dimLine1Point; the block below then
    // supplies it.
    general = prop.m_ps == LDimProp::ld_parallel;
  }
  if (general) {
    prop.m_ps = LDimProp::ld_parallel;
    // With the line point on its own origin there is no direction to measure, so the dimension
    // line runs through both origins. Otherwise the first origin is shifted by the same angle and
    // distance as the second: origins (0,0) and (10,0) with line point (10,5) give (0,5).
    if (nsMath::RU_EqPoint(dimLine2Point.x, dimLine2Point.y, xLine2Point.x, xLine2Point.y)) {
      dimLine1Point = GkCartPoint3D(xLine1Point.x, xLine1Point.y, 0);
    } else {
      double x = 0, y = 0;
      LU_PntAngleDist(xLine1Point.x, xLine1Point.y,
                      SLWrapperLT::Angle(xLine2Point.x, xLine2Point.y, dimLine2Point.x, dimLine2Point.y),
                      distance(xLine2Point, dimLine2Point), x, y);
      dimLine1Point = GkCartPoint3D(x, y, 0);
    }
  }
  prop.m_x2 = xLine1Point.x;
  prop.m_y2 = xLine1Point.y;
  prop.m_x1 = xLine2Point.x;
  prop.m_y1 = xLine2Point.y;
  prop.m_x3 = dimLine2Point.x;
  prop.m_y3 = dimLine2Point.y;
  // The offset from the second origin to the dimension line. It has to be taken after
  // dimLine2Point reached its final place above.
  prop.m_dx = dimLine2Point.x - xLine2Point.x;
  prop.m_dy = dimLine2Point.y - xLine2Point.y;
  // Comes last because it overrides the orientation found above and leaves the points as they are.
  // It also decides how CreateLinearDimension builds the object, which adds a rotated dimension
  // for this kind.
  if (isOblique && std::fabs(oblique) > 1e-6)
    prop.m_ps = LDimProp::ld_parallelByDxDy;
}

// Reads the orientation off the lines drawn in the block. It first looks for a horizontal or
// vertical dimension line, then for a pair of extension lines that shows a parallel dimension. If
// neither is found, orientation and dimLine1Point stay unchanged.
void OdDbLinearDim_Dumper::CorrectDimensionType(LDimProp::EnLDimOrientation& orientation) {
  if (m_skeleton.size() <= 2)
    return;
  // Measures to the endless line through the segment, so one half of a dimension line broken by
  // its text still passes the definition point.
  const auto passes = [](const RU_LineForDimension& s, const GkCartPoint3D& p) {
    const double a = SLWrapperLT::Angle(s.p1.m_x, s.p1.m_y, s.p2.m_x, s.p2.m_y);
    return SLWrapperLT::DistancePntLineWLT(p.x, p.y, s.p1.m_x, s.p1.m_y, a) < kOnLineTolerance;
  };
  for (RU_LineForDimension& s : m_skeleton) {
    s.point0 = passes(s, dimLine2Point);
    s.point3 = passes(s, xLine1Point);
    s.point4 = passes(s, xLine2Point);
    // A line through dimLine2Point that also passes an origin may be an extension line, so it
    // cannot stand for the dimension line here.
    if (!s.point0 || s.point3 || s.point4)
      continue;
    // The dimension line itself.
    if (std::fabs(s.p1.m_y - s.p2.m_y) < kOnLineTolerance) {
      orientation = LDimProp::ld_horizontal;
      dimLine1Point = GkCartPoint3D(xLine1Point.x, dimLine2Point.y, 0);
      return;
    }
    if (std::fabs(s.p1.m_x - s.p2.m_x) < kOnLineTolerance) {
      orientation = LDimProp::ld_vertical;
      dimLine1Point = GkCartPoint3D(dimLine2Point.x, xLine1Point.y, 0);
      return;
    }
  }
  const auto length = [](const RU_LineForDimension& s) {
    return SLWrapperLT::DistancePntPntWLT(s.p1.m_x, s.p1.m_y, s.p2.m_x, s.p2.m_y);
  };
  // Reached after the loop above has run to its end, so the point flags of all segments are set
  // for this dimension.
  for (std::size_t j = 0; j < m_skeleton.size(); ++j)
    for (std::size_t k = j + 1; k < m_skeleton.size(); ++k) {
      const RU_LineForDimension& a = m_skeleton[j];
      const RU_LineForDimension& b = m_skeleton[k];
      if (!nsMath::RU_CheckParallelLineForDimension(a, b))
        continue;
      const bool extensionLines = (a.point3 && b.point4) || (b.point3 && a.point4);
      // Two parallel lines of equal length, one through each origin, mean that both origins lie
      // equally far from the dimension line. That is what allows ReadDimensionPoints to shift the
      // first origin by the second one's offset.
      if (extensionLines && std::fabs(length(a) - length(b)) < kOnLineTolerance) {
        orientation = LDimProp::ld_parallel;
        return;
      }
    }
}

// Decides by the style alone. With dimtoh off, a dimtmove of 1 or 2 asks for a shelf. With it on,
// 0 does so too, but just for text outside the lines.
bool OdDbLinearDim_Dumper::IsShelfExist(bool bTextOutside, bool) const {
  const int move = m_dimStyle.dimtmove();
  if (!m_dimStyle.dimtoh())
    return move == 1 || move == 2;
  if (move == 1 || move == 2)
    return true;
  return move == 0 ? bTextOutside : false;
}

bool OdDbLinearDim_Dumper::IsShelfExist(const OdDbDimension& dim, const LDimProp& prop, bool bTextOutside) const {
  if (!IsShelfExist(bTextOutside, true))
    return false;
  double s = 1;
  if (libtool)
    libtool->ScaleWLT(s, true);
  // The distance from the dimension line at which the text gets its shelf without further
  // conditions. For moved text with dimscale 1, dimasz 2.5, dimgap 0.625 and s of 1 it is 3.125;
  // for default text of height 2.5 it is 5.
  const double b = dim.isUsingDefaultTextPosition()
                       ? 2 * m_dTextHeight * m_dimStyle.dimscale()
                       : (m_dimStyle.dimscale() * m_dimStyle.dimasz() + m_dimStyle.dimgap()) * s;
  const double c = SLWrapperLT::DistancePntLineWLT(
      m_pntTextPosition.x, m_pntTextPosition.y, dimLine1Point.x, dimLine1Point.y,
      SLWrapperLT::Angle(dimLine1Point.x, dimLine1Point.y, dimLine2Point.x, dimLine2Point.y));
  if (b <= c)
    return true;
  if (prop.m_ps == LDimProp::ld_horizontal)
    return false;
  const int move = m_dimStyle.dimtmove();
  if (!m_dimStyle.dimtoh())
    return move == 0;
  switch (move) {
    case 2:
      return false;
    case 0:
      return true;
    case 1:
      return bTextOutside;
    default:
      return true;
  }
}

// With dimtoh on, the side follows from whether the foot of the text on the dimension line lies
// right or left of the text. Otherwise it follows from the end of the line the text is nearer to.
tvapi::tvShelfDirectionEnum OdDbLinearDim_Dumper::GetShelfDirection(const OdDbDimension& dim) const {
  const GkCartPoint3D& d1 = dimLine1Point;
  const GkCartPoint3D& d2 = dimLine2Point;
  if (m_dimStyle.dimtoh()) {
    GkCartPoint3D f((d1.x + d2.x) / 2, (d1.y + d2.y) / 2, 0);
    foot(m_pntTextPosition, d1, d2, f);
    return f.x > m_pntTextPosition.x ? tvapi::tvLSLeft : tvapi::tvLSRight;
  }
  const bool steep = std::fabs(d2.y - d1.y) > std::fabs(d2.x - d1.x);
  // a is the upper end of a steep line and the left end of a flat one; a line at exactly 45
  // degrees counts as flat. On a line from (0,0) to (10,0), text over x = 3 is nearer to a and
  // gives left. A tie gives down or right.
  const GkCartPoint3D& a = steep ? (d1.y <= d2.y ? d2 : d1) : (d2.x < d1.x ? d2 : d1);
  const GkCartPoint3D& b = &a == &d1 ? d2 : d1;
  const GkCartPoint3D text = libtool ? libtool->ConvertPoint3D(dim.textPosition(), true) : m_pntTextPosition;
  GkCartPoint3D f = a;
  foot(text, a, b, f);
  if (distance(f, a) < distance(f, b))
    return steep ? tvapi::tvLSUp : tvapi::tvLSLeft;
  return steep ? tvapi::tvLSDown : tvapi::tvLSRight;
}

// Origins, hidden extension lines and arrows change sides together, so each flag stays with the
// origin it was set for, and the base point number follows them.
void OdDbLinearDim_Dumper::SwapDimLines(LDimProp& prop) const {
  std::swap(prop.m_dimDrProp.m_pl1, prop.m_dimDrProp.m_pl2);
  std::swap(prop.m_dimDrProp.m_pt1, prop.m_dimDrProp.m_pt2);
  std::swap(prop.m_x1, prop.m_x2);
  std::swap(prop.m_y1, prop.m_y2);
  prop.m_basePoint = prop.m_basePoint == 1 ? 2 : 1;
}

// Puts the text position onto the dimension line. A dimension with a shelf keeps its own
// placement. basePoints are the ends of the text's lower edge as CalcDimTextGab orders them.
void OdDbLinearDim_Dumper::CalcLDimTextPos(LDimProp& prop, const std::pair<GkCartPoint, GkCartPoint>& basePoints,
                                           bool bTextBetweenLines) {
  DimDrProp& d = prop.m_dimDrProp;
  if (d.m_shelfDir != tvapi::tvLSNone)
    return;
  GkCartPoint3D p = m_pntTextPosition;
  if (!bTextBetweenLines) {
    const bool vertical = std::fabs(dimLine1Point.x - dimLine2Point.x) < Math::LengthEps;
    // Text outside the lines is placed by the corner nearer to them. On a line from 0 to 100, text
    // at 120 takes the first corner, its left one, and text at -20 takes the second.
    const bool beyond = vertical ? m_pntTextPosition.y > std::min(dimLine1Point.y, dimLine2Point.y)
                                 : m_pntTextPosition.x > std::min(dimLine1Point.x, dimLine2Point.x);
    const GkCartPoint& chosen = beyond ? basePoints.first : basePoints.second;
    p = GkCartPoint3D(chosen.x, chosen.y, 0);
  }
  GkCartPoint3D f;
  if (foot(p, dimLine1Point, dimLine2Point, f)) {
    d.m_txtPosX = f.x;
    d.m_txtPosY = f.y;
  } else {
    d.m_txtPosX = 0;
    d.m_txtPosY = 0;
  }
}

// Shortens the dimension to the half that remains when the other is hidden. The end on the hidden
// side moves to half the text width from the foot of the text, and its origin moves along by the
// same amount. Nothing changes when both flags are equal or the foot falls off the segment.
void OdDbLinearDim_Dumper::ShrinkLineDim(const OdDbDimension& dim, bool from1, bool from2, double textOffsetX,
                                         LDimProp& prop) {
  if (from1 == from2 || !libtool)
    return;
  const GkCartPoint3D text = libtool->ConvertPoint3D(dim.textPosition(), true);
  GkCartPoint3D f;
  if (!foot(text, dimLine1Point, dimLine2Point, f))
    return;
  // On the segment only.
  const double along = distance(f, dimLine1Point) + distance(f, dimLine2Point);
  if (std::fabs(along - distance(dimLine1Point, dimLine2Point)) > 1e-6)
    return;
  const GkCartPoint3D& end = from1 ? dimLine1Point : dimLine2Point;
  double vx = end.x - f.x, vy = end.y - f.y;
  const double len = std::hypot(vx, vy);
  if (len >= 1e-30 && std::fabs(len - 1) > 1e-30) {
    vx /= len;
    vy /= len;
  }
  // For a line from (0,0) to (100,0) with the foot at (50,0), a text width of 20 and from1 set,
  // the direction is (-1,0), so q is (40,0) and the origin below moves by 40 in x.
  const GkCartPoint3D q(f.x + 0.5 * textOffsetX * vx, f.y + 0.5 * textOffsetX * vy, 0);
  double sx = 1, sy = 1;
  libtool->ScaleWLT(sx, true);
  libtool->ScaleWLT(sy, false);
  DimDrProp& d = prop.m_dimDrProp;
  d.m_shelfDir = tvapi::tvLSNone;
  if (from1) {
    prop.m_x2 += q.x - dimLine1Point.x;
    prop.m_y2 += q.y - dimLine1Point.y;
    d.m_textBase = tvapi::tvDimBaseP2;
    d.m_textPos = f.x < dimLine2Point.x ? -1 : static_cast<int32_t>(-textOffsetX * sy / sx);
  } else {
    prop.m_x1 += q.x - dimLine2Point.x;
    prop.m_y1 += q.y - dimLine2Point.y;
    d.m_textBase = tvapi::tvDimBaseP1;
    d.m_textPos = f.x < q.x ? static_cast<int32_t>(textOffsetX * sy / sx) : 1;
  }
}

// Builds the host dimension and returns it, or the macro that holds it together with its drawn
// arrows. The group opened here must be closed on each way out, including the early return.
tvapi::IDrawingObjectPtr OdDbLinearDim_Dumper::CreateLinearDimension(const OdDbDimension& dim, LDimProp& prop) {
  DimDrProp& d = prop.m_dimDrProp;
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  const bool insideBlock = acadReading && acadReading->IsInsideBlock();
  const bool byOffset = prop.m_ps == LDimProp::ld_byDxDy || prop.m_ps == LDimProp::ld_parallelByDxDy;
  m_dim = byOffset ? LibCECoreFunc::AddRotatedLDim(prop) : LibFunc::Dimension(LibFunc::et_dLin);
  if (!m_dim || !libtool) {
    m_dim = nullptr;
    LibCECoreFunc::EndGroup(group, insideBlock);
    return tvapi::IDrawingObjectPtr();
  }
  const int just = m_dimStyle.dimjust();
  libtool->SetLinDimDrawProp(m_dim, prop);

  const double size = distance(dimLine1Point, dimLine2Point);
  // The drawn length stands in as the value; GetDimNominalValue replaces it only when the DWG
  // dimension yields a positive measurement.
  double dimNominal = size;
  GetDimNominalValue(dimNominal, dim);

  // Where the text stands along the line, from the nearer end.
  GkCartPoint3D f = m_pntTextPosition;
  foot(m_pntTextPosition, dimLine2Point, dimLine1Point, f);
  const double r2 = distance(f, dimLine2Point);
  const double r1 = distance(f, dimLine1Point);
  const bool between = r1 < size && r2 < size;
  // The base is the nearer end, and the sign tells inside from outside. With a size of 100, a foot
  // 30 inside dimLine2Point gives base P1 and 30, and a foot 10 beyond it gives -10. At base P2
  // the signs are reversed. Fractions are cut off.
  if (r1 > r2) {
    d.m_textBase = tvapi::tvDimBaseP1;
    d.m_textPos = static_cast<int32_t>(between ? r2 : -r2);
  } else {
    d.m_textBase = tvapi::tvDimBaseP2;
    d.m_textPos = static_cast<int32_t>(between ? -r1 : r1);
  }

  FillDimScript(prop.m_textProp, lu_dt_linearDimension, dimNominal);

  const bool shelf = IsShelfExist(dim, prop, !between);
  double width = 0, height = 0;
  std::pair<GkCartPoint, GkCartPoint> basePoints;
  CalcDimTextGab(dim, *libtool, width, height, &basePoints);
  const bool defaultPosition = dim.isUsingDefaultTextPosition();

  if (shelf) {
    const GkCartPoint3D c((dimLine1Point.x + dimLine2Point.x) / 2, (dimLine1Point.y + dimLine2Point.y) / 2, 0);
    const GkCartPoint s2 = GetShelfPoint(dim, c, width, height);
    GkCartPoint3D s(s2.x, s2.y, 0);
    const int move = m_dimStyle.dimtmove();
    GkCartPoint3D onLine;
    // Under dimtoh the shelf point is pulled onto the dimension line for dimtmove 0, and for 1
    // when it is closer than 5. This must precede the angle and length below, which are measured
    // to the final point.
    if (m_dimStyle.dimtoh() && foot(s, dimLine1Point, dimLine2Point, onLine) &&
        (move == 0 || (move == 1 && distance(s, onLine) < 5)))
      s = onLine;
    d.m_shelfAng = SLWrapperLT::Angle(c.x, c.y, s.x, s.y);
    d.m_shelfDir = GetShelfDirection(dim);
    d.m_shelfLength = static_cast<int>((defaultPosition ? 0.6 : 1.0) * distance(c, s));
    d.m_textPos = 0;
    d.m_textBase = tvapi::tvDimBaseCenter;
    d.m_shelfPos = GkCartPoint(s.x, s.y);
  } else {
    d.m_shelfDir = tvapi::tvLSNone;
    d.m_shelfLength = 0;
    d.m_shelfAng = 0;
    if (between && defaultPosition) {
      d.m_textPos = 0;
      d.m_textBase = tvapi::tvDimBaseCenter;
    } else {
      // The offset names the text's near edge; the host places its middle.
      m_dim->Update();
      const double w = m_dimText ? m_dimText->GetTextWidth() : 0.0;
      const int32_t n = static_cast<int32_t>(std::round(w / 2));
      const int32_t old = d.m_textPos;
      if (between) {
        const bool beyond = prop.m_ps == LDimProp::ld_vertical ? dimLine1Point.y > dimLine2Point.y
                                                               : dimLine1Point.x > dimLine2Point.x;
        const int32_t moved = beyond ? old - n : old + n;
        if (moved == 0) {
          d.m_textPos = 0;
          // The sign carries the side of the base, so a shift that would cross it is dropped. From
          // 30, a text 20 wide gives 20 or 40; from 5, a shift down by 10 would give -5, so 5
          // stays.
          d.m_textBase = tvapi::tvDimBaseCenter;
        } else if (!((old <= 0 && moved > 0) || (old >= 1 && moved < 0))) {
          d.m_textPos = moved;
        }
      } else {
        // Outside the lines the shift goes towards the base: -30 with a text 20 wide becomes -20,
        // while -8 would cross to 2 and is kept.
        const int32_t moved = old <= 0 ? old + n : old - n;
        if (!((old <= 0 && moved >= 0) || (old >= 1 && moved < 1)))
          d.m_textPos = moved;
      }
    }
  }
  m_textPos = GetTextPosition(defaultPosition, !between, shelf);

  // The hidden lines and halves go with the origins they belong to, also
  // when the origins were exchanged.
  const bool se1 = m_originsExchanged ? m_dimStyle.dimse2() : m_dimStyle.dimse1();
  const bool se2 = m_originsExchanged ? m_dimStyle.dimse1() : m_dimStyle.dimse2();
  const bool sd1 = m_originsExchanged ? m_dimStyle.dimsd2() : m_dimStyle.dimsd1();
  const bool sd2 = m_originsExchanged ? m_dimStyle.dimsd1() : m_dimStyle.dimsd2();
  d.m_pl1 = se2;
  d.m_pl2 = se1;
  // One hidden half shortens the line. With both halves hidden neither flag is set, and
  // ShrinkLineDim leaves the dimension alone.
  const bool shrink1 = sd1 && !sd2 && !d.m_pl1;
  const bool shrink2 = sd2 && !sd1 && !d.m_pl2;
  // Both flags must be set before AnalizeDimArrows, which reads them to choose the arrow parameter
  // and the end of the line for each DWG arrow.
  m_bSwapArrows = m_originsExchanged;
  m_bSwapArrowEnds = m_originsExchanged;

  tvapi::IAPIObjectPtr macro = AnalizeDimArrows(d.m_pt1, d.m_pt2, lu_dt_linearDimension, between);

  // Runs after the arrows are known, because SwapDimLines exchanges their kinds as well.
  if (just == 3 || just == 4) {
    d.m_textBase = tvapi::tvDimCommonBase;
    if (just == 4)
      SwapDimLines(prop);
  }
  // Must precede ShrinkLineDim, which clears m_shelfDir; CalcLDimTextPos still needs it to
  // recognise a dimension with a shelf.
  if (shrink1 || shrink2)
    CalcLDimTextPos(prop, basePoints, between);
  ShrinkLineDim(dim, shrink1, shrink2, width, prop);

  libtool->SetLinDimProp(m_dim, prop);
  ApplyLayoutScaleCoeff(m_dim);
  // A dimension drawn from a common base takes its common line again, now
  // that its properties are set.
  if (LtDescriptor* descriptor = LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(m_dim)))
    if (auto* linear = dynamic_cast<MdLinDim*>(descriptor->GetMdViewObj()); linear && linear->IsCommonLine())
      linear->SetCommonLine(true, false);
  EnableDimLimit(m_dimStyle, tvapi::IAPIObjectPtr(m_dim));
  LibCECoreFunc::EndGroup(group, insideBlock);

  // A macro comes back when arrows were drawn as blocks. The dimension joins it, so both move as
  // one object, and the macro is what the caller receives.
  if (tvapi::IMacroObjectPtr withArrows{macro}) {
    std::vector<tvapi::ITarvenAPIObjectPtr> members;
    if (tvapi::ITarvenAPIObjectPtr member{m_dim})
      members.push_back(member);
    withArrows->AddObjects(members);
    withArrows->Update();
    return tvapi::IDrawingObjectPtr(withArrows);
  }
  return m_dim;
}

// Works on a clone, so recomputing does not touch the dimension in the drawing. dDimSize changes
// only for a positive result; on an engine error or a failed copy the caller's value stays.
void GetDimNominalValue(double& dDimSize, const OdDbDimension& dim) {
  try {
    OdSmartPtr<OdDbObject> copy = dim.clone();
    // The copy belongs to no drawing: its engine object goes with it.
    const std::unique_ptr<QVRxObject> loose(copy.isNull() ? nullptr : copy->engineObject());
    auto* copyDim = dynamic_cast<OdDbDimension*>(copy.get());
    if (!copyDim)
      return;
    double v = copyDim->getMeasurement();
    if (v <= 0) {
      // The engine recomputes the measurement only and answers that the
      // block is not regenerated: the measurement is what counts.
      try {
        copyDim->recomputeDimBlock(true);
      } catch (const OdError&) {
      }
      v = copyDim->measurement();
    }
    if (v > 0)
      dDimSize = v;
  } catch (const OdError&) {
  }
}

// Measures the texts of the dimension's block as one common box, each text taken unturned. The
// outputs stay untouched when there is no block or no text, so callers must initialise them.
void CalcDimTextGab(const OdDbDimension& dim, const SLWrapperLT& libtool, double& width, double& height,
                    std::pair<GkCartPoint, GkCartPoint>* basePoints) {
  const OdDbObjectId blockId = dim.dimBlockId();
  OdDbObjectPtr object = blockId.isValid() ? blockId.openObject(OdDb::kForRead) : OdDbObjectPtr();
  auto* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
  if (!block)
    return;
  double minX = 1e20, minY = 1e20, maxX = -1e20, maxY = -1e20;
  const auto add = [&](const QVGePoint3dArray& points) {
    for (const QVGePoint3d& p : points) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  };
  double angle = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it.isNull() && !it->done(); it->step()) {
    OdDbObjectPtr entity = it->objectId().openObject(OdDb::kForRead);
    if (auto* mtext = dynamic_cast<OdDbMText*>(entity.get())) {
      if (angle == 0) {
        const QVGeVector3d dir = mtext->direction();
        angle = std::fabs(std::atan2(dir.y, dir.x));
      }
      // Measured unturned; the text is left as it was.
      const double turned = mtext->rotation();
      mtext->setRotation(0);
      QVGePoint3dArray points;
      mtext->getActualBoundingPoints(points);
      mtext->setRotation(turned);
      add(points);
    } else if (auto* text = dynamic_cast<OdDbText*>(entity.get())) {
      const double turned = text->rotation();
      text->setRotation(0);
      QVGePoint3dArray points;
      text->getBoundingPoints(points);
      text->setRotation(turned);
      add(points);
      if (angle == 0)
        angle = turned;
    }
  }
  if (minX > maxX || minY > maxY)
    return;
  width = std::fabs(maxX - minX);
  height = std::fabs(maxY - minY);
  libtool.ScaleWLT(width, true);
  libtool.ScaleWLT(height, false);
  if (!basePoints)
    return;
  GkCartPoint a(minX, minY), b(maxX, minY);
  // The box was measured unturned, so the ends of its lower edge are turned back about the text
  // position while still in drawing coordinates. The conversion to the sheet comes after that.
  if (std::fabs(angle) > Math::PI * 1e-8) {
    const QVGePoint3d centre = dim.textPosition();
    const auto turn = [&](GkCartPoint& p) {
      const double dx = p.x - centre.x, dy = p.y - centre.y;
      p = GkCartPoint(centre.x + dx * std::cos(angle) - dy * std::sin(angle),
                      centre.y + dx * std::sin(angle) + dy * std::cos(angle));
    };
    turn(a);
    turn(b);
    const bool vertical = std::fabs(a.x - b.x) < Math::LengthEps;
    // Keeps the left end first, or the lower one on a vertical edge, as CalcLDimTextPos expects.
    // Turned by 180 degrees about (0,0), the ends (-10,-2) and (10,-2) become (10,2) and (-10,2),
    // and are exchanged.
    if (vertical ? a.y > b.y : a.x > b.x)
      std::swap(a, b);
  }
  libtool.TransformPoint2DWLT(a.x, a.y);
  libtool.TransformPoint2DWLT(b.x, b.y);
  basePoints->first = a;
  basePoints->second = b;
}

void EnableDimLimit(const OdDbDimStyleTableRecord& style, const tvapi::IAPIObjectPtr& dimension) {
  if (!dimension || !style.dimlim())
    return;
  MdBaseDimension* host = hostDimensionOf(dimension);
  if (!host)
    return;
  MdDimensionPars pars = host->GetDimensionPars();
  // Sets one bit in a copy of the parameters and leaves the other limit flags as they are; the
  // copy takes effect through SetDimensionPars.
  pars.m_limitFlags |= 1u;
  host->SetDimensionPars(pars);
  if (tvapi::IDrawingObjectPtr drawing{dimension})
    drawing->Update();
}
