/*
 * Keeps the import's settings in one counted object and translates between Tarven's public
 * enumerations and the values the tuning store holds. GetSettings creates the object or adds a
 * reference, and the last Release deletes it. The constructor obtains the tuning store, starts the
 * engine services, creates the drawing reader and then loads the settings file; the destructor
 * takes these down again. Most 2D settings live in the tuning store and the 3D ones in the object
 * itself, so without a store the 2D getters give fixed defaults and the setters do nothing. Save
 * and Load must keep to the same order of values.
 */
#include "ImpParam.h"

#include "ACADRead/TextConversions.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <tvapi/tvapi.h>

#include <algorithm>
#include <locale>
#include <sstream>
#include <utility>

ImpSettings* ImpSettings::m_pImpSettings = nullptr;

namespace {

constexpr const wchar_t* kConfigFileName = L"dwgdxfImp.cfg";
constexpr int kConfigFolder = 3;
constexpr int kBaseInterface = 1;
constexpr int kTuningInterface = 7;
constexpr wchar_t kByteOrderMark = 0xFEFF;

// One object type: its public value, its internal value and the treatment methods SetTreatMethod
// will accept for it.
struct TypeRow {
  ACADImp::ObjTypesEnum objType;
  ObjType internal;
  std::vector<ACADImp::MethodsOfTreatingEnum> offered;
};

const std::vector<TypeRow>& typeRows() {
  using namespace ACADImp;
  // Built on first use and unchanged afterwards, so the row pointers findType gives out stay
  // valid.
  static const std::vector<TypeRow> rows = {
      {otDimension, ot_dimensionObj, {asObject, asMacro, asCombined}},
      {otHatch, ot_hatchObj, {asObject, asMacro}},
      {otTolerance, ot_toleranceObj, {asObject, asMacro}},
      {otLeader, ot_leaderObj, {asObject, asMacro}},
      {otBlockRef, ot_blockObj, {asMonolayerMacro, asMultilayerMacro, asFrgInsert}},
      {otMline, ot_mlineObj, {asObject, asMacro}},
      {otRaster, ot_rasterObj, {asExternLink, asEmbeded}},
      // The tuning allows text or colour filling, but Tarven is offered none.
      {otMirrorText, ot_mirrorText, {}},
      {otTableObj, ot_tableObj, {asTable, asMacro}},
  };
  return rows;
}

const TypeRow* findType(ACADImp::ObjTypesEnum objType) {
  for (const TypeRow& row : typeRows())
    if (row.objType == objType)
      return &row;
  return nullptr;
}

// Searched in both directions, first match first, so each value should stand only once on either
// side.
constexpr std::pair<ACADImp::MethodsOfTreatingEnum, ImportObjType> kMethods[] = {
    {ACADImp::asMacro, imp_asMacro},
    {ACADImp::asObject, imp_asObject},
    {ACADImp::asCombined, imp_asCombined},
    {ACADImp::asMultilayerMacro, imp_asMultilayerMacro},
    {ACADImp::asMonolayerMacro, imp_asMonolayerMacro},
    {ACADImp::asExternLink, imp_asExternLink},
    {ACADImp::asEmbeded, imp_asEmbeded},
    {ACADImp::asFrgInsert, imp_asFrgInsert},
    {ACADImp::asFilling, imp_asColorFilling},
    {ACADImp::asText, imp_asText},
    {ACADImp::asTable, imp_asTable},
};

// The public and internal parameter enumerations are converted by a plain cast of the number, so
// their values must stay equal; this range check guards the cast both ways.
bool isParam(int value) { return value >= int(pc_changeUserArrowByMacro) && value <= int(pc_optimizeHatchBounds); }

template <typename T>
void readValue(std::wistream& stream, T& value) {
  // A failed numeric extraction can overwrite its target with zero, so the value is read into a
  // local and the setting keeps what it had. The stream stays failed, and the later reads then
  // keep theirs too.
  T read{};
  if (stream >> read)
    value = read;
}

template <typename T>
void writeValue(std::wostream& stream, T value) {
  stream << value << L"\r\n";
  stream.flush();
}

}  // namespace

// A type outside the table comes back as the dimension type, so the result alone does not show
// that the type was known.
ObjType ToObjType(ACADImp::ObjTypesEnum objType) {
  const TypeRow* row = findType(objType);
  return row ? row->internal : ot_dimensionObj;
}

