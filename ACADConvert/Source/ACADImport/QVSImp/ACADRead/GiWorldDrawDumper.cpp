#include "ACADRead/GiWorldDrawDumper.h"

#include "ACADRead/COL_ACAD.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/WrapltDimProps.h"
#include "ACADRead/acadObj1.h"
#include "ACADRead/ifc/IAcadReading.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbLayerTableRecord.h>
#include <QV/Wrapper/OdDbLinetypeTableRecord.h>
#include <QV/Wrapper/WrapHelper.h>

#include <exception>

namespace {

constexpr std::size_t kStyleNameLength = 127;

OdDbObjectPtr openRecord(const OdDbObjectId& id) {
  if (!id.isValid())
    return OdDbObjectPtr();
  try {
    return id.openObject(OdDb::kForRead);
  } catch (const std::exception&) {
    return OdDbObjectPtr();
  }
}

}  // namespace

OdGiSubEntityTraitsDumper::OdGiSubEntityTraitsDumper(ACADIFC_GetData& data) : ifcGetData(data) {}

void OdGiSubEntityTraitsDumper::SetCurrentStyleId(const WsStyleId& styleId) {
  id_current = styleId;
  if (styleId.GetKind() == WsStyleId::cs_local)
    m_bLibtoolStyle = true;
}

std::wstring OdGiSubEntityTraitsDumper::StyleNameWithColor(const std::wstring& name, uint32_t rgb) {
  const std::wstring text = L"RGB_" + std::to_wstring(rgb & 0xFF) + L"_" + std::to_wstring((rgb >> 8) & 0xFF) + L"_" +
                            std::to_wstring((rgb >> 16) & 0xFF) + L"_";
  const std::size_t colorPos = name.find(L"RGB");
  if (colorPos == std::wstring::npos)
    return name + text;
  std::size_t pos = name.find(L"SC");
  if (pos == std::wstring::npos)
    pos = name.find(L"THIC");
  if (pos == std::wstring::npos)
    pos = name.size() - 1;
  const std::size_t end = pos < colorPos ? name.size() : pos;
  return name.substr(0, colorPos) + text + name.substr(end);
}

void OdGiSubEntityTraitsDumper::setColor(unsigned short color) {
  SLWrapperLT* libtool = ifcGetData.GetLibtool();
  if (!libtool)
    return;
  CurveStyleProp prop;
  prop.m_color = 0xFFFFFFFF;
  if (!libtool->GetCurveStyleParam(prop, id_current.value))
    return;
  const uint32_t rgb = GetWinColor(color, int(GetWinColor(m_aciLayer, 0, 0)), int(GetWinColor(m_aciBlock, 0, 0)));
  if (rgb != prop.m_color) {
    prop.m_name = StyleNameWithColor(prop.m_name, rgb).substr(0, kStyleNameLength);
    prop.m_color = rgb;
    const int32_t number = libtool->AddCurveStyle(prop, false);
    if (number > 0)
      id_current = WsStyleId(uint16_t(number));
  }
  m_aciColor = color;
  m_rgbColor = rgb;
  if (m_aciColor == 0) {
    m_aciColor = m_aciBlock;
    m_rgbColor = m_rgbBlock;
  }
  if (m_aciColor == 256) {
    m_aciColor = m_aciLayer;
    m_rgbColor = m_rgbLayer;
  }
}

void OdGiSubEntityTraitsDumper::setTrueColor(const QVCmEntityColor& color) {
  if (m_layerId.isValid())
    GetColors<QVCmEntityColor>(color, m_layerId, m_rgbColor, m_rgbLayer, m_rgbBlock);
  m_aciColor = uint16_t(color.colorIndex());
  if (m_aciColor == 0)
    m_aciColor = m_aciBlock;
  if (m_aciColor == 256)
    m_aciColor = m_aciLayer;
}

void OdGiSubEntityTraitsDumper::setLayer(QVDbObjectId layerId) {
  if (layerId.isNull())
    return;
  const OdDbObjectId id = WrapHelper::ToOd(layerId);
  if (id.isValid())
    m_layerId = id;
  OdDbObjectPtr object = openRecord(id);
  auto* layer = dynamic_cast<OdDbLayerTableRecord*>(object.get());
  if (!layer)
    return;
  lineWeightByLayer = int32_t(layer->lineWeight());
  m_aciLayer = uint16_t(layer->colorIndex());
  lineTypeBylayerId = layer->linetypeObjectId();
  unsigned rgb = 0;
  if (GetLayerColor(m_layerId, rgb))
    m_rgbLayer = rgb;
  objLayerName_current = layer->getName();
}

void OdGiSubEntityTraitsDumper::setLineType(QVDbObjectId linetypeId) {
  if (linetypeId.isNull())
    return;
  const OdDbObjectId id = WrapHelper::ToOd(linetypeId);
  OdDbObjectPtr object = openRecord(id);
  auto* record = dynamic_cast<OdDbLinetypeTableRecord*>(object.get());
  if (!record)
    return;
  const OdDbObjectId used = record->getName() == OdString(L"ByLayer") ? lineTypeBylayerId : id;
  id_current = ifcGetData.GetId(used, int(m_rgbColor), linetypeScale_current, lineWeight_current, m_bLibtoolStyle);
}

void OdGiSubEntityTraitsDumper::setLineWeight(QVDB::LineWeight lw) {
  const int weight = int(lw);
  if (weight == -2)
    return;
  if (weight == -3)
    lineWeight_current = 0.18;
  else if (weight == -1)
    lineWeight_current = lineWeightByLayer == -3 ? 0.18 : lineWeightByLayer * 0.01;
  else
    lineWeight_current = weight * 0.01;
}

QVCmEntityColor OdGiSubEntityTraitsDumper::trueColor() const {
  QVCmEntityColor color;
  color.setRGB(0, 0, 0);
  return color;
}

QVDbDatabase* OdGiContextDumper::database() const {
  return m_pDb ? dynamic_cast<QVDbDatabase*>(m_pDb->engineObject()) : nullptr;
}
