/*
 * Reads and writes the PDF export settings through one reference-counted object that exists at
 * most once at a time. The accessors keep nothing in the object: each goes through data() to the
 * shared PdfInitStruct, so a value set through one handle is seen through every other. GetParam
 * creates the object or adds a reference, and Release destroys it with the last one. Several
 * setters narrow or convert their argument, so a getter can return something other than what was
 * passed in.
 */
#include "Param/APIPdfExportParam.h"

#include "Utils/PdfInitStruct.h"

#include <tarven/CurveStylesBank.h>

using PdfExportUtils::Data::PdfInitStruct;

APIPdfExportParam* APIPdfExportParam::m_param = nullptr;

namespace {

PdfInitStruct& data() { return PdfInitStruct::GetData(); }

}  // namespace

// A new object already starts with a count of 1, so only the branch for a living object calls
// AddRef. Either way the handle owns exactly one reference, which its Releaser gives back.
APIPdfExportParam::Handle APIPdfExportParam::GetParam() {
  if (m_param)
    m_param->AddRef();
  else
    m_param = new APIPdfExportParam();
  return Handle(m_param);
}

uint32_t APIPdfExportParam::AddRef() { return ++m_useCount; }

uint32_t APIPdfExportParam::Release() {
  // The count is unsigned, so decrementing it at zero would wrap round to a huge value.
  if (m_useCount == 0)
    return 0;
  if (--m_useCount == 0) {
    // Cleared before the delete, so that the next GetParam creates a new object instead of using a
    // dangling pointer.
    if (m_param == this)
      m_param = nullptr;
    delete this;
    // A literal zero, because m_useCount is gone once the object is deleted.
    return 0;
  }
  return m_useCount;
}

// Both ids give the same pointer and the count stays unchanged; any other id gives null.
tvapi::IAPIObject* APIPdfExportParam::QueryInterface(tvapi::IAPIObjectIID iid) {
  if (iid == tvapi::IID_IAPIPdfExportParam || iid == tvapi::IID_IAPIObject)
    return this;
  return nullptr;
}

void APIPdfExportParam::SetEmbedFonts(bool value) { data().embedFonts = value; }
bool APIPdfExportParam::GetEmbedFonts() { return data().embedFonts; }
void APIPdfExportParam::SetGrayScale(bool value) { data().grayScale = value; }
bool APIPdfExportParam::GetGrayScale() { return data().grayScale; }
void APIPdfExportParam::SetResolution(int value) { data().extResolution = value; }
int APIPdfExportParam::GetResolution() { return data().extResolution; }
void APIPdfExportParam::SetScale(double value) { data().extScale = value; }
double APIPdfExportParam::GetScale() { return data().extScale; }
void APIPdfExportParam::SetColorType(int value) {
  data().colorType = static_cast<OutColorType>(value);
}
int APIPdfExportParam::GetColorType() { return data().colorType; }
void APIPdfExportParam::SetOnlyThinLine(bool value) { data().onlyThinLine = value; }
bool APIPdfExportParam::GetOnlyThinLine() { return data().onlyThinLine; }
void APIPdfExportParam::SetMultiPageOutput(bool value) { data().multiPageOutput = value; }
bool APIPdfExportParam::GetMultiPageOutput() { return data().multiPageOutput; }
void APIPdfExportParam::SetPageRange(int value) { data().pageRange = value; }
int APIPdfExportParam::GetPageRange() { return data().pageRange; }
void APIPdfExportParam::SetPageRangeStr(std::wstring value) {
  data().pageRangeStr = std::move(value);
}
std::wstring APIPdfExportParam::GetPageRangeStr() { return data().pageRangeStr; }
void APIPdfExportParam::SetPageOddEven(int value) { data().pageOddEven = value; }
int APIPdfExportParam::GetPageOddEven() { return data().pageOddEven; }
void APIPdfExportParam::SetUserFormat(bool value) { data().pageSize.userFormat = value; }
bool APIPdfExportParam::GetUserFormat() { return data().pageSize.userFormat; }
void APIPdfExportParam::SetHorizontOrientation(bool value) { data().pageSize.horizontal = value; }
bool APIPdfExportParam::GetHorizontOrientation() { return data().pageSize.horizontal; }
void APIPdfExportParam::SetISOid(int value) { data().pageSize.isoId = value; }
int APIPdfExportParam::GetISOid() { return data().pageSize.isoId; }
void APIPdfExportParam::SetMultipleFormat(int value) {
  // Only the low byte is kept: 259 (0x103) is stored as 3.
  data().pageSize.multiplicity = static_cast<uint8_t>(value & 0xFF);
}
int APIPdfExportParam::GetMultipleFormat() { return data().pageSize.multiplicity; }
void APIPdfExportParam::SetWidthUserSheet(double value) {
  // Stored as float, so a double may come back slightly changed: 210.1 reads back as about
  // 210.100006.
  data().pageSize.width = static_cast<float>(value);
}
double APIPdfExportParam::GetWidthUserSheet() { return data().pageSize.width; }
void APIPdfExportParam::SetHeightUserSheet(double value) {
  data().pageSize.height = static_cast<float>(value);
}
double APIPdfExportParam::GetHeightUserSheet() { return data().pageSize.height; }
void APIPdfExportParam::SetDrawQuality(int value) { data().drawQuality = value; }
int APIPdfExportParam::GetDrawQuality() { return data().drawQuality; }

void APIPdfExportParam::SetFilterDisable(bool value) {
  // Nested: every disable needs its own enable.
  uint8_t& count = data().filter.disableCount;
  // The count stops at 0 and 255 rather than wrapping. After true, true, false it is 1 and the
  // filter still reads as disabled.
  if (value && count < 255)
    ++count;
  else if (!value && count > 0)
    --count;
}
bool APIPdfExportParam::GetFilterDisable() { return data().filter.disableCount != 0; }
void APIPdfExportParam::SetFilterFlags(int value) {
  // Only the low 16 bits survive: 0x12345 is stored as 0x2345.
  data().filter.flags = static_cast<uint16_t>(value);
}
int APIPdfExportParam::GetFilterFlags() { return data().filter.flags; }

// Rebuilds the whole list from the mask. Bit n selects each style index that leaves n when divided
// by 32: with 40 styles, mask 1 selects styles 0 and 32.
void APIPdfExportParam::SetFilterStyles(int mask) {
  std::vector<int> styles;
  const int count = GetGrCurveStylesBank().GetStyleCount();
  for (int i = 0; i < count; ++i)
    if (static_cast<uint32_t>(mask) & (1u << (i % 32)))
      styles.push_back(i);
  data().filter.styles = std::move(styles);
}
// Folds the ids back into 32 bits, so styles 0 and 32 both set bit 0. An empty list gives 0.
int APIPdfExportParam::GetFilterStyles() {
  uint32_t mask = 0;
  for (int id : data().filter.styles)
    mask |= 1u << (static_cast<uint32_t>(id) % 32);
  return static_cast<int>(mask);
}

void APIPdfExportParam::SetCutByFormat(bool value) { data().cutByFormat = value; }
bool APIPdfExportParam::GetCutByFormat() { return data().cutByFormat; }
void APIPdfExportParam::SetPdfAFormat(int value) {
  data().formatPdfA = static_cast<ePdfA_type>(value);
}
int APIPdfExportParam::GetPdfAFormat() { return static_cast<int>(data().formatPdfA); }
