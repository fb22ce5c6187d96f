// The Reviewer plug-in's entry points and commands: review mode in edit or
// view mode, the four mark tools, deleting and editing the selected marks,
// help, and the state of every command.
#pragma once

#include <tvapi/tvapi.h>

#include <string>
#include <utility>

// What the host looks up by name in the loaded library.
#define REVIEWER_EXPORT __attribute__((visibility("default")))

extern "C" {
REVIEWER_EXPORT bool LoadTarvenLibrary(tvapi::IApplication& app, tvapi::ITarvenLibraryActions& libaryActions);
REVIEWER_EXPORT void UnloadTarvenLibrary();
}

namespace reviewer {

// Command ids.
enum ReviewerCommand {
  cmdReviewEdit = 14,
  cmdStopReview = 15,
  cmdCircle = 16,
  cmdRect = 17,
  cmdRectCircle = 18,
  cmdElipce = 19,
  cmdDeleteSelected = 20,
  cmdEditSelected = 21,
  cmdStopProcess = 22,
  cmdPanelClosed = 23,
  cmdAlways = 24,
  cmdReviewView = 25,
  cmdHelp = 50,
};

void RunCommandImpl(unsigned int command, tvapi::tvRunCommandModeEnum mode);
void RunCommand(unsigned int comm);
void GetCommandState(int commmandId, bool& enable, int& checked, std::wstring& reasonStr);
bool RunProcess(int comm);
// The active document and its model's view mode while review runs on it.
std::pair<tvapi::ITarvenDocumentPtr, bool> IsRunDocumentModel();
tvapi::ITarvenDocumentPtr RunDocumentFrameNotify();
void StopDocumentFrameNotify();

}  // namespace reviewer
