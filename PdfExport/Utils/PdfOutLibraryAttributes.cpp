// Document information and PDF/A conformance with its sRGB output intent.
#include "Utils/PdfOutLibraryPDFW.h"
#include "Utils/PdfStrings.h"

#include <tarven/TarvenDocument.h>

#include <cstdlib>
#include <ctime>
#include <map>

extern const unsigned char kSrgbIccProfile[];
extern const std::size_t kSrgbIccProfileSize;

namespace {

// Longest key and value handed to the writer, in bytes.
constexpr std::size_t kMaxAttributeBytes = 511;

struct PropertyKey {
  ProductProperties::SystemType property;
  const wchar_t* key;
};
const PropertyKey kProperties[] = {
    {ProductProperties::stMarking, L"Designation"},
    {ProductProperties::stName, L"Name"},
    {ProductProperties::stMaterial, L"Material"},
    {ProductProperties::stMass, L"Mass"},
};

// The accessible levels need a structure tree this export does not write:
// claim the basic level of the same part instead.
PDFW_PDFAType claimableLevel(ePdfA_type type) {
  switch (type) {
    case pdfA_1A:
      return PDFW_PDFA_1B;
    case pdfA_2A:
      return PDFW_PDFA_2B;
    case pdfA_3A:
      return PDFW_PDFA_3B;
    default:
      return static_cast<PDFW_PDFAType>(type);
  }
}

// The code page that holds the first character of `text` above 128, if any.
const char* codePageOf(const std::wstring& text) {
  for (wchar_t ch : text) {
    if (static_cast<uint32_t>(ch) <= 128 || static_cast<uint32_t>(ch) > 0xFFFF)
      continue;
    PDFW_BYTE c = 0;
    const char* name = nullptr;
    if (ConvertFromUnicodeByPdfwTables(static_cast<PDFW_UNICODE>(ch), &c, &name) && name)
      return name;
  }
  return nullptr;
}

// The bytes of `text` in the single-byte `encoder`; characters it lacks
// become '?'.
std::string inCodePage(const std::wstring& text, PDFW_Encoder encoder) {
  std::map<uint32_t, PDFW_BYTE> bytes;
  for (int b = 1; b < 256; ++b) {
    const PDFW_BYTE code = static_cast<PDFW_BYTE>(b);
    bytes.emplace(PDFW_Encoder_ToUcs4(encoder, &code, 1), code);
  }
  std::string out;
  for (wchar_t ch : text) {
    auto found = bytes.find(static_cast<uint32_t>(ch));
    out += found != bytes.end() ? static_cast<char>(found->second) : '?';
  }
  return out;
}

std::string cut(std::string text) {
  if (text.size() > kMaxAttributeBytes)
    text.resize(kMaxAttributeBytes);
  return text;
}

}  // namespace

PDFW_PDFAType PdfOutLibraryPDFW::ClaimedPdfA() const {
  return PDFW_Doc_Validate(pdf) ? pdf->pdfa_type : PDFW_PDFA_NO;
}

bool PdfOutLibraryPDFW::SetTarvenAttribute(TarvenDocument* doc, ePdfA_type pdfAType) {
  if (!doc || !PDFW_Doc_Validate(pdf))
    return false;
  PDFW_SetInfoAttr(pdf, PDFW_INFO_CREATOR, "TARVEN-3D");

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) {
    std::tm utc{};
    gmtime_r(&now, &utc);
    utc.tm_isdst = 0;
    const long d = static_cast<long>(now - std::mktime(&utc)) + (local.tm_isdst > 0 ? 3600 : 0);
    const long a = std::labs(d);
    PDFW_Date date{local.tm_year + 1900,
                   local.tm_mon + 1,
                   local.tm_mday,
                   local.tm_hour,
                   local.tm_min,
                   local.tm_sec,
                   d > 0 ? '+' : d < 0 ? '-' : 'Z',
                   static_cast<PDFW_INT>(a / 3600),
                   static_cast<PDFW_INT>(a % 3600 / 60)};
    PDFW_SetInfoDateAttr(pdf, PDFW_INFO_CREATION_DATE, date);
    PDFW_SetInfoDateAttr(pdf, PDFW_INFO_MOD_DATE, date);
  }

  for (const PropertyKey& p : kProperties) {
    std::wstring value;
    bool calculated = false;
    if (doc->GetProductPropertyValue(GetCellIdByProperty(p.property), value, nullptr, L" ",
                                     calculated))
      SetDocAttribute(value, p.key);
  }

  // Conformance, metadata and the output intent belong to the document, not
  // to each page: written at the first page only.
  if (pdfaWritten)
    return true;
  if (pdfAType < pdfA_1A || pdfAType > pdfA_3U) {
    PDFW_PDFA_SetPDFAConformance(pdf, PDFW_PDFA_NO);
    return true;
  }
  PDFW_PDFA_SetPDFAConformance(pdf, claimableLevel(pdfAType));
  pdfaWritten = true;
  PDFW_Dict profile = PDFW_DictStream_New(pdf->mmgr, pdf->xref);
  if (!profile)
    return true;
  PDFW_Dict_AddNumber(profile, "N", 3);
  if (PDFW_Stream_Write(profile->stream, kSrgbIccProfile,
                        static_cast<PDFW_UINT>(kSrgbIccProfileSize)) != 0) {
    PDFW_Dict_Free(profile);
    return true;
  }
  PDFW_PDFA_AppendOutputIntents(pdf, "CGATS TR001", profile);
  return true;
}

void PdfOutLibraryPDFW::SetDocAttribute(const std::wstring& txt, const std::wstring& typeName) {
  // A new document starts with its information dictionary (the producer).
  if (!PDFW_Doc_Validate(pdf) || !pdf->info)
    return;
  const char* page = codePageOf(txt);
  if (!page)
    page = codePageOf(typeName);
  PDFW_SetCurrentEncoder(pdf, page ? page : "WinAnsiEncoding");
  PDFW_Encoder encoder = PDFW_GetCurrentEncoder(pdf);
  // The value goes in the bytes of the chosen code page, which the string
  // writer reads back through the same encoder.
  const std::string value = cut(inCodePage(txt, encoder));
  const std::string key = cut(PdfStrings::ToUtf8(typeName));
  PDFW_Dict_Add(pdf->info, key.c_str(), PDFW_String_New(pdf->mmgr, value.c_str(), encoder));
}

void PdfOutLibraryPDFW::SetDocAttribute(const std::wstring& txt, PDFW_InfoType type) {
  if (!PDFW_Doc_Validate(pdf))
    return;
  const char* page = codePageOf(txt);
  PDFW_SetCurrentEncoder(pdf, page ? page : "WinAnsiEncoding");
  PDFW_Encoder encoder = PDFW_GetCurrentEncoder(pdf);
  const std::string value = cut(inCodePage(txt, encoder));
  PDFW_SetInfoAttr(pdf, type, value.c_str());
}
