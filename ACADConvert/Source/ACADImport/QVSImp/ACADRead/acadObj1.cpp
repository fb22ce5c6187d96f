/*
 * Converts a drawing entity by letting it draw itself into a capture that carries its resolved
 * colours, line style and weight. A conversion prepares, captures and finishes: preparing fills
 * the members that the later steps read and puts a matrix on the wrapper's stack, and finishing
 * takes it off. Values set by layer or by block are resolved through the layer table and the block
 * parameters that BlockParamsScope sets on the reader. The held stores and the conversion records
 * are static lists shared by all converters and have no lock.
 */
#include "ACADRead/acadObj1.h"

#include "ACADRead/ACADDynamicBlockParser.h"
#include "ACADRead/COL_ACAD.h"
#include "ACADRead/ColoringBuilderFromPolyline.h"
#include "ACADRead/GiWorldDrawDumper.h"
#include "ACADRead/ImpMessages.h"
#include "ACADRead/OpenForRead.h"
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ImpApp.h"
#include "ImpParam.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Logger/Log.h>
#include <QV/Db/CmColor.h>
#include <QV/Base/CmEntityColor.h>
#include <QV/Db/DbEntity.h>
#include <QV/Wrapper/OdDbLayerTableRecord.h>
#include <QV/Wrapper/OdDbLinetypeTableRecord.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbViewRepBlockReference.h>

#include <tarven3d/DXFConverter.h>

#include <gmk/GkColor.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>

bool OdDbEntity_Dumper::m_toleranceInit = false;

namespace {

#ifndef QV_ODA_BUILD
constexpr const wchar_t* kClassName = L"OdDbEntity_Dumper";
#endif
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

// Off until ClearRecords is called, so ordinary conversions do not pile up records.
bool recording = false;

// Each entry stands for one reference that is still owed an ExtRelease, newest last. The same
// store may appear several times when conversions nest.
std::vector<ACADIFC_StorePrimitive*>& heldStores() {
  static std::vector<ACADIFC_StorePrimitive*> held;
  return held;
}

}  // namespace

OdDbEntity_Dumper::OdDbEntity_Dumper() : OdRxObject(&noEngineObject()) {}

#ifndef QV_ODA_BUILD
void OdDbEntity_Dumper::rxInit() {
  QVDbCoreModule::newQVRxClass(QVDB::String(kClassName), OdRxObject::desc(), &OdDbEntity_Dumper::pseudoConstructor,
                               0, 0, 0, QVDB::String(), QVDB::String(), 0);
}

void OdDbEntity_Dumper::rxUninit() {
  if (QVRxClass* cls = desc())
    QVDbCoreModule::deleteQVRxClass(cls);
}

// Looks the class up by name on each call, so it finds it only between rxInit and rxUninit;
// callers have to allow for null.
QVRxClass* OdDbEntity_Dumper::desc() { return dwgClassMapDesc(QVDB::String(kClassName)); }
#endif

QVRxObject* OdDbEntity_Dumper::pseudoConstructor() { return new OdDbEntity_Dumper; }

// Gives the live list, not a copy: later conversions add to it, and ClearRecords and StopRecords
// empty it.
const std::vector<ConversionRecord>& OdDbEntity_Dumper::Records() { return records(); }

// Also switches recording on, so this is the call that begins a recording.
void OdDbEntity_Dumper::ClearRecords() {
  records().clear();
  recording = true;
}

void OdDbEntity_Dumper::StopRecords() {
  records().clear();
  records().shrink_to_fit();
  recording = false;
}

std::size_t OdDbEntity_Dumper::HeldStoreCount() { return heldStores().size(); }

// Gives back the newest stores until keep of them are left. A caller that noted a HeldStoreCount
// of 2 and later finds 4 passes 2, and the two added since are released. Each entry leaves the
// list before its release, so the list never holds a store already given back.
void OdDbEntity_Dumper::ReleaseHeldStores(std::size_t keep) {
  std::vector<ACADIFC_StorePrimitive*>& held = heldStores();
  while (held.size() > keep) {
    ACADIFC_StorePrimitive* store = held.back();
    held.pop_back();
    store->ExtRelease();
  }
}

