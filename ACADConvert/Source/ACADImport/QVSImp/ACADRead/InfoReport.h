// The report of one 2D import: how many objects of which kind the
// converters simplified or dropped, and why. Handed out only when the user
// asked for it and the import is not a batch.
#pragma once

#include <QV/Wrapper/OdString.h>

#include <tarven/Gui.h>

#include <map>
#include <string>

enum enTypeErrors : int { teDegenerateLengthLess0_0001 = 0, teExceedFontHeight = 1, teTooSmallSegWidth = 2 };
enum enTypeDWGObjs : int { tdoLineSeg = 0, tdo2DPolyline = 1, tdoText = 2, tdoPolyline = 3 };

class CInfoReport {
 public:
  using Errors = std::map<enTypeErrors, std::map<enTypeDWGObjs, int>>;

  // The process's report when the settings ask for one, else null.
  static CInfoReport* GetInfoDump();

  void AddBug(enTypeErrors typeError, enTypeDWGObjs typeObj, int cntBug);
  void Clear();
  void SetInOutFiles(const OdString& inputFile, const OdString& outputFile);
  bool IsEmpty() const { return m_errs.empty(); }
  void FormHeader(std::wstring& str) const;
  void FormBody();
  void FormListObjs(const std::map<enTypeDWGObjs, int>& objs, std::wstring* resultStr) const;
  static std::wstring GetStringName(enTypeErrors type);
  static std::wstring GetStringName(enTypeDWGObjs type);
  // Tarven's information dialog with the text; nothing without one.
  void Show();

  const Errors& GetErrors() const { return m_errs; }
  const std::wstring& GetOutput() const { return m_output; }

 private:
  CInfoReport();

  OdString m_inputFile;
  OdString m_outputFile;
  Errors m_errs;
  dialogs::IInformationDlgPtr m_dlg;
  dialogs::BaseDialogParam m_dialogParam;
  std::wstring m_output;
};
