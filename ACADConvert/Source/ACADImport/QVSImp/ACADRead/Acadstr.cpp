/*
 * Reads a drawing and turns its entities into objects of a Tarven document or, in 3D mode, into
 * records of the 3D converter. ReadAcadFileTo2D opens the database, prepares the document, walks
 * the drawing through WalkBlocks and ReadBlocks, and then saves, closes or zooms. Entities met on
 * the walk of model space or of the chosen layouts go through ReadEntity, which finds the
 * converter attached to the entity's class. Positions build up on one matrix stack shared by all
 * readers, and block properties on a second stack, so pushes and pops must balance even after an
 * exception. ScanLineTypes is a separate pass that only fills the tuning's line-style rows.
 */
#include "ACADRead/Acadstr.h"
#include "ACADRead/ColoringBuilderFromPolyline.h"
#include "ACADRead/ImpMessages.h"
#include <tarven/CurveStylesBank.h>
#include <tarven/SystemCursor.h>
#include <QV/Logger/Log.h>


#include "ACADRead/InfoReport.h"
#include "ACADRead/OpenForRead.h"
#include "ACADRead/ProgressManager.h"
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/RdxfutilShapes.h"
#include "ACADRead/TextConversions.h"
#include "ACADRead/acadObj1.h"
#include "ImpApp.h"
#include "ImpHostAppServicesWraper.h"
#include "ImpParam.h"
#include "ImpResource.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/DbViewport.h>
#include <QV/Wrapper/OdDbAbstractViewTableRecord.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDictionary.h>
#include <QV/Wrapper/OdDbDictionaryIterator.h>
#include <QV/Wrapper/OdDbLayout.h>
#include <QV/Wrapper/OdDbLayoutManager.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbViewport.h>
#include <QV/Wrapper/OdDbXRefMan.h>
#include <QV/Wrapper/OdDbSymbolTable.h>
#include <QV/Wrapper/OdDbSymbolTableIterator.h>
#include <QV/Wrapper/OdDbViewportTable.h>
#include <QV/Wrapper/OdError.h>
#include <QV/Wrapper/OdInitialize.h>
#include <QV/Wrapper/WrapHelper.h>

#include <tarven/Files.h>
#include <tarven/MessageBox.h>
#include <tarven/Options.h>
#include <tarven/Resources.h>
#include <tarven3d/DXFConverter.h>

#include <cmath>
#include <exception>
#include <new>
#include <map>

// One matrix stack for all readers in the process. A matrix left on it would shift whatever is
// read next, which is why the walks note its depth and unwind to it.
SLWrapperLT ACAD_Reading::m_wrapLT;

