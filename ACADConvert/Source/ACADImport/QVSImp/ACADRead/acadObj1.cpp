#include "ACADRead/acadObj1.h"

#include "ACADRead/ACADDynamicBlockParser.h"
#include "ACADRead/COL_ACAD.h"
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ImpParam.h"
#include "LibFunc/LibFunk.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Db/CmColor.h>
#include <QV/Base/CmEntityColor.h>
#include <QV/Db/DbEntity.h>
#include <QV/Wrapper/OdDbLayerTableRecord.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Wrapper/OdDbBlockReference.h>

bool OdDbEntity_Dumper::m_toleranceInit = false;

namespace {

constexpr const wchar_t* kClassName = L"OdDbEntity_Dumper";
constexpr int kStoreInterface = 6;

// The converters wrap no engine object of their own: they live outside the
// facade's pool, which is freed after every conversion.
QVRxObject& noEngineObject() {
  static QVRxObject object;
  return object;
}

std::vector<ConversionRecord>& records() {
  static std::vector<ConversionRecord> list;
  return list;
}

}  // namespace

OdDbEntity_Dumper::OdDbEntity_Dumper() : OdRxObject(&noEngineObject()) {}

void OdDbEntity_Dumper::rxInit() {
  QVDbCoreModule::newQVRxClass(QVDB::String(kClassName), OdRxObject::desc(), &OdDbEntity_Dumper::pseudoConstructor,
                               0, 0, 0, QVDB::String(), QVDB::String(), 0);
}

void OdDbEntity_Dumper::rxUninit() {
  if (QVRxClass* cls = desc())
    QVDbCoreModule::deleteQVRxClass(cls);
}

QVRxClass* OdDbEntity_Dumper::desc() { return dwgClassMapDesc(QVDB::String(kClassName)); }

QVRxObject* OdDbEntity_Dumper::pseudoConstructor() { return new OdDbEntity_Dumper; }

const std::vector<ConversionRecord>& OdDbEntity_Dumper::Records() { return records(); }

void OdDbEntity_Dumper::ClearRecords() { records().clear(); }

void OdDbEntity_Dumper::Init(ACADIFC_GetData* data, ACADIFC_Tuning* tun, ACADIFC_AcadReading* reading) {
  ifcGetData = data;
  tuning = tun;
  acadReading = reading;
}

bool OdDbEntity_Dumper::IsVisible(OdDbEntity& ent) const { return ent.visibility() != OdDb::kInvisible; }

bool OdDbEntity_Dumper::PrepareSetToModel(OdDbEntity& ent, const QVGeVector3d& normal) {
  libtool = ifcGetData ? ifcGetData->GetLibtool() : nullptr;
  storeEnt = nullptr;
  if (ifcGetData)
    ifcGetData->QueryInterface(kStoreInterface, reinterpret_cast<void**>(&storeEnt));
  if (!libtool)
    return false;
  if (storeEnt && IsVisible(ent)) {
    libtool->AddMtrWLT(libtool->ConvertMatrix3D(QVGeMatrix3d::planeToWorld(normal)));
    return true;
  }
  libtool->AddMtrWLT(GkMatrix3D());
  return false;
}

void OdDbEntity_Dumper::EndSetToModel(const tvapi::IAPIObjectPtr& ptr, const OdDbEntity& ent, bool setLayer) {
  if (setLayer && acadReading)
    acadReading->SetLayerForObject(ptr, ent.layer());
  if (libtool)
    libtool->DelMtrWLT();
  if (storeEnt)
    storeEnt->ExtRelease();
  storeEnt = nullptr;
}

bool OdDbEntity_Dumper::PrepareSetTo3DModel(OdDbEntity& ent, const QVGeVector3d& normal) {
  if (!IsVisible(ent) || !ifcGetData)
    return false;
  libtool = ifcGetData->GetLibtool();
  if (!libtool || !ent.layerId().isValid())
    return false;
  libtool->AddMtrWLT(libtool->ConvertMatrix3D(QVGeMatrix3d::planeToWorld(normal)));
  return true;
}

void OdDbEntity_Dumper::EndSetTo3DModel(OdDbEntity&) {
  if (libtool)
    libtool->DelMtrWLT();
}

void OdDbEntity_Dumper::record(const OdDbEntity& ent, bool transform, bool to3D) const {
  ConversionRecord entry;
  if (QVRxClass* cls = ent.isA())
    entry.className = cls->name().c_str();
  entry.handle = static_cast<unsigned long>(ent.getDbHandle());
  entry.transform = transform;
  entry.to3D = to3D;
  if (libtool)
    entry.matrix = libtool->CurrentMatrix();
  records().push_back(std::move(entry));
}

