// The PDF export settings: one stored record kept between exports and
// persisted in Tarven's view options, and the working records made from it.
#pragma once

#include "Utils/IfPdfOutLibrary.h"

#include <tarven/RasterOutput.h>

#include <memory>
#include <string>

namespace PdfExportUtils {
namespace Data {

class PdfInitStruct : public BMPInitStruct {
 public:
  bool embedFonts = true;
  int pageRange = 0;  // 0 all, 1 current, 2 pageRangeStr
  std::wstring pageRangeStr;
  int pageOddEven = 0;  // 0 all, 1 odd, 2 even
  bool pageDefinedFormat = true;
  PageSize pageSize;
  int drawQuality = 0;
  GrFilter filter;
  bool cutByFormat = false;
  ePdfA_type formatPdfA = pdfA_Unused;
  IfDocPreviewInfo* m_doc = nullptr;
  bool changedByDialog = false;

  // Defaults, then what the saved copy or the view options hold.
  PdfInitStruct();
  PdfInitStruct(const PdfInitStruct& other);
  // Copies everything but formatPdfA and the three host raster flags, which
  // keep the target's values.
  PdfInitStruct& operator=(const PdfInitStruct& other);
  void SetData(const PdfInitStruct& other) { *this = other; }

  // The stored settings, loaded on first use.
  static PdfInitStruct& GetData();
  // Forgets the stored settings; the next GetData loads afresh.
  static void ClearData();
  // A copy that takes formatPdfA too.
  static std::unique_ptr<PdfInitStruct> GetCopyDataByObj(const PdfInitStruct& source);

 private:
  static PdfInitStruct* m_data;
};

// The record as last saved to the view options (null before the first save),
// and whether that copy holds a filter.
extern std::unique_ptr<PdfInitStruct> _viewOptCopy;
extern bool _viewOptCopyFilterInited;
// The export dialogs' save-settings choice.
extern bool g_dialogSaveSettings;

// Fills `str` from the saved copy when there is one, else from the view
// options, with all pages selected.
void LoadDataFromOptContainer(PdfInitStruct& str);
// Writes the entries that differ to the view options and keeps a copy.
void SaveDataToOptContainer(const PdfInitStruct& str);
// The view options' filter when `directFromOptCont` or nothing was saved yet;
// else the saved copy's, or null when it holds none.
const GrFilter* LoadFilterFromOptContainer(bool directFromOptCont);

}  // namespace Data
}  // namespace PdfExportUtils

// The working record of the export pipeline and the dialogs.
PdfExportUtils::Data::PdfInitStruct& _str();