ImportObjType ToImportObjType(ACADImp::MethodsOfTreatingEnum method) {
  for (const auto& [open, internal] : kMethods)
    if (open == method)
      return internal;
  return imp_asObject;
}

ACADImp::MethodsOfTreatingEnum ToTreatMethod(ImportObjType type) {
  for (const auto& [open, internal] : kMethods)
    if (internal == type)
      return open;
  return ACADImp::asObject;
}

// Appends without clearing, so a vector that already has entries keeps them. The tuning store is
// fetched only to see that it exists, and its reference goes back at once. An unknown type adds
// nothing.
void GetTreatMethods(ACADImp::ObjTypesEnum objType, std::vector<ACADImp::MethodsOfTreatingEnum>& methodsSet) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  ACADIFC_Tuning* tuning = settings->GetTuning();
  if (!tuning)
    return;
  tuning->ExtRelease();
  if (const TypeRow* row = findType(objType))
    methodsSet.insert(methodsSet.end(), row->offered.begin(), row->offered.end());
}

// ------------------------------------------------------------ the object

ImpSettingsPtr ImpSettings::GetSettings() {
  // A new object is born with a count of 1, which is the caller's reference, so only an existing
  // one needs AddRef. The static pointer is set after the constructor returns; code the
  // constructor runs must not call GetSettings, or it would start building a second object.
  if (m_pImpSettings)
    m_pImpSettings->AddRef();
  else
    m_pImpSettings = new ImpSettings;
  return ImpSettingsPtr(m_pImpSettings, [](ImpSettings* settings) {
    if (settings)
      settings->Release();
  });
}

// The order matters: the services are given the font-mapping manager before they start, and they
// are started before the reader is created with them. Without a tuning store neither start-up nor
// reader is attempted, and GetReading then gives null.
ImpSettings::ImpSettings() {
  ACADIFC_Unknow* created = nullptr;
  if (CreateInterfaceAcadTuning(&created) && created) {
    created->QueryInterface(kTuningInterface, reinterpret_cast<void**>(&m_pTuning));
    // m_pTuning carries its own reference from QueryInterface, so the one that came with the
    // creation is given back.
    created->ExtRelease();
  }
  if (m_pTuning) {
    m_appServ.SetTFNManager(nsTFN::TFNManager::GetTFNManager());
    m_appServ.Load();
    if (CreateInterfaceReadACAD(&m_pReading, m_appServ) && m_pReading)
      m_theProtocolExtensions.initialize();
  }
  // Comes after the store is obtained, since the first part of the file is the store's to read. A
  // missing file is no error: the defaults stay.
  Load();
  if (m_pTuning)
    m_reedDynamicBlocksParam = m_pTuning->IsReadingDynBlParam();
}

// The reader and the tuning store are released while the engine services still run, and the facade
// is shut down after them. Clearing the static pointer lets the next GetSettings build a new
// object.
ImpSettings::~ImpSettings() {
  if (m_pReading)
    m_pReading->ExtRelease();
  if (m_pTuning)
    m_pTuning->ExtRelease();
  delete m_pStyleContainer;
  m_theProtocolExtensions.uninitialize();
  m_appServ.Unload();
  if (m_pImpSettings == this)
    m_pImpSettings = nullptr;
}

uint32_t ImpSettings::AddRef() { return ++m_countReference; }

uint32_t ImpSettings::Release() {
  // A count already at zero is left alone; decrementing it would wrap the unsigned value round to
  // its maximum.
  if (m_countReference == 0)
    return 0;
  if (--m_countReference == 0) {
    delete this;
    return 0;
  }
  return m_countReference;
}

unsigned ImpSettings::ExtAddRef() { return AddRef(); }

unsigned ImpSettings::ExtRelease() {
  // Taken first: the object may be gone after Release.
  const unsigned left = m_countReference == 0 ? 0 : m_countReference - 1;
  Release();
  return left;
}

// Gives out a reference the caller must release. The cast to ACADIFC_Unknow is needed before the
// pointer becomes void*: the class has two bases, and the caller can only turn the void* back into
// the base it was made from.
bool ImpSettings::QueryInterface(int numInterface, void** ifc) {
  if (!ifc)
    return false;
  if (numInterface != kBaseInterface) {
    *ifc = nullptr;
    return false;
  }
  *ifc = static_cast<ACADIFC_Unknow*>(this);
  ExtAddRef();
  return true;
}