namespace {

// Numbers by which callers ask QueryInterface for a view of the reader. Both 1 and 3 give the
// reading interface.
constexpr int kBaseInterface = 1;
constexpr int kReadingInterface = 3;
constexpr int kDataInterface = 4;
constexpr int kStoreInterface = 6;
constexpr int kTuningInterface = 7;

constexpr unsigned IDS_SCAN_FILE = 558;
constexpr unsigned ST_IMPORT_ERROR2 = 790;
constexpr unsigned ST_IMPORT_ERROR3 = 808;
constexpr unsigned ST_IMPORT_ERROR_FILE_VERSION = 870;
constexpr unsigned ST_IMPORT_ERROR_FILE_STRUCTURE = 871;
constexpr unsigned IDD_SCAN_BASEDIALOG = 12518;
constexpr unsigned kErrorBoxFlags = 0x2030;
constexpr unsigned kWalkErrorFlags = 0x30;
constexpr unsigned kNoDialogs = 0x200;
constexpr double kDefaultLineWeight = 0.18;
// Line weights below zero are not widths but rules: take the block's, take the layer's, or use the
// default. Other values are hundredths, so 25 means 0.25.
constexpr int kByBlock = -2;
constexpr int kByLayer = -1;
constexpr int kDefaultWeight = -3;

std::wstring text(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

template <class T>
T* engineAs(const OdDbObjectPtr& object) {
  // Casts the engine's object behind the wrapper, not the wrapper itself. A null object and an
  // object of another class both give null, so callers need only one test.
  return object ? dynamic_cast<T*>(object->engineObject()) : nullptr;
}

// A layer that does not open and one set to the default weight both give 0.18; a layer weight of
// 50 gives 0.5. A weight of 0 passes through as 0 and is raised later by SetParamsByBlock.
double layerWeight(const OdDbObjectId& layerId) {
  auto* layer = engineAs<QVDbLayerTableRecord>(OpenForRead(layerId));
  if (!layer)
    return kDefaultLineWeight;
  const int weight = int(layer->lineWeight());
  return weight == kDefaultWeight ? kDefaultLineWeight : weight * 0.01;
}

// What a walk changed in Tarven and in the wrapper, put back however the
// walk ends.
class WalkScope {
 public:
  // The depth is noted before ReadBlocks pushes its scale matrix, so the destructor removes that
  // matrix too. ReadBlocks relies on this and has no pop of its own for it.
  explicit WalkScope(SLWrapperLT& wrapper) : m_wrapper(wrapper), m_depth(wrapper.StackDepth()) {
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
  }
  ~WalkScope() {
    LibFunc::Doc2DDispatcher& dispatcher = LibFunc::Doc2DDispatcher::GetDocDisp();
    // A walk that ran out of memory ends here: each step, which may need
    // some, is taken on its own and none may end the process.
    const auto quietly = [](auto&& step) {
      try {
        step();
      } catch (...) {
      }
    };
    quietly([&] { dispatcher.DeletTmpObjs(); });
    if (m_treeOff)
      quietly([] { LibFunc::SetTreeSynchronize(true); });
    quietly([&] {
      while (m_wrapper.StackDepth() > m_depth)
        m_wrapper.DelMtrWLT();
    });
    quietly([&] { dispatcher.Reset(); });
  }
  WalkScope(const WalkScope&) = delete;
  WalkScope& operator=(const WalkScope&) = delete;
  // Kept apart from the constructor so that ReadBlocks can set up styles and layers and count
  // objects before tree synchronization stops. The flag makes the destructor switch it on again
  // only if it was switched off here.
  void treeOff() {
    LibFunc::SetTreeSynchronize(false);
    m_treeOff = true;
  }

 private:
  SLWrapperLT& m_wrapper;
  std::size_t m_depth;
  bool m_treeOff = false;
};

// The text-store references a conversion's prepares took go back however
// it ends: one a converter that throws between its prepare and its end
// kept would keep the reader and everything it read alive (the store and
// the reader hold each other). References others took and keep stay
// theirs; a block's parameters go back through their own scope.
class ConversionScope {
 public:
  // Notes how many store references are held when the conversion starts. With 2 held at the start
  // and 5 at the end, the three newer ones go back. Conversions nested inside each other therefore
  // leave the outer one's references alone.
  ConversionScope() : m_held(OdDbEntity_Dumper::HeldStoreCount()) {}
  ~ConversionScope() {
    try {
      OdDbEntity_Dumper::ReleaseHeldStores(m_held);
    } catch (...) {
    }
  }
  ConversionScope(const ConversionScope&) = delete;
  ConversionScope& operator=(const ConversionScope&) = delete;

 private:
  std::size_t m_held;
};

// The process's current directory is the drawing's while it is read.
class DirectoryScope {
 public:
  explicit DirectoryScope(const std::wstring& input) {
    std::wstring folder;
    // The change counts only if the old directory could be saved, the drawing's folder was found
    // and the switch worked. Otherwise m_changed stays false and restore does nothing, so the
    // process is never sent to an unknown directory.
    if (IOSGetCurrentDirectory(m_saved) == 0 && IOSDirExtract(input, folder) == 0 && !folder.empty())
      m_changed = IOSSetCurrentDirectory(folder) == 0;
  }
  // Out of memory the restore may fail: the process must not end for it.
  ~DirectoryScope() {
    try {
      restore();
    } catch (...) {
    }
  }
  DirectoryScope(const DirectoryScope&) = delete;
  DirectoryScope& operator=(const DirectoryScope&) = delete;
  void restore() {
    if (m_changed)
      IOSSetCurrentDirectory(m_saved);
    // Clearing the flag lets restore be called early and again by the destructor without a second
    // switch.
    m_changed = false;
  }

 private:
  std::wstring m_saved;
  bool m_changed = false;
};

// Undo recording off for the walk.
// Undo off and the graphic editor in its library mode while a file is
// read; both back at the end.
class UndoScope {
 public:
  UndoScope() : m_editor(CECore::GetCurrentGrEditor()) {
    SLWrapperLT::EnableUndo(false);
    if (m_editor)
      m_editor->SetLibraryMode(true);
  }
  ~UndoScope() {
    try {
      restore();
    } catch (...) {
    }
  }
  UndoScope(const UndoScope&) = delete;
  UndoScope& operator=(const UndoScope&) = delete;
  void restore() {
    if (m_off) {
      SLWrapperLT::EnableUndo(true);
      // The editor may have gone while the file was read, for example with its document. The kept
      // pointer is therefore compared with the current editor before it is used, and another
      // editor's mode is not touched.
      if (m_editor && m_editor == CECore::GetCurrentGrEditor())
        m_editor->SetLibraryMode(false);
    }
    m_off = false;
  }

 private:
  GrDocumentEditor* m_editor;
  bool m_off = true;
};

// The document's own curve styles stand for the style definitions Tarven
// handed over: the line-style map follows them.
void mapStyleDefinitions(const WsStyleDefinitionContainer* styles, ACADIFC_Tuning& tuning) {
  if (!styles || styles->IsEmpty())
    return;
  for (std::size_t i = 0; i < styles->GetCount(); ++i) {
    const auto* definition = dynamic_cast<const GrUserCurveStyleLibDefinition*>(styles->GetDefinition(i));
    if (!definition)
      continue;
    // Definitions and document share the style's name, not its id. The document's id is looked up
    // by name and then replaces the definition's id in every row that holds it; rows with other
    // ids stay as they are.
    const WsStyleId own = GetGrCurveStylesBank().FindStyle(definition->GetStyle().GetName(), 1, 2, 0);
    for (unsigned row = 0; row < tuning.GetSizeLStyles(); ++row)
      if (tuning.GetT5LineStyle(row).value == definition->GetStyleId().value)
        tuning.SetT5LineStyle(row, own);
  }
}

}  // namespace

bool CreateInterfaceReadACAD(ACADIFC_AcadReading** out, ImpServiceWraper& services) {
  if (!out)
    return false;
  // The reader is handed out through QueryInterface, which takes a reference for the caller. The
  // caller gives it back with ExtRelease and must not delete the reader directly.
  auto* reader = new ACAD_Reading(services);
  reader->QueryInterface(kReadingInterface, reinterpret_cast<void**>(out));
  return true;
}

ACAD_Reading::ACAD_Reading(ImpServiceWraper& services) : m_appServ(services) {
  // Left-justified in 15 places with five decimals: 12.5 becomes "12.50000" followed by seven
  // blanks.
  m_formatValDimension = L"%-15.5f";
  m_formatDeviation = L"%-15.5f";
}

ACAD_Reading::~ACAD_Reading() {
  releaseTuning();
  // The store and the reader hold each other. When ExtRelease destroys the reader the count is
  // already 0, so a release that comes back from the store meanwhile stops at the zero test and
  // does not delete the reader again.
  delete m_ru_storePrimitive;
  m_countReference = 0;
  // The cancel mark sits in the progress manager, which can outlive the reader. Left set, it would
  // make the next import stop at once.
  if (CProgressManager* progress = CProgressManager::GetProgressManager())
    progress->SetCancel(false);
}

void ACAD_Reading::releaseTuning() {
  if (m_tuning)
    m_tuning->ExtRelease();
  m_tuning = nullptr;
}

bool ACAD_Reading::QueryInterface(int numInterface, void** ifc) {
  if (!ifc)
    return false;
  // Each case casts to the base asked for before the address goes into the untyped pointer. The
  // bases of this class lie at different addresses, so storing plain "this" would give callers a
  // wrong pointer.
  switch (numInterface) {
    case kBaseInterface:
    case kReadingInterface:
      *ifc = static_cast<ACADIFC_AcadReading*>(this);
      ExtAddRef();
      return true;
    case kDataInterface:
      *ifc = static_cast<ACADIFC_GetData*>(this);
      ExtAddRef();
      return true;
    case kStoreInterface:
      // The store is made on the first request and kept for later ones. Init runs on every
      // request, so the store works with the tuning the reader holds at that time.
      if (!m_ru_storePrimitive)
        m_ru_storePrimitive = new RU_StorePrimitive(static_cast<ACADIFC_GetData*>(this));
      m_ru_storePrimitive->QueryInterface(kStoreInterface, ifc);
      m_ru_storePrimitive->Init(m_tuning);
      return *ifc != nullptr;
    case kTuningInterface:
      if (m_tuning)
        return m_tuning->QueryInterface(kTuningInterface, ifc);
      *ifc = nullptr;
      return false;
    default:
      *ifc = nullptr;
      return false;
  }
}

// Returns the count from before the call, while ExtRelease returns the one after it: from 2, this
// returns 2 and leaves 3.
unsigned ACAD_Reading::ExtAddRef() { return m_countReference++; }

unsigned ACAD_Reading::ExtRelease() {
  // A release at zero must not wrap the unsigned count round to a huge number. After the last real
  // release the reader is gone, so the caller may not touch it again.
  if (m_countReference == 0)
    return 0;
  if (--m_countReference == 0) {
    delete this;
    return 0;
  }
  return m_countReference;
}

// ------------------------------------------------------------ reading

OdDbDatabasePtr ACAD_Reading::ReadFile(const std::wstring& input, bool recover) {
  return ReadFile(nullptr, input, recover);
}

// Gives the opened database, or null for an empty name, a failed read or an exception. Failed
// reads and exceptions are reported here in a message box, so callers need not report them again.
OdDbDatabasePtr ACAD_Reading::ReadFile(tvapi::WindowHandle parent, const std::wstring& input, bool) {
  if (input.empty())
    return OdDbDatabasePtr();
  CProgressManager* progress = nullptr;
  try {
    progress = CProgressManager::CreateProgressManager();
    if (progress) {
      progress->BeginProgressDialog(parent, 0, IDD_SCAN_BASEDIALOG);
      progress->ShowPathLabels(false);
      GkTextMessage message(text(IDS_SCAN_FILE));
      progress->Initialize(100, 1, message);
      // Reading the file cannot be broken off half-way; a cancel only takes effect in the walk
      // that follows.
      progress->EnableCancel(false);
      m_appServ.SetProgressDlg(progress);
    }
    auto [status, database] = m_appServ.ReadFile(input.c_str());
    if (progress)
      m_appServ.DestroyProgressDlg();
    // The manager goes at the end of the conversion: the services keep no
    // pointer to it beyond the reading.
    m_appServ.SetProgressDlg(nullptr);
    if (status != QVDB::eOk) {
      // Two status values mean a format the reader does not know and get the version message. All
      // other failures are reported as a damaged file structure.
      const bool version = status == QVDB::eInvalidDwgVersion || status == QVDB::eUnknownDxfFileFormat;
      SysMessageBoxIdRes(version ? ST_IMPORT_ERROR_FILE_VERSION : ST_IMPORT_ERROR_FILE_STRUCTURE, ModuleInstance(),
                         kErrorBoxFlags, nullptr);
      return OdDbDatabasePtr();
    }
    return database;
  } catch (...) {
    SysMessageBoxIdRes(ST_IMPORT_ERROR2, ModuleInstance(), kErrorBoxFlags, nullptr);
    if (progress)
      m_appServ.DestroyProgressDlg();
    m_appServ.SetProgressDlg(nullptr);
    return OdDbDatabasePtr();
  }
}

// Returns the reader to the state before a file: no made styles, no counts, no current viewport.
// The tuning and the stack of block parameters are not touched, so this may run after the tuning
// has been set.
void ACAD_Reading::Reset() {
  m_arrayTextStyle.clear();
  m_madeTextStyles.clear();
  m_madeHatchStyles.clear();
  m_currentShift = 0;
  m_currentObjNumb = 0;
  m_modelObjCount = 0;
  m_fullObjCount = 0;
  m_currentViewport = OdDbObjectId();
  if (m_shapes)
    m_shapes->Reset();
  if (CInfoReport* report = CInfoReport::GetInfoDump())
    report->Clear();
}

bool ACAD_Reading::ReadAcadFileTo2D(const std::wstring& input, const std::wstring& target, ACADIFC_Tuning& tuning,
                                    WsStyleDefinitionContainer* styles, bool recover) {
  releaseTuning();
  tuning.ExtAddRef();
  m_tuning = &tuning;
  // An empty name counts as nothing to do and succeeds, with the new tuning already in place.
  if (input.empty())
    return true;
  OdDbDatabasePtr database = static_cast<ACADIFC_AcadReading*>(this)->ReadFile(input, recover);
  // Fields are evaluated only when tables are imported as tables, and this must happen before the
  // walk reads their texts.
  if (database && tuning.GetImportTypeObject(ot_tableObj) == imp_asTable)
    oddbEvaluateFields(database, 1);
  bool result = false;
  CProgressManager* progress = CProgressManager::GetProgressManager();
  if (database && !(progress && progress->IsCancel())) {
    Reset();
    if (CInfoReport* report = CInfoReport::GetInfoDump())
      report->SetInOutFiles(OdString(input.c_str()), OdString(target.c_str()));
    try {
      nsTFN::TFNManager::GetTFNManager()->m_dwgCodePage = int(database->getDWGCODEPAGE());
    } catch (const std::bad_alloc&) {
      // Memory running out ends the import, told, not one entity.
      throw;
    } catch (const std::exception&) {
      // A code page without a counterpart leaves the manager's.
    }
    const bool newFile = tuning.IsNewFile();
    // Stays null when reading into the open document. The later calls that close a document depend
    // on newFile or on this pointer, so the user's own document is not closed by them.
    tvapi::ITarvenDocumentPtr created;
    bool ready = true;
    if (newFile) {
      if (progress)
        progress->SetWindowTopmost(true);
      created = LibFunc::CreateDocument(tvapi::tvDocumentFragment, true);
      if (created)
        LibFunc::SetCurrentDocument(created);
      if (progress)
        progress->SetWindowTopmost(false);
      if (!created) {
        LibFunc::MessageBoxResult();
        ready = false;
      }
    }
    if (ready) {
      // Comes after a new document has been made current, because the scope keeps the editor that
      // is current at this moment and switches that one to library mode.
      UndoScope undo;
      mapStyleDefinitions(styles, tuning);
      if (CLineStyleTable* top = m_lineStyles.Top()) {
        top->Reset();
        top->SetCastToT5();
      }
      DirectoryScope directory(input);
      // Read once before the walk, so that the messages and the closing below all follow the same
      // setting.
      const unsigned config = VI::GetAppConfig();
      const bool walked = WalkBlocks(*database);
      // Goes back before the save, so a relative target path is not resolved against the drawing's
      // folder. If the walk throws, the destructor does the same.
      directory.restore();
      // The document holds all it takes of the drawing: the drawing goes
      // before the document is saved, not beside it.
      m_appServ.CloseDB(database);
      if (walked)
        if (GrDocumentEditor* editor = CECore::GetCurrentGrEditor()) {
          // What was read changes the document's extent and where its
          // objects lie.
          editor->SetDirtyGabarit();
          if (MdViewEditor* view = CECore::CurrentViewEditor(editor, false))
            view->ReInitBuildQuickSearcherObj();
        }
      if (!walked) {
        if (!(config & kNoDialogs))
          SysMessageBoxIdRes(ST_IMPORT_ERROR3, ModuleInstance(), kWalkErrorFlags, nullptr);
        // Undo and the editor's mode are put back while the document is still open. Once it is
        // closed, its editor is no longer the current one and would be passed over.
        undo.restore();
        if (created)
          LibFunc::CloseDocument(created, false);
      } else {
        const bool cancelled = IsCanceled();
        // Blind means that nobody looks at the result: the application shows no dialogs, or the
        // tuning asks for it. A new document is then saved by its own pointer and closed
        // afterwards.
        const bool blind = (config & kNoDialogs) || tuning.IsBlindMode();
        bool saved = true;
        if (!cancelled) {
          WaitCursor waiting(GuiApp(), tarven::GetSystemCursor(tarven::wait));
          if (newFile && !target.empty()) {
            tvapi::ITarvenDocumentPtr active;
            saved = LibFunc::SaveDocument(blind ? created : active, target);
            if (!saved)
              LibFunc::MessageBoxResult();
          }
          if (progress)
            progress->SetProgressPercent(1.0);
        }
        undo.restore();
        bool zoom = !cancelled;
        if (newFile && (cancelled || blind)) {
          // The second argument is true only for a finished import with dialogs allowed. A
          // cancelled import passes false. In either case no view is left to zoom to.
          LibFunc::CloseDocument(created, !(config & kNoDialogs) && !cancelled);
          zoom = false;
        }
        if (zoom) {
          // The views show what was read before they are zoomed to it.
          if (GrDocumentEditor* editor = CECore::GetCurrentGrEditor())
            editor->UpdateAllViews(0);
          LibFunc::ZoomPrevNextOrAll(tvapi::tvZoomAll);
        }
        if (CInfoReport* report = CInfoReport::GetInfoDump()) {
          report->FormBody();
          if (!report->IsEmpty())
            report->Show();
        }
        // A cancelled import and a failed save both count as failure, although the walk itself
        // went through.
        result = !cancelled && saved;
      }
    } else {
      m_appServ.CloseDB(database);
      return false;
    }
  }
  // Rows that were pointed at styles of this document go back to system style 1, so the tuning
  // carries no such id into the next import.
  for (unsigned i = 0; i < tuning.GetSizeLStyles(); ++i)
    if (!tuning.GetT5LineStyle(i).IsSystem())
      tuning.SetT5LineStyle(i, WsStyleId(1, WsStyleId::cs_system));
  // Also reached with a null database after a failed read, and with one already closed above, so
  // CloseDB has to accept both.
  m_appServ.CloseDB(database);
  return result;
}

// ------------------------------------------------------------ the walk

bool ACAD_Reading::WalkBlocks(OdDbDatabase& database) {
  try {
    odgsInitialize();
    // A static flag of the converters, cleared so that a value settled for an earlier drawing is
    // not kept for this one.
    OdDbEntity_Dumper::m_toleranceInit = false;
    // External drawings are loaded afresh for every file read.
    OdDbXRefMan::unloadXRefSet();
    ReadBlocks(database);
    odgsUninitialize();
    // True means that the walk ended without an exception. It does not say that anything was made:
    // a drawing without a usable active viewport also ends here.
    return true;
  } catch (const std::bad_alloc&) {
    // Memory running out ends the import, told, not one entity.
    throw;
  } catch (const std::exception&) {
    odgsUninitialize();
    return false;
  }
}

bool ACAD_Reading::ReadBlocks(OdDbDatabase& database) {
  WalkScope scope(m_wrapLT);
  GkMatrix3D scale;
  // The drawing's scale lies at the bottom of the stack, so it applies to everything pushed later.
  // Without a tuning the scale is 1.
  scale.Scale(m_tuning ? m_tuning->GetScale() : 1.0);
  m_wrapLT.AddMtrWLT(scale);
  bool to3D = false;
  if (ImpSettingsPtr settings = ImpSettings::GetSettings())
    to3D = settings->GetReadingTo3D();
#ifdef QV_ODA_BUILD
  if (to3D)
    InitDisplaySystem3D(OdSmartPtr<OdDbDatabase>(&database));
#endif
  if (!to3D) {
    InitTextStyle(database);
    // With everything going to the current layer no layer table is built, and SetLayerForObject
    // then takes the current layer's number without asking the table.
    if (!m_tuning || !m_tuning->IsCurLayer()) {
      InitLayerTable(database);
      SetToModelLayerTable();
    }
    m_wrapLT.InitCurrentViewScale();
  }
  // Must come before either walk. The model-space progress is derived from it, and countObjects
  // adds it for every viewport, since a viewport shows model space once more.
  m_modelObjCount = CountObjectsInBlock(database.getModelSpaceId());
  scope.treeOff();
  const bool fragments = !to3D && m_tuning && m_tuning->GetImportTypeObject(ot_blockObj) == imp_asFrgInsert;
  if (fragments)
    InitFragCache();
  // A 3D import reads model space whatever the tuning says, and so does a reader without a tuning.
  // Layouts are read only in 2D and on request.
  if (to3D || !m_tuning || m_tuning->IsStoreToModelSpace())
    readModelSpace(database, to3D);
  else
    ReadFromPaperSpace(database);
  if (fragments)
    ClearFragCache();
  return true;
}

void ACAD_Reading::InitFragCache() {
  m_fragCache = std::make_unique<CFragmentsCache>();
  // The reader is passed in both of its roles, as source of data and as reader of entities, before
  // Init is called on the cache.
  m_fragCache->Initialize(static_cast<ACADIFC_GetData*>(this), this);
  m_fragCache->Init();
}

void ACAD_Reading::ClearFragCache() {
  if (m_fragCache)
    m_fragCache->Clear();
}

// ------------------------------------------------------------ paper space

void ACAD_Reading::GetLayoutsList(OdDbDatabase& database, std::vector<OdDbObjectId>& ids) const {
  OdDbLayoutManager* manager = m_appServ.GetLayoutManager();
  if (!manager)
    return;
  m_unplacedLayouts.clear();
  const int count = manager->countLayouts(&database);
  // One slot for each tab, all invalid at first. A tab order that no layout uses leaves its slot
  // invalid, and that is how later code recognizes a gap.
  ids.assign(count > 0 ? std::size_t(count) : 0, OdDbObjectId());
  OdDbObjectPtr object = OpenForRead(database.getLayoutDictionaryId(false));
  auto* dictionary = dynamic_cast<OdDbDictionary*>(object.get());
  if (!dictionary)
    return;
  long modelTab = -1;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); it && !it->done(); it->next()) {
    OdDbObjectPtr entry = OpenForRead(it->objectId());
    auto* layout = dynamic_cast<OdDbLayout*>(entry.get());
    if (!layout)
      continue;
    const int tab = layout->getTabOrder();
    const bool model = layout->getLayoutName() == L"Model";
    // A tab order out of range or already taken would otherwise push a
    // layout out of the list unseen: it is reported instead.
    if (tab < 0 || std::size_t(tab) >= ids.size() || ids[std::size_t(tab)].isValid()) {
      if (!model)
        m_unplacedLayouts.push_back(std::wstring(layout->getLayoutName().c_str()));
      continue;
    }
    ids[std::size_t(tab)] = it->objectId();
    if (model)
      modelTab = tab;
  }
  // Model space is not a sheet, so its slot goes and the later ones move up. With Model at tab 0,
  // A at 1 and B at 2, the list becomes A, B, and A has number 0.
  if (modelTab >= 0)
    ids.erase(ids.begin() + modelTab);
}

