/*
 * Runs the dialog for importing a DWG or DXF file into a model and carries its answers back to the
 * import settings. The constructor fills m_dlgParam from the settings and resources, the dialog
 * works on that structure, and ShowDialog reads it back after the dialog is confirmed. The scale
 * is kept in settings for millimetres and shown in the chosen unit, so both directions convert by
 * kInch.
 */
#include "ACADRead/ReadDWGDXFToModelDlg.h"

#include "ImpParam.h"
#include "ImpResource.h"
#include "LibFunc/ClassicNumbers.h"
#include "LibFunc/LibCECoreFunc.h"

#include <tarven/Gui.h>
#include <tarven/ResourceData.h>
#include <tarven/Resources.h>

#include <cwchar>

namespace {

constexpr unsigned ID_SCALE_RCDATA = 504;
constexpr unsigned READ_DXF_DIALOG_CAPTION = 669;
constexpr unsigned READ_INCH = 707;
constexpr unsigned READ_MM = 708;
constexpr unsigned READ_DWG_DIALOG_CAPTION = 713;
constexpr unsigned IDS_FILTR_A3D = 797;

// Millimetres per inch: a stored scale of 50.8 shows as 2 when inches are set, and 2 goes back as
// 50.8.
constexpr double kInch = 25.4;

std::wstring text(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

// The run of NUL-ended numbers, ended by an empty one; text that is no number
// counts as 0.
std::vector<double> scalesOfResource() {
  std::vector<double> scales;
  std::wstring data;
  // A resource that cannot be loaded gives an empty list.
  if (!ConvertLangRCData(ID_SCALE_RCDATA, ModuleInstance(), data))
    return scales;
  std::size_t pos = 0;
  while (pos < data.size()) {
    std::size_t end = data.find(L'\0', pos);
    // A last number without its NUL runs to the end of the data. "1", NUL, "10", NUL, NUL gives 1
    // and 10.
    if (end == std::wstring::npos)
      end = data.size();
    const std::wstring item = data.substr(pos, end - pos);
    if (item.empty())
      break;
    scales.push_back(classicnumbers::ToDouble(item.c_str()));
    pos = end + 1;
  }
  return scales;
}

}  // namespace

long ReadDWGDXFDialogExtEventsHandler::Release() {
  // The count is kept in a local because the member may not be read once the object has deleted
  // itself.
  const int64_t left = --m_counter;
  if (left == 0) {
    delete this;
    return 0;
  }
  return long(left);
}

ReadDWGDXFToModelDlg::ReadDWGDXFToModelDlg(ImpSettings& settings, ACAD_Format format, std::wstring& source,
                                           std::wstring& target)
    : m_destFileName(target), m_pSettings(settings) {
  m_dlgParam.renameSingleButton_ = true;
  m_dlgParam.upperCaseTitle_ = true;
  m_dlgParam.helpId_ = 12535;
  m_dlgParam.title_ = text(format == fmtDXF ? READ_DXF_DIALOG_CAPTION : READ_DWG_DIALOG_CAPTION);
  const bool inch = settings.GetInches3D();
  m_dlgParam.sewSurfaces_ = settings.GetStitch3D();
  m_dlgParam.createComponentsFiles_ = settings.GetCreateComponentsFiles3D();
  m_dlgParam.scale_ = inch ? settings.GetScale3D() / kInch : settings.GetScale3D();
  m_dlgParam.measure_ = text(inch ? READ_INCH : READ_MM);
  m_dlgParam.sourcePath_ = source;
  m_dlgParam.targetPath_ = target;
  m_dlgParam.scaleCollection_ = scalesOfResource();
  // The same resource strings serve as the choices and as the key by which ShowDialog recognises
  // the unit.
  m_dlgParam.measureCollection_ = {text(READ_MM), text(READ_INCH)};
}

// Returns 1 when the dialog was confirmed and the settings were saved, and 2 when it could not be
// made or Show returned false. The settings are written only in the first case.
int ReadDWGDXFToModelDlg::ShowDialog() {
  dialogs::IDialogsPresenterPtr presenter = GuiApp().GetDialogsPresenter();
  if (!presenter)
    return 2;
  m_dlg = presenter->CreateReadDwgDlg(m_dlgParam);
  if (!m_dlg)
    return 2;
  auto handler =
      dialogs::RefPtr<ReadDWGDXFDialogExtEventsHandler>::Attach(new ReadDWGDXFDialogExtEventsHandler(*this));
  // The handler is set before Show, so that it is there for events raised while the dialog is
  // open.
  m_dlg->SetEventsHandler(handler);
  if (!m_dlg->Show())
    return 2;
  // The unit has to be stored before the scale, whose conversion below asks GetInches3D. Any text
  // other than the inch string counts as millimetres.
  m_pSettings.SetInches3D(m_dlgParam.measure_ == text(READ_INCH));
  // A scale of 0 or less would flatten or mirror the model: kept as it was,
  // as the 2D dialog does.
  if (m_dlgParam.scale_ > 1e-6)
    m_pSettings.SetScale3D(m_pSettings.GetInches3D() ? m_dlgParam.scale_ * kInch : m_dlgParam.scale_);
  m_pSettings.SetStitch3D(m_dlgParam.sewSurfaces_);
  m_pSettings.SetCreateComponentsFiles3D(m_dlgParam.createComponentsFiles_);
  m_destFileName = m_dlgParam.targetPath_;
  m_pSettings.Save();
  return 1;
}

void ReadDWGDXFToModelDlg::ChooseTargetPath() {
  std::wstring name;
  // A cancelled or empty choice leaves the former path in place.
  if (!LibCECoreFunc::SaveFile(L"*.a3d", text(IDS_FILTR_A3D), name, m_destFileName, true, -1) || name.empty())
    return;
  m_destFileName = name;
  // The path is also kept in m_dlgParam, because ShowDialog takes the final target from there and
  // would otherwise bring back the former one.
  m_dlgParam.targetPath_ = name;
  if (m_dlg)
    m_dlg->SetTargetPath(name);
}