// Sets the block's parameters for as long as the scope lives, and the destructor undoes the steps
// in reverse order. The reader is kept as a plain pointer and must outlive the scope; with a null
// reader the scope does nothing.
BlockParamsScope::BlockParamsScope(ACADIFC_AcadReading* reading, const OdDbEntity& reference, bool inside)
    : m_reading(reading), m_inside(inside) {
  if (!m_reading)
    return;
  m_reading->SetParamsByBlock(reference);
  if (m_inside)
    m_reading->SetInsideBlock(true);
}

BlockParamsScope::~BlockParamsScope() {
  if (!m_reading)
    return;
  if (m_inside)
    m_reading->SetInsideBlock(false);
  m_reading->RestoreParamsByBlock();
}

// Keeps the pointers without taking references, so the three objects must outlive the conversions.
// Null is tolerated: the methods test for it and then convert nothing or fall back to defaults.
void OdDbEntity_Dumper::Init(ACADIFC_GetData* data, ACADIFC_Tuning* tun, ACADIFC_AcadReading* reading) {
  ifcGetData = data;
  tuning = tun;
  acadReading = reading;
}

// Looks at the entity's own visibility only. The state of its layer is tested separately, in
// PrepareSetTo3DModel.
bool OdDbEntity_Dumper::IsVisible(OdDbEntity& ent) const { return ent.visibility() != OdDb::kInvisible; }

// Whenever there is a wrapper a matrix is pushed, even when the answer is false, and a store may
// be held as well. EndSetToModel must therefore follow in both cases.
bool OdDbEntity_Dumper::PrepareSetToModel(OdDbEntity& ent, const QVGeVector3d& normal) {
  libtool = ifcGetData ? ifcGetData->GetLibtool() : nullptr;
  storeEnt = nullptr;
  if (ifcGetData)
    ifcGetData->QueryInterface(kStoreInterface, reinterpret_cast<void**>(&storeEnt));
  if (storeEnt)
    heldStores().push_back(storeEnt);
  if (!libtool)
    return false;
  if (storeEnt && IsVisible(ent)) {
    // The colours come first, because the line style is looked up with m_rgbColor.
    GetColors(ent, m_rgbColor, m_colorByLayer, m_colorByBlock);
    m_id = GetLineStyleId(ent, m_rgbColor, m_bLibtoolStyle);
    libtool->AddMtrWLT(libtool->ConvertMatrix3D(QVGeMatrix3d::planeToWorld(normal)));
    return true;
  }
  // The identity is pushed just to keep the stack level, since EndSetToModel takes one matrix off
  // whatever the answer was.
  libtool->AddMtrWLT(GkMatrix3D());
  return false;
}

void OdDbEntity_Dumper::EndSetToModel(const tvapi::IAPIObjectPtr& ptr, const OdDbEntity& ent, bool setLayer) {
  if (setLayer && acadReading)
    acadReading->SetLayerForObject(ptr, ent.layer());
  if (libtool)
    libtool->DelMtrWLT();
  // Given back once: what a conversion's owner gave back is no longer held.
  std::vector<ACADIFC_StorePrimitive*>& held = heldStores();
  // Searched from the newest entry, so a nested conversion gives back its own reference first. Of
  // three entries with the match at the end, std::next(found).base() is the forward iterator to
  // index 2, the element that found refers to.
  const auto found = std::find(held.rbegin(), held.rend(), storeEnt);
  if (storeEnt && found != held.rend()) {
    held.erase(std::next(found).base());
    storeEnt->ExtRelease();
  }
  storeEnt = nullptr;
}