// Unlike the numbered overload, this one adds no reference itself. Both accepted ids lead to the
// same settings interface.
tvapi::IAPIObject* ImpSettings::QueryInterface(tvapi::IAPIObjectIID id) {
  if (id != tvapi::IID_IAPIObject && id != tvapi::IID_ILibImpACADSettings)
    return nullptr;
  return m_pImpSettings ? static_cast<tvapi::ILibImpACADSettings*>(m_pImpSettings) : nullptr;
}

ACADIFC_Tuning* ImpSettings::GetTuning() {
  if (m_pTuning)
    m_pTuning->ExtAddRef();
  return m_pTuning;
}

ACADIFC_AcadReading* ImpSettings::GetReading() {
  if (m_pReading)
    m_pReading->ExtAddRef();
  return m_pReading;
}

void ImpSettings::SetTFNManager() {
  nsTFN::TFNManager* manager = nsTFN::TFNManager::GetTFNManager();
  manager->Initialize();
  m_appServ.SetTFNManager(manager);
}

// The services hold the manager without owning it, so their pointer is cleared along with the
// release. SetTFNManager has to be called again before the next use.
void ImpSettings::ReleaseTFNManager() {
  nsTFN::TFNManager::Release();
  m_appServ.SetTFNManager(nullptr);
}

// A container once built is returned as it is, so later changes to the style map do not reach it.
// If building fails the member stays null and the next call tries again. The user's current
// document is remembered first and made current again at the end.
WsStyleDefinitionContainer* ImpSettings::GetStyleContainer() {
  if (m_pStyleContainer)
    return m_pStyleContainer;
  tvapi::ITarvenDocumentPtr current = LibFunc::GetCurrentDocument();
  tvapi::ITarvenDocumentPtr temporary = LibFunc::CreateDocument(tvapi::tvDocumentFragment, false);
  if (temporary) {
    LibFunc::SetCurrentDocument(temporary);
    // Loading the map takes the library styles it names into this document.
    if (m_pTuning && !m_pTuning->FillArrayLStylesFromFile())
      m_pTuning->SetDefaultLStyles();
    // The copy is taken while the temporary document is still open and current, so the result does
    // not depend on the document closed below.
    if (const WsStyleDefinitionContainer* bank = GetGrCurveStylesBank().GetCurrentContainer()) {
      delete m_pStyleContainer;
      m_pStyleContainer = new WsStyleDefinitionContainer(*bank);
    }
    LibFunc::CloseDocument(tvapi::IAPIObjectPtr(temporary), false);
  }
  if (current)
    LibFunc::SetCurrentDocument(current);
  return m_pStyleContainer;
}

void ImpSettings::SetStyleContainer(const WsStyleDefinitionContainer& container) {
  if (&container == m_pStyleContainer)
    return;
  // Copied before the old one is deleted, so an exception in the copy leaves the old container in
  // place. Pointers obtained earlier from GetStyleContainer are invalid after this call.
  auto* copy = new WsStyleDefinitionContainer(container);
  delete m_pStyleContainer;
  m_pStyleContainer = copy;
}

// The store's current value wins; the member counts only when there is no store.
bool ImpSettings::IsReadingDynBlParam() const {
  return m_pTuning ? m_pTuning->IsReadingDynBlParam() : m_reedDynamicBlocksParam;
}

std::wstring ImpSettings::GetConfigFileName() const {
  std::wstring path;
  LibCECoreFunc::GetFullPathFromSystemPath(kConfigFileName, path, kConfigFolder);
  return path;
}

bool ImpSettings::Save() {
  std::wostringstream stream;
  // A new stream takes the global locale, which could write 1234.5 with a decimal comma or digit
  // grouping. The classic locale keeps the file the same whatever the user's regional settings.
  stream.imbue(std::locale::classic());
  stream << kByteOrderMark;
  if (m_pTuning)
    m_pTuning->Save(stream);
  // These four follow the store's part, and Load reads them in this same order; a new value
  // belongs at the end of both.
  writeValue(stream, m_bStitch3D);
  writeValue(stream, m_dScale3D);
  writeValue(stream, m_bInches3D);
  writeValue(stream, m_bShowReport);
  return depr_Facets::SaveUcs2(GetConfigFileName(), stream.str());
}