void ACAD_Reading::GetLayouts(OdDbDatabase& database, std::vector<sLayout>& layouts) const {
  std::vector<OdDbObjectId> ids;
  GetLayoutsList(database, ids);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    OdDbObjectPtr entry = OpenForRead(ids[i]);
    auto* layout = dynamic_cast<OdDbLayout*>(entry.get());
    if (!layout)
      continue;
    sLayout record;
    record.m_bRead = true;
    // The number is the place in the list of ids, not in the result. If slot 1 is a gap, the
    // records carry 0 and 2, and ReadFromPaperSpace uses these numbers to find the layout again.
    record.m_number = i;
    record.m_name = layout->getLayoutName().c_str();
    layouts.push_back(record);
  }
}

int ACAD_Reading::CntEntityInPaperSpace(OdDbDatabase& database) {
  OdDbObjectPtr object = OpenForRead(database.getLayoutDictionaryId(true));
  auto* dictionary = dynamic_cast<OdDbDictionary*>(object.get());
  if (!dictionary)
    return 0;
  int count = 0;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); it && !it->done(); it->next()) {
    OdDbObjectPtr entry = OpenForRead(it->objectId());
    auto* layout = dynamic_cast<OdDbLayout*>(entry.get());
    if (layout && layout->overallVportId().isValid() && layout->getBlockTableRecordId().isValid())
      count += CountObjectsInBlock(layout->getBlockTableRecordId());
  }
  // A tenth is added as reserve: 200 objects count as 220, so the bar stands near 91 percent after
  // the last of them. ReadAcadFileTo2D sets it to full after saving.
  return count + count / 10;
}