// Unlike the 2D preparation this pushes a matrix only when it answers true, so EndSetTo3DModel may
// be called only after a true answer. Entities on frozen or switched-off layers are refused.
bool OdDbEntity_Dumper::PrepareSetTo3DModel(OdDbEntity& ent, const QVGeVector3d& normal) {
  if (!IsVisible(ent) || !ifcGetData)
    return false;
  libtool = ifcGetData->GetLibtool();
  if (!libtool || !ent.layerId().isValid())
    return false;
  OdDbObjectPtr layerObject = OpenForRead(ent.layerId());
  auto* layer = dynamic_cast<OdDbLayerTableRecord*>(layerObject.get());
  if (layer && (layer->isFrozen() || layer->isOff()))
    return false;
  libtool->AddMtrWLT(libtool->ConvertMatrix3D(QVGeMatrix3d::planeToWorld(normal)));
  // A view representation's reference keeps the colours it was given.
  QVRxClass* viewRepresentation = OdDbViewRepBlockReference::desc();
  if (!viewRepresentation || ent.isA() != viewRepresentation) {
    GetColors(ent, m_rgbColor, m_colorByLayer, m_colorByBlock);
    // A model takes index 7 (black on paper) as no colour of its own, so
    // what follows such a layer gets the back end's; an entity's own
    // colour stays.
    if (layer && ent.color().colorMethod() == QVCmEntityColor::kByLayer) {
      const QVCmColor layerColor = layer->color();
      if (layerColor.colorMethod() == QVCmEntityColor::kByACI && layerColor.colorIndex() == 7)
        m_rgbColor = 0xFFFFFFFF;
    }
  }
  return true;
}

// 0xFFFFFFFF stands for no colour of its own; the entity then gets no attributes.
void OdDbEntity_Dumper::SetColor(DXFEntity& entity) const {
  if (m_rgbColor == 0xFFFFFFFF)
    return;
  GkAttributeContainer attributes;
  attributes.SetSimpleAttribute(GkColor(m_rgbColor));
  entity.SetAttributes(attributes);
}

// The style, colour indexes, layer and colour words a capture draws with,
// in the order the traits take them; a 2D capture also gets the transform
// flag, line-type scale and weight.
void OdDbEntity_Dumper::SetCaptureTraits(OdGiSubEntityTraitsDumper& traits, const OdDbEntity& ent,
                                         bool lineProperties, bool transform) const {
  if (lineProperties)
    traits.SetNeedTramsform(transform);
  // Without a line-style map the reader answers no style; the capture's
  // thin line then stands, rather than curves of an undefined style.
  if (!m_id.IsNull())
    traits.SetCurrentStyleId(m_id);
  if (lineProperties) {
    traits.SetLineTypeScale(ent.linetypeScale());
    traits.SetLineWeight(CalcLineWeight(ent));
  }
  // The narrowed values are colour indexes, while the calls of the same names further down take
  // whole colour words. Without the casts an index such as 7 would be passed as a 32-bit colour.
  traits.SetCurrentColor(uint16_t(GetEntityACI()));
  traits.SetBlockColor(uint16_t(GetBlockACI()));
  traits.SetLayerColor(uint16_t(GetLayerACI(ent)));
  traits.SetLayerId(ent.layerId());
  traits.setLayer(ent.layerId());
  traits.SetBlockColor(m_colorByBlock);
  traits.SetCurrentColor(m_rgbColor);
  traits.SetLayerColor(m_colorByLayer);
}

// What the entity draws goes to the back end, stitched into one composite
// when asked.
void OdDbEntity_Dumper::Extract3dGeometry(OdDbEntity& ent, bool bTransform, bool bStitch) const {
  DXFConverter* converter = Get3DConverter();
  if (bStitch && converter)
    converter->BeginComposite();
  record(ent, bTransform, true);
  if (tuning && acadReading && ifcGetData) {
    OdDbDatabasePtr database = ent.database();
    OdGiContextDumper context(database.get());
    OdGiWorldDrawDumper capture(*tuning, *acadReading, *ifcGetData);
    SetCaptureTraits(capture.GetEntityTraits(), ent, false, false);
    // The context and the traits have to be in place before worldDraw, which produces the geometry
    // while it runs.
    capture.setContext(&context);
    ent.worldDraw(&capture);
  }
  if (bStitch && converter) {
    // A composite needs some colour, so a mid grey stands in when the entity has none.
    converter->ConvertLastComposite(m_rgbColor == 0xFFFFFFFF ? 0x909090 : m_rgbColor);
    converter->EndComposite();
  }
}

void OdDbEntity_Dumper::EndSetTo3DModel(OdDbEntity&) {
  if (libtool)
    libtool->DelMtrWLT();
}

