/*
 * Exports one CAD document into a drawing database. The constructor opens or activates the
 * document, turns a parts list into a temporary fragment and creates the layers; Write then sends
 * the views out as items, and EndWrite adds the sheet parts that belong to no view. While they are
 * written, items come back to this object for layers, line types and symbol maps, so the layer
 * tables must be filled before Write. The destructor closes the documents opened here and makes
 * the user's document current again.
 */
#include "ExpDocument.h"

#include "ExpPrimaryItemFactory.h"
#include "ExpPrimaryItemFrgInsert.h"
#include "ExpProgressDlg.h"
#include "ExpResource.h"
#include "ExpView.h"
#include "ExpParam/ExpDXFDWGSettingsBase.h"
#include "ExpParam/ExpSettingsBase.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Db/CmColor.h>
#include <QV/Wrapper/OdDbLayerTable.h>
#include <QV/Wrapper/OdDbLinetypeTable.h>
#include <QV/Wrapper/OdDbLinetypeTableRecord.h>
#include <gmk/Math.h>
#include <tarven/MessageBox.h>

#include <algorithm>
#include <cwctype>

// Shared by all ExpDocument objects. Object ids have a meaning only within their own database, so
// the destructor clears the flag and the arrows of a finished export no longer count as created.
std::array<OdDbObjectId, 15> ExpDocument::m_dimArrows{};
bool ExpDocument::m_dimArrowsCreated = false;