void ACAD_Reading::CalcGab(const OdDbBlockTableRecord& block, QVGeExtents3d& extents,
                           const OdDbViewport* overallViewport) const {
  std::set<QVDbObjectId> chain;
  calcGab(block, extents, overallViewport, chain);
}

void ACAD_Reading::calcGab(const OdDbBlockTableRecord& block, QVGeExtents3d& extents,
                           const OdDbViewport* overallViewport, std::set<QVDbObjectId>& chain) const {
  // The chain holds the blocks now being measured, from the outermost inwards. A block that
  // contains itself, directly or through others, meets its own id and adds nothing, which ends the
  // recursion. The id is removed at the end, so a block inserted twice side by side is measured
  // both times.
  if (!chain.insert(QVDbObjectId(block.objectId())).second)
    return;
  constexpr double kUnbounded = 1.7976931348623157e308;
  for (OdDbObjectIteratorPtr it = block.newIterator(true, true); !it->done(); it->step()) {
    OdDbObjectPtr member = OpenForRead(it->objectId());
    auto* entity = dynamic_cast<OdDbEntity*>(member.get());
    if (!entity)
      continue;
    QVGeExtents3d own;
    // The class is compared exactly. Multi-line text is measured by its actual text corners, and a
    // class derived from one of the three named here falls through to the general extents.
    if (entity->isA() == OdDbMText::desc()) {
      QVGePoint3dArray points;
      static_cast<OdDbMText*>(entity)->getActualBoundingPoints(points, 0, 0);
      for (unsigned i = 0; i < points.size(); ++i)
        own.addPoint(points[i]);
    } else if (entity->isA() == OdDbBlockReference::desc()) {
      auto* reference = static_cast<OdDbBlockReference*>(entity);
      OdDbObjectPtr inner = OpenForRead(reference->blockTableRecord());
      if (auto* record = dynamic_cast<OdDbBlockTableRecord*>(inner.get())) {
        calcGab(*record, own, nullptr, chain);
        // The inner extents are in the block's own coordinates and are moved to where the
        // reference places them. Empty extents are left alone, because they have no corners to
        // transform.
        if (own.isValidExtents())
          own.transformBy(reference->blockTransform());
      }
    } else if (entity->isA() == OdDbViewport::desc()) {
      // The overall viewport stands for the sheet itself. Counting it would make the extents
      // follow the paper view and not what is drawn on it.
      if (overallViewport && overallViewport->objectId() == entity->objectId())
        continue;
      auto* viewport = static_cast<OdDbViewport*>(entity);
      const QVGePoint3d centre = viewport->centerPoint();
      const double halfWidth = viewport->width() / 2;
      const double halfHeight = viewport->height() / 2;
      // Only width and height bound a viewport; its depth is left open. Centred at x 100 and 200
      // wide, it covers x from 0 to 200 and any z.
      own.set(QVGePoint3d(centre.x - halfWidth, centre.y - halfHeight, -kUnbounded),
              QVGePoint3d(centre.x + halfWidth, centre.y + halfHeight, kUnbounded));
    } else if (entity->getGeomExtents(own) != 0) {
      continue;
    }
    if (own.isValidExtents())
      extents.addExt(own);
  }
  chain.erase(QVDbObjectId(block.objectId()));
}

