// Dimension arrowheads: DWG arrowhead blocks onto the host's terminator
// kinds, the flip of arrows that do not fit between the extension lines,
// and user arrowhead blocks drawn as macros beside the dimension.
#include "ACADRead/acadObj2.h"
#include "ACADRead/ImpMessages.h"
#include <QV/Logger/Log.h>

#include "ACADRead/CnvTextStyle.h"
#include "ACADRead/Wraplt.h"
#include "ImpParam.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbBlockTableRecord.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct ArrowRow {
  const wchar_t* name;
  ArrowEnum dimension;
  ArrowEnum leader;
};

// Looked up in order, the first equal name ignoring case wins: the rows of
// the second group therefore never match, and "NONE" without the underscore
// reads as the blank closed arrow, as drawings written by older programs
// expect.
const ArrowRow LST_ARROW[] = {
    {L"_NONE", ae_withoutArrow, ae_withoutArrow},
    {L"_DOT", ae_dot, ae_undef},
    {L"_OBLIQUE", ae_notch, ae_closedArrowInside},
    {L"_CLOSED", ae_closedArrowInside, ae_arrowOutside},
    {L"_OPEN", ae_openArrowInside, ae_arrowOutside},
    {L"_ORIGIN", ae_undef, ae_undef},
    {L"_ORIGIN2", ae_undef, ae_undef},
    {L"_OPEN90", ae_rightAngleInside, ae_undef},
    {L"_CLOSEDBLANK", ae_arrowInside, ae_arrowOutside},
    {L"_ARCHTICK", ae_notch, ae_closedArrowInside},
    {L"_OPEN30", ae_openArrowInside, ae_arrowOutside},
    {L"_DOTBLANK", ae_undef, ae_undef},
    {L"_DOTSMALL", ae_point, ae_point},
    {L"_SMALL", ae_undef, ae_undef},
    {L"_BOXFILLED", ae_undef, ae_undef},
    {L"_BOXBLANK", ae_undef, ae_undef},
    {L"_DATUMFILLED", ae_undef, ae_undef},
    {L"_DATUMBLANK", ae_undef, ae_undef},
    {L"_INTEGRAL", ae_undef, ae_undef},

    {L"_None", ae_withoutArrow, ae_withoutArrow},
    {L"_Dot", ae_dot, ae_undef},
    {L"_Oblique", ae_notch, ae_closedArrowInside},
    {L"_Closed", ae_closedArrowInside, ae_arrowOutside},
    {L"_Open", ae_openArrowInside, ae_arrowOutside},
    {L"_Origin", ae_undef, ae_undef},
    {L"_Origin2", ae_undef, ae_undef},
    {L"_Open90", ae_rightAngleInside, ae_undef},
    {L"_Closedblank", ae_arrowInside, ae_arrowOutside},
    {L"_Archtick", ae_notch, ae_closedArrowInside},
    {L"_Open30", ae_openArrowInside, ae_arrowOutside},
    {L"_Dotblank", ae_undef, ae_undef},
    {L"_Dotsmall", ae_point, ae_point},
    {L"_Small", ae_undef, ae_undef},
    {L"_Boxfilled", ae_undef, ae_undef},
    {L"_Boxblank", ae_undef, ae_undef},
    {L"_Datumfilled", ae_undef, ae_undef},
    {L"_Datumblank", ae_undef, ae_undef},
    {L"_Integral", ae_undef, ae_undef},

    {L"NONE", ae_arrowInside, ae_arrowOutside},
    {L"DOT", ae_dot, ae_undef},
    {L"OBLIQUE", ae_notch, ae_closedArrowInside},
    {L"CLOSED", ae_closedArrowInside, ae_arrowOutside},
    {L"OPEN", ae_openArrowInside, ae_arrowOutside},
    {L"ORIGIN", ae_undef, ae_undef},
    {L"ORIGIN2", ae_undef, ae_undef},
    {L"OPEN90", ae_rightAngleInside, ae_undef},
    {L"CLOSEDBLANK", ae_arrowInside, ae_arrowOutside},
    {L"ARCHTICK", ae_notch, ae_closedArrowInside},
    {L"OPEN30", ae_openArrowInside, ae_arrowOutside},
    {L"DOTBLANK", ae_undef, ae_undef},
    {L"DOTSMALL", ae_point, ae_point},
    {L"SMALL", ae_undef, ae_undef},
    {L"BOXFILLED", ae_undef, ae_undef},
    {L"BOXBLANK", ae_undef, ae_undef},
    {L"DATUMFILLED", ae_undef, ae_undef},
    {L"DATUMBLANK", ae_undef, ae_undef},
    {L"INTEGRAL", ae_undef, ae_undef},
};