// The result says only that the file opened and began with the mark, not that the values were
// taken. If the store's part fails, the four reads below fail as well: m_dScale3D, for one, stays
// at 1.0 in a new object, and true is still returned.
bool ImpSettings::Load() {
  std::wifstream stream;
  if (!depr_Facets::OpenUcs2(stream, GetConfigFileName()))
    return false;
  if (stream.get() != kByteOrderMark)
    return false;
  // Without a tuning store the layout of the file cannot be followed.
  if (!m_pTuning)
    return true;
  // A file of another version leaves the stream failed: nothing more is taken.
  m_pTuning->Load(stream);
  readValue(stream, m_bStitch3D);
  readValue(stream, m_dScale3D);
  readValue(stream, m_bInches3D);
  readValue(stream, m_bShowReport);
  return true;
}

// ------------------------------------------------- the settings interface

void ImpSettings::ReadToCurrentDoc(bool bCurDoc, bool bCurLayer) {
  if (!m_pTuning)
    return;
  // The store keeps the opposite sense: reading into the current document means no new file.
  m_pTuning->SetNewFile(!bCurDoc);
  m_pTuning->SetCurLayer(bCurLayer);
}

// Without a store the 2D scale is 1.0, so lengths multiplied by it do not change; the text factors
// further down report 0.0 instead.
double ImpSettings::GetScale2D() { return m_pTuning ? m_pTuning->GetScale() : 1.0; }
void ImpSettings::SetScale2D(double value) {
  if (m_pTuning)
    m_pTuning->SetScale(value);
}
bool ImpSettings::GetInches2D() { return m_pTuning && m_pTuning->IsInch(); }
void ImpSettings::SetInches2D(bool value) {
  if (m_pTuning)
    m_pTuning->SetInch(value);
}
// The store names this setting and the font one below differently, but the value passes through
// unchanged in both directions.
bool ImpSettings::GetReadFromModelSpace() { return m_pTuning && m_pTuning->IsStoreToModelSpace(); }
void ImpSettings::SetReadFromModelSpace(bool value) {
  if (m_pTuning)
    m_pTuning->SetStoreToModelSpace(value);
}
bool ImpSettings::GetUseSystemFonts() { return m_pTuning && m_pTuning->IsCastToT5Text(); }
void ImpSettings::SetUseSystemFonts(bool value) {
  if (m_pTuning)
    m_pTuning->SetCastToT5Text(value);
}
bool ImpSettings::GetOEMtoANSI() { return m_pTuning && m_pTuning->IsConvertToWindows(); }
void ImpSettings::SetOEMtoANSI(bool value) {
  if (m_pTuning)
    m_pTuning->SetConvertToWindows(value);
}
double ImpSettings::GetTextWidthFactor() { return m_pTuning ? m_pTuning->GetWidthKoef() : 0.0; }
void ImpSettings::SetTextWidthFactor(double value) {
  if (m_pTuning)
    m_pTuning->SetWidthKoef(value);
}
double ImpSettings::GetTextHeightFactor() { return m_pTuning ? m_pTuning->GetHeightKoef() : 0.0; }
void ImpSettings::SetTextHeightFactor(double value) {
  if (m_pTuning)
    m_pTuning->SetHeightKoef(value);
}

// Two defaults meet here: asMacro when there is no store, asObject when the stored method has no
// public counterpart.
ACADImp::MethodsOfTreatingEnum ImpSettings::GetTreatMethod(ACADImp::ObjTypesEnum objType) {
  if (!m_pTuning)
    return ACADImp::asMacro;
  return ToTreatMethod(m_pTuning->GetImportTypeObject(ToObjType(objType)));
}

void ImpSettings::SetTreatMethod(ACADImp::ObjTypesEnum objType, ACADImp::MethodsOfTreatingEnum treatMethod) {
  if (!m_pTuning)
    return;
  // A method not offered for the type is dropped silently: asCombined is stored for otDimension
  // but ignored for otHatch. otMirrorText offers none, so nothing can be set for it here. An
  // unknown type has an empty list as well and never reaches the dimension fallback of ToObjType.
  const std::vector<ACADImp::MethodsOfTreatingEnum> offered = GetImportMethods(objType);
  if (std::find(offered.begin(), offered.end(), treatMethod) == offered.end())
    return;
  m_pTuning->SetImportTypeObject(ToObjType(objType), ToImportObjType(treatMethod));
}

