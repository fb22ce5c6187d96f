// The facade's enumerations under the SDK's names; their conversions to the
// engine's are WrapHelper's tables.
#pragma once

#include <QV/Base/DwgVersion.h>
#include <QV/Db/CellStyle.h>
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbText.h>
#include <QV/Db/LineWeight.h>
#include <QV/Db/Planarity.h>
#include <QV/Db/TableEnums.h>
#include <QV/Db/XrefStatus.h>

namespace OdDb {

// The engine's enumerations of the same numbering (LineWeight, Planarity,
// XrefStatus, TextHorzMode, RowType, CellEdgeMask, Poly2dType,
// DimArrowFlags ...) are the facade's; those declared below differ from the
// engine's and convert through WrapHelper.
using namespace QVDB;

using MaintReleaseVer = QVDB::MaintenanceReleaseVersion;

// The SDK's names of the engine's 2D polyline kinds.
constexpr Poly2dType k2dSimplePoly = QVDB::kPoly2dSimple;
constexpr Poly2dType k2dFitCurvePoly = QVDB::kPoly2dFitCurve;
constexpr Poly2dType k2dQuadSplinePoly = QVDB::kPoly2dQuadSpline;
constexpr Poly2dType k2dCubicSplinePoly = QVDB::kPoly2dCubicSpline;

enum OpenMode : int {
  kNotOpen = -1,
  kForRead = 0,
  kForWrite = 1,
  kForNotify = 2,
};

enum FilerSeekType : int {
  kSeekFromStart = 0,
  kSeekFromCurrent = 1,
  kSeekFromEnd = 2,
};

enum MeasurementValue : int {
  kEnglish = 0,
  kMetric = 1,
};

enum DwgVersion : int {
  kDHL_MC0_0 = 0,
  kDHL_AC2_10 = 11,
  kDHL_AC2_21 = 13,
  kDHL_1001 = 16,
  kDHL_1009 = 19,
  kDHL_1012 = 20,
  kDHL_1013 = 20,
  kDHL_1014 = 21,
  kDHL_1500 = 22,
  kDHL_1015 = 23,
  kDHL_1800a = 24,
  kDHL_1800 = 25,
  kDHL_2100a = 26,
  kDHL_1021 = 27,
  kDHL_2400a = 28,
  kDHL_1024 = 29,
  kDHL_1027 = 31,
  kDHL_3200a = 32,
  kDHL_1032 = 33,
  kDHL_Unknown = 32766,
  kDHL_Max = 32767,
  kDHL_CURRENT = kDHL_1032,
};

enum SaveType : int {
  kDwg = 0,
  kDxf = 1,
  kDxb = 2,
};

}  // namespace OdDb

namespace Oda {

enum FileShareMode : int {
  kShareDenyReadWrite = 0x10,
  kShareDenyWrite = 0x20,
  kShareDenyRead = 0x30,
  kShareDenyNo = 0x40,
};

}  // namespace Oda

namespace OdValue {

enum FormatOption : int {
  kFormatOptionNone = 0,
  kForEditing = 1,
  kForExpression = 2,
  kUseMaximumPrecision = 4,
  kIgnoreMtextFormat = 8,
};

}  // namespace OdValue
