/*
 * Exports Tarven documents to DXF or DWG files through the drawing engine. RunExport asks for the
 * files in a dialog and converts them pair by pair, while GetExportConverter hands out the same
 * converter behind a library interface. Convert picks the settings for the command and
 * PerformConversion does the work: it checks the target and the memory, loads the engine, fills a
 * new database from the document and writes it out. The converter is one reference-counted
 * instance, and the destination name and the counters are process-wide statics, so their state
 * outlives a single conversion.
 */
#include "ExpApp.h"

#include "ACADApp/ACADLibConverter.h"
#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpProgressDlg.h"
#include "ExpItems/ExpSampleItemFactory.h"
#include "ExpMessages.h"
#include "ExpParam/ExpDXFDWGSettings.h"
#include "ExpResource.h"
#include "ExpTarvenConverter.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"
#include "LibFunc/MemoryRoom.h"
#include "QVSExpMain.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/InitApp.h>
#include <QV/Logger/FileName.h>
#include <QV/Logger/Log.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdAbstractViewPE.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdError.h>
#include <QV/Wrapper/OdInitialize.h>
#include <tarven/Files.h>
#include <tarven/MessageBox.h>
#include <tarven/Options.h>

#include <filesystem>
#include <optional>
#include <system_error>

uint32_t counters::macro::value = 0;
uint32_t counters::dimension_block::value = 0;
uint32_t counters::dimension_arrow::value = 0;
uint32_t counters::embeded_raster_image::value = 0;
uint32_t counters::wipeout_coloring::value = 0;
uint32_t counters::associative_table::value = 0;
uint32_t counters::viewpointer::value = 0;
uint32_t counters::text_block::value = 0;

ExpTarvenConverter* ExpTarvenConverter::m_pConverter = nullptr;
std::wstring ExpTarvenConverter::m_strDestFile;

