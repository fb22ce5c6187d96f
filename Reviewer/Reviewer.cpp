/*
 * Turns the host's command ids into changes of review mode on the active document, and reports
 * each command's enabled and checked state. LoadTarvenLibrary hands RunCommandImpl and
 * GetCommandState to the host as callbacks, and UnloadTarvenLibrary drops the event subscriptions.
 * Whether review runs is read from the document's event subscription, and edit or view mode from
 * its model's read-only flag, so both callbacks work from the same state.
 */
#include "Reviewer.h"

#include "CommonFunctions.h"
#include "Events.h"
#include "Model/ModelContainer.h"
#include "Reviewer_res.h"

namespace reviewer {

namespace {

tvapi::ITarvenDocumentPtr activeDocument() {
  tvapi::IApplication* app = GetTarvenApplication();
  return app ? app->GetActiveDocument() : nullptr;
}

void showHelp() {
  if (tvapi::IProceduresLibraryPtr library = GetReviewerLibrary())
    library->ShowHelp(0);
}

}  // namespace

bool RunProcess(int comm) {
  const tvapi::ITarvenDocumentPtr doc = activeDocument();
  if (!doc)
    return false;
  Model* model = st_modelContainer.GetModel(doc);
  if (!model || model->IsReadOnly())
    return false;
  return model->SetProcess(comm, nullptr);
}

std::pair<tvapi::ITarvenDocumentPtr, bool> IsRunDocumentModel() {
  const tvapi::ITarvenDocumentPtr doc = activeDocument();
  if (!doc || !ExistsDocumentSubscribe(doc))
    return {nullptr, false};
  return {doc, IsModelReadOnly(doc)};
}

tvapi::ITarvenDocumentPtr RunDocumentFrameNotify() {
  const tvapi::ITarvenDocumentPtr doc = activeDocument();
  if (doc)
    CreateEvents(doc);
  return doc;
}

void StopDocumentFrameNotify() {
  if (const tvapi::ITarvenDocumentPtr doc = activeDocument())
    RemoveEvents(doc);
}

void RunCommandImpl(unsigned int command, tvapi::tvRunCommandModeEnum) { RunCommand(command); }

void RunCommand(unsigned int comm) {
  switch (comm) {
    case cmdReviewEdit:
    case cmdReviewView: {
      const bool view = comm == cmdReviewView;
      const auto [doc, readOnly] = IsRunDocumentModel();
      // The command of the current mode ends review, the other one switches mode. In edit mode
      // readOnly is false: cmdReviewEdit gives view false and ends review, while cmdReviewView
      // gives true and falls to the next branch.
      if (doc && readOnly == view) {
        StopProcessModel(doc);
        StopDocumentFrameNotify();
        st_modelContainer.Activate(nullptr, false);
      } else if (doc) {
        // The process must stop before the model turns read-only, because RunProcess refuses a
        // read-only model.
        if (view)
          RunProcess(cmdStopProcess);
        SetModelReadOnly(doc, view);
      } else {
        const tvapi::ITarvenDocumentPtr started = RunDocumentFrameNotify();
        st_modelContainer.Activate(started, true);
        CreateTextEditor();
        SetModelReadOnly(started, view);
      }
      break;
    }
    case cmdStopReview:
      StopDocumentFrameNotify();
      st_modelContainer.Activate(nullptr, false);
      break;
    case cmdCircle:
    case cmdRect:
    case cmdRectCircle:
    case cmdElipce: {
      tvapi::ITarvenDocumentPtr doc = IsRunDocumentModel().first;
      const bool wasRunning = bool(doc);
      if (!wasRunning) {
        doc = RunDocumentFrameNotify();
        st_modelContainer.Activate(doc, true);
      }
      if (RunProcess(int(comm))) {
        // Review that was already on keeps its panel as the user left it, open or closed.
        if (!wasRunning)
          CreateTextEditor();
        SetModelReadOnly(doc, false);
      }
      break;
    }
    case cmdDeleteSelected:
    case cmdEditSelected:
    case cmdStopProcess:
      RunProcess(int(comm));
      break;
    case cmdHelp:
      showHelp();
      break;
    default:
      break;
  }
}

void GetCommandState(int commmandId, bool& enable, int& checked, std::wstring&) {
  // Without a document the command stays enabled and checked keeps the value the host passed in.
  enable = true;
  const tvapi::ITarvenDocumentPtr doc = activeDocument();
  if (!doc)
    return;
  if (IsDocumentReadOnly(doc)) {
    // On a read-only document just these two ids can pass, and only when review data is stored in
    // it. The others return disabled with checked untouched.
    if (!((commmandId == cmdPanelClosed || commmandId == cmdReviewView) && IsExistStorages(doc)))
      enable = false;
    if (!enable)
      return;
  }
  const bool viewMode = IsModelReadOnly(doc);
  const bool subscribed = ExistsDocumentSubscribe(doc);
  switch (commmandId) {
    case cmdReviewEdit:
    case cmdReviewView:
      checked = 0;
      if (subscribed)
        checked = (commmandId == cmdReviewEdit && !viewMode) || (commmandId == cmdReviewView && viewMode) ? 1 : 0;
      return;
    case cmdDeleteSelected:
    case cmdEditSelected:
      enable = false;
      checked = 0;
      if (!viewMode && subscribed)
        enable = IsSelected(doc);
      return;
    case cmdPanelClosed:
      enable = false;
      // The enabled state is itself the answer here: true means review runs while its panel is
      // closed.
      if (subscribed)
        enable = !TextEditorIsOpened();
      return;
    case cmdAlways:
      return;
    default:
      break;
  }
  const int running = RunProcessType(doc);
  // This range test needs the four tool ids to stay consecutive, 16 to 19. The process type is
  // compared with the command id directly, so both must share the same numbers; -1 means that no
  // process runs.
  if (commmandId >= cmdCircle && commmandId <= cmdElipce) {
    checked = running == commmandId && !viewMode ? 1 : 0;
    enable = !viewMode;
  } else if (commmandId == cmdStopProcess) {
    checked = 0;
    enable = !viewMode && running != -1;
  }
}

}  // namespace reviewer

using namespace std::placeholders;

extern "C" bool LoadTarvenLibrary(tvapi::IApplication& app, tvapi::ITarvenLibraryActions& libaryActions) {
  libaryActions.RegisterRunCommand(std::bind(&reviewer::RunCommandImpl, _1, _2));
  libaryActions.RegisterCommandState(std::bind(&reviewer::GetCommandState, _1, _2, _3, _4));
  reviewer::LoadResources(app);
  return true;
}

extern "C" void UnloadTarvenLibrary() {
  reviewer::RemoveAllEvents();
  if (reviewer::Model* model = reviewer::st_modelContainer.GetCurrentModel())
    if (model->GetPropertyPanel().GetTable())
      model->GetPropertyPanel().Hide();
}
