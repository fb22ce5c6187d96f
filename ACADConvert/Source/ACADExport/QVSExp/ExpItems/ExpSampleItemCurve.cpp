/*
 * Gives written entities their colour, line weight, line type and layer, taken from the Tarven
 * curve style and the export settings. BeginWrite settles the object kind, which together with the
 * view and layer pair selects the drawing's layer, so it must run before GetLinetypeAndLayer when
 * the kind was left open. CreateStyledSpline does the whole styling for a new spline, and
 * FinishAndAppend does the last part for an entity that already has its line type and layer. A
 * forced colour, kept in the item, can replace the style's own.
 */
#include "ExpSampleItemCurve.h"

#include "ExpParam/ExpDXFDWGSettingsBase.h"
#include "ExpParam/ExpSettingsBase.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Db/CmColor.h>
#include <QV/Logger/Log.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbLayerTableRecord.h>
#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>

#include <iterator>

namespace {

// Null when the container or its settings are missing; the callers then treat their option as off.
const ExpDXFDWGSettingsBase* paramsOf(const ISettingsContainer* container) {
  const ExpSettingsBase* settings = container ? container->GetSettings() : nullptr;
  return settings ? &settings->GetSettingsDXFDWG() : nullptr;
}

// The line weights a DWG knows, in hundredths of a millimetre.
const int kLineWeights[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                            53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

}  // namespace

// An objType of olc_End means the kind is still open; BeginWrite replaces it.
ExpSampleItemCurve::ExpSampleItemCurve(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                                       ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                                       ISettingsContainer* pSettingsContainer, bool bInner,
                                       ExpLACParam::ObjLAC objType, const ExpColor& colorForce)
    : ExpSampleItemBase(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                        objType),
      m_colorForce(colorForce) {}

// Several styles share a kind: 1, 7, 9 and 10 are basic lines, and 2, 4, 8 and 11 are thin ones.
// Style 5 and numbers outside 1 to 11, 0 included, become olc_OtherLine.
ExpLACParam::ObjLAC ExpSampleItemCurve::KindOfCurveStyle(int styleNumber) {
  switch (styleNumber) {
    case 1: return ExpLACParam::olc_BasicLines;
    case 2: return ExpLACParam::olc_ThinLine;
    case 3: return ExpLACParam::olc_AxisLine;
    case 4: return ExpLACParam::olc_ThinLine;
    case 5: return ExpLACParam::olc_OtherLine;
    case 6: return ExpLACParam::olc_AuilarLine;
    case 7: return ExpLACParam::olc_BasicLines;
    case 8: return ExpLACParam::olc_ThinLine;
    case 9: return ExpLACParam::olc_BasicLines;
    case 10: return ExpLACParam::olc_BasicLines;
    case 11: return ExpLACParam::olc_ThinLine;
    default: return ExpLACParam::olc_OtherLine;
  }
}

bool ExpSampleItemCurve::BeginWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) {
  if (m_objType != ExpLACParam::olc_End)
    return true;
  // An object that is not a curve keeps olc_End, and the result is still true.
  if (const TaCurve* curve = TarvenObject_cast<TaCurve>(tvapi::ITarvenAPIObjectPtr(m_obj)))
    m_objType = KindOfCurveStyle(api_core::ConvertLbStyle(curve->GetStyle()));
  return true;
}

