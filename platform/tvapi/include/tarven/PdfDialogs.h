// Tarven's dialog for the 2D PDF export: its parameter record, the events it
// sends to the plug-in's handler and the dialog object the presenter makes.
#pragma once

#include <tarven/Gui.h>

#include <optional>
#include <string>

namespace dialogs {

class ISaveToPDFEXPORTParamEventHandler {
 public:
  virtual ~ISaveToPDFEXPORTParamEventHandler() = default;
  virtual void OpenFilterDialog(tvapi::WindowHandle parent) = 0;
  virtual void OnColorChanged(int color) = 0;
  virtual void OnGrayScaleChanged(bool on) = 0;
  virtual void OnThinLineChanged(bool on) = 0;
  virtual void OnScaleChanged(double scale) = 0;
  virtual void OnResolutionChanged(int resolution) = 0;
  virtual void OnPagesInSingleFileChanged(bool on) = 0;
  virtual void OnCutByFormatChanged(bool on) = 0;
  virtual void OnPagesExportChanged(int mode) = 0;
  virtual void OnRangeChanged(const std::wstring& text) = 0;
  virtual void OnBuildInFontsChanged(bool on) = 0;
  virtual void OnPageSequenceChanged(int sequence) = 0;
  virtual void OnLongTermStoreChanged() = 0;
  virtual void OnSaveSettingsChanged(bool on) = 0;
  virtual void OnCurrentPageChanged(int page) = 0;
  virtual void* OnCreatePreview(void* parent) = 0;
  virtual void OnDeletePreview() = 0;
};

struct SaveToPDFEXPORTParam : BaseDialogParam {
  enum DocumentType { Text = 0, Fragment = 1, Sheet = 2 };
  enum Color { Black = 0, FromView = 1, FromLayer = 2, FromObject = 3 };
  enum PageExport { All = 0, Current = 1, Range = 2 };
  enum PageSequence { SequenceAll = 0, Odd = 1, Even = 2 };
  enum LongTermStore { disabled = 0, formatISO2005 = 1, formatISO2011 = 2 };

  explicit SaveToPDFEXPORTParam(ISaveToPDFEXPORTParamEventHandler& h) : handler(h) {
    renameSingleButton_ = true;
    upperCaseTitle_ = true;
    helpId_ = -1;
  }

  ISaveToPDFEXPORTParamEventHandler& handler;
  DocumentType type = Sheet;
  int currentPreviewPage = 0;
  int countPreviewPages = 0;
  int totalPages = 0;
  Color color = Black;
  bool isGrayScale = false;
  bool isAllLinesThin = false;
  double scale = 1;
  int resolution = 300;
  bool isBuiltInFonts = true;
  bool isCutByFormat = false;
  PageExport pageExport = All;
  std::wstring range;
  PageSequence sequence = SequenceAll;
  bool isPagesInSameFile = true;
  LongTermStore longTerm = disabled;
  bool isSaveSettings = true;
};

// The dialog as the handler changes it while it runs.
class ISaveToPDFEXPORTDlg : public IRefItem {
 public:
  virtual void ShowRangeError(bool on) = 0;
  virtual void MarkRangeField(bool on) = 0;
  virtual void ShowPageError(bool on) = 0;
  virtual void SetPageErrorText(const std::wstring& text) = 0;
  // 1-based position, 1-based page number, count of preview pages.
  virtual void SetPreviewPage(int position, int pageNumber, int count) = 0;
  // Millimetres; 0 by 0 shows none.
  virtual void SetPaperSize(double width, double height) = 0;
  // True when confirmed.
  virtual bool RunModal() = 0;
  // What the user left in the record's fields.
  virtual const SaveToPDFEXPORTParam& Params() const = 0;
};
using ISaveToPDFEXPORTDlgPtr = RefPtr<ISaveToPDFEXPORTDlg>;

// A presenter that offers the 2D PDF dialog.
class IPdfDialogsPresenter {
 public:
  virtual ~IPdfDialogsPresenter() = default;
  virtual ISaveToPDFEXPORTDlgPtr CreateSaveToPDFEXPORTDlg(SaveToPDFEXPORTParam& param) = 0;
};

class ISaveToPDF3DParamEventHandler {
 public:
  virtual ~ISaveToPDF3DParamEventHandler() = default;
  virtual void* OnCreatePreview(void* parent) = 0;
  virtual void OnDeletePreview() = 0;
  // Millimetres.
  virtual void OnSizeChanged(double width, double height) = 0;
  virtual void OnOrientationChanged(int orientation) = 0;
  virtual void OnGrayScaleChanged(bool on) = 0;
  virtual void OnAccuracyChanged(unsigned accuracy) = 0;
};

// Tarven's record of the 3D PDF dialog.
struct SaveToPDF3DParam : BaseDialogParam {
  enum EnPaperSize { SF_A0 = 0, SF_A1 = 1, SF_A2 = 2, SF_A3 = 3, SF_A4 = 4, SF_A5 = 5 };
  enum Orientation { vertical = 0, horizontal = 1 };
  enum LongTermSavingType { disabled = 0, formatISO2005 = 1, formatISO2011 = 2 };

  explicit SaveToPDF3DParam(ISaveToPDF3DParamEventHandler& h) : handler(h) {
    renameSingleButton_ = true;
    upperCaseTitle_ = true;
    helpId_ = -1;
  }

  ISaveToPDF3DParamEventHandler& handler;
  // No value: a user size.
  std::optional<EnPaperSize> paperSize = SF_A4;
  std::wstring fileName;
  int multiplicity = 1;
  double width = 210, height = 297;
  bool isShadesOfGray = false;
  bool isSettingsSaved = true;
  Orientation orientation = vertical;
  unsigned accuracy = 50;
  LongTermSavingType savingType = disabled;
};

class ISaveToPDF3DDlg : public IRefItem {
 public:
  // True when confirmed.
  virtual bool RunModal() = 0;
  // What the user left in the record's fields.
  virtual const SaveToPDF3DParam& Params() const = 0;
};
using ISaveToPDF3DDlgPtr = RefPtr<ISaveToPDF3DDlg>;

// A presenter that offers the 3D PDF dialog.
class IPdf3DDialogsPresenter {
 public:
  virtual ~IPdf3DDialogsPresenter() = default;
  virtual ISaveToPDF3DDlgPtr CreateSaveToPDF3DDlg(SaveToPDF3DParam& param) = 0;
};

}  // namespace dialogs

// Tarven's filter dialog over a copy of the export filter; true when confirmed.
struct GrFilter;
bool RunFilterDialog(GrFilter& filter, tvapi::WindowHandle parent, bool modeless);