bool ACAD_Reading::IsValidViewport(const OdDbViewport& viewport) {
  if (!viewport.isOn())
    return false;
  QVGeExtents3d extents;
  if (viewport.getGeomExtents(extents) != 0 || !extents.isValidExtents())
    return false;
  const QVGeTol& tol = QVGeContext::gTol;
  const QVGePoint3d origin(0, 0, 0);
  // A viewport with its lowest or highest corner at the origin is turned down, even if it lies
  // inside the layout.
  if (extents.minPoint().isEqualTo(origin, tol) || extents.maxPoint().isEqualTo(origin, tol))
    return false;
  const QVGeExtents3d& layout = GetCurrentBlockForLayerExt();
  const double t = tol.equalPoint();
  const QVGePoint3d& lmin = layout.minPoint();
  const QVGePoint3d& lmax = layout.maxPoint();
  const QVGePoint3d& vmin = extents.minPoint();
  const QVGePoint3d& vmax = extents.maxPoint();
  // The viewport must lie inside the current layout on all three axes. Each side may stick out by
  // the point tolerance, so a shared edge does not fail through rounding.
  return lmin.x <= vmin.x + t && lmin.y <= vmin.y + t && lmin.z <= vmin.z + t && lmax.x >= vmax.x - t &&
         lmax.y >= vmax.y - t && lmax.z >= vmax.z - t;
}