// The arrow blocks the export writes, TDIMARROW_00 to TDIMARROW_13, each of
// one host terminator: a dimension written by the export and read again
// takes its own terminators back, where as user arrows it would come as a
// macro. A leader keeps them as the blocks they are.
constexpr const wchar_t kExportArrowPrefix[] = L"TDIMARROW_";
const ArrowEnum kExportArrows[] = {
    ae_withoutArrow,      ae_arrowInside,      ae_arrowOutside,     ae_notch,
    ae_point,             ae_closedArrowInside, ae_closedArrowOutside, ae_openArrowInside,
    ae_openArrowOutside,  ae_rightAngleInside, ae_rightAngleOutside, ae_dot,
    ae_smallDot,          ae_leftNotch,
};

// The terminator of an export's arrow block, ae_undef for any other name.
ArrowEnum exportArrow(const std::wstring& name) {
  const std::size_t prefix = std::size(kExportArrowPrefix) - 1;
  // Block names read alike whatever their case.
  if (name.size() != prefix + 2 || !LibFunc::CompareWStrNCS(name.substr(0, prefix), kExportArrowPrefix))
    return ae_undef;
  const wchar_t tens = name[prefix], ones = name[prefix + 1];
  if (tens < L'0' || tens > L'9' || ones < L'0' || ones > L'9')
    return ae_undef;
  const std::size_t index = std::size_t(tens - L'0') * 10 + std::size_t(ones - L'0');
  return index < std::size(kExportArrows) ? kExportArrows[index] : ae_undef;
}

// The chord between the two ends of the dimension line, in the plane.
double chord(const GkCartPoint3D& a, const GkCartPoint3D& b) {
  return SLWrapperLT::DistancePntPntWLT(a.x, a.y, b.x, b.y);
}

}  // namespace

ArrowEnum GetTypeArrowByName(const std::wstring& name, bool bLeader) {
  if (name.empty())
    return ae_undef;
  for (const ArrowRow& row : LST_ARROW)
    if (LibFunc::CompareWStrNCS(name, row.name))
      return bLeader ? row.leader : row.dimension;
  return bLeader ? ae_undef : exportArrow(name);
}

ArrowEnum GetTypeArrow(const OdDbObjectId& arrowBlockId, bool bLeader) {
  // No block: the style draws the default closed arrowhead.
  if (!arrowBlockId.isValid())
    return ae_arrowInside;
  OdDbObjectPtr object = arrowBlockId.openObject(OdDb::kForRead);
  auto* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
  if (!block)
    return ae_undef;
  const OdString name = block->getName();
  return GetTypeArrowByName(std::wstring(name.c_str()), bLeader);
}

double OdDbDimension_Dumper::CalcDimensionLine1Angle() const {
  return SLWrapperLT::Angle(dimLine1Point.x, dimLine1Point.y, dimLine2Point.x, dimLine2Point.y);
}

double OdDbDimension_Dumper::CalcDimensionLine2Angle() const { return CalcDimensionLine1Angle() - 180.0; }

double OdDbDimension_Dumper::DimLineLength() const { return chord(dimLine1Point, dimLine2Point); }

bool OdDbDimension_Dumper::UserArrowsBySystem() const {
  if (!tuning)
    return false;
  const ConvertOptions& options = tuning->GetConvertOptions();
  return options.GetImportTypeObject(ot_dimensionObj) != imp_asMacro &&
         options.GetParmObjConversion(ot_dimensionObj) == pc_changeUserArrowBySystem;
}

void OdDbDimension_Dumper::CheckArrowType(ArrowEnum& arrowType) const {
  if (arrowType != ae_undef || !UserArrowsBySystem())
    return;
  ArrowEnum system = arrowType;
  if (GetDefTerminator(GetMdObjectType(), system))
    arrowType = system;
}

void OdDbDimension_Dumper::FlipArrow(ArrowEnum& arrowType, tvapi::IAPIObjectPtr& arrowMacro,
                                     const GkCartPoint3D& pnt) {
  switch (arrowType) {
    case ae_arrowInside:
    case ae_closedArrowInside:
    case ae_openArrowInside:
    case ae_rightAngleInside:
      arrowType = static_cast<ArrowEnum>(arrowType + 1);
      break;
    case ae_undef:
      if (arrowMacro)
        SLWrapperLT::Rotate(arrowMacro, pnt.x, pnt.y, 180.0);
      break;
    default:
      break;
  }
}

