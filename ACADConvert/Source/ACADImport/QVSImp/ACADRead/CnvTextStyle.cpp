/*
 * Holds the rounding and line comparison helpers of the annotation converters, and the lookup that
 * turns a document option into an arrow kind.
 */
#include "ACADRead/CnvTextStyle.h"

#include "LibFunc/LibCECoreFunc.h"

#include <tarven/ApiCore.h>

#include <gmk/Math.h>

#include <cmath>

namespace nsMath {

double Round(double x) {
  if (std::floor(x) == x)
    return x;
  const double up = std::ceil(x);
  // For 2.5 the distance up is 0.5 and the result 3; for 2.3 it is 0.7 and the result 2.
  return up - x <= 0.5 ? up : std::floor(x);
}

double Round(double x, unsigned places) {
  const double scale = std::pow(10.0, double(places));
  // 1.25 to one place goes through 12.5 and 13 to 1.3.
  return Round(x * scale) / scale;
}

bool RU_EqPoint(double x1, double y1, double x2, double y2) {
  constexpr double kSamePoint = 0.001;
  // The two axes are tested apart, so points 0.0009 off in both still match.
  return std::fabs(x1 - x2) < kSamePoint && std::fabs(y1 - y2) < kSamePoint;
}

bool RU_CheckParallelLineForDimension(const RU_LineForDimension& line1, const RU_LineForDimension& line2) {
  // Lines of one chain of dimensions may differ a lot in length.
  constexpr double kLengthSpread = 10000;
  const double angle1 = SLWrapperLT::Angle(line1.p1.m_x, line1.p1.m_y, line1.p2.m_x, line1.p2.m_y);
  const double angle2 = SLWrapperLT::Angle(line2.p1.m_x, line2.p1.m_y, line2.p2.m_x, line2.p2.m_y);
  const double length1 = SLWrapperLT::DistancePntPntWLT(line1.p1.m_x, line1.p1.m_y, line1.p2.m_x, line1.p2.m_y);
  const double length2 = SLWrapperLT::DistancePntPntWLT(line2.p1.m_x, line2.p1.m_y, line2.p2.m_x, line2.p2.m_y);
  // The angles are compared as plain numbers, without folding by half a turn, so the order of p1
  // and p2 matters.
  return std::fabs(angle1 - angle2) < Math::AngleEps.Get() && std::fabs(length1 - length2) < kLengthSpread;
}

}  // namespace nsMath

bool GetDefTerminator(MdeObjectType kind, ArrowEnum& arrow) {
  GrDocOpt::Option option;
  bool leader = false;
  switch (kind) {
    case ot_diml:
    case ot_dimlbreak:
    case ot_dimordinate:
      option = GrDocOpt::kDimensionTerminator;
      break;
    case ot_dima:
    case ot_dimabreak:
      option = GrDocOpt::kAngularDimensionTerminator;
      break;
    case ot_dimd:
    case ot_dimr:
    case ot_dimrbreak:
    case ot_dimArc:
      option = GrDocOpt::kRadialDimensionTerminator;
      break;
    case ot_leader:
      option = GrDocOpt::kLeaderTerminator;
      // Leaders need their own style converter below.
      leader = true;
      break;
    default:
      return false;
  }
  const GrDocOpt* options = GrDocOpt::DocOrPrjOpt();
  if (!options)
    return false;
  const int id = GetDefaultIdFromFilterStr(options->GetFilterStr(option));
  // An id of -1 means that no default is set; arrow is written only past this point.
  if (id == -1)
    return false;
  const WsStyleId style(uint16_t(id & 0x3FFF));
  arrow = ArrowEnum(leader ? LibCECoreFunc::ConvertLeaderTerminatorToLt(style)
                           : LibCECoreFunc::ConvertFromMdeSysDimTermId(style));
  return true;
}