bool ACAD_Reading::ReadFromPaperSpace(OdDbDatabase& database) {
  std::vector<sLayout> all;
  // With a tuning this points at the tuning's own list. An empty list is filled with all layouts,
  // and the list is cleared at the end, so a choice holds for one file only.
  std::vector<sLayout>* chosen = m_tuning ? &m_tuning->GetLayouts() : &all;
  if (chosen->empty())
    GetLayouts(database, *chosen);
  std::vector<OdDbObjectId> ids;
  GetLayoutsList(database, ids);
  // A chosen list is matched by number against the layouts that open, so a
  // gap in the tab orders does not lose every layout.
  std::size_t valid = 0;
  for (const OdDbObjectId& id : ids)
    if (id.isValid())
      ++valid;
  // Layouts that found no free slot cannot be read. They are added to the error count so that the
  // user learns of them.
  if (!m_unplacedLayouts.empty())
    if (ImpSettingsPtr settings = ImpSettings::GetSettings())
      settings->SetNumErrsDWGDb(settings->GetNumErrsDWGDb() + int(m_unplacedLayouts.size()));
  bool read = false;
  // The choice must have been made against this same set of layouts. With slots A, gap, C and D it
  // needs three records; any other size means the numbers may point at the wrong sheets, and
  // nothing is read.
  if (!ids.empty() && !chosen->empty() && chosen->size() == valid) {
    read = true;
    m_fullObjCount = CntEntityInPaperSpace(database);
    double offset = 0;
    for (const sLayout& choice : *chosen) {
      if (IsCanceled())
        break;
      if (!choice.m_bRead || choice.m_number >= ids.size() || !ids[choice.m_number].isValid())
        continue;
      OdDbObjectPtr entry = OpenForRead(ids[choice.m_number]);
      auto* layout = dynamic_cast<OdDbLayout*>(entry.get());
      if (!layout || !layout->overallVportId().isValid())
        continue;
      OdDbObjectPtr overallObject = OpenForRead(layout->overallVportId());
      auto* overall = dynamic_cast<OdDbViewport*>(overallObject.get());
      if (!layout->getBlockTableRecordId().isValid())
        continue;
      OdDbObjectPtr blockObject = OpenForRead(layout->getBlockTableRecordId());
      auto* block = dynamic_cast<OdDbBlockTableRecord*>(blockObject.get());
      if (!block)
        continue;
      // Either the extents are worked out entity by entity, leaving out the overall viewport, or
      // the block's own answer is taken. Both start from empty extents, so nothing remains from
      // the sheet before.
      if (m_tuning && m_tuning->IsNeedUpdateLayoutExtents()) {
        m_curLayoutExtents = QVGeExtents3d();
        CalcGab(*block, m_curLayoutExtents, overall);
      } else {
        m_curLayoutExtents = QVGeExtents3d();
        block->getGeomExtents(m_curLayoutExtents);
      }
      const bool empty = !m_curLayoutExtents.isValidExtents();
      // Puts the sheets side by side along x. If the first runs from -10 to 287, its shift is 10
      // and the offset becomes 297. A second one starting at 5 is shifted by 292 and so begins at
      // 297.
      m_currentShift = offset - (empty ? 0.0 : m_curLayoutExtents.minPoint().x);
      m_wrapLT.AddMtrWLT(m_currentShift, 0, 0, 0, 1, 1, 1);
      // Taken after the push, so unwinding after a failed entity stops above the sheet's matrix.
      // The remaining entities still need that matrix, and the pop after the loop removes it.
      const std::size_t depth = m_wrapLT.StackDepth();
      int failed = 0;
      for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done() && !IsCanceled(); it->step()) {
        OdDbObjectPtr member = OpenForRead(it->objectId());
        auto* entity = dynamic_cast<OdDbEntity*>(member.get());
        // Layers can be frozen for the sheet alone, and the overall viewport knows which. Viewport
        // entities are exempt, so a frozen layer does not hide the view they show.
        const bool frozen = entity && overall && entity->isA() != OdDbViewport::desc() &&
                            overall->isLayerFrozenInViewport(entity->layerId());
        if (entity && !frozen) {
          try {
            ReadEntity(it->objectId(), false, true);
          } catch (const std::bad_alloc&) {
            // Memory running out ends the import, told, not one entity.
            throw;
          } catch (const std::exception&) {
            ++failed;
            while (m_wrapLT.StackDepth() > depth)
              m_wrapLT.DelMtrWLT();
          }
        }
        MoveProgress();
      }
      m_wrapLT.DelMtrWLT();
      if (failed != 0)
        if (ImpSettingsPtr settings = ImpSettings::GetSettings())
          settings->SetNumErrsDWGDb(settings->GetNumErrsDWGDb() + failed);
      // An empty sheet takes up no width, so the next one starts at the same place.
      if (!empty)
        offset += std::fabs(m_curLayoutExtents.maxPoint().x - m_curLayoutExtents.minPoint().x);
    }
  }
  chosen->clear();
  return read;
}

bool ACAD_Reading::readModelSpace(OdDbDatabase& database, bool to3D) {
  // Again with a tenth as reserve, so the bar does not reach its end before the document is saved.
  m_fullObjCount = m_modelObjCount + m_modelObjCount / 10;
  OdDbObjectPtr table = OpenForRead(database.getViewportTableId());
  auto* viewports = dynamic_cast<OdDbViewportTable*>(table.get());
  if (!viewports) {
    Log::Get(impmsg::kChannel)->warn(impmsg::kModelSpaceNotRead, impmsg::kNoViewportTable);
    return false;
  }
  OdDbObjectPtr active = OpenForRead(viewports->getActiveViewportId());
  auto* record = dynamic_cast<OdDbAbstractViewTableRecord*>(active.get());
  if (!record) {
    Log::Get(impmsg::kChannel)->warn(impmsg::kModelSpaceNotRead, impmsg::kNoActiveViewport);
    return false;
  }
  GkMatrix3D placement;
  if (!to3D) {
    m_viewDirection = record->viewDirection();
    // Model space as its active viewport shows it, as a paper-space
    // viewport shows it too; only the turn of the view: its place is not
    // the sheet's.
    placement = m_wrapLT.ViewMatrix(m_viewDirection, record->target(), record->viewTwist());
    // Row 3 carries the shift of the view. Clearing it leaves only the rotation, so objects stay
    // around the drawing's own origin.
    placement.SetRow(3, 0, 0, 0);
  }
  m_wrapLT.AddMtrWLT(placement);
  // In 3D model space is one composite of the back end, named after the
  // model file.
  struct CompositeScope {
    DXFConverter* converter = nullptr;
    ~CompositeScope() {
      try {
        // The pointer stays null in 2D, so nothing is closed there. In 3D the destructor ends the
        // composite on every return and also when memory runs out in the loop.
        if (converter)
          converter->EndComposite();
      } catch (...) {
      }
    }
  } composite;
  if (to3D) {
    unsigned char handle[8] = {};
    // The active viewport record lends its handle to the composite, since model space as a whole
    // needs one identity in the back end.
    record->getDbHandle().bytes(handle);
    std::wstring name;
    if (ImpSettingsPtr settings = ImpSettings::GetSettings())
      IOSPureFileExtract(settings->GetOutFileName(), name);
    GkMatrix3D blockTransform;
    composite.converter = Get3DConverter();
    composite.converter->BeginComposite(
        blockTransform, DXFCompositeData(DXFHandle(handle), name.c_str(), GkVector3D(1, 1, 1), GkMatrix3D(), placement));
  }
  OdDbObjectPtr model = OpenForRead(database.getModelSpaceId());
  if (auto* block = dynamic_cast<OdDbBlockTableRecord*>(model.get())) {
    int failed = 0;
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done() && !IsCanceled(); it->step()) {
      // Noted anew for each entity. A converter that throws may leave matrices behind, and these
      // are removed before the next entity is placed.
      const std::size_t depth = m_wrapLT.StackDepth();
      try {
        ReadEntity(it->objectId(), false, true);
      } catch (const std::bad_alloc&) {
        // Memory running out ends the import, told, not one entity.
        throw;
      } catch (const std::exception&) {
        // One entity the engine cannot give does not end the import.
        ++failed;
        while (m_wrapLT.StackDepth() > depth)
          m_wrapLT.DelMtrWLT();
      }
      MoveProgress();
    }
    if (failed != 0)
      if (ImpSettingsPtr settings = ImpSettings::GetSettings())
        settings->SetNumErrsDWGDb(settings->GetNumErrsDWGDb() + failed);
  }
  m_wrapLT.DelMtrWLT();
  return true;
}