namespace {

constexpr unsigned IDS_DOCUMENT_ERROR = 40;
constexpr unsigned kWarningStyle = 48;

// Kept for the life of the plug-in: a one-sheet parts list uses the
// values of the last one laid out with more sheets.
int nColumnCnt = 1;
int nDistance = 5;
bool bBlock = true;

// The position is the line style number minus one, so the order must not change: style 3 becomes
// "T5LT_AXLED". A number outside 1 to 11 is appended as digits, as in "T5LT12".
const wchar_t* const kLineTypeSuffixes[] = {
    L"_BASIC",      L"_THIN",       L"_AXLED",       L"_DASHED",
    L"_WAVY_LINE",  L"_AUXILIARY",  L"_REINFORCED",  L"_CHAIN_LINE_WITH_2_POINTS",
    L"_DASHED_REINFORCED", L"_AXLED_REINFORCED", L"_THIN_INCLUDED_TO_HATCHING",
};

std::wstring trimmed(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos)
    return std::wstring();
  return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

std::wstring lower(std::wstring text) {
  for (wchar_t& c : text)
    c = wchar_t(std::towlower(wint_t(c)));
  return text;
}

// Does not test for null: m_pSettings is set from a reference in the constructor.
const ExpDXFDWGSettingsBase& paramsOf(const ExpSettingsBase* settings) { return settings->GetSettingsDXFDWG(); }

OdDbBlockTableRecordPtr modelSpaceOf(OdDbDatabasePtr& pDb) {
  return OdDbBlockTableRecord::cast(pDb->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
}

// Kinds of objects that go to layer 0 rather than to a layer of their view, unless the settings
// give the kind a layer of its own.
bool isRestrictedKind(ExpLACParam::ObjLAC kind) {
  return kind == ExpLACParam::olc_SpecRough || kind == ExpLACParam::olc_Demand || kind == ExpLACParam::olc_Layout ||
         kind == ExpLACParam::olc_PartsList || kind == ExpLACParam::olc_ChangeList;
}

}  // namespace

// ------------------------------------------------------------ construction

ExpDocument::ExpDocument(const std::wstring& strDoc, ExpSettingsBase& settings, OdDbDatabasePtr& pDb)
    : ExpComplexItem(nullptr, nullptr, nullptr, nullptr, nullptr), m_pSettings(&settings) {
  // The previous setting is kept and put back by the destructor.
  m_bViewTmpArray = LibCECoreFunc::SetRegisterTemporaryObject(false);
  m_dimArrows[14] = OdDbObjectId();
  // Must be read before OpenDocument, which may activate another document.
  m_prevActive = LibFunc::GetCurrentDocument();
  // After a failed opening no layers are made, and m_bDispatcherInit stays false so that the
  // destructor does not reset a dispatcher that was not set up here.
  if (!OpenDocument(strDoc))
    return;
  // Follows OpenDocument because laying out a parts list runs its own Init and Reset pair on the
  // same dispatcher, and because the document to be walked has to be current by now.
  LibFunc::Doc2DDispatcher::GetDocDisp().Init();
  m_bDispatcherInit = true;
  Init();
  CreateLayersTable(pDb);
  // Without an object the export has nothing to walk; only sheets and fragments are supported, and
  // a parts list has become a fragment by this point.
  if (!m_currDoc || (!IsFragment() && !IsSheet()))
    m_obj = tvapi::ITarvenAPIObjectPtr();
}

ExpDocument::~ExpDocument() {
  // Out of memory this may fail on the way: the process must not end for it.
  try {
    // The temporary objects go, and the walk's document is handed back, while
    // it is still open.
    ExpPrimaryItemFrgInsert::ClearFrgCollection();
    ExpPrimaryItemFactory::ClearTmpObjs();
    if (m_bDispatcherInit)
      LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    // Set only for a parts list. In that case m_obj is normally the temporary fragment, which is
    // closed unsaved; if no fragment could be made, m_obj is still the parts list itself and must
    // stay open.
    if (m_ptrDoc) {
      tvapi::ITarvenDocumentPtr fragment{m_obj};
      if (fragment && fragment != m_ptrDoc)
        LibFunc::CloseDocument(fragment, false);
      m_obj = tvapi::ITarvenAPIObjectPtr(m_ptrDoc);
    }
    // m_openedDoc is set only for a document that OpenDocument had to load itself, so one the user
    // already had open is not closed here.
    if (m_openedDoc && m_openedDoc->IsValid() && !m_openedDoc->GetVisible())
      LibFunc::CloseDocument(m_openedDoc, false);
    // The user's document is Tarven's current one again.
    if (m_prevActive && m_prevActive->IsValid() && !m_prevActive->IsActive())
      m_prevActive->Activate();
    LibCECoreFunc::SetRegisterTemporaryObject(m_bViewTmpArray);
    m_dimArrowsCreated = false;
  } catch (...) {
  }
}

tvapi::IAPIObjectPtr ExpDocument::FindDocument(const std::wstring& strDoc) {
  return tvapi::IAPIObjectPtr(LibFunc::FindDocument(strDoc));
}

// An empty name means the current document. A named one is looked for among the open documents
// first and is loaded hidden only when it is not found. On failure a message is shown and the
// result is null.
tvapi::IAPIObjectPtr ExpDocument::OpenDocument(const std::wstring& strDoc) {
  m_obj = tvapi::ITarvenAPIObjectPtr();
  if (!strDoc.empty()) {
    if (tvapi::ITarvenDocumentPtr found{FindDocument(strDoc)}) {
      found->Activate();
      m_obj = tvapi::ITarvenAPIObjectPtr(found);
    } else {
      tvapi::ITarvenDocumentPtr opened = LibFunc::FindDocument(strDoc, false, false);
      // The walk works on Tarven's current document: the hidden one becomes it.
      if (opened) {
        opened->Activate();
        m_openedDoc = opened;
      }
      m_obj = tvapi::ITarvenAPIObjectPtr(opened);
    }
  } else {
    m_obj = tvapi::ITarvenAPIObjectPtr(LibFunc::GetCurrentDocument());
  }
  if (m_obj) {
    // IsPartsList reads m_currDoc, so this has to be refreshed before the test, and again below
    // because the layout replaces m_obj with the fragment. From then on IsFragment holds and Write
    // takes the fragment path.
    UpdateDocument();
    if (IsPartsList()) {
      // Remembers the real document before m_obj changes; GetCurrentDocument and the destructor
      // rely on it.
      m_ptrDoc = tvapi::ITarvenDocumentPtr(m_obj);
      DecomposePartsList(strDoc);
      UpdateDocument();
    }
  } else {
    SysMessageBoxIdRes(IDS_DOCUMENT_ERROR, ModuleInstance(), kWarningStyle);
  }
  return tvapi::IAPIObjectPtr(m_obj);
}

void ExpDocument::UpdateDocument() { m_currDoc = tvapi::ITarvenDocumentPtr(m_obj); }

bool ExpDocument::IsSheet() const {
  return m_currDoc && m_currDoc->GetDocumentType() == tvapi::tvDocumentDrawing;
}
bool ExpDocument::IsFragment() const {
  return m_currDoc && m_currDoc->GetDocumentType() == tvapi::tvDocumentFragment;
}
bool ExpDocument::IsPartsList() const {
  return m_currDoc && m_currDoc->GetDocumentType() == tvapi::tvDocumentPartsList;
}

tvapi::ITarvenDocumentPtr ExpDocument::GetCurrentDocument() const {
  // Once laid out, the parts list is still the document exported.
  if (m_ptrDoc)
    return m_ptrDoc;
  return LibFunc::GetCurrentDocument();
}

// Draws the sheets of the parts list side by side in a new hidden fragment and makes that fragment
// the exported object. If the fragment cannot be created, m_obj remains the parts list, which the
// constructor then drops as unsupported.
void ExpDocument::DecomposePartsList(const std::wstring&) {
  if (!IsPartsList() || !m_obj)
    return;
  tvapi::ILayoutSheetsPtr sheets = m_currDoc->GetLayoutSheets();
  const int c = sheets ? int(sheets->GetCount()) : 0;
  double w = 0, h = 0;
  LibFunc::GetObjGabaritRect(tvapi::IAPIObjectPtr(m_obj), w, h);
  if (c >= 2) {
    const ExpDXFDWGSettingsBase& params = paramsOf(m_pSettings);
    nColumnCnt = params.GetSpecColumnCount();
    nDistance = params.GetSpecSheetDistance();
    bBlock = params.GetSpecSheet2Block();
  } else {
    nColumnCnt = c;
  }
  tvapi::ITarvenDocumentPtr fragment = LibFunc::CreateDocument(tvapi::tvDocumentFragment, false);
  if (!fragment)
    return;
  const tvapi::IAPIObjectPtr partsList(m_obj);
  const tvapi::ITarvenDocument2DPtr fragment2D(fragment);
  // The fragment has to be current before the dispatcher is initialised, so that the decomposed
  // sheets are drawn into it and not into the parts list.
  fragment->Activate();
  LibFunc::Doc2DDispatcher::GetDocDisp().Init();
  for (int p = 0; p < c; ++p) {
    // Sheets are numbered from 1 here, while p counts from 0. A sheet that gives no group is
    // skipped, and its place in the grid stays empty.
    tvapi::IDrawingGroupPtr group = LibFunc::DecomposePartsListObj(partsList, 2, Math::visualSag, p + 1);
    if (!group)
      continue;
    // Fills the grid row by row, downwards. With 3 columns, sheets of 210 by 297 and a distance of
    // 5, p = 4 gives column 1 and row 1, a shift of (215, -302). A column count of 0 or less puts
    // all sheets in a single column.
    const int column = nColumnCnt > 0 ? p % nColumnCnt : 0;
    const int row = nColumnCnt > 0 ? p / nColumnCnt : p;
    LibCECoreFunc::MoveObj(tvapi::IAPIObjectPtr(group), column * (w + nDistance), -row * (h + nDistance));
    if (bBlock) {
      tvapi::IMacroObjectPtr macro = LibFunc::Macro(false);
      LibFunc::AddObjectToMacro(macro, group);
      if (macro)
        macro->Update();
    } else {
      // The sheet's objects stay loose in the fragment.
      group->Store();
    }
    // The group is finished and goes; what it held stays in the fragment.
    group->Close();
    if (fragment2D)
      fragment2D->DeleteObjects({tvapi::ITarvenAPIObjectPtr(group)});
  }
  LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
  m_obj = tvapi::ITarvenAPIObjectPtr(fragment);
}

// Returns -1 when there is no view collection, which differs from 0 for views that hold no
// objects.
long ExpDocument::GetObjCount() const {
  tvapi::IViewsPtr views = LibFunc::GeViews();
  if (!views)
    return -1;
  long count = 0;
  for (std::size_t i = 0; i < views->GetCount(); ++i)
    if (tvapi::IViewPtr view = views->GetItem(i))
      count += view->GetObjectsCount();
  return count;
}

// ------------------------------------------------------------ writing

bool ExpDocument::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  if (!pDb || !pOuterBlock)
    return false;
  if (IsSheet()) {
    tvapi::IViewPtr view{ResetIterator()};
    if (!view)
      return false;
    while (view) {
      // The document passes itself on as the containers the view's items ask for styles, layers,
      // symbols and settings. One view that is not valid or fails to write does not stop the
      // others.
      ExpView item(view, this, this, this, this, ExpLACParam::olc_End);
      if (item.IsValid())
        item.WriteItem(pDb, pOuterBlock);
      // Cancelling ends the walk but still returns true: the views written so far stay in the
      // drawing.
      if (dlg::ExpProgressDlg::IsCancelled())
        break;
      view = tvapi::IViewPtr(MoveIterator());
    }
    return true;
  }
  if (IsFragment()) {
    tvapi::IViewPtr view{ResetIterator()};
    if (!view)
      return false;
    // Only the first view of a fragment is written, and here its result decides the return value.
    ExpView item(view, this, this, this, this, ExpLACParam::olc_End);
    return item.IsValid() && item.WriteItem(pDb, pOuterBlock);
  }
  return false;
}