void OdDbEntity_Dumper::record(const OdDbEntity& ent, bool transform, bool to3D, bool prepared) const {
  if (!recording)
    return;
  ConversionRecord entry;
  if (QVRxClass* cls = ent.isA())
    entry.className = cls->name().c_str();
  entry.handle = static_cast<unsigned long>(ent.getDbHandle());
  entry.transform = transform;
  entry.to3D = to3D;
  // The 3D preparation does not set m_id, so a style is recorded for 2D conversions only.
  if (!to3D)
    entry.lineStyle = m_id;
  // A converter that records before it prepares may not hold the wrapper yet.
  const SLWrapperLT* tool = libtool ? libtool : (ifcGetData ? ifcGetData->GetLibtool() : nullptr);
  if (tool) {
    entry.matrix = tool->CurrentMatrix();
    // Callers that have not yet pushed their matrix get one added, so both kinds report the same
    // depth. With three matrices on the stack beforehand, an unprepared call gives 3 + 1 and a
    // prepared one 4 + 0.
    entry.depth = tool->StackDepth() + (prepared ? 0 : 1);
  }
  records().push_back(std::move(entry));
}

namespace {

constexpr double kDefaultLineWeight = 0.18;
constexpr double kWeightTolerance = 1e-10;

// Weights are stored in hundredths of a millimetre, so 25 gives 0.25. The value -3 means the
// default weight, which is also the answer when the layer cannot be read.
double layerLineWeight(const OdDbObjectId& layerId) {
  OdDbObjectPtr object = OpenForRead(layerId);
  auto* layer = dynamic_cast<OdDbLayerTableRecord*>(object.get());
  if (!layer)
    return kDefaultLineWeight;
  const int weight = int(layer->lineWeight());
  return weight == -3 ? kDefaultLineWeight : weight * 0.01;
}

}  // namespace

// A plain weight such as 35 gives 0.35. The value -2 takes the weight of the block being expanded,
// or the default outside a block; -1 takes the layer's. An entity on layer "0" inside a block uses
// the layer of the block reference instead.
double OdDbEntity_Dumper::CalcLineWeight(const OdDbEntity& ent) const {
  const ParamByBlock* param = acadReading ? acadReading->GetParamByCurrentBlock() : nullptr;
  const int lw = int(ent.lineWeight());
  if (lw == -2 && param)
    return param->lineWeight;
  if (lw == -1) {
    double weight = layerLineWeight(ent.layerId());
    OdDbObjectPtr object = OpenForRead(ent.layerId());
    auto* layer = dynamic_cast<OdDbLayerTableRecord*>(object.get());
    if (layer && layer->getName() == OdString(L"0") && param)
      weight = layerLineWeight(param->blockLayerId);
    return weight;
  }
  if (lw == -3 || lw == -2)
    return kDefaultLineWeight;
  return lw * 0.01;
}

// Starts from the entity's own line type and replaces it when that is one of the placeholders
// ByBlock or ByLayer. If the record cannot be read, or ByBlock is met outside a block, the
// entity's own id stands.
void OdDbEntity_Dumper::CalcLineType(const OdDbEntity& ent, OdDbObjectId& tableRecord) const {
  tableRecord = ent.linetypeId();
  OdDbObjectPtr object = OpenForRead(tableRecord);
  auto* record = dynamic_cast<OdDbLinetypeTableRecord*>(object.get());
  if (!record)
    return;
  const std::wstring name = record->getName().c_str();
  if (LibFunc::CompareWStrNCS(name, L"ByBlock")) {
    const ParamByBlock* param = acadReading ? acadReading->GetParamByCurrentBlock() : nullptr;
    if (param)
      tableRecord = param->lineType;
  } else if (LibFunc::CompareWStrNCS(name, L"ByLayer")) {
    OdDbObjectPtr layerObject = OpenForRead(ent.layerId());
    if (auto* layer = dynamic_cast<OdDbLayerTableRecord*>(layerObject.get()))
      tableRecord = layer->linetypeObjectId();
  }
}

