// The SDK's names of world-draw types and enumerations the facade does not
// declare, over the engine's own types where it has them.
#pragma once

#include <QV/Ge/GeCircArc3d.h>
#include <QV/Ge/GeEllipArc3d.h>
#include <QV/Ge/GeLineSeg3d.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Gi/Gi.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Wrapper/OdGeTypes.h>
#include <QV/Wrapper/OdResult.h>

#include <vector>

using OdGePoint2d = QVGePoint2d;
using OdGeVector3d = QVGeVector3d;
using OdGeLineSeg3d = QVGeLineSeg3d;
using OdGeCircArc3d = QVGeCircArc3d;
using OdGeEllipArc3d = QVGeEllipArc3d;
using OdGiArcType = QVGiArcType;
using OdUInt32 = unsigned int;

using OdGiRegenType = QVGiRegenType;
constexpr OdGiRegenType kOdGiStandardDisplay = kQVGiStandardDisplay;
using OdGiDeviationType = QVGiDeviationType;

namespace OdDb {
enum PlotStyleNameType : int {
  kPlotStyleNameByLayer = 0,
  kPlotStyleNameByBlock = 1,
  kPlotStyleNameIsDictDefault = 2,
  kPlotStyleNameById = 3,
};
}  // namespace OdDb

// An edge of a plane boundary; the import draws none of them.
struct OdGe2dEdge {
  OdGePoint2d start;
  OdGePoint2d end;
};
using OdGiEdge2dArray = std::vector<OdGe2dEdge>;

// The SDK's result for an extended failure, which the facade does not list.
constexpr OdResult eExtendedError = OdResult(314);
