// Tarven's dialog for the DWG/DXF export settings: the record the converter
// fills, the dialog object and the handler of its page buttons.
#pragma once

#include <tarven/Gui.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dialogs {

// One row of the layers page.
struct ObjLayerParam {
  bool changeLayer_ = false;
  uint32_t color_ = 0;
  std::wstring objName_;
  std::wstring layerName_;
};

// One row of the special-symbol page.
struct SpecSymbolParam {
  int number_ = 0;
  int tSymbol_ = 0;
  std::wstring acadSymbol_;
};

// The groups of the record exchanged while the dialog is open.
enum ExpParameterType { ExpSpecSymbolCollection = 0, ObjLayerCollection = 1, IsCurrentFileFlag = 2 };

struct ConverterDwgDxfExportDialogParam : BaseDialogParam {
  bool considerLinesThickness_ = false;
  bool transformLinesIntoPolylines_ = false;
  bool transferPointsLikeMacroObjects_ = false;
  bool transferColorSetForLayer_ = false;
  bool useAutoCadFont_ = false;
  bool textNarrowsSetByUser_ = false;
  bool uniteLayersWithEqualNames_ = false;
  bool distributeTarvenObjectsOnAutoCADLayers_ = false;
  bool separateSheets_ = false;
  bool lineStyleByLayer_ = false;
  bool exportBrushAsWipeout_ = false;
  bool writePreview_ = false;
  bool exportFragmentsToBlockReference_ = false;
  bool fileTabVisible_ = false;
  bool oneFile_ = false;
  bool curDoc_ = false;
  bool curDocEnabled_ = false;
  bool partsListSheetsAssemblingTabVisible_ = false;
  unsigned numberOfDecimalPlaces_ = 0;
  unsigned minNumberOfDecimalPlaces_ = 0;
  unsigned maxNumberOfDecimalPlaces_ = 0;
  unsigned sheetsInRow_ = 0;
  unsigned minSheetsInRow_ = 0;
  unsigned maxSheetsInRow_ = 0;
  unsigned spaceBetweenSheets_ = 0;
  unsigned minSpaceBetweenSheets_ = 0;
  unsigned maxSpaceBetweenSheets_ = 0;
  double textNarrowsDefaultValue_ = 0;
  double textNarrowsMinValue_ = 0;
  double textNarrowsMaxValue_ = 0;
  double textNarrowsOnDraft_ = 0;
  double annotationObjectsTextNarrows_ = 0;
  double tablesTextNarrows_ = 0;
  double techDemandsTextNarrows_ = 0;
  double mainInscriptionTextNarrows_ = 0;
  std::wstring formatVersion_;
  std::wstring symbolsFilePath_;
  std::wstring layersFilePath_;
  std::wstring inputFiles_;
  std::wstring outputPath_;
  std::vector<std::wstring> formatVersionCollection_;
  std::vector<ObjLayerParam> objToLayerCollection_;
  std::vector<SpecSymbolParam> specSymbolCollection_;
};

class IConvDwgDxfExpDlgEventsHandler : public IRefItem {
 public:
  virtual void DocButtonClick() = 0;
  virtual void FileButtonClick() = 0;
  virtual void CurrentDocumentCheckBoxValueChanged(bool checked) = 0;
  virtual void SymbolsFileButtonClick() = 0;
  virtual void SymbolsDefaultFileButtonClick() = 0;
  virtual void SymbolsSaveButtonClick() = 0;
  virtual void LACFileButtonClick() = 0;
  virtual void LACDefaultFileButtonClick() = 0;
  virtual void LACSaveButtonClick() = 0;
};
using IConvDwgDxfExpDlgEventsHandlerPtr = RefPtr<IConvDwgDxfExpDlgEventsHandler>;

// The dialog works on the record it was made from: its controls start as the
// record's values, and OK puts them all back into the record.
class IConverterDwgDxfExportDlg : public IRefItem {
 public:
  // True for OK.
  virtual bool ShowModal() = 0;
  virtual void SetEventsHandler(const IConvDwgDxfExpDlgEventsHandlerPtr& handler) = 0;
  virtual void SetInputFiles(const std::wstring& text) = 0;
  virtual void SetOutputPath(const std::wstring& text) = 0;
  virtual void SetSymbolsFilePath(const std::wstring& text) = 0;
  virtual void SetLayersFilePath(const std::wstring& text) = 0;
  // The controls of the group from the record.
  virtual void UpdateParameter(ExpParameterType group) = 0;
  // The group from the controls into the record.
  virtual void ReadParameter(ExpParameterType group) = 0;
  virtual void ShowFileAccessMessage(const std::wstring& prefix, const std::wstring& list,
                                     const std::wstring& suffix) = 0;
  virtual void SetFileAccessError(bool error) = 0;
};
using IConverterDwgDxfExportDlgPtr = RefPtr<IConverterDwgDxfExportDlg>;

}  // namespace dialogs
