/*
 * Runs one PDF export around the shared drawing tool, with Tarven's global drawing variables
 * switched to print values meanwhile. SetOutputFile comes before StartDoc, which hands the name to
 * the tool; StartPage then opens each page, and EndDoc or AbandonDoc closes the run and clears the
 * name.
 */
#include "Utils/Drawer/DevicePDF.h"

#include "Utils/Drawer/GrDrawPDF.h"
#include "Utils/PdfExportUtils.h"
#include "res/PdfExportRes.h"

#include <tarven/SysVars.h>

#include <exception>

DevicePDF::~DevicePDF() {
  // A run that ended by an error still gives Tarven its variables back.
  if (m_started)
    restoreVariables();
}

int DevicePDF::GetDPI_X() { return m_tool.GetData().extResolution; }

bool DevicePDF::StartDoc() {
  SyVariables& vars = SyVariables::GetVars();
  m_saveDrawSag = vars.GetAccuracy();
  m_ixd = vars.pixelsPerMmX;
  m_iyd = vars.pixelsPerMmY;
  m_xd = vars.mmPerPixelX;
  m_yd = vars.mmPerPixelY;
  m_mode = OutMode(vars.outMode);
  m_colorType = OutColorType(vars.colorType);
  // Set once all old values are held and before the first is changed, so an exception further down
  // still gets them restored by the destructor.
  m_started = true;
  m_saved = false;

  const auto& str = m_tool.GetData();
  vars.outMode = om_print;
  // At 600 dpi this is about 0.0423 mm per pixel, and its inverse about 23.6 pixels per mm.
  vars.mmPerPixelX = 25.4 / GetDPI_X();
  vars.mmPerPixelY = 25.4 / GetDPI_Y();
  vars.pixelsPerMmX = 1 / vars.mmPerPixelX;
  vars.pixelsPerMmY = 1 / vars.mmPerPixelY;
  GetObjsOpt().SetPaperPenMode(float(str.extScale), str.colorType == oct_BlackWhite, str.onlyThinLine);
  vars.colorType = str.colorType;
  vars.SetAccuracy(vars.GetAccuracy() * 0.1);
  m_tool.CreatePdfLibraryOut(m_outputFile);
  return true;
}

void DevicePDF::restoreVariables() {
  SyVariables& vars = SyVariables::GetVars();
  vars.mmPerPixelX = m_xd;
  vars.mmPerPixelY = m_yd;
  vars.pixelsPerMmX = m_ixd;
  vars.pixelsPerMmY = m_iyd;
  GetObjsOpt().SetScreenPenMode();
  vars.colorType = m_colorType;
  vars.SetAccuracy(m_saveDrawSag);
  vars.outMode = m_mode;
  // Keeps a later EndDoc or the destructor from writing these old values over newer ones.
  m_started = false;
}

void DevicePDF::EndDoc() {
  // Restored before saving, so the error message already appears with the screen settings back.
  if (m_started)
    restoreVariables();
  // The writer's errors end here: the user is told, and the run reads
  // Saved() rather than taking the file for written.
  try {
    m_saved = m_tool.SaveToFile(m_outputFile);
  } catch (const std::exception&) {
    m_tool.DiscardPdf();
    m_saved = false;
  }
  if (!m_saved && !m_tool.SaveFailureShown())
    PdfExportUtils::LibMessage(PdfRes::IDS_PDF_ERRORWRITINGDOC, 48);
  m_outputFile.clear();
}

void DevicePDF::AbandonDoc() {
  if (m_started)
    restoreVariables();
  m_tool.DiscardPdf();
  m_saved = false;
  m_outputFile.clear();
}

bool DevicePDF::StartPage(const tarven::PageParams& page) {
  m_tool.Init(page.sizeMm.width, page.sizeMm.height);
  return true;
}
