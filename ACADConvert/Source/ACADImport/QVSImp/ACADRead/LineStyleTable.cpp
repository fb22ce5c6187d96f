#include "ACADRead/LineStyleTable.h"

#include "ACADRead/COL_ACAD.h"
#include "ACADRead/LUtils.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "LibFunc/ClassicNumbers.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbLinetypeTableRecord.h>

#include <tarven/SysVars.h>

#include <cmath>
#include <cwchar>
#include <exception>

const wchar_t* const CLineStyleTable::kContinuous = L"\u0421ONTINUOUS";

namespace {

constexpr double kThickTolerance = 1e-10;
constexpr double kShortestPart = 1e-6;
constexpr double kShortPart = 0.2;
constexpr double kCacheThick = 18.0;
constexpr int kTuningInterface = 7;

const WsStyleId kSolidStyle(1, WsStyleId::cs_system);
const WsStyleId kNegativeColourStyle(5, WsStyleId::cs_system);

std::wstring format(const wchar_t* pattern, double a, double b, double c, double d) {
  return classicnumbers::Format(pattern, int(a), int(b), int(c), d);
}

double part(double length) { return length < kShortestPart ? kShortPart : length; }

}  // namespace

void CLineStyleTable::Reset() {
  cachAcadLineTypeName = kContinuous;
  cachLTScale = 1.0;
  cachLineThick = kCacheThick;
  cachId = kSolidStyle;
  arrayNameAndIDLine.clear();
  lineTypesAndStyles.clear();
  castLTypeToLStylesT5 = false;
}

void CLineStyleTable::SetCastToT5() {
  ACADIFC_Tuning* tuning = nullptr;
  if (!ifcGetData || !ifcGetData->QueryInterface(kTuningInterface, reinterpret_cast<void**>(&tuning)) || !tuning)
    return;
  castLTypeToLStylesT5 = tuning->IsCastToT5LStyles();
  if (castLTypeToLStylesT5) {
    lineTypesAndStyles.clear();
    for (unsigned i = 0; i < tuning->GetSizeLStyles(); ++i) {
      const std::wstring* type = tuning->GetAcadLineType(i);
      if (!type)
        continue;
      lineTypesAndStyles.push_back(
          {tuning->GetAcadLineColor(i), *type, tuning->GetT5LineStyle(i), tuning->GetAcadLineThick(i)});
    }
  }
  tuning->ExtRelease();
}

WsStyleId CLineStyleTable::GetId(const OdDbObjectId& lineType, int color, double ltScale, double thickness,
                                 bool& libtoolStyle) {
  libtoolStyle = false;
  OdDbObjectPtr object;
  if (lineType.isValid()) {
    try {
      object = lineType.openObject(OdDb::kForRead);
    } catch (const std::exception&) {
      object = OdDbObjectPtr();
    }
  }
  auto* record = dynamic_cast<OdDbLinetypeTableRecord*>(object.get());
  if (!record) {
    cachLibtoolStyle = false;
    return cachId;
  }
  std::wstring name = record->getName().c_str();
  if (color == cachColorLine && ltScale == cachLTScale && thickness == cachLineThick && name == cachAcadLineTypeName) {
    libtoolStyle = cachLibtoolStyle;
    return cachId;
  }
  if (color < 0) {
    cachColorLine = color;
    cachLTScale = 1.0;
    cachLineThick = kCacheThick;
    cachId = kNegativeColourStyle;
    cachLibtoolStyle = false;
    return cachId;
  }
  if (LibFunc::CompareWStrNCS(name, L"ByBlock"))
    name = kContinuous;
  if (castLTypeToLStylesT5) {
    WsStyleId result;
    const int aci = LookUpACI(unsigned(color));
    for (const LStylesAcadAndT5& row : lineTypesAndStyles) {
      if (!LU_IsEqString(row.lineTypeACAD, name, false) || row.acadColor != aci)
        continue;
      if (std::fabs(row.lineThick - LStylesAcadAndT5::noThick) < kThickTolerance) {
        result = row.lineStyleT5;
      } else if (std::fabs(row.lineThick - thickness) < kThickTolerance) {
        cachColorLine = color;
        cachLTScale = ltScale;
        cachLineThick = thickness;
        cachAcadLineTypeName = name;
        cachId = row.lineStyleT5;
        cachLibtoolStyle = false;
        return cachId;
      }
    }
    if (!result.IsNull())
      return result;
  }
  cachLineThick = thickness;
  cachLTScale = ltScale;
  cachColorLine = color;
  cachAcadLineTypeName = name;
  bool created = false;
  cachId = createdStyle(name, lineType, color, ltScale, thickness, created);
  cachLibtoolStyle = created;
  libtoolStyle = created;
  return cachId;
}

WsStyleId CLineStyleTable::createdStyle(const std::wstring& name, const OdDbObjectId& lineType, int color,
                                        double ltScale, double thickness, bool& libtoolStyle) {
  OdDbObjectPtr object = lineType.openObject(OdDb::kForRead);
  auto* record = dynamic_cast<OdDbLinetypeTableRecord*>(object.get());
  const int dashes = record ? record->numDashes() : 0;
  std::wstring key = name;
  if (name.size() <= kMaxNameLength) {
    const double red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    key += dashes != 0 ? format(L"_RGB_%d_%d_%d_SC_%.2g", red, green, blue, ltScale)
                       : format(L"_RGB_%d_%d_%d", red, green, blue, 0);
    key += classicnumbers::Format(L"_THICK_%g", thickness);
  }
  libtoolStyle = true;
  if (auto found = arrayNameAndIDLine.find(key); found != arrayNameAndIDLine.end())
    return found->second;
  CurveStyleProp style;
  style.m_name = key.substr(0, kMaxNameLength);
  style.m_color = uint32_t(color);
  style.m_paperWidth = thickness;
  style.m_screenWidth = int32_t(std::lround(thickness * SyVariables::GetVars().pixelsPerMmX)) & 0xFF;
  style.m_even = true;
  if (dashes != 0) {
    style.m_curveType = tvCSTBrokenLine;
    double drawingScale = 1.0;
    if (OdDbDatabasePtr database = record->database())
      drawingScale = database->getLTSCALE();
    const double s = drawingScale * ltScale;
    int n = dashes;
    if (record->dashLengthAt(n - 1) == 0)
      --n;
    double invisible = 0;
    for (int j = 0; j < n; j += 2) {
      const double visible = part(std::fabs(record->dashLengthAt(j)) * s);
      if (j + 1 < n)
        invisible = part(std::fabs(record->dashLengthAt(j + 1)) * s);
      style.m_pattern.push_back({visible, part(invisible)});
    }
  } else {
    style.m_curveType = tvCSTSoldLine;
  }
  SLWrapperLT* wrapper = ifcGetData ? ifcGetData->GetLibtool() : nullptr;
  const int32_t number = wrapper ? wrapper->AddCurveStyle(style, true) : 0;
  // A host that makes no style leaves these lines solid.
  const WsStyleId id = number != 0 ? WsStyleId(number & 0x3FFF, WsStyleId::cs_local) : kSolidStyle;
  arrayNameAndIDLine.emplace(key, id);
  return id;
}