tvapi::IAPIObjectPtr ACAD_Reading::ReadEntity(const OdDbObjectId& id, bool necessarily, bool transform) {
  // The pointer keeps the object open until the conversion is over. An id that does not open, or
  // that is no entity, gives null without a warning.
  OdDbObjectPtr object = OpenForRead(id);
  auto* entity = dynamic_cast<OdDbEntity*>(object.get());
  if (!entity)
    return tvapi::IAPIObjectPtr();
  return ReadEntity(*entity, necessarily, transform, false);
}

// Tells whether the entity is part of another one: the text a leader points from, or the outline
// that clips a viewport. The entity does not know this itself, so its reactors are searched for a
// leader or viewport that names it.
bool ACAD_Reading::isDependent(OdDbEntity& ent) const {
  const OdDbObjectIdArray reactors = ent.getPersistentReactors();
  const QVDbObjectId self = ent.objectId();
  for (unsigned i = 0; i < reactors.size(); ++i) {
    OdDbObjectPtr reactor = OpenForRead(reactors[i]);
    if (auto* leader = engineAs<QVDbLeader>(reactor)) {
      if (leader->annotationObjId() == self)
        return true;
    } else if (auto* viewport = engineAs<QVDbViewport>(reactor)) {
      if (viewport->nonRectClipEntityId() == self)
        return true;
    }
  }
  return false;
}

tvapi::IAPIObjectPtr ACAD_Reading::ReadEntity(OdDbEntity& ent, bool necessarily, bool transform,
                                              bool intersectViewportBoundary) {
  // The walks pass false and so leave out parts of a leader or viewport. A caller that wants such
  // a part on its own passes true.
  if (!necessarily && isDependent(ent))
    return tvapi::IAPIObjectPtr();
  const QVRxClass* protocol = OdDbEntity_Dumper::desc();
  auto* converter = protocol ? dynamic_cast<OdDbEntity_Dumper*>(ent.queryX(protocol)) : nullptr;
  if (!converter) {
    Log::Get(impmsg::kChannel)
        ->warn(impmsg::kNotConverted, rdxfutil::EntityClassName(&ent).c_str(), rdxfutil::EntityHandle(&ent),
               impmsg::kNoConverterOfItsKind);
    return tvapi::IAPIObjectPtr();
  }
  // The converter belongs to the entity's class and not to one entity or reader. It must be tied
  // to this reader and tuning before each use, or it would work with those of its last call.
  converter->Init(static_cast<ACADIFC_GetData*>(this), m_tuning, static_cast<ACADIFC_AcadReading*>(this));
  converter->IntersectViewportBoundary(intersectViewportBoundary);
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings)
    return tvapi::IAPIObjectPtr();
  if (settings->GetReadingTo3D()) {
    // The model's records only grow: none new means nothing went into it.
    DXFConverter* model = Get3DConverter();
    const std::size_t before = model ? model->Records().size() : 0;
    converter->SetTo3DModel(ent, transform);
    if (model && model->Records().size() == before && !IsInsideBlock() && ent.visibility() != OdDb::kInvisible)
      Log::Get(impmsg::kChannel)
          ->warn(impmsg::kNotConverted, rdxfutil::EntityClassName(&ent).c_str(), rdxfutil::EntityHandle(&ent),
                 impmsg::kMadeNothing);
    // A 3D import makes no document object, so null is the normal result here. Success shows only
    // in the growing number of records.
    return tvapi::IAPIObjectPtr();
  }
  tvapi::IAPIObjectPtr made;
  {
    // The inner block ends the scope before the result is looked at, so the store references are
    // back whether the converter returned or threw.
    const ConversionScope conversion;
    made = converter->SetToModel(ent, transform);
  }
  // What the walk hands over and comes to nothing is said, so no drop is
  // silent; inside blocks the block's own conversion speaks for it.
  if (!made && !IsInsideBlock() && ent.visibility() != OdDb::kInvisible)
    Log::Get(impmsg::kChannel)
        ->warn(impmsg::kNotConverted, rdxfutil::EntityClassName(&ent).c_str(), rdxfutil::EntityHandle(&ent),
               impmsg::kMadeNothing);
  return made;
}

void ACAD_Reading::ScanLineTypes(OdDbDatabase* database, ACADIFC_Tuning& tuning) {
  Reset();
  // The new reference is taken before the old one goes. If the same tuning is passed in again, its
  // count cannot drop to zero in between.
  tuning.ExtAddRef();
  releaseTuning();
  m_tuning = &tuning;
  if (!database)
    return;
  OdDbObjectPtr tableObject = OpenForRead(database->getBlockTableId());
  auto* blocks = dynamic_cast<OdDbSymbolTable*>(tableObject.get());
  if (!blocks)
    return;
  // Lets through only blocks that belong to a layout, which includes model space. It returns the
  // object and not the record, so the caller keeps the block open while walking it.
  auto layoutBlock = [](const OdDbObjectId& id) {
    OdDbObjectPtr object = OpenForRead(id);
    auto* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
    return block && block->isLayout() ? object : OdDbObjectPtr();
  };
  // A first pass counts the objects, because the percentage needs the total before the first step.
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(true, true); !it->done() && !IsCanceled(); it->step())
    if (layoutBlock(it->getRecordId()))
      m_fullObjCount += CountObjectsInBlock(it->getRecordId());
  std::vector<std::unique_ptr<LStylesAcadAndT5>> list;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(true, true); !it->done() && !IsCanceled(); it->step()) {
    OdDbObjectPtr object = layoutBlock(it->getRecordId());
    auto* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
    if (!block)
      continue;
    for (OdDbObjectIteratorPtr entities = block->newIterator(true, true); !entities->done() && !IsCanceled();
         entities->step()) {
      const OdDbObjectId id = entities->objectId();
      if (!id.isValid())
        continue;
      OdDbObjectPtr member = OpenForRead(id);
      if (auto* entity = dynamic_cast<OdDbEntity*>(member.get()))
        ScanLineTypes(*entity, list);
      MoveProgress();
    }
    // Leaves before the rows are rebuilt, so after a cancel the tuning keeps the rows of the last
    // block that was scanned completely.
    if (IsCanceled())
      break;
    // The list grows over all blocks, and after each block the rows are replaced by the whole list
    // so far. Deleting from the end keeps the remaining indices valid.
    for (unsigned i = tuning.GetSizeLStyles(); i > 0; --i)
      tuning.DeleteLineTypeAndStyle(i - 1);
    for (unsigned i = 0; i < list.size(); ++i)
      tuning.InsertLineTypeAndStyle(i, list[i]->acadColor, list[i]->lineTypeACAD, WsStyleId(1, WsStyleId::cs_system),
                                    list[i]->lineThick);
  }
}