namespace {

// GetFilter compares its document type with the literals 1 and 2 and passes it on to typeOf, so
// these values have to stay in step with it.
constexpr int kCommandDXF = 1;
constexpr int kCommandDWG = 2;
constexpr unsigned IDS_CANT_OPEN_FILE = 42;
constexpr unsigned IDS_CAPTION_ERROR = 43;
constexpr unsigned IDS_CRITICAL_ERROR = 58;
constexpr unsigned kErrorStyle = 16;

std::wstring text(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

void errorBox(unsigned id) { SysMessageBox(text(id), text(IDS_CAPTION_ERROR), kErrorStyle); }

// The box of an error with the engine's reason on a line of its own: a full
// disk or a refused target says so.
void errorBox(unsigned id, const char* reason) {
  std::wstring shown = text(id);
  if (reason != nullptr && *reason != 0)
    shown += L"\n" + QVFileName::toWide(reason);
  SysMessageBox(shown, text(IDS_CAPTION_ERROR), kErrorStyle);
}

// Everything but the DWG command comes out as DXF, so callers have to rule out foreign commands
// first.
ExpDXFDWGSettings::SettingsType typeOf(int command) {
  return command == kCommandDWG ? ExpDXFDWGSettingsBase::st_DWG : ExpDXFDWGSettingsBase::st_DXF;
}

bool isExportCommand(int command) { return command == kCommandDXF || command == kCommandDWG; }

// The file a conversion to `dst` replaces, through links; false for a name
// that is no file name, or what is no regular file (a folder, FIFO or
// device), which is never replaced.
bool writtenFile(const std::wstring& dst, std::filesystem::path& file) {
  const QVFileName::SaveTarget target = QVFileName::saveTarget(QVFileName::toPath(dst));
  // The path is handed out even when the answer is false; PerformConversion goes on to use it only
  // on true.
  file = target.file;
  return target.replaceable();
}

}  // namespace

// ------------------------------------------------------------ services

ExpServiceWraper::ExpServiceWraper() : m_serv(std::make_unique<ExpServices>()) {
  m_serv->setRecomputeDimBlocksRequired(false);
}

ExpServiceWraper::~ExpServiceWraper() { Unload(); }

void ExpServiceWraper::Load() {
  initApp();
  // Set before the engine starts, so Unload shuts it down even when odInitialize throws.
  m_bLoaded = true;
  try {
    odInitialize(m_serv.get());
  } catch (const OdError&) {
  }
}

OdDbDatabasePtr ExpServiceWraper::CreateDatabase() {
  m_pDb = m_serv->createDatabase(true, OdDb::kMetric);
  // Written once and freed: its save keeps nothing to put it back from.
  if (auto* engine = m_pDb ? dynamic_cast<QVDbDatabase*>(m_pDb->engineObject()) : nullptr)
    engine->setFreedAfterSave(true);
  return m_pDb;
}

// The order matters: the drawing is freed while the engine still runs, and the services go last
// because the engine was started with a plain pointer to them. Each step checks its own member and
// clears it, so the destructor may follow an explicit call. Afterwards m_serv is null and
// CreateDatabase can no longer be called.
void ExpServiceWraper::Unload() {
  if (m_pDb) {
    m_pDb->free();
    m_pDb = OdDbDatabasePtr();
  }
  if (m_bLoaded) {
    m_bLoaded = false;
    odUninitialize();
  }
  if (m_serv) {
    if (QVDbHostApplicationServices* services = qvdbHostApplicationServices())
      services->setWorkingDatabase(nullptr);
    m_serv.reset();
    wrpMemoryFree();
  }
}

// ------------------------------------------------------------ converter

ExpConverterPtr ExpTarvenConverter::GetConverter() {
  if (m_pConverter)
    m_pConverter->AddRef();
  else
    m_pConverter = new ExpTarvenConverter;
  // Each pointer handed out owns one count. Its deleter gives that count back instead of deleting
  // the converter, which other holders may still use.
  return ExpConverterPtr(m_pConverter, [](ExpTarvenConverter* converter) {
    if (converter)
      converter->Release();
  });
}

ExpTarvenConverter::~ExpTarvenConverter() {
  // Clears the static so that the next GetConverter makes a new instance instead of using a
  // deleted one.
  if (m_pConverter == this)
    m_pConverter = nullptr;
}

uint32_t ExpTarvenConverter::AddRef() { return ++m_refCount; }

uint32_t ExpTarvenConverter::Release() {
  if (m_refCount == 0)
    return 0;
  if (--m_refCount == 0) {
    // No member may be read after this, so the zero is returned as a constant.
    delete this;
    return 0;
  }
  return m_refCount;
}

bool ExpTarvenConverter::CanUnloadLibrary() { return m_refCount == 1 && m_uSettingsObjCnt == 0; }

tvapi::IAPIObjectPtr ExpTarvenConverter::GetConverterParameters(int command) {
  if (!isExportCommand(command))
    return nullptr;
  ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(typeOf(command));
  if (!settings)
    return nullptr;
  return tvapi::IAPIObjectPtr(settings->QueryInterface(tvapi::IID_ILibExpACADSettings));
}

std::wstring ExpTarvenConverter::GetFilter(int docType, bool, int& command) {
  std::wstring filter;
  if (docType == 1 || docType == 2) {
    ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(typeOf(docType));
    // A separate variable, so the caller's command changes only when the settings answered with a
    // filter.
    int32_t answered = command;
    if (settings && settings->GetFilter(filter, &answered))
      command = answered;
  }
  LibFunc::ClearErr();
  return filter;
}

bool ExpTarvenConverter::VisualEditConvertParam(tvapi::WindowHandle parentWindow, int command) {
  bool result = false;
  if (isExportCommand(command))
    if (ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(typeOf(command)))
      result = settings->ShowDialog(parentWindow, false);
  LibFunc::ClearErr();
  return result;
}

void* ExpTarvenConverter::GetLegacyConverterParameters(int) { return nullptr; }

// Returns 1 for a written file and 0 for a failure, a cancel or missing settings. A command that
// is no export command converts nothing and also returns 1.
int ExpTarvenConverter::Convert(const std::wstring& src, const std::wstring& dst, int command, bool show) {
  int result = 1;
  if (isExportCommand(command)) {
    ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(typeOf(command));
    result = settings ? int(PerformConversion(src, dst, *settings, show)) : 0;
  }
  if (src.empty() || dst.empty())
    LibCECoreFunc::SetNullOtherAndSaveFileNames();
  LibFunc::ClearErr();
  return result;
}

int ExpTarvenConverter::GetDwgVersion(int formatVersion) {
  // The mapping is linear, two engine numbers per step of the setting. A value outside the range
  // gets the fallback below, not a computed version.
  if (formatVersion >= tv_Autocad_v15 && formatVersion <= tv_Autocad_v27)
    return 2 * formatVersion + 15;
  return OdDb::kDHL_1032;
}

int ExpTarvenConverter::GetDwgVersion(ExpSettingsBase& settings) {
  return GetDwgVersion(int(settings.GetSettingsDXFDWG().GetAcadFileVersion()));
}

int ExpTarvenConverter::GetDxfPrecision(ExpSettingsBase& settings) {
  return settings.GetSettingsDXFDWG().GetOutStreamPrecision();
}

void ExpTarvenConverter::GetDocFileName(const ExpDocument& doc, std::wstring& name) {
  if (tvapi::ITarvenDocumentPtr current = doc.GetCurrentDocument())
    name = current->GetFileName();
}

void ExpTarvenConverter::PrepareConversion(ExpDXFDWGSettingsBase& params) {
  ExpBaseFactory::bExpAsPolyline = params.GetExportLinesByPoly();
  LibCECoreFunc::LoadDecomposUnderlineAsLine(false);
  FileOpt& options = GetFileOpt();
  // CompleteConversion relies on this flag: with autosave at 1 it becomes true and the option
  // drops to 0; at the end 0 no longer matches the flag, so 1 is put back.
  m_bAutosaveSrc = int(options.autosave) == 1;
  if (int(options.autosave) != 0)
    options.autosave = 0;
  // Each conversion fills a new database, so numbered names such as those of the arrow blocks can
  // start again at 0 without meeting the names of the last export.
  counters::macro::value = 0;
  counters::dimension_block::value = 0;
  counters::dimension_arrow::value = 0;
  counters::embeded_raster_image::value = 0;
  counters::wipeout_coloring::value = 0;
}

void ExpTarvenConverter::CompleteConversion() {
  FileOpt& options = GetFileOpt();
  if ((int(options.autosave) == 1) != m_bAutosaveSrc)
    options.autosave = m_bAutosaveSrc ? 1 : 0;
}

// True only once the file has been written. A cancel or an invalid document gives false without a
// box of its own, while a refused target, too little memory or an exception is told to the user.
bool ExpTarvenConverter::PerformConversion(const std::wstring& src, const std::wstring& dst,
                                           ExpDXFDWGSettings& settings, bool show) {
  std::filesystem::path target;
  const int unwritable = IOSCheckWritableFile(dst, true, true);
  if (unwritable != 0 || !writtenFile(dst, target)) {
    errorBox(IDS_CANT_OPEN_FILE, QVFileName::whyNotSavable(QVFileName::toPath(dst), unwritable).c_str());
    return false;
  }
  // A document that cannot fit ends here, before anything is converted;
  // one that outgrows the room fails an allocation, which is told, where
  // the kernel would kill the process.
  const memroom::Room room = memroom::roomNow();
  if (const std::string why = memroom::tooLargeFor(src, room); !why.empty()) {
    Log::Get(expmsg::kChannel)->error(expmsg::kDocumentTooLarge, QVFileName::shown(src).c_str(), why.c_str());
    errorBox(IDS_CRITICAL_ERROR, why.c_str());
    return false;
  }
  // Declared ahead of the services, this and the watch below are destroyed after them and so still
  // stand while the engine unloads.
  const memroom::CgroupBound bound(room);
  const memroom::OutOfMemoryWatch memory;
  // A cancel of an earlier conversion does not stop this one.
  dlg::ExpProgressDlg::ResetCancel();
  bool result = false;
  // Destroyed in reverse order on every path: the dialog, the document,
  // Tarven's settings back, the engine unloaded and its memory freed.
  ExpServiceWraper services;
  services.Load();
  bool prepared = false;
  // Holds prepared by reference, so the destructor sees its value at the end of the run. Autosave
  // is put back only if PrepareConversion has returned, since before that m_bAutosaveSrc does not
  // describe this run.
  struct Completion {
    ExpTarvenConverter& converter;
    bool& prepared;
    ~Completion() {
      m_strDestFile.clear();
      if (prepared)
        converter.CompleteConversion();
    }
  } completion{*this, prepared};
  try {
    // Both stay empty until their turn: the document needs the database and the prepared options,
    // and the dialog, made only when show is set, needs the document's object count.
    std::optional<ExpDocument> document;
    std::optional<dlg::ExpProgressDlg> progress;
    OdDbDatabasePtr pDb = services.CreateDatabase();
    pDb->newRegApp(OdString(L"TARVEN"));
    pDb->setWIPEOUTFRAME(0);
    ExpDXFDWGSettingsBase& params = settings.GetSettingsDXFDWG();
    PrepareConversion(params);
    prepared = true;
    document.emplace(src, settings, pDb);
    if (show) {
      std::wstring shown = src;
      if (shown.empty())
        GetDocFileName(*document, shown);
      progress.emplace(document->GetObjCount(), shown, dst);
      progress->Start();
    }
    m_strDestFile = dst;
    const bool valid = document->IsValid();
    if (valid) {
      OdDbBlockTableRecordPtr modelSpace =
          OdDbBlockTableRecord::cast(pDb->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
      document->WriteItem(pDb, modelSpace);
    }
    // A cancel during WriteItem may leave the drawing half filled, so it is checked again before
    // anything goes to the target, and result stays false.
    if (!dlg::ExpProgressDlg::IsCancelled() && valid) {
      pDb->updateExt(false);
      const OdDbObjectId viewport = pDb->activeViewportId();
      if (!viewport.isNull())
        OdAbstractViewPE().zoomExtents(viewport.safeOpenObject(OdDb::kForWrite).get(), nullptr, 1.02);
      const OdDb::SaveType type = params.GetType() == ExpDXFDWGSettingsBase::st_DXF ? OdDb::kDxf : OdDb::kDwg;
      // The engine's save writes beside the file and puts it in its place
      // only when whole: a failed write leaves no partial file and an older
      // file untouched, with its permissions.
      pDb->writeFile(OdString(QVFileName::fromPath(target).c_str()), type,
                     OdDb::DwgVersion(GetDwgVersion(settings)), params.GetWriteThumbnailImg(),
                     GetDxfPrecision(settings));
      result = true;
    }
    if (progress)
      progress->Stop();
  } catch (const std::exception& error) {
    // An engine error, or any other: nothing is written and Tarven is told
    // why; memory that ran out on the way is told as such.
    result = false;
    // Silent when memory ran out, because the block after the try reports that once, with a
    // description of the room.
    if (!memory.ranOut())
      errorBox(IDS_CRITICAL_ERROR, error.what());
  } catch (...) {
    result = false;
    if (!memory.ranOut())
      errorBox(IDS_CRITICAL_ERROR);
  }
  // The document and the dialog are already destroyed here, as their scope has ended. A run that
  // succeeded in spite of a failed allocation is not reported.
  if (!result && memory.ranOut()) {
    const std::string why = room.describe();
    Log::Get(expmsg::kChannel)->error(expmsg::kOutOfMemory, QVFileName::shown(src).c_str(), why.c_str());
    errorBox(IDS_CRITICAL_ERROR, (expmsg::kRanOutOfMemory + why).c_str());
  }
  return result;
}

// ------------------------------------------------------------ entry points

extern "C" tvapi::ILibraryConverter* GetExportConverter() {
  try {
    ExpConverterPtr converter = ExpTarvenConverter::GetConverter();
    if (!converter)
      return nullptr;
    return ACADLibConverter::GetConverter(*converter);
  } catch (...) {
    // No exception may leave a C entry point; null stands for having no converter to give.
    return nullptr;
  }
}

extern "C" void RunExport(int commandId, int) {
  try {
    if (!isExportCommand(commandId))
      return;
    ExpDXFDWGSettingsPtr settings = ExpDXFDWGSettings::GetSettings(typeOf(commandId));
    if (!settings || !settings->ShowDialog(GetAppMainWindowHandle(), true))
      return;
    std::vector<std::wstring> sources, destinations;
    settings->getFileNames(sources, destinations);
    // Held for the whole list, so one converter instance serves every pair.
    ExpConverterPtr converter = ExpTarvenConverter::GetConverter();
    if (!converter)
      return;
    // A destination list shorter than the sources converts only the pairs it has.
    for (std::size_t i = 0; i < sources.size() && i < destinations.size(); ++i) {
      // Set again for every pair, since PerformConversion clears it on its way out and sets it
      // itself only after the document has been built.
      ExpTarvenConverter::m_strDestFile = destinations[i];
      // The result is not used: after a failure or a cancel the loop goes on with the next pair,
      // and ResetCancel lets that one run.
      converter->Convert(sources[i], destinations[i], commandId, true);
    }
  } catch (...) {
    // Nothing crosses into Tarven.
  }
}
