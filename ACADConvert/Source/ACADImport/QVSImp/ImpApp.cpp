/*
 * Runs a drawing's conversion into a 2D or 3D Tarven document from start to end. One counted
 * converter object serves all callers. A conversion first checks that the drawing fits in memory,
 * then switches off undo, notifications, autosave and backup, lets the reader do the work under
 * the settings' tuning, and finally puts the session back. The values to put back wait in static
 * members, so the preparing and completing steps must run as a pair. Failures, exceptions
 * included, reach the caller as a result of 0.
 */
#include "ImpApp.h"

#include "ACADRead/ImpMessages.h"
#include "ACADRead/ProgressManager.h"
#include "ACADRead/TextConversions.h"
#include "ACADRead/LUtils.h"
#include "ImpResource.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"
#include "LibFunc/MemoryRoom.h"

#include <QV/Logger/FileName.h>
#include <QV/Logger/Log.h>

#include <tarven/Core2D.h>
#include <tarven/Gui.h>
#include <tarven/Options.h>
#include <tarven/Resources.h>
#include <tarven3d/DXFConverter.h>

#include <exception>

ImpTarvenConverter* ImpTarvenConverter::m_converter = nullptr;
// PrepareConversion stores here what it found and CompleteConversion reads it back. There is one
// set for the whole process, so a second conversion started inside the first would overwrite the
// values to restore.
bool ImpTarvenConverter::m_bOldSendLibraryNotify = false;
bool ImpTarvenConverter::m_bOldExtLineScaling = false;
bool ImpTarvenConverter::m_bOldAutosave = false;
bool ImpTarvenConverter::m_bOldBackup = false;

namespace {

constexpr int kReadTo3D = 9;
constexpr unsigned IDD_READ_BASEDIALOG = 12500;
constexpr unsigned IDD_R3D_PROGRESS_DIALOG = 12534;
constexpr unsigned IDS_COLLECTDATA = 795;
constexpr uint32_t kAutosaveOff = 0xFFFFFFFF;
// Tarven's own interval.
constexpr uint32_t kAutosaveInterval = 0;

// Tarven's main window takes no input while the file is read; back on
// however the reading ends.
class MainWindowScope {
 public:
  MainWindowScope() = default;
  MainWindowScope(const MainWindowScope&) = delete;
  MainWindowScope& operator=(const MainWindowScope&) = delete;
  // Apart from the constructor because the window is blocked only when a progress dialog is shown;
  // the destructor enables it in either case.
  void off() { GuiApp().EnableMainWindow(false); }
  // Out of memory this may fail: the process must not end for it.
  ~MainWindowScope() {
    try {
      GuiApp().EnableMainWindow(true);
    } catch (...) {
    }
  }
};

// The reader and the tuning, released however the reading ends.
template <class T>
struct ExtRef {
  // Takes over a reference that is already counted and adds none. It must not be copied, since
  // each copy would release that same reference.
  T* p = nullptr;
  ~ExtRef() {
    try {
      if (p)
        p->ExtRelease();
    } catch (...) {
    }
  }
};

}  // namespace

// Built on the first call and the same object on every later one; callers must not delete it.
DXFConverter* Get3DConverter() {
  static DXFConverter converter;
  return &converter;
}

// Each call counts one reference, and the returned pointer's deleter gives it back through Release
// instead of deleting the object. The first call creates the converter with a count of 1.
ImpConverterPtr ImpTarvenConverter::GetConverter() {
  if (m_converter) {
    m_converter->AddRef();
  } else {
    m_converter = new ImpTarvenConverter;
    m_converter->m_useCount = 1;
  }
  return ImpConverterPtr(m_converter, [](IACADConverter* converter) {
    if (converter)
      converter->Release();
  });
}

ImpTarvenConverter::~ImpTarvenConverter() {
  if (m_converter == this)
    m_converter = nullptr;
}

uint32_t ImpTarvenConverter::AddRef() { return ++m_useCount; }