namespace {

constexpr double kDefaultLineWeight = 0.18;

OdDbObjectPtr openRecord(const OdDbObjectId& id) {
  if (!id.isValid())
    return OdDbObjectPtr();
  try {
    return id.openObject(OdDb::kForRead);
  } catch (const std::exception&) {
    return OdDbObjectPtr();
  }
}

// The line type the entity is drawn with: its layer's for "ByLayer", the
// block reference's for "ByBlock" inside one.
OdDbObjectId drawnLineType(const OdDbEntity& ent, const ParamByBlock* block) {
  const OdDbObjectId own = ent.linetypeId();
  OdDbObjectPtr object = openRecord(own);
  auto* record = dynamic_cast<OdDbSymbolTableRecord*>(object.get());
  if (!record)
    return own;
  const OdString name = record->getName();
  if (LibFunc::CompareWStrNCS(name.c_str(), L"ByLayer")) {
    OdDbObjectPtr layerObject = openRecord(ent.layerId());
    if (auto* layer = dynamic_cast<OdDbLayerTableRecord*>(layerObject.get()))
      return layer->linetypeObjectId();
  } else if (LibFunc::CompareWStrNCS(name.c_str(), L"ByBlock") && block && block->lineType.isValid()) {
    return block->lineType;
  }
  return own;
}

// Millimetres, never 0 or less.
double drawnWeight(const OdDbEntity& ent, const ParamByBlock* block) {
  const int weight = int(ent.lineWeight());
  double mm = weight * 0.01;
  if (weight == -2) {
    mm = block ? block->lineWeight : kDefaultLineWeight;
  } else if (weight == -1) {
    mm = kDefaultLineWeight;
    OdDbObjectPtr layerObject = openRecord(ent.layerId());
    if (auto* layer = dynamic_cast<OdDbLayerTableRecord*>(layerObject.get()))
      if (int(layer->lineWeight()) >= 0)
        mm = int(layer->lineWeight()) * 0.01;
  }
  return mm > 0 ? mm : kDefaultLineWeight;
}

}  // namespace

WsStyleId OdDbEntity_Dumper::LineStyleOf(const OdDbEntity& ent) const {
  if (!ifcGetData)
    return WsStyleId();
  const ParamByBlock* block = acadReading ? acadReading->GetParamByCurrentBlock() : nullptr;
  uint32_t rgb = 0, byLayer = 0, byBlock = 0;
  GetColors(ent.color(), ent.layerId(), rgb, byLayer, byBlock);
  bool libtoolStyle = false;
  return ifcGetData->GetId(drawnLineType(ent, block), int(rgb & 0xFFFFFF), ent.linetypeScale(), drawnWeight(ent, block),
                           libtoolStyle);
}

// The point made is the lower corner of the entity's extents, or its
// system's origin when it has none.
tvapi::IAPIObjectPtr OdDbEntity_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings || settings->GetReadingTo3D())
    return tvapi::IAPIObjectPtr();
  tvapi::IAPIObjectPtr made;
  if (PrepareSetToModel(ent, QVGeVector3d(0, 0, 1))) {
    record(ent, transform, false);
    records().back().lineStyle = LineStyleOf(ent);
    QVGeExtents3d extents;
    QVGePoint3d place(0, 0, 0);
    if (ent.getGeomExtents(extents) == 0 && extents.isValidExtents())
      place = extents.minPoint();
    const GkCartPoint at = libtool->ConvertPt3DTo2D(place, transform);
    made = tvapi::IAPIObjectPtr(LibFunc::Point(at.x, at.y, tvapi::tvDotPoint));
    if (settings->IsReadingDynBlParam())
      if (auto* reference = dynamic_cast<OdDbBlockReference*>(&ent))
        ACADDynamicBlockParser::ProcessBlock(*reference, made);
  }
  EndSetToModel(made, ent, true);
  return made;
}

void OdDbEntity_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  if (!PrepareSetTo3DModel(ent, QVGeVector3d(0, 0, 1)))
    return;
  record(ent, transform, true);
  EndSetTo3DModel(ent);
}

void Dumpers::addXs() {
  if (QVRxClass* protocol = OdDbEntity_Dumper::desc())
    QVDbEntity::desc()->addX(protocol, &m_entityDumper);
}

void Dumpers::delXs() {
  if (QVRxClass* protocol = OdDbEntity_Dumper::desc())
    QVDbEntity::desc()->delX(protocol);
}

namespace {

// The colour of the block reference being expanded, when one is.
bool currentBlockColor(uint32_t& rgb) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings)
    return false;
  ACADIFC_AcadReading* reading = settings->GetReading();
  if (!reading)
    return false;
  ParamByBlock* block = reading->GetParamByCurrentBlock();
  if (block)
    rgb = block->rgbColor;
  reading->ExtRelease();
  return block != nullptr;
}

bool isLayerZero(const OdDbObjectId& layerId) {
  try {
    auto* layer = dynamic_cast<OdDbLayerTableRecord*>(layerId.openObject(OdDb::kForRead).get());
    return layer && layer->getName() == OdString(L"0");
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

template <>
void GetColors<QVCmColor>(const QVCmColor& color, const OdDbObjectId& layerId, uint32_t& rgbColor,
                          uint32_t& rgbColorByLayer, uint32_t& rgbColorByBlock) {
  constexpr uint32_t kNoColor = 0xFFFFFFFF;
  rgbColor = kNoColor;
  uint32_t blockColor = 0;
  const bool inBlock = currentBlockColor(blockColor);
  unsigned layerColor = 0;
  if (!GetLayerColor(layerId, layerColor))
    layerColor = 0;
  switch (color.colorMethod()) {
    case QVCmEntityColor::kByLayer:
      rgbColor = inBlock && layerId.isValid() && isLayerZero(layerId) ? blockColor : layerColor;
      break;
    case QVCmEntityColor::kByBlock:
      rgbColor = blockColor;
      break;
    case QVCmEntityColor::kByColor:
      rgbColor = uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16);
      break;
    case QVCmEntityColor::kByACI:
      rgbColor = LookUpRGB(color.colorIndex());
      break;
    case QVCmEntityColor::kForeground:
      rgbColor = uint32_t(QVCmEntityColor::mLUT[7][0]) | (uint32_t(QVCmEntityColor::mLUT[7][1]) << 8) |
                 (uint32_t(QVCmEntityColor::mLUT[7][2]) << 16);
      break;
    default:
      rgbColor = 0;
      break;
  }
  if (rgbColor == kNoColor)
    rgbColor = 0;
  rgbColorByLayer = layerColor;
  rgbColorByBlock = blockColor;
}