bool ExpDocument::EndWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr&) {
  // Only a sheet has such parts, so for anything else there is nothing to do and the call
  // succeeds.
  if (!IsSheet() || !pDb)
    return true;
  ExpDXFDWGSettingsBase& params = m_pSettings->GetSettingsDXFDWG();
  const bool fillOn = params.BackgroundFillOn();
  // Background fill is switched off in the shared settings while the sheet parts are written and
  // restored at the end. A new return placed in between would leave it off.
  params.BackgroundFillOn(false);
  bool result = true;
  // Returns whether the part exists, which is what ends the sheet loop; whether it was written is
  // kept separately in result.
  auto writePart = [&](unsigned kind, int sheet) -> bool {
    tvapi::IAPIObjectPtr part = LibFunc::GetPtrDocumentPartEx(kind, sheet);
    if (!part)
      return false;
    std::unique_ptr<ExpEntityItemBase> item(
        ExpPrimaryItemFactory::CreateInstance(part, this, this, this, this, ExpLACParam::olc_End));
    if (item && item->IsValid()) {
      // The parts go to model space, opened anew for each one, whatever block the caller passed.
      OdDbBlockTableRecordPtr space = modelSpaceOf(pDb);
      result = item->WriteItem(pDb, space);
    }
    return true;
  };
  for (unsigned kind : {0u, 1u, 2u, 4u, 6u}) {
    // These two kinds are asked for once, with sheet 0. The others are asked for sheet by sheet
    // from 0 until one has no part or a write fails.
    if (kind == 1 || kind == 2) {
      writePart(kind, 0);
      continue;
    }
    for (int sheet = 0; result && writePart(kind, sheet); ++sheet) {
    }
  }
  // The loops above normally end by asking for a sheet that does not exist, so the error state is
  // cleared afterwards.
  LibFunc::ClearErr();
  params.BackgroundFillOn(fillOn);
  return result;
}