uint32_t ImpTarvenConverter::Release() {
  // Without this test a surplus call would wrap the unsigned count from 0 to its largest value.
  if (m_useCount == 0)
    return 0;
  if (--m_useCount == 0) {
    // The object is gone after this, so the return below is a constant and no longer reads the
    // count.
    delete m_converter;
    m_converter = nullptr;
    return 0;
  }
  return m_useCount;
}

tvapi::IAPIObjectPtr ImpTarvenConverter::GetConverterParameters(int) {
  try {
    ImpSettingsPtr settings = ImpSettings::GetSettings();
    if (!settings)
      return tvapi::IAPIObjectPtr();
    tvapi::IAPIObject* answer = settings->QueryInterface(tvapi::IID_ILibImpACADSettings);
    return tvapi::IAPIObjectPtr(answer);
  } catch (...) {
    return tvapi::IAPIObjectPtr();
  }
}

// A count of 1 is the reference of whoever is asking; any further holder, or settings still alive,
// keeps the library loaded.
bool ImpTarvenConverter::CanUnloadLibrary() { return m_useCount == 1 && !ImpSettings::Exists(); }

std::wstring ImpTarvenConverter::GetFilter(int, bool, int&) { return std::wstring(); }

bool ImpTarvenConverter::VisualEditConvertParam(tvapi::WindowHandle, int) { return true; }

void* ImpTarvenConverter::GetLegacyConverterParameters(int) { return nullptr; }

int ImpTarvenConverter::Convert(const std::wstring& bstrSrc, const std::wstring& bstrDest, int lCommand,
                                bool bShow) {
  // A drawing that cannot fit ends here, before anything is made; one that
  // outgrows the room fails an allocation, which is told, where the kernel
  // would kill the process.
  const memroom::Room room = memroom::roomNow();
  if (const std::string why = memroom::tooLargeFor(bstrSrc, room); !why.empty()) {
    Log::Get(impmsg::kChannel)->error(impmsg::kDrawingTooLarge, QVFileName::shown(bstrSrc).c_str(), why.c_str());
    return 0;
  }
  // Both objects live until the function returns, so the watch can still be asked about a failed
  // allocation after the session has been restored.
  const memroom::CgroupBound bound(room);
  const memroom::OutOfMemoryWatch memory;
  int result = 0;
  ImpSettingsPtr settings;
  try {
    settings = PrepareConversion();
    if (settings) {
      // The flag is only ever raised here: settings already set to 3D stay so under any other
      // command.
      if (lCommand == kReadTo3D)
        settings->SetReadingTo3D(true);
      settings->SetOutFileName(bstrDest);
      const bool bRegTmp = LibCECoreFunc::SetRegisterTemporaryObject(false);
      try {
        ExtRef<ACADIFC_Tuning> tuning{settings->GetTuning()};
        ExtRef<ACADIFC_AcadReading> reading{settings->GetReading()};
        const bool to3D = settings->GetReadingTo3D();
        // An import into the current document needs one.
        const bool target = to3D || (tuning.p && (tuning.p->IsNewFile() || LibFunc::GetCurrentDocument()));
        if (tuning.p && reading.p && target) {
          MainWindowScope mainWindow;
          if (bShow) {
            if (CProgressManager* progress = CProgressManager::CreateProgressManager()) {
              const unsigned nResId = to3D ? IDD_R3D_PROGRESS_DIALOG : IDD_READ_BASEDIALOG;
              progress->BeginProgressDialog(nullptr, nResId, 0);
              mainWindow.off();
              GkTextMessage message(ItResId(IDS_COLLECTDATA, ModuleInstance()).str());
              progress->Initialize(100, 1, message);
              const bool labelled = tuning.p->IsNewFile() || to3D;
              // An empty text clears the label where a null would leave the old one, so reading
              // into the current document shows no target path.
              progress->SetPath(bstrSrc.c_str(), labelled ? bstrDest.c_str() : L"");
            }
          }
          // Stays false when a 3D target fails the access check; the reader is then not called and
          // the result is 0.
          bool read = false;
          if (!to3D)
            read = reading.p->ReadAcadFileTo2D(bstrSrc, bstrDest, *tuning.p, settings->GetStyleContainer(), false);
          else if (LU_CheckWriteAndReadAccess(bstrDest, true))
            read = reading.p->ReadAcadFileTo3D(bstrSrc, bstrDest, false);
          result = read ? 1 : 0;
        }
      } catch (...) {
        // The same clean-up as on the normal path, repeated because the exception skips that one.
        // The reader, the tuning and the window scope have already been released by now; the outer
        // handlers turn the rethrown exception into 0.
        nsTFN::NotFoundFonts::ClearFonts();
        CProgressManager::CloseProgressManager();
        LibCECoreFunc::SetRegisterTemporaryObject(bRegTmp);
        throw;
      }
      nsTFN::NotFoundFonts::ClearFonts();
      CProgressManager::CloseProgressManager();
      LibCECoreFunc::SetRegisterTemporaryObject(bRegTmp);
    }
  } catch (const std::exception&) {
    // Nothing crosses into Tarven: the conversion failed.
    result = 0;
  } catch (...) {
    result = 0;
  }
  // Runs even when preparing threw or gave no settings, because session switches are changed
  // before the settings are fetched. A failure in here leaves the result as it was.
  try {
    CompleteConversion();
  } catch (...) {
  }
  settings.reset();
  // Only a failed conversion is reported: an allocation that failed but was recovered from does
  // not spoil a successful read.
  if (result == 0 && memory.ranOut()) {
    try {
      Log::Get(impmsg::kChannel)->error(impmsg::kOutOfMemory, QVFileName::shown(bstrSrc).c_str(), room.describe().c_str());
    } catch (...) {
    }
  }
  return result;
}