// Answers a null style without a data source, which SetCaptureTraits then leaves unset.
WsStyleId OdDbEntity_Dumper::GetLineStyleId(const OdDbEntity& ent, uint32_t rgbColor, bool& bLibtoolStyle) const {
  if (!ifcGetData)
    return WsStyleId();
  OdDbObjectId tableRecord;
  CalcLineType(ent, tableRecord);
  return ifcGetData->GetId(tableRecord, int(rgbColor), ent.linetypeScale(), CalcLineWeight(ent), bLibtoolStyle);
}

// Adds a row for each new combination of line type name, colour index and weight, and leaves the
// list alone when the row exists; both cases answer true. The entity's colours overwrite the
// members as a side effect.
bool OdDbEntity_Dumper::ScanLineTypes(const OdDbEntity& ent, std::vector<std::unique_ptr<LStylesAcadAndT5>>& list) {
  const double weight = CalcLineWeight(ent);
  GetColors(ent.color(), ent.layerId(), m_rgbColor, m_colorByLayer, m_colorByBlock);
  OdDbObjectId tableRecord;
  CalcLineType(ent, tableRecord);
  std::wstring name = L"\u0421ONTINUOUS";
  OdDbObjectPtr object = OpenForRead(tableRecord);
  if (auto* record = dynamic_cast<OdDbLinetypeTableRecord*>(object.get())) {
    const std::wstring own = record->getName().c_str();
    if (!own.empty() && own != L"ByBlock")
      name = own;
  }
  const int aci = LookUpACI(m_rgbColor == 0xFFFFFFFF ? 0 : m_rgbColor);
  // Weights come from multiplying by 0.01, so they are compared with a tolerance and not for exact
  // equality.
  for (const auto& row : list)
    if (row && row->lineTypeACAD == name && row->acadColor == aci && std::fabs(row->lineThick - weight) < kWeightTolerance)
      return true;
  auto row = std::make_unique<LStylesAcadAndT5>();
  row->acadColor = aci;
  row->lineTypeACAD = name;
  row->lineStyleT5 = WsStyleId(1, WsStyleId::cs_system);
  row->lineThick = weight;
  list.push_back(std::move(row));
  return true;
}

uint32_t OdDbEntity_Dumper::GetEntityACI() const {
  return uint32_t(LookUpACI(m_rgbColor == 0xFFFFFFFF ? 0 : m_rgbColor));
}

// Outside a block, index 7 is the answer.
uint32_t OdDbEntity_Dumper::GetBlockACI() const {
  const ParamByBlock* param = acadReading ? acadReading->GetParamByCurrentBlock() : nullptr;
  return param ? uint32_t(LookUpACI(param->rgbColor)) : 7;
}

uint32_t OdDbEntity_Dumper::GetLayerACI(const OdDbEntity& ent) const {
  unsigned rgb = 0;
  return GetLayerColor(ent.layerId(), rgb) ? uint32_t(LookUpACI(rgb)) : 7;
}

// What the entity draws becomes one macro object.
tvapi::IAPIObjectPtr OdDbEntity_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  // Without settings, or while reading to 3D, nothing has been prepared yet, so this return needs
  // no EndSetToModel.
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings || settings->GetReadingTo3D())
    return tvapi::IAPIObjectPtr();
  tvapi::IAPIObjectPtr made;
  // The preparation stands first so that it runs whatever the other two are, matching the
  // EndSetToModel below. A true answer also means that ifcGetData is set, so it can be
  // dereferenced inside.
  if (PrepareSetToModel(ent, QVGeVector3d(0, 0, 1)) && tuning && acadReading) {
    record(ent, transform, false);
    OdDbDatabasePtr database = ent.database();
    OdGiContextDumper context(database.get());
    OdGiWorldDrawDumper capture(*tuning, *acadReading, *ifcGetData);
    SetCaptureTraits(capture.GetEntityTraits(), ent, true, transform);
    capture.setContext(&context);
    // The macro is made before the group opens: a group that held it would
    // hand the macro to itself.
    tvapi::IMacroObjectPtr macro = LibFunc::Macro(true);
    tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
    ent.worldDraw(&capture);
    // worldDraw puts its objects into the open group, so an empty group shows that the entity drew
    // nothing. This has to be asked before the group is closed.
    if (group && group->GetObjects({tvapi::tvAllObj}).empty()) {
      // Nothing drawn: no empty macro stands for the entity on the sheet.
      LibCECoreFunc::EndGroup(group, true);
      if (macro)
        LibFunc::DeleteObj(tvapi::IAPIObjectPtr(macro));
      // The walk itself says so of what it hands over.
      if (acadReading->IsInsideBlock())
        Log::Get(impmsg::kChannel)
            ->warn(impmsg::kNotConverted, rdxfutil::EntityClassName(&ent).c_str(), rdxfutil::EntityHandle(&ent),
                   impmsg::kDrawsNothing);
    } else {
      made = rdxfutil::CloseMacroGroup(macro, group, &ent);
    }
    // Runs for block references that drew nothing as well; made is then null.
    if (settings->IsReadingDynBlParam())
      if (auto* reference = dynamic_cast<OdDbBlockReference*>(&ent))
        ACADDynamicBlockParser::ProcessBlock(*reference, made);
  }
  // Reached whether or not the preparation succeeded, since a matrix and a store may be waiting.
  // With false, no layer is assigned in this step.
  EndSetToModel(made, ent, false);
  return made;
}

