/*
 * Keeps the PDF export settings and moves them between the application's view options and the
 * structures the export works with. Loading reads the options until the first save; from then on
 * it takes the copy which that save left in memory. Copying a structure leaves some fields out, so
 * the PDF/A level has to be carried over separately wherever it matters.
 */
#include "Utils/PdfInitStruct.h"

#include <tarven/ViewOpt.h>

#include <cmath>

namespace PdfExportUtils {
namespace Data {

PdfInitStruct* PdfInitStruct::m_data = nullptr;
std::unique_ptr<PdfInitStruct> _viewOptCopy;
bool _viewOptCopyFilterInited = false;
bool g_dialogSaveSettings = true;

namespace {

// Packed quality entry: quality in the low byte, PDF/A level in the next.
int packQuality(int drawQuality, ePdfA_type pdfA) {
  // Quality 90 with level 2 gives 90 | 512 = 602. Loading takes 602 & 0xFF = 90 and 602 >> 8 = 2
  // back out, so both values must fit in a byte.
  return (drawQuality & 0xFF) | ((static_cast<int>(pdfA) & 0xFF) << 8);
}

template <class Cfg, class T>
void storeIfChanged(Cfg& entry, T value) {
  // Comparing first leaves an entry untouched when its value is already right.
  if (static_cast<T>(entry) != value)
    entry = value;
}

}  // namespace

PdfInitStruct::PdfInitStruct() {
  LoadDataFromOptContainer(*this);
  // Loading may have copied the document pointer of the last saved settings; a new structure
  // starts without one.
  m_doc = nullptr;
}

PdfInitStruct::PdfInitStruct(const PdfInitStruct& other) : BMPInitStruct() { *this = other; }

// Four fields keep the target's own values: formatPdfA, convertFontToOutline, imageAsRef and
// cropToFormat. The copy constructor goes through here too, so a fresh copy holds its initial
// values in them, not the source's.
PdfInitStruct& PdfInitStruct::operator=(const PdfInitStruct& other) {
  if (this == &other)
    return *this;
  const ePdfA_type keptPdfA = formatPdfA;
  const bool keptOutline = convertFontToOutline, keptRef = imageAsRef, keptCrop = cropToFormat;
  static_cast<BMPInitStruct&>(*this) = other;
  embedFonts = other.embedFonts;
  pageRange = other.pageRange;
  pageRangeStr = other.pageRangeStr;
  pageOddEven = other.pageOddEven;
  pageDefinedFormat = other.pageDefinedFormat;
  pageSize = other.pageSize;
  drawQuality = other.drawQuality;
  filter = other.filter;
  cutByFormat = other.cutByFormat;
  m_doc = other.m_doc;
  changedByDialog = other.changedByDialog;
  formatPdfA = keptPdfA;
  convertFontToOutline = keptOutline;
  imageAsRef = keptRef;
  cropToFormat = keptCrop;
  return *this;
}

PdfInitStruct& PdfInitStruct::GetData() {
  if (!m_data)
    m_data = new PdfInitStruct();
  return *m_data;
}

// References obtained from GetData are invalid after this; the next GetData call builds a new
// object from the settings.
void PdfInitStruct::ClearData() {
  delete m_data;
  m_data = nullptr;
}

std::unique_ptr<PdfInitStruct> PdfInitStruct::GetCopyDataByObj(const PdfInitStruct& source) {
  auto copy = std::make_unique<PdfInitStruct>(source);
  // Assignment skips the PDF/A level, so it is copied by hand; without this line a saved level
  // would be lost.
  copy->formatPdfA = source.formatPdfA;
  return copy;
}

void LoadDataFromOptContainer(PdfInitStruct& str) {
  if (_viewOptCopy) {
    str = *_viewOptCopy;
    str.formatPdfA = _viewOptCopy->formatPdfA;
    return;
  }
  ViewOpt& opt = GetViewOpt(false);
  str.cutByFormat = opt.cutByFormat != 0;
  str.embedFonts = opt.embedFonts != 0;
  str.grayScale = opt.grayScale != 0;
  str.extResolution = opt.resolution;
  str.extScale = opt.scale;
  str.colorType = static_cast<OutColorType>(static_cast<int>(opt.colorType));
  str.onlyThinLine = opt.thinLines != 0;
  str.multiPageOutput = opt.pagesInOneFile != 0;
  const int packed = opt.qualityPdfA;
  str.drawQuality = packed & 0xFF;
  str.formatPdfA = static_cast<ePdfA_type>((packed >> 8) & 0xFF);
  str.pageSize = opt.GetDataSheetFormat();

  // The options hold none of these page choices, so they start at their defaults: all pages, no
  // odd or even selection.
  str.pageRange = 0;
  str.pageRangeStr.clear();
  str.pageOddEven = 0;
  str.m_rangeIndex = p_All;
  str.pageDefinedFormat = true;
  str.changedByDialog = false;

  // Without a stored filter the structure keeps the one it has.
  if (const GrFilter* filter = opt.GetFilter())
    str.filter = *filter;
}

void SaveDataToOptContainer(const PdfInitStruct& str) {
  ViewOpt& opt = GetViewOpt(false);
  opt.SetFilter(&str.filter);
  storeIfChanged(opt.cutByFormat, static_cast<int>(str.cutByFormat));
  storeIfChanged(opt.embedFonts, static_cast<int>(str.embedFonts));
  storeIfChanged(opt.grayScale, static_cast<int>(str.grayScale));
  storeIfChanged(opt.resolution, str.extResolution);
  // A NaN never equals the entry, so it is always written.
  if (!(static_cast<double>(opt.scale) == str.extScale))
    opt.scale = str.extScale;
  storeIfChanged(opt.colorType, static_cast<int>(str.colorType));
  storeIfChanged(opt.thinLines, static_cast<int>(str.onlyThinLine));
  storeIfChanged(opt.pagesInOneFile, static_cast<int>(str.multiPageOutput));
  storeIfChanged(opt.qualityPdfA, packQuality(str.drawQuality, str.formatPdfA));
  opt.SetDataSheetFormat(str.pageSize);

  // The new copy is complete before the old one is released, so str may even be the old copy
  // itself.
  _viewOptCopy = PdfInitStruct::GetCopyDataByObj(str);
  _viewOptCopy->changedByDialog = false;
  _viewOptCopyFilterInited = true;
}

// The result points into the options or into the saved copy and is not owned by the caller. The
// next save replaces the copy, so a pointer into it must not be kept beyond that.
const GrFilter* LoadFilterFromOptContainer(bool directFromOptCont) {
  if (!_viewOptCopy || directFromOptCont)
    return GetViewOpt(false).GetFilter();
  return _viewOptCopyFilterInited ? &_viewOptCopy->filter : nullptr;
}

}  // namespace Data
}  // namespace PdfExportUtils

// The working object is a copy separate from the one behind GetData: changes made here do not
// reach that one, and ClearData does not affect this one.
PdfExportUtils::Data::PdfInitStruct& _str() {
  // Made from the stored settings on first use, kept until the plug-in is
  // unloaded (a pointer left behind by an unloaded library is a leak).
  static const std::unique_ptr<PdfExportUtils::Data::PdfInitStruct> working =
      PdfExportUtils::Data::PdfInitStruct::GetCopyDataByObj(PdfExportUtils::Data::PdfInitStruct::GetData());
  return *working;
}
