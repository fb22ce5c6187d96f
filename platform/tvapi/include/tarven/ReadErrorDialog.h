// Tarven's read-error dialog: a problem met while reading a file, three
// buttons, a "use for all" check box and a details field.
#pragma once

#include <tarven/Gui.h>

#include <string>

namespace dialogs {

struct ReadErrorDialogParam : BaseDialogParam {
  std::wstring errorText_;
  std::wstring detailsLabel_;
  std::wstring detailsText_;
};

// How the dialog was left.
enum ReadErrorDialogResult {
  rdClosed = 0,    // by the window's close box or Escape
  rdPositive = 1,  // positiveButton_
  rdNegative = 2,  // negativeButton_
  rdCancel = 3,    // cancelButton_
};

// Shown modal; isChecked_ comes back as the user left the check box.
int ShowReadErrorDialog(ReadErrorDialogParam& param);

}  // namespace dialogs