// ------------------------------------------------------------ layers

void ExpDocument::CreateLayersTable(OdDbDatabasePtr& pDb) {
  // The order matters. The view layers come first, the layers set for object kinds may then reuse
  // and recolour a record of the same name, and the zero layer comes last so that the empty key of
  // m_mapLayersLAC ends up pointing to it.
  CreateLayers(pDb);
  CreateLayersLAC(pDb);
  CreateZeroLevel(pDb);
}

void ExpDocument::CreateLayers(OdDbDatabasePtr& pDb) {
  // Lives across all views, so that equal layers of different views can share one record.
  LayerMergeMap merged;
  tvapi::IViewsPtr views = LibFunc::GeViews();
  for (std::size_t i = 0; views && i < views->GetCount(); ++i) {
    tvapi::IViewPtr view = views->GetItem(i);
    if (!view)
      continue;
    AddLayersOfView(view, pDb, merged);
    AddlayersOfInsertViews(view, pDb, merged);
  }
}

void ExpDocument::AddLayersOfView(const tvapi::IViewPtr& view, OdDbDatabasePtr& pDb, LayerMergeMap& map) {
  tvapi::ILayersPtr layers = view->GetLayers();
  const int nView = view->GetNumber();
  for (std::size_t i = 0; layers && i < layers->GetCount(); ++i) {
    tvapi::ILayerPtr layer = layers->GetItem(i);
    if (!layer)
      continue;
    const int nLayer = layer->GetNumber();
    AddLayer(pDb, nView, nLayer, ExpLayer(view, layer), map);
  }
}

