// Nobody sees the dialog: each showing is logged and answered by the next
// scripted answer, or closed when none is left.
#include "HostState.h"
#include "Text.h"

#include <tarven/ReadErrorDialog.h>
#include <tvhost/Host.h>

#include <deque>
#include <string>

namespace {

std::deque<tvhost::ReadErrorDialogAnswer>& answers() {
  static std::deque<tvhost::ReadErrorDialogAnswer> queue;
  return queue;
}

void clearAnswers() { answers().clear(); }

struct ResetRegistration {
  ResetRegistration() { tvhost::state::addResetHook(&clearAnswers); }
} registration;

}  // namespace

namespace tvhost {

void ScriptReadErrorDialogs(std::vector<ReadErrorDialogAnswer> script) {
  answers().assign(script.begin(), script.end());
}

}  // namespace tvhost

int dialogs::ShowReadErrorDialog(ReadErrorDialogParam& param) {
  using tvhost::text::quote;
  int result = rdClosed;
  if (!answers().empty()) {
    result = answers().front().button;
    param.isChecked_ = answers().front().checked;
    answers().pop_front();
  }
  tvhost::LogEvent("readerrordlg title=" + quote(param.title_) + " text=" + quote(param.errorText_) +
                   " buttons=" + quote(param.positiveButton_) + "," + quote(param.negativeButton_) + "," +
                   quote(param.cancelButton_) + " check=" + quote(param.checkBoxTitle_) +
                   " label=" + quote(param.detailsLabel_) + " details=" + quote(param.detailsText_) +
                   " help=" + std::to_string(param.helpId_) + " answer=" + std::to_string(result) +
                   " checked=" + (param.isChecked_ ? "1" : "0"));
  return result;
}