void OdDbEntity_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  if (!PrepareSetTo3DModel(ent, QVGeVector3d(0, 0, 1)))
    return;
  Extract3dGeometry(ent, transform, false);
  EndSetTo3DModel(ent);
}

namespace {

// The colour of the block reference being expanded, when one is.
bool currentBlockColor(uint32_t& rgb) {
  // GetReading hands over a reference, so the colour is copied out before ExtRelease. When no
  // block is being expanded the answer is false and rgb keeps the caller's value.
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
    // A layer that cannot be opened does not count as layer "0", so its entities keep the layer's
    // colour.
    return false;
  }
}

}  // namespace

namespace {

// One rule for the colours of entities and of what they draw.
template <class TColor>
void resolveColors(const TColor& color, const OdDbObjectId& layerId, uint32_t& rgbColor, uint32_t& rgbColorByLayer,
                   uint32_t& rgbColorByBlock) {
  constexpr uint32_t kNoColor = 0xFFFFFFFF;
  rgbColor = kNoColor;
  // Black is what a ByBlock colour becomes when no block is being expanded.
  uint32_t blockColor = 0;
  const bool inBlock = currentBlockColor(blockColor);
  unsigned layerColor = 0;
  if (!GetLayerColor(layerId, layerColor))
    layerColor = 0;
  switch (color.colorMethod()) {
    case QVCmEntityColor::kByLayer:
      // Entities on layer "0" inside a block take the block reference's colour; on other layers
      // they keep the layer's.
      rgbColor = inBlock && layerId.isValid() && isLayerZero(layerId) ? blockColor : layerColor;
      break;
    case QVCmEntityColor::kByBlock:
      rgbColor = blockColor;
      break;
    case QVCmEntityColor::kByColor:
      // Red goes into the low byte: red 255, green 128 and blue 0 give 0x0080FF.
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
  // Callers read 0xFFFFFFFF as no colour, so a resolved colour must never leave here with that
  // value; it becomes black.
  if (rgbColor == kNoColor)
    rgbColor = 0;
  // Both are handed back whatever the colour method was, because a capture needs them for drawn
  // parts that follow the layer or the block.
  rgbColorByLayer = layerColor;
  rgbColorByBlock = blockColor;
}

}  // namespace

// Both specialisations only forward, so a change to the colour rules belongs in resolveColors. A
// further colour type would have to offer the same colorMethod, red, green, blue and colorIndex.
template <>
void GetColors<QVCmColor>(const QVCmColor& color, const OdDbObjectId& layerId, uint32_t& rgbColor,
                          uint32_t& rgbColorByLayer, uint32_t& rgbColorByBlock) {
  resolveColors(color, layerId, rgbColor, rgbColorByLayer, rgbColorByBlock);
}

template <>
void GetColors<QVCmEntityColor>(const QVCmEntityColor& color, const OdDbObjectId& layerId, uint32_t& rgbColor,
                                uint32_t& rgbColorByLayer, uint32_t& rgbColorByBlock) {
  resolveColors(color, layerId, rgbColor, rgbColorByLayer, rgbColorByBlock);
}