bool ACAD_Reading::ScanLineTypes(const OdDbEntity& ent, std::vector<std::unique_ptr<LStylesAcadAndT5>>& list) {
  const QVRxClass* protocol = OdDbEntity_Dumper::desc();
  auto* converter = protocol ? dynamic_cast<OdDbEntity_Dumper*>(ent.queryX(protocol)) : nullptr;
  if (!converter)
    return false;
  converter->Init(static_cast<ACADIFC_GetData*>(this), m_tuning, static_cast<ACADIFC_AcadReading*>(this));
  return converter->ScanLineTypes(ent, list);
}

int ACAD_Reading::CountObjectsInBlock(const OdDbObjectId& blockId) {
  std::set<QVDbObjectId> chain;
  return countObjects(blockId, chain);
}

int ACAD_Reading::countObjects(const OdDbObjectId& blockId, std::set<QVDbObjectId>& chain) {
  OdDbObjectPtr object = OpenForRead(blockId);
  auto* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
  // As in calcGab, the chain stops a block that contains itself, while the same block may count
  // again elsewhere. A block with one line and two references to a block of three entities counts
  // 1 + 2 * (1 + 3) = 9.
  if (!block || !chain.insert(QVDbObjectId(blockId)).second)
    return 0;
  int count = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step()) {
    OdDbObjectPtr member = OpenForRead(it->objectId());
    if (!dynamic_cast<OdDbEntity*>(member.get()))
      continue;
    ++count;
    if (auto* reference = engineAs<QVDbBlockReference>(member))
      count += countObjects(WrapHelper::ToOd(reference->blockTableRecord()), chain);
    else if (engineAs<QVDbViewport>(member))
      count += m_modelObjCount;
  }
  chain.erase(QVDbObjectId(blockId));
  return count;
}

void ACAD_Reading::MoveProgress() {
  ++m_currentObjNumb;
  CProgressManager* progress = CProgressManager::GetProgressManager();
  // Without a total there is nothing to divide by, and the bar stays where it is.
  if (progress && m_fullObjCount > 0)
    progress->SetProgressPercent(double(m_currentObjNumb) / double(m_fullObjCount));
}

bool ACAD_Reading::IsCanceled() {
  CProgressManager* progress = CProgressManager::GetProgressManager();
  return progress && progress->IsCancel();
}

void ACAD_Reading::SetCanceled(bool cancel) {
  if (CProgressManager* progress = CProgressManager::GetProgressManager())
    progress->SetCancel(cancel);
}

// ------------------------------------------------------------ blocks

void ACAD_Reading::SetParamsByBlock(const OdDbEntity& reference) {
  ParamByBlock param;
  param.blockLayerName = reference.layer();
  param.blockLayerId = reference.layerId();
  // Resolves the reference's line weight to a plain width, so entities inside the block need not
  // look further out. A weight taken from the block uses the entry below on the stack, which is
  // already resolved: inside an outer block of 0.5 it gives 0.5.
  const int weight = int(reference.lineWeight());
  if (weight == kByBlock)
    param.lineWeight = m_arrBlocksParam.empty() ? kDefaultLineWeight : m_arrBlocksParam.back().lineWeight;
  else if (weight == kByLayer)
    param.lineWeight = layerWeight(param.blockLayerId);
  else
    param.lineWeight = weight * 0.01;
  // Catches what is no usable width. The default mark -3 turns into -0.03 and a weight of 0 stays
  // 0; both become 0.18.
  if (param.lineWeight <= 0)
    param.lineWeight = kDefaultLineWeight;
  param.lineType = reference.linetypeId();
  // Each push needs one RestoreParamsByBlock when the block is finished, or later entities would
  // inherit from a block they are not in.
  m_arrBlocksParam.push_back(param);
}

void ACAD_Reading::RestoreParamsByBlock() {
  if (!m_arrBlocksParam.empty())
    m_arrBlocksParam.pop_back();
}

ParamByBlock* ACAD_Reading::GetParamByCurrentBlock() {
  // Points into the stack, so it holds only until the next block is entered or left.
  return m_arrBlocksParam.empty() ? nullptr : &m_arrBlocksParam.back();
}

OdString ACAD_Reading::GetFirstOwnerBlocklayerName() {
  // Searches from the innermost block outwards and passes over layer "0" and empty names. With A
  // outside and "0" inside the answer is A; with A outside and B inside it is B.
  for (auto it = m_arrBlocksParam.rbegin(); it != m_arrBlocksParam.rend(); ++it)
    if (!it->blockLayerName.isEmpty() && !(it->blockLayerName == L"0"))
      return it->blockLayerName;
  return OdString(L"");
}

OdString ACAD_Reading::GetFirstBlockLayerName() {
  return m_arrBlocksParam.empty() ? OdString(L"") : m_arrBlocksParam.front().blockLayerName;
}

OdDbObjectId ACAD_Reading::SetCurrentViewportId(const OdDbObjectId& id) {
  // The previous id is returned so that a caller can put it back after reading the contents of a
  // viewport.
  OdDbObjectId previous = m_currentViewport;
  m_currentViewport = id;
  return previous;
}

// ------------------------------------------------------------ data

WsStyleId ACAD_Reading::GetId(const OdDbObjectId& lineType, int color, double lineTypeScale, double thickness,
                              bool& libtoolStyle) {
  // Set first, so the caller gets a defined answer even when there is no style table and an empty
  // id comes back.
  libtoolStyle = false;
  CLineStyleTable* top = m_lineStyles.Top();
  return top ? top->GetId(lineType, color, lineTypeScale, thickness, libtoolStyle) : WsStyleId();
}

int ACAD_Reading::GetLayerNumber(const OdString& layerName) { return m_layerTable.GetLayerNumber(layerName); }

tvapi::ILayerPtr ACAD_Reading::GetLayerInCurrView(int number) const { return LibFunc::GeLayer(number); }

void ACAD_Reading::SetLayerForObject(const tvapi::IAPIObjectPtr& object, const OdString& layerName) {
  if (!object || !m_tuning)
    return;
  tvapi::IDrawingObjectPtr drawing{object};
  if (!drawing)
    return;
  int number = 0;
  if (m_tuning->IsCurLayer()) {
    number = LibCECoreFunc::GetLayerNumber(tvapi::IAPIObjectPtr());
  } else {
    OdString name = layerName;
    // When a block becomes a macro on one layer, the outermost block's layer wins over the
    // entity's own, even if that layer is "0".
    if (m_tuning->GetImportTypeObject(ot_blockObj) == imp_asMonolayerMacro) {
      const OdString outer = GetFirstBlockLayerName();
      if (!outer.isEmpty())
        name = outer;
    } else if (name == L"0") {
      const OdString owner = GetFirstOwnerBlocklayerName();
      if (!owner.isEmpty())
        name = owner;
    }
    // An empty name is not looked up in the table and goes to layer number 0.
    number = name.isEmpty() ? 0 : m_layerTable.GetLayerNumber(name);
  }
  drawing->SetLayerNumber(number);
}
