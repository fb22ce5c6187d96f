// Tarven's dialogs for the DWG/DXF import settings: the 2D record with its
// row types, the dialog object and the handler of its buttons.
#pragma once

#include <tarven/Core2D.h>
#include <tarven/Draw2D.h>
#include <tarven/ExportDialogs.h>
#include <tarven/Gui.h>

#include <string>
#include <vector>

namespace dialogs {

struct SheetInfo {
  bool read_ = false;
  std::wstring name_;
};

enum ObjParameterType { None = 0, TextBox = 1, ComboBox = 2, Spin = 3 };

// One method choice of a treatment row, with the control that belongs to it.
struct TarvenObj {
  ObjParameterType type = None;
  double curOptionDbl_ = 0;
  double minValue_ = 0;
  double maxValue_ = 0;
  std::wstring name_;
  std::wstring valuePrefix_;
  std::wstring curOptionStr_;
  std::vector<std::wstring> options;
};

struct ConvertObjParam {
  std::wstring name_;
  std::vector<TarvenObj> options;
  TarvenObj curOption_;
};

struct LineTypeParam {
  bool thicknessEnabled_ = false;
  COLORREF color_ = 0;
  double thickness_ = 0;
  std::wstring name_;
  WsStyleId curStyle_;
  std::vector<WsStyleId> styles_;
};

// The lists the plug-in asks the dialog to reload.
enum ImpParameterType {
  ImpSpecSymbolCollection = 0,
  LineTypeParamCollection = 1,
  ConvertObjParamCollection = 2,
  LayoutParamCollection = 3
};

struct ConverterDwgDxfImportDialogParam : BaseDialogParam {
  bool fileTabVisible_ = false;
  bool oneFile_ = false;
  bool readToFile_ = false;
  bool readToFileEnabled_ = false;
  bool readOnCurrentLayer_ = false;
  bool showOnScreen_ = false;
  bool showReport_ = false;
  bool readDataFromSheetSpace_ = false;
  bool viewScreenBoundsByGabarite_ = false;
  bool makeTextsSystem_ = false;
  bool convertTextsOEMtoANSI_ = false;
  bool setLineStylesConformity_ = false;
  double scale_ = 0;
  double scaleMin_ = 0;
  double scaleMax_ = 0;
  double textsNarrow_ = 0;
  double textsNarrowMin_ = 0;
  double textsNarrowMax_ = 0;
  double textHeightCoefficient_ = 0;
  double textHeightCoefficientMin_ = 0;
  double textHeightCoefficientMax_ = 0;
  std::wstring sourceFilePath_;
  std::wstring filePath_;
  std::wstring measures_;
  std::wstring symbolsFilePath_;
  std::wstring lineTypesFilePath_;
  std::vector<double> scaleCollection_;
  std::vector<double> textsNarrowCollection_;
  std::vector<double> textHeightCoefficientCollection_;
  std::vector<std::wstring> measureCollection_;
  std::vector<SheetInfo> sheetCollection_;
  std::vector<ConvertObjParam> objParamCollection_;
  std::vector<LineTypeParam> lineTypeParamCollection_;
  std::vector<SpecSymbolParam> specSymbolCollection_;
};

class IConvDwgDxfImpDlgEventsHandler : public IRefItem {
 public:
  virtual void SourceFileButtonClick() = 0;
  virtual void FileButtonClick() = 0;
  virtual bool TryPositiveClose() = 0;
  virtual void ReadDataFromSheetSpaceChanged(bool on) = 0;
  virtual void SymbolsFileButtonClick() = 0;
  virtual void SymbolsDefaultFileButtonClick() = 0;
  virtual void SymbolsSaveButtonClick() = 0;
  virtual void LineTypesFileButtonClick() = 0;
  virtual void LineTypesDefaultFileButtonClick() = 0;
  virtual void LineTypesSaveButtonClick() = 0;
  virtual void LineTypesReadFromAcadButtonClick() = 0;
  virtual void LineTypesAddButtonClick(int row) = 0;
  virtual void LineTypesDeleteButtonClick(int row) = 0;
};
using IConvDwgDxfImpDlgEventsHandlerPtr = RefPtr<IConvDwgDxfImpDlgEventsHandler>;

// The dialog works on the record it was made from: its controls start as the
// record's values and OK puts them all back; a reloaded list is taken from
// the record into the controls.
class IConverterDwgDxfImportDlg : public IRefItem {
 public:
  virtual void SetEventsHandler(const IConvDwgDxfImpDlgEventsHandlerPtr& handler) = 0;
  // True for OK; OK is refused while the handler's positive-close check fails.
  virtual bool Show() = 0;
  virtual void SetTargetConfirmed(bool confirmed) = 0;
  virtual bool IsTargetConfirmed() = 0;
  virtual void ShowFileWarning(const std::wstring& prefix, const std::wstring& path,
                               const std::wstring& suffix) = 0;
  virtual void SetFileWarningVisible(bool visible) = 0;
  virtual void UpdateCollection(ImpParameterType list) = 0;
  // The list as the user edited it, into the record.
  virtual void ApplyCollection(ImpParameterType list) = 0;
  virtual tvapi::WindowHandle GetWindowHandle() = 0;
  virtual void SetInFileName(const std::wstring& name) = 0;
  virtual void SetOutFileName(const std::wstring& name) = 0;
  virtual void SetSymbolsFileName(const std::wstring& name) = 0;
  virtual void SetNameFileLStyles(const std::wstring& name) = 0;
};
using IConverterDwgDxfImportDlgPtr = RefPtr<IConverterDwgDxfImportDlg>;

// The 3D import settings dialog.
struct ReadDwgDialogParam : BaseDialogParam {
  bool sewSurfaces_ = false;
  bool createComponentsFiles_ = false;
  double scale_ = 0;
  std::wstring measure_;
  std::wstring sourcePath_;
  std::wstring targetPath_;
  std::vector<double> scaleCollection_;
  std::vector<std::wstring> measureCollection_;
};

class IReadDWGDXFDialogExtEventsHandler : public IRefItem {
 public:
  virtual void TargetPathButtonClick() = 0;
};
using IReadDWGDXFDialogExtEventsHandlerPtr = RefPtr<IReadDWGDXFDialogExtEventsHandler>;

// Works on the record it was made from, as the 2D dialog does.
class IReadDwgDlg : public IRefItem {
 public:
  virtual void SetEventsHandler(const IReadDWGDXFDialogExtEventsHandlerPtr& handler) = 0;
  // True for OK.
  virtual bool Show() = 0;
  virtual void SetTargetPath(const std::wstring& path) = 0;
};
using IReadDwgDlgPtr = RefPtr<IReadDwgDlg>;

}  // namespace dialogs
