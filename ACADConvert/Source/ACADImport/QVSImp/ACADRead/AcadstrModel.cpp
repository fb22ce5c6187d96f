// The drawing reader's 3D import: model space walked into Tarven's 3D back
// end, which then completes and shows the model document.
#include "ACADRead/Acadstr.h"
#include "ACADRead/ImpConverterProperty.h"
#include "ACADRead/ProgressManager.h"
#include "ACADRead/acadObj1.h"
#include "ImpApp.h"
#include "ImpParam.h"
#include "ImpResource.h"
#include "LibFunc/LibFunk.h"

#include <QV/Logger/FileName.h>
#include <QV/Wrapper/OdError.h>

#include <tarven/Files.h>
#include <tarven/MessageBox.h>
#include <tarven/Options.h>
#include <tarven/Resources.h>
#include <tarven3d/DXFConverter.h>

#include <filesystem>
#include <memory>

namespace {

constexpr unsigned ST_IMPORT_ERROR1 = 775;
constexpr unsigned IDS_3D_CREATE_OBJECTS = 802;
constexpr unsigned ST_IMPORT_ERROR3 = 808;
constexpr unsigned kReportFlags = 0x30;
constexpr unsigned kQuestionFlags = 0x34;
constexpr int kAnswerYes = 6;
constexpr unsigned kNoDialogs = 0x200;

std::string narrowPath(const std::wstring& path) { return QVFileName::toPath(path).native(); }

// The property object lives as long as the back end may ask it: until the
// back end is reset.
struct BackEndScope {
  DXFConverter* converter;
  std::unique_ptr<ImpConverterProperty> property;
  ~BackEndScope() {
    if (converter)
      converter->Reset();
  }
};

}  // namespace

bool ACAD_Reading::ReadAcadFileTo3D(const std::wstring& input, const std::wstring& target, bool recover) {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings || !settings->GetReadingTo3D() || input.empty())
    return false;
  releaseTuning();
  m_tuning = settings->GetTuning();
  if (!m_tuning)
    return false;
  OdDbDatabasePtr database = static_cast<ACADIFC_AcadReading*>(this)->ReadFile(input, recover);
  if (!database)
    return false;
  Reset();
  std::wstring name, directory;
  if (IOSPureFileExtract(target, name) != 0 || IOSDirExtract(target, directory) != 0) {
    m_appServ.CloseDB(database);
    return false;
  }
  DXFConverter* converter = Get3DConverter();
  BackEndScope backEnd{converter, nullptr};
  converter->Reset();
  std::wstring fileName;
  IOSFileExtract(input, fileName);
  backEnd.property = std::make_unique<ImpConverterProperty>(narrowPath(fileName), narrowPath(input));
  converter->SetProperty(backEnd.property.get());
  converter->SetStitch(settings->GetStitch3D());
  converter->SetFactor(settings->GetScale3D());
  if (!WalkBlocks(*database)) {
    const bool dialogs = !(VI::GetAppConfig() & kNoDialogs);
    if (recover) {
      if (dialogs)
        SysMessageBoxIdRes(ST_IMPORT_ERROR3, ModuleInstance(), kReportFlags, nullptr);
    } else if (dialogs &&
               SysMessageBoxIdRes(ST_IMPORT_ERROR1, ModuleInstance(), kQuestionFlags, nullptr) == kAnswerYes) {
      m_appServ.CloseDB(database);
      converter->Reset();
      backEnd.property.reset();
      // Read again, taking what the drawing still gives; that answer is not ours.
      ReadAcadFileTo3D(input, target, true);
      return false;
    }
    m_appServ.CloseDB(database);
    return false;
  }
  if (IsCanceled()) {
    m_appServ.CloseDB(database);
    return false;
  }
  DXFModelDocument* model = CreateModelDocument(directory, name, settings->GetCreateComponentsFiles3D());
  if (!model) {
    m_appServ.CloseDB(database);
    return false;
  }
  model->AddRef();
  CProgressManager* progress = CProgressManager::GetProgressManager();
  if (progress) {
    GkTextMessage message(ItResId(IDS_3D_CREATE_OBJECTS, ModuleInstance()).str());
    progress->Initialize(100, 1, message);
    progress->SetStrVisitor(new StrVisitorConverters);
  }
  converter->CompleteDocument(model, progress);
  if (progress)
    progress->SetStrVisitor(new StrVisitorBase);
  converter->Reset();
  backEnd.property.reset();
  bool result = false;
  if (!(progress && progress->IsCancel())) {
    if (progress)
      progress->EnableCancel(false);
    // A model not saved is a failed import, as a drawing not saved is: the
    // user was told why, and there is no file to show.
    result = model->Rebuild(progress);
    if (progress)
      progress->EnableCancel(true);
    if (result) {
      model->Show();
      LibFunc::ZoomPrevNextOrAll(tvapi::tvZoomAll);
    }
  }
  model->Release();
  m_appServ.CloseDB(database);
  return result;
}