bool ExpSampleItemCurve::JustSetEntityColor(OdDbEntityPtr& pEntity, int32_t crColor, bool bUseForceColor) const {
  const uint32_t c = bUseForceColor && !m_colorForce.m_bUndef ? m_colorForce.m_crColor : uint32_t(crColor);
  QVCmColor color;
  // Red is in the lowest byte and blue in the third: 0xFF8040 gives red 64, green 128, blue 255.
  // The top byte is ignored.
  color.setRGB(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  const ExpDXFDWGSettingsBase* params = paramsOf(m_pSettingsContainer);
  if (params && params->GetColorByLayer())
    color.setColorMethod(QVCmEntityColor::kByLayer);
  QVCmColor black;
  black.setRGB(0, 0, 0);
  // Black drawn on a black screen would vanish: it is the foreground colour.
  if (color == black)
    color.setColorMethod(QVCmEntityColor::kForeground);
  // This comes last so that by block wins over both by layer and the foreground colour. The result
  // is then true even with the by-layer setting on.
  if (m_colorForce.m_bByBlock)
    color.setColorMethod(QVCmEntityColor::kByBlock);
  pEntity->setColor(color, true);
  return !color.isByLayer();
}

bool ExpSampleItemCurve::SetEntityColor(OdDbEntityPtr& pEntity, int nStyle, bool bUseForceColor) const {
  // The item's own colour is the starting value and remains if the style is not found. The style
  // is looked up only when the forced colour is undefined or not wanted.
  int32_t crColor = int32_t(m_colorForce.m_crColor);
  if (!bUseForceColor || m_colorForce.m_bUndef)
    if (tvapi::ICurveStylePtr style = LibFunc::GetCurveStyle(nStyle))
      crColor = int32_t(style->GetColor());
  return JustSetEntityColor(pEntity, crColor, bUseForceColor);
}

int ExpSampleItemCurve::NearestLineWeight(int width) {
  int result = int(OdDb::kLnWtByLwDefault);
  // The table must stay in ascending order, as each pair of neighbours is taken as a range. For 27
  // the range is 25 to 30, and 3 > 2 picks 25; for 11 it is 9 to 13, and the tie picks 13. An
  // exact entry such as 25 is already met as the upper end of 20 to 25 and returns itself.
  for (std::size_t i = 0; i + 1 < std::size(kLineWeights); ++i) {
    const int lo = kLineWeights[i], hi = kLineWeights[i + 1];
    if (lo <= width && width <= hi) {
      result = hi - width > width - lo ? lo : hi;
      break;
    }
  }
  if (width >= 212)
    result = 211;
  return result;
}

bool ExpSampleItemCurve::SetEntityLineweight(OdDbEntityPtr& pEntity, int nStyle) const {
  const ExpDXFDWGSettingsBase* params = paramsOf(m_pSettingsContainer);
  if (!params || !params->GetExportLineWeight())
    return false;
  tvapi::ICurveStylePtr style = LibFunc::GetCurveStyle(nStyle);
  // True here means only that the setting is on; the entity's weight is left as it was.
  if (!style)
    return true;
  // The cast cuts the fraction: a width of 0.256 becomes 25, not 26.
  const int width = int(style->GetWidth() * 100);
  pEntity->setLineWeight(OdDb::LineWeight(NearestLineWeight(width)), true);
  return true;
}

bool ExpSampleItemCurve::GetLinetypeAndLayer(OdDbDatabasePtr& pDb, int nStyle, OdDbObjectId& linetype,
                                             OdDbObjectId& layer) const {
  // If the line type fails, the layer is not asked for and its argument stays unchanged.
  linetype = m_pStyleContainer ? m_pStyleContainer->AddLineStyle(pDb, nStyle) : OdDbObjectId();
  if (!linetype.isValid())
    return false;
  layer = m_pLayerContainer ? m_pLayerContainer->GetLayer(m_pairViewLayer, m_objType) : OdDbObjectId();
  return layer.isValid();
}

std::string ExpSampleItemCurve::WrittenLayerName() const {
  const OdDbObjectId layer =
      m_pLayerContainer ? m_pLayerContainer->GetLayer(m_pairViewLayer, m_objType) : OdDbObjectId();
  OdDbObjectPtr record = layer.isValid() ? layer.openObject(OdDb::kForRead) : OdDbObjectPtr();
  const auto* named = dynamic_cast<const OdDbLayerTableRecord*>(record.get());
  return named ? Log::wconv(named->getName().c_str()) : std::string();
}

OdDbSplinePtr ExpSampleItemCurve::CreateStyledSpline(OdDbDatabasePtr& pDb, int nStyle) const {
  OdDbObjectId linetype, layer;
  if (!GetLinetypeAndLayer(pDb, nStyle, linetype, layer))
    return OdDbSplinePtr();
  OdDbSplinePtr spline = OdDbSpline::createObject();
  if (!spline)
    return OdDbSplinePtr();
  // The defaults go first so that the style's values set below replace them.
  spline->setDatabaseDefaults(pDb.get(), false);
  OdDbEntityPtr entity(spline.get());
  SetLinetypeAndLayer(entity, linetype, layer);
  SetEntityColor(entity, nStyle, true);
  SetEntityLineweight(entity, nStyle);
  // The spline is not in any block yet. The caller fills in its geometry and appends it, and
  // should have made its own checks before asking for it.
  return spline;
}

void ExpSampleItemCurve::SetLinetypeAndLayer(OdDbEntityPtr& pEntity, const OdDbObjectId& linetype,
                                             const OdDbObjectId& layer) {
  pEntity->setLinetype(linetype, true);
  pEntity->setLayer(layer, true, false);
}

bool ExpSampleItemCurve::FinishAndAppend(OdDbBlockTableRecordPtr& pOuterBlock, OdDbEntityPtr& pEntity,
                                         int nStyle) const {
  // Line type and layer are not touched here; the caller sets them beforehand with
  // SetLinetypeAndLayer.
  SetEntityColor(pEntity, nStyle, true);
  SetEntityLineweight(pEntity, nStyle);
  return pOuterBlock && pOuterBlock->appendOdDbEntity(pEntity.get()).isValid();
}

tvapi::IViewPtr ExpSampleItemCurve::BrokenOwnerView() const {
  if (m_objState != st_inViewWithBreak)
    return nullptr;
  LtDescriptor* descriptor = m_obj ? LibCECoreFunc::GetObjectDescriptor(m_obj) : nullptr;
  MdViewEditor* view = descriptor ? descriptor->GetView() : nullptr;
  return view ? view->GetApiView() : nullptr;
}

IStyleContainer::dim_arrow_t ConvertArrowType(tvapi::tvDimensionArrowPosEnum pos, tvapi::tvArrowEnum type) {
  // The position matters only for tvArrow, tvRightAngle, tvClosedArrow and tvOpenArrow, and every
  // value other than tvDimArrowOutside counts as inside. An unlisted arrow type gives the inside
  // arrow even when the position is outside.
  const bool outside = pos == tvapi::tvDimArrowOutside;
  switch (type) {
    case tvapi::tvWithoutArrow: return IStyleContainer::none;
    case tvapi::tvPoint: return IStyleContainer::auxdot;
    case tvapi::tvArrow: return outside ? IStyleContainer::outside : IStyleContainer::inside;
    case tvapi::tvNotch: return IStyleContainer::ticktail;
    case tvapi::tvLeftNotch: return IStyleContainer::dimNotchTailLeft;
    case tvapi::tvRightAngle:
      return outside ? IStyleContainer::rightangle_outside : IStyleContainer::rightangle_inside;
    case tvapi::tvClosedArrow: return outside ? IStyleContainer::closed_outside : IStyleContainer::closed_inside;
    case tvapi::tvOpenArrow: return outside ? IStyleContainer::open_outside : IStyleContainer::open_inside;
    case tvapi::tvDot: return IStyleContainer::dot;
    case tvapi::tvSmallDot: return IStyleContainer::smalldot;
    default: return IStyleContainer::inside;
  }
}
