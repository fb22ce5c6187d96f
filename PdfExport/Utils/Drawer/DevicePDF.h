// The export device: the PDF of one run is made at its start, a page is
// opened for every page and the file saved at its end; meanwhile Tarven's
// drawing variables are in print mode at the export's resolution.
#pragma once

#include <tarven/PrintView.h>

#include <string>
#include <string_view>

class GrDrawPDF;

enum OutMode { om_normal = 0, om_preview = 1, om_print = 2, om_undef = 3 };

class DevicePDF : public tarven::IExportDevice {
 public:
  explicit DevicePDF(GrDrawPDF& tool) : m_tool(tool) {}
  ~DevicePDF() override;

  bool StartDoc() override;
  void EndDoc() override;
  bool StartPage(const tarven::PageParams& page) override;
  void EndPage() override {}
  std::vector<LRect> GetBands() override { return {}; }
  bool StartBand(const LRect&) override { return true; }
  void EndBand() override {}
  std::size_t GetRenderedFilesCount() override { return 0; }
  std::vector<uint8_t> GetRawData(std::size_t, bool) override { return {}; }
  void SaveToDisk(const std::wstring&, bool, bool) override {}
  int GetDPI_X() override;
  int GetDPI_Y() override { return GetDPI_X(); }

  // Ends a run whose failure was already told: Tarven's variables come
  // back, nothing is saved and nothing more is said.
  void AbandonDoc();

  void SetOutputFile(std::wstring_view file) { m_outputFile = file; }
  // Whether the last EndDoc wrote its file.
  bool Saved() const { return m_saved; }

 private:
  void restoreVariables();

  GrDrawPDF& m_tool;
  double m_saveDrawSag = 0;
  double m_ixd = 0, m_iyd = 0;
  double m_xd = 0, m_yd = 0;
  OutColorType m_colorType = oct_BlackWhite;
  std::wstring m_outputFile;
  OutMode m_mode = om_normal;
  bool m_started = false;
  bool m_saved = false;
};