void OdDbDimension_Dumper::CorrectArrow(ArrowEnum& arrowType, bool bTextInside, tvapi::IAPIObjectPtr& arrowMacro,
                                        const GkCartPoint3D& pnt) const {
  const double dist = DimLineLength();
  const double scale = m_dimStyle.dimscale();
  const double asz = m_dimStyle.dimasz();
  bool flip = false;
  switch (m_dimStyle.dimatfit()) {
    case 2:
    case 3: {
      double room = (m_dimStyle.dimgap() + asz) * 2.0 * scale;
      if (libtool)
        libtool->ScaleWLT(room, true);
      flip = room >= dist;
      break;
    }
    case 0:
    case 1:
      // Compared unscaled, unlike the room above.
      flip = !bTextInside || scale * asz * 2.3 + m_dimStyle.dimgap() >= dist;
      break;
    default:
      return;
  }
  if (flip)
    FlipArrow(arrowType, arrowMacro, pnt);
}

void OdDbAngularDim_Dumper::CorrectArrow(ArrowEnum& arrowType, bool bTextInside, tvapi::IAPIObjectPtr& arrowMacro,
                                         const GkCartPoint3D& pnt) const {
  if (!bTextInside)
    return;
  static const double kFactors[] = {3.5, 3.5, 2.3, 3.5};
  const int fit = m_dimStyle.dimatfit();
  const double factor = fit >= 0 && fit < 4 ? kFactors[fit] : 2.3;
  if (m_dimStyle.dimscale() * m_dimStyle.dimasz() * factor >= DimLineLength())
    FlipArrow(arrowType, arrowMacro, pnt);
}

void OdDbDiametricDim_Dumper::CorrectArrow(ArrowEnum& arrowType, bool bTextInside, tvapi::IAPIObjectPtr& arrowMacro,
                                           const GkCartPoint3D& pnt) const {
  const bool tooShort = m_dimStyle.dimscale() * m_dimStyle.dimasz() * 2.3 >= DimLineLength();
  bool flip = false;
  switch (m_dimStyle.dimatfit()) {
    case 0:
    case 1:
    case 3:
      flip = !bTextInside || tooShort;
      break;
    case 2:
      flip = tooShort;
      break;
    default:
      return;
  }
  if (flip)
    FlipArrow(arrowType, arrowMacro, pnt);
}