std::vector<ACADImp::MethodsOfTreatingEnum> ImpSettings::GetImportMethods(ACADImp::ObjTypesEnum objType) {
  std::vector<ACADImp::MethodsOfTreatingEnum> methods;
  if (m_pTuning)
    GetTreatMethods(objType, methods);
  return methods;
}

void ImpSettings::LoadFromFileSpecSymbols(const std::wstring& fileName) {
  if (m_pTuning)
    m_pTuning->LoadSpecSymbFrom(fileName);
}

void ImpSettings::ResetMapSpecSymbols() {
  if (m_pTuning)
    m_pTuning->ResetMapSpecSymbols();
}

bool ImpSettings::GetUseStylesMap() { return m_pTuning && m_pTuning->IsCastToT5LStyles(); }
void ImpSettings::SetUseStylesMap(bool value) {
  if (m_pTuning)
    m_pTuning->SetCastToT5LStyles(value);
}

void ImpSettings::LoadFromFileLineStyles(const std::wstring& fileName) {
  if (m_pTuning)
    m_pTuning->SetNameFileLStyles(fileName, true);
}

void ImpSettings::ResetMapLineStyles() {
  if (m_pTuning)
    m_pTuning->SetDefaultLStyles();
}

// The step is stored for ipColoring alone; with ipHatch or a line it is ignored and the old step
// stays.
void ImpSettings::SetReadPolylineAs(ACADImp::ImpPolylineEnum dstPolyline, double hatchStep) {
  if (!m_pTuning)
    return;
  // The public and the stored values cross: colouring is kept as hatching
  // with its step, hatching as colour filling.
  switch (dstPolyline) {
    case ACADImp::ipColoring:
      m_pTuning->SetModifyPolyLineFlag(pl_toHatch);
      m_pTuning->SetStepHatchFotPolyLine(hatchStep);
      break;
    case ACADImp::ipHatch:
      m_pTuning->SetModifyPolyLineFlag(pl_toColoring);
      break;
    default:
      m_pTuning->SetModifyPolyLineFlag(pl_toLine);
      break;
  }
}

// Undoes the crossing: ipColoring set with step 2.5 is stored as pl_toHatch and comes back as
// ipColoring with 2.5. Both pointers are required even where no step applies. The step is written
// only for ipColoring, and an unknown stored flag leaves both targets as they were, so callers
// should initialise them.
void ImpSettings::GetReadPolylineAs(ACADImp::ImpPolylineEnum* dstPolyline, double* hatchStep) {
  if (!m_pTuning || !dstPolyline || !hatchStep)
    return;
  switch (m_pTuning->GetModifyPolyLineFlag()) {
    case pl_toLine:
      *dstPolyline = ACADImp::ipLine;
      break;
    case pl_toHatch:
      *dstPolyline = ACADImp::ipColoring;
      *hatchStep = m_pTuning->GetStepHatchFotPolyLine();
      break;
    case pl_toColoring:
      *dstPolyline = ACADImp::ipHatch;
      break;
    default:
      break;
  }
}

// A stored number outside the public range is reported as pcNoParm rather than cast to a value the
// enumeration lacks.
ACADImp::ParmsObjConvertionEnum ImpSettings::GetParamObjConvertion(ACADImp::ObjTypesEnum objType) {
  if (!m_pTuning)
    return ACADImp::pcNoParm;
  const int value = int(m_pTuning->GetParmObjConversion(ToObjType(objType)));
  return isParam(value) ? ACADImp::ParmsObjConvertionEnum(value) : ACADImp::pcNoParm;
}

void ImpSettings::SetParamObjConvertion(ACADImp::ObjTypesEnum objType, ACADImp::ParmsObjConvertionEnum treatMethod) {
  if (!m_pTuning)
    return;
  const int value = int(treatMethod);
  // A value out of range is not refused but stored as pc_noParm, so it clears the earlier choice.
  m_pTuning->SetParmObjConversion(ToObjType(objType), isParam(value) ? ParmsObjConversion(value) : pc_noParm);
}

// Without a store this is plainly false, whereas IsReadingDynBlParam falls back to the object's
// own flag.
bool ImpSettings::GetReadDynamicBlocksParam() { return m_pTuning && m_pTuning->IsReadingDynBlParam(); }
void ImpSettings::SetReadDynamicBlocksParam(bool value) {
  if (m_pTuning)
    m_pTuning->SeReadingDynBlParam(value);
}
