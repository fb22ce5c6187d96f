// The 3D import dialog: fills Tarven's 3D import record from the settings,
// shows it, and after OK writes the choices back and saves the settings.
#pragma once

#include "ACADRead/ImpFileContainer.h"

#include <tarven/ImportDialogs.h>

#include <atomic>
#include <cstdint>
#include <string>

class ImpSettings;

class ReadDWGDXFToModelDlg {
 public:
  // source and target stay referenced; target takes the chosen name.
  ReadDWGDXFToModelDlg(ImpSettings& settings, ACAD_Format format, std::wstring& source, std::wstring& target);
  ReadDWGDXFToModelDlg(const ReadDWGDXFToModelDlg&) = delete;
  ReadDWGDXFToModelDlg& operator=(const ReadDWGDXFToModelDlg&) = delete;
  virtual ~ReadDWGDXFToModelDlg() = default;
  // 1 after OK with the choices saved, 2 otherwise.
  virtual int ShowDialog();

  // The target-path button.
  void ChooseTargetPath();
  const dialogs::ReadDwgDialogParam& Param() const { return m_dlgParam; }

 private:
  std::wstring& m_destFileName;
  ImpSettings& m_pSettings;
  dialogs::ReadDwgDialogParam m_dlgParam;
  dialogs::IReadDwgDlgPtr m_dlg;
};

class ReadDWGDXFDialogExtEventsHandler : public dialogs::IReadDWGDXFDialogExtEventsHandler {
 public:
  // The count starts at 1, the creator's reference.
  explicit ReadDWGDXFDialogExtEventsHandler(ReadDWGDXFToModelDlg& owner) : m_owner(owner) {}
  ~ReadDWGDXFDialogExtEventsHandler() override = default;
  long AddRef() override { return long(++m_counter); }
  long Release() override;
  void TargetPathButtonClick() override { m_owner.ChooseTargetPath(); }

 private:
  ReadDWGDXFToModelDlg& m_owner;
  std::atomic<int64_t> m_counter{1};
};
