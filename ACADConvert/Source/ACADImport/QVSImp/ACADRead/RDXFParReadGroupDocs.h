// The 2D import parameters dialog: fills Tarven's import dialog record from
// the tuning and the settings, shows it, and after OK writes every choice back
// and saves the settings.
#pragma once

#include "ACADRead/BaseEnums.h"
#include "ACADRead/ImpFileContainer.h"

#include <QV/Wrapper/OdDbDatabase.h>
#include <tarven/ImportDialogs.h>
#include <tvapi/tvapi.h>

#include <string>

class ACADIFC_Tuning;
class ACADIFC_AcadReading;
class ImpSettings;

class RDXFParReadGroupDocs {
 public:
  // source and target stay referenced: target takes the chosen name on OK,
  // source another source the user picks.
  RDXFParReadGroupDocs(ImpSettings* settings, ACAD_Format format, std::wstring& source, std::wstring& target,
                       bool filesChecked, bool oneFile);
  RDXFParReadGroupDocs(const RDXFParReadGroupDocs&) = delete;
  RDXFParReadGroupDocs& operator=(const RDXFParReadGroupDocs&) = delete;
  virtual ~RDXFParReadGroupDocs();
  // 1 after OK with every choice written back and saved, 2 otherwise.
  virtual int Execute();

  unsigned GetCaptionId() const;

  void FillFileParams();
  void FillDataParams();
  void FillPropertiesParams();
  void UpdateObjParamData(ConvertOptions& options);
  void UpdateReadLayoutSetting();
  // The special-symbols page.
  void FillSymbolsParams();
  void FillListSpecSymbols();
  void UpdateSpecSymbols();

  // For the event object.
  void OnReadFromPaperSpace();
  void ChekcOutFilesPaths();
  // The source drawing, read at most once; none for another name.
  OdDbDatabasePtr GetDatabase(const std::wstring& name);
  void SetInFileName(const std::wstring& name);
  void SetOutFileName(const std::wstring& name);
  void SetSymbolsFileName(const std::wstring& name);

  // The line-types page.
  void FillLStylesParams();
  void FillListViewLStyles();
  void UpdateLStyles();
  void SetNameFileLStyles(const std::wstring& name);
  // The page's buttons.
  void CmAddAccordance(int row);
  void CmDelAccordance(int row);
  void CmDefaultLStyles();
  void CmLoadFileALS();
  void CmSaveFileALS();
  void CmScanDwg();

  void CreateTmpDoc();
  void CloseTmpDoc();

  dialogs::ConverterDwgDxfImportDialogParam& Param() { return dlgParam_; }
  const dialogs::IConverterDwgDxfImportDlgPtr& Dialog() const { return dlg_; }
  ACAD_Format Format() const { return fileFormat; }
  std::wstring& SourceName() { return dxfFileName; }
  std::wstring& TargetName() { return fragmentT5Name; }
  bool& FilesChecked() { return m_filesChecked; }

  // The scales the properties page offers.
  static const std::vector<double>& Scales();

 private:
  dialogs::LineTypeParam lineTypeRow(const std::wstring& name, int acadColor, double thick,
                                     const WsStyleId& style) const;
  void FillTARVENCombobox(dialogs::ConvertObjParam& row, const ConvertMethod& method, ObjType objType);

  tvapi::ITarvenDocumentPtr m_ptrTmpDoc;
  bool m_filesChecked;
  ACADIFC_Tuning& tuning;
  ACADIFC_AcadReading& acadReading;
  dialogs::ConverterDwgDxfImportDialogParam dlgParam_;
  dialogs::IConverterDwgDxfImportDlgPtr dlg_;
  ACAD_Format fileFormat;
  // Tarven's system line styles when the dialog was made.
  int m_systemStyleCount;
  ImpSettings& m_Settings;
  int m_readOneFile;
  ConvertOptions gridOptions;
  std::wstring& fragmentT5Name;
  std::wstring& dxfFileName;
  OdDbDatabasePtr m_pDB;
};