tvapi::IAPIObjectPtr OdDbDimension_Dumper::AnalizeDimArrows(ArrowEnum& dPar_pt1, ArrowEnum& dPar_pt2,
                                                            LU_DimensionType dimType, bool bTextInside) {
  // Ticks instead of arrows, whatever the blocks say.
  if (m_dimStyle.dimtsz() > 0) {
    dPar_pt1 = ae_notch;
    dPar_pt2 = ae_notch;
    return tvapi::IAPIObjectPtr();
  }
  const double dDimLine1Angle = CalcDimensionLine1Angle();
  const double dDimLine2Angle = CalcDimensionLine2Angle();
  const OdDbObjectId arrow1Id = m_dimStyle.arrowId(OdDb::kFirstArrow);
  const OdDbObjectId arrow2Id = m_dimStyle.arrowId(OdDb::kSecondArrow);
  ArrowEnum arrow1Type = m_dimStyle.dimsd1() ? ae_withoutArrow : GetTypeArrow(arrow1Id, false);
  ArrowEnum arrow2Type = m_dimStyle.dimsd2() ? ae_withoutArrow : GetTypeArrow(arrow2Id, false);
  CheckArrowType(arrow1Type);
  CheckArrowType(arrow2Type);

  const bool bCreateMacro = arrow1Type == ae_undef || arrow2Type == ae_undef;
  tvapi::IDrawingGroupPtr group;
  if (bCreateMacro)
    group = LibFunc::Group(true);
  double dimArrowSize = m_dimStyle.dimasz() * m_dimStyle.dimscale();
  if (libtool)
    libtool->ScaleWLT(dimArrowSize, true);

  // The Tarven dimension's first point is the DWG's second one, so the
  // first DWG arrow is the Tarven second unless the kind swaps them. A
  // swap only moves the kind to the other Tarven arrow: a drawn arrow
  // stays at the end of its own DWG line.
  ArrowEnum& first = m_bSwapArrows ? dPar_pt1 : dPar_pt2;
  ArrowEnum& second = m_bSwapArrows ? dPar_pt2 : dPar_pt1;

  // A drawn arrow stands at the end of the dimension line its DWG line
  // reaches, pointing away from the other end.
  const GkCartPoint3D& end1 = m_bSwapArrowEnds ? dimLine2Point : dimLine1Point;
  const GkCartPoint3D& end2 = m_bSwapArrowEnds ? dimLine1Point : dimLine2Point;
  const double angle1 = m_bSwapArrowEnds ? dDimLine1Angle : dDimLine2Angle;
  const double angle2 = m_bSwapArrowEnds ? dDimLine2Angle : dDimLine1Angle;

  tvapi::IAPIObjectPtr ptrArr1;
  {
    const GkCartPoint3D& point = end1;
    const double angle = angle1;
    if (arrow1Type == ae_undef)
      ptrArr1 = CreateUserArrow(angle, point, arrow1Id, dimArrowSize);
    CorrectArrow(arrow1Type, bTextInside, ptrArr1, point);
    first = arrow1Type;
  }
  tvapi::IAPIObjectPtr ptrArr2;
  if (dimType != lu_dt_radialDimension) {
    const GkCartPoint3D& point = end2;
    const double angle = angle2;
    if (arrow2Type == ae_undef)
      ptrArr2 = CreateUserArrow(angle, point, arrow2Id, dimArrowSize);
    CorrectArrow(arrow2Type, bTextInside, ptrArr2, point);
    second = arrow2Type;
  }

  const bool forMacro = bCreateMacro || (acadReading && acadReading->IsInsideBlock());
  if (group)
    LibCECoreFunc::EndGroup(group, forMacro);

  if (!bCreateMacro || (!ptrArr1 && !ptrArr2))
    return tvapi::IAPIObjectPtr();
  tvapi::IMacroObjectPtr macro = LibFunc::Macro(false);
  if (!macro)
    return tvapi::IAPIObjectPtr();
  std::vector<tvapi::ITarvenAPIObjectPtr> members;
  if (ptrArr1) {
    first = ae_withoutArrow;
    if (tvapi::ITarvenAPIObjectPtr member{ptrArr1})
      members.push_back(member);
  }
  if (ptrArr2) {
    second = ae_withoutArrow;
    if (tvapi::ITarvenAPIObjectPtr member{ptrArr2})
      members.push_back(member);
  }
  macro->AddObjects(members);
  macro->Update();
  return tvapi::IAPIObjectPtr(macro);
}

tvapi::IAPIObjectPtr OdDbEntity_Dumper::CreateUserArrow(double angle, const GkCartPoint3D& pnt,
                                                        const OdDbObjectId& arrowBlk, double arrowSize) {
  if (!arrowBlk.isValid() || !libtool)
    return tvapi::IAPIObjectPtr();
  OdDbObjectPtr object = arrowBlk.openObject(OdDb::kForRead);
  auto* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
  if (!block)
    return tvapi::IAPIObjectPtr();
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings)
    return tvapi::IAPIObjectPtr();
  ACADIFC_Tuning* settingsTuning = settings->GetTuning();
  if (!settingsTuning)
    return tvapi::IAPIObjectPtr();

  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  libtool->SaveMtrAndDeleteIt();
  libtool->AddMtrWLT(pnt.x, pnt.y, 0.0, angle, arrowSize, arrowSize, 1.0);
  tvapi::IAPIObjectPtr macro = CreateMacroFromBlock(*block, QVGeMatrix3d());
  libtool->DelMtrWLT();
  if (macro) {
    // The tail is drawn with the arrow, so it goes into the arrow's macro:
    // nothing else would take it off the sheet.
    tvapi::ILineSegmentPtr tail = LibFunc::LineSeg(pnt.x, pnt.y, pnt.x - 2.0 * arrowSize, pnt.y, 2, false);
    if (tail) {
      SLWrapperLT::Rotate(tvapi::IAPIObjectPtr(tail), pnt.x, pnt.y, angle);
      tvapi::IMacroObjectPtr arrow{macro};
      if (arrow && !arrow->AddObjects({tvapi::ITarvenAPIObjectPtr(tail)}))
        Log::Get(impmsg::kChannel)->error(impmsg::kMacroRefused, "arrow", 0ULL, std::size_t(1));
      else if (arrow)
        tvapi::IDrawingObjectPtr(arrow)->Update();
    }
  }
  if (group)
    LibCECoreFunc::EndGroup(group, true);
  libtool->RestoreMtrAfterSave();
  settingsTuning->ExtRelease();
  return macro ? tvapi::IAPIObjectPtr(macro) : tvapi::IAPIObjectPtr();
}