// Files the layer's record under its view and layer number. When layers are combined, the first
// layer of a given state creates the record and later equal ones only point to it; otherwise each
// number pair gets its own, and a pair seen before is ignored.
void ExpDocument::AddLayer(OdDbDatabasePtr& pDb, int nView, int nLayer, const ExpLayer& layer, LayerMergeMap& map) {
  const std::pair<int, int> key{nView, nLayer};
  if (paramsOf(m_pSettings).GetCombineLayers()) {
    const OdDbObjectId found = Find(map, layer.m_layerState);
    if (found.isNull()) {
      const OdDbObjectId id = CreateLayer(pDb, layer);
      SetProps(id, layer.m_layerState);
      // An invalid id is kept out of both maps, so later equal layers try again and GetLayer falls
      // back to layer 0.
      if (id.isValid()) {
        map.emplace(layer, id);
        m_mapLayers[key] = id;
      }
    } else {
      m_mapLayers[key] = found;
    }
    return;
  }
  if (m_mapLayers.count(key))
    return;
  const OdDbObjectId id = CreateLayer(pDb, layer);
  SetProps(id, layer.m_layerState);
  m_mapLayers[key] = id;
}

// Compares the four state values but not the view or layer number, so a layer "Walls" with the
// same colour and flags in views 1 and 2 is found as one.
OdDbObjectId ExpDocument::Find(const LayerMergeMap& map, const ExpLayer::ExpLayerState& state) {
  for (const auto& [layer, id] : map) {
    const ExpLayer::ExpLayerState& s = layer.m_layerState;
    if (s.m_bBackground == state.m_bBackground && s.m_bInvisible == state.m_bInvisible &&
        s.m_crColor == state.m_crColor && s.m_strName == state.m_strName)
      return id;
  }
  return OdDbObjectId();
}

OdDbObjectId ExpDocument::CreateLayer(OdDbDatabasePtr& pDb, const ExpLayer& layer) {
  return CreateLayer(pDb, layer.m_layerState.m_strName);
}

OdDbObjectId ExpDocument::CreateLayer(OdDbDatabasePtr& pDb, const OdString& name) {
  OdDbLayerTablePtr table = OdDbLayerTable::cast(pDb->getLayerTableId().openObject(OdDb::kForWrite));
  if (!table)
    return OdDbObjectId();
  std::wstring text = trimmed(name.c_str());
  // With layers set by object kind, an existing record of this name is shared instead of getting a
  // numbered twin.
  if (paramsOf(m_pSettings).GetColorsLayers()) {
    const OdDbObjectId existing = table->getAt(OdString(text.c_str()));
    if (!existing.isNull())
      return existing;
  } else if (table->has(OdString(text.c_str()))) {
    // Names differ by letter case only in Tarven; the drawing keeps them apart by a number.
    int& count = m_mapNameQuantity[lower(text)];
    ++count;
    text += L" (" + std::to_wstring(count) + L")";
  } else {
    m_mapNameQuantity[lower(text)] = 0;
  }
  OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
  record->setName(OdString(text.c_str()));
  return table->add(record);
}