ImpSettingsPtr ImpTarvenConverter::PrepareConversion() {
  LibCECoreFunc::EnableUndo(false);
  m_bOldSendLibraryNotify = SetSendLibraryNotify(false);
  CECore::ApptoolOFF();
  FileOpt& options = GetFileOpt();
  m_bOldAutosave = int(options.autosave) == 1;
  if (int(options.autosave) != 0)
    options.autosave = 0;
  autosave::StartAutosave(kAutosaveOff);
  m_bOldBackup = int(options.backup) == 1;
  if (int(options.backup) != 0)
    options.backup = 0;
  m_bOldExtLineScaling = SetDimensionLayoutScaling(true);
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (settings) {
    // This reference serves only for the reset and is returned at once; Convert takes its own
    // later.
    if (ACADIFC_AcadReading* reading = settings->GetReading()) {
      reading->ResetLineTypes();
      reading->ExtRelease();
    }
    settings->SetTFNManager();
  }
  return settings;
}

void ImpTarvenConverter::CompleteConversion() {
  if (ImpSettings::Exists()) {
    ImpSettingsPtr settings = ImpSettings::GetSettings();
    settings->ReleaseTFNManager();
    // What the facade made for this conversion goes with it.
    settings->GetImpServiceWraper().FreeMemory();
  }
  SetDimensionLayoutScaling(m_bOldExtLineScaling);
  LibCECoreFunc::EnableUndo(true);
  FileOpt& options = GetFileOpt();
  // Written only when it differs. If autosave was 1, it was saved as true and set to 0; here 0
  // differs from true, so 1 is written back and the timer restarts.
  if ((int(options.autosave) == 1) != m_bOldAutosave)
    options.autosave = m_bOldAutosave ? 1 : 0;
  // The timer stopped for the conversion runs again.
  if (m_bOldAutosave)
    autosave::StartAutosave(kAutosaveInterval);
  if ((int(options.backup) == 1) != m_bOldBackup)
    options.backup = m_bOldBackup ? 1 : 0;
  CECore::ApptoolON();
  // Comes last, so the options above are restored while library notifications are still off.
  SetSendLibraryNotify(m_bOldSendLibraryNotify);
}