void ExpDocument::SetProps(const OdDbObjectId& id, const ExpLayer::ExpLayerState& state) {
  if (!id.isValid())
    return;
  OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(id.openObject(OdDb::kForWrite));
  if (!record)
    return;
  // An invisible layer is switched off, and a background layer is locked so that it can be seen
  // but not edited.
  record->setIsOff(state.m_bInvisible);
  record->setIsLocked(state.m_bBackground);
  SetColor(record, state.m_crColor);
}

void ExpDocument::SetColor(OdDbLayerTableRecordPtr& record, unsigned color) {
  QVCmColor value;
  // The lowest byte is red: 0x0000FF gives (255, 0, 0).
  value.setRGB(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  QVCmColor black;
  black.setRGB(0, 0, 0);
  // Black drawn on a black screen would vanish: it is the foreground colour.
  if (value == black)
    value.setColorMethod(QVCmEntityColor::kForeground);
  record->setColor(value);
}

void ExpDocument::CreateLayersLAC(OdDbDatabasePtr& pDb) {
  const ExpDXFDWGSettingsBase& params = paramsOf(m_pSettings);
  if (!params.GetColorsLayers())
    return;
  for (const auto& [kind, entry] : params.GetLACHolder().GetMap()) {
    if (!entry.m_bChangeLayer)
      continue;
    // Two kinds that name the same layer get the same record here, and the colour of the later one
    // stays.
    const OdDbObjectId id = CreateLayer(pDb, OdString(entry.m_strLayerName.c_str()));
    if (!id.isValid())
      continue;
    if (OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(id.openObject(OdDb::kForWrite)))
      SetColor(record, unsigned(entry.m_crColor));
    m_mapLayersLAC.emplace(entry.m_strLayerName, id);
  }
}

void ExpDocument::CreateZeroLevel(OdDbDatabasePtr& pDb) {
  const OdDbObjectId zero = pDb->getLayerZeroId();
  if (paramsOf(m_pSettings).GetCombineLayers()) {
    // When the system layers of all views look alike they are merged into the drawing's layer 0,
    // which then takes over their properties. GetLayer reads the flag for layer number 0.
    m_bMergeLayers = IsSystemLayersEqual();
    if (m_bMergeLayers)
      SetProps(zero, ExpLayer(0, 0).m_layerState);
  } else {
    m_bMergeLayers = false;
  }
  m_mapLayersLAC[std::wstring()] = zero;
}

bool ExpDocument::IsSystemLayersEqual() {
  tvapi::IViewsPtr views = LibFunc::GeViews();
  if (!views || views->GetCount() < 2)
    return true;
  // Holds layer 0 of the first view that exists, against which the others are compared. Fewer than
  // two views count as equal.
  std::optional<ExpLayer> reference;
  for (std::size_t i = 0; i < views->GetCount(); ++i) {
    tvapi::IViewPtr view = views->GetItem(i);
    if (!view)
      continue;
    const ExpLayer layer(view->GetNumber(), 0);
    if (!reference)
      reference = layer;
    else if (!(layer == *reference))
      return false;
  }
  return true;
}

OdDbObjectId ExpDocument::LayerOf(int nView, int nLayer) const {
  const auto found = m_mapLayers.find({nView, nLayer});
  return found == m_mapLayers.end() ? OdDbObjectId() : found->second;
}

// Tries the layer set for the object kind first, then layer 0 for restricted kinds and merged
// system layers, then the view's own layer. With merging on, {3, 0} goes to layer 0 while {3, 2}
// is looked up in m_mapLayers. Whatever is still null ends on layer 0, so CreateZeroLevel must
// have run before.
OdDbObjectId ExpDocument::GetLayer(const std::pair<int, int>& viewAndLayer, ExpLACParam::ObjLAC kind) {
  OdDbObjectId result;
  if (paramsOf(m_pSettings).GetColorsLayers())
    result = GetLayer(kind);
  if (!result.isValid()) {
    if (isRestrictedKind(kind) || (m_bMergeLayers && viewAndLayer.second == 0))
      result = m_mapLayersLAC[std::wstring()];
    else
      result = LayerOf(viewAndLayer.first, viewAndLayer.second);
  }
  if (result.isNull())
    result = m_mapLayersLAC[std::wstring()];
  return result;
}

OdDbObjectId ExpDocument::GetLayer(ExpLACParam::ObjLAC kind) {
  const auto& map = paramsOf(m_pSettings).GetLACHolder().GetMap();
  const auto entry = map.find(kind);
  if (entry == map.end() || !entry->second.m_bChangeLayer)
    return OdDbObjectId();
  const auto found = m_mapLayersLAC.find(entry->second.m_strLayerName);
  return found == m_mapLayersLAC.end() ? OdDbObjectId() : found->second;
}

// ------------------------------------------------------------ line types

OdDbObjectId ExpDocument::AddLineStyle(OdDbDatabasePtr& pDb, int nStyleNum) {
  if (paramsOf(m_pSettings).GetStyleLinesByLayer())
    return pDb->getLinetypeByLayerId();
  // Each style is created once and then served from this map; adding it again would repeat the
  // name in the table.
  if (const auto found = m_mapLinetypes.find(nStyleNum); found != m_mapLinetypes.end())
    return found->second;
  std::wstring name = L"T5LT";
  if (nStyleNum >= 1 && nStyleNum <= int(std::size(kLineTypeSuffixes)))
    name += kLineTypeSuffixes[nStyleNum - 1];
  else
    name += std::to_wstring(nStyleNum);
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
  record->setName(OdString(name.c_str()));
  tvapi::ICurveStylePtr style = LibFunc::GetCurveStyle(nStyleNum);
  // Only this kind carries a stroke pattern. Other styles, and a style that is not found, get a
  // record without dashes, which draws as a continuous line.
  if (style && style->GetKind() == 1) {
    const std::vector<double> strokes = style->GetStrokes();
    // Whole pairs only: a stroke without its gap makes no pattern.
    const std::size_t pairs = strokes.size() / 2;
    double length = 0;
    record->setNumDashes(int(2 * pairs));
    for (std::size_t i = 0; i < pairs; ++i) {
      record->setDashLengthAt(int(2 * i), strokes[2 * i]);
      // Gaps are stored as negative lengths, while the pattern length adds up both as positive:
      // strokes 5, 2, 1, 2 give dashes 5, -2, 1, -2 and a length of 10.
      record->setDashLengthAt(int(2 * i + 1), -strokes[2 * i + 1]);
      length += strokes[2 * i] + strokes[2 * i + 1];
    }
    record->setPatternLength(length);
  }
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(pDb->getLinetypeTableId().openObject(OdDb::kForWrite));
  if (!table)
    return OdDbObjectId();
  const OdDbObjectId id = table->add(record);
  // A refused record is not remembered, so the next request for this style tries again.
  if (!id.isNull())
    m_mapLinetypes[nStyleNum] = id;
  return id;
}

// ------------------------------------------------------------ symbols

const ExpSymbolsMapHolder::map_t& ExpDocument::GetSymbolMap() const {
  // Returns a reference into the settings, which must therefore outlive every user of the map.
  return paramsOf(m_pSettings).GetSymbolsHolder().GetMapSHX();
}

const ExpSymbolsMapHolder::map_ttf_t& ExpDocument::GetSymbolMapTTF() const {
  return paramsOf(m_pSettings).GetSymbolsHolder().GetMapTTF();
}
