/*
 * Reads the watermark strings to be stamped on the export from an XML settings file lying beside
 * the module that holds this code. readWatermarks finds the file through LocateSettingsFile, takes
 * the local time once, and has ReadSettingsFile build the items with their date, time and file
 * name tokens already replaced. A missing or unreadable file is no error: the export simply gets
 * no strings from it.
 */
#include "Utils/PdfWatermark.h"

#include "Utils/PdfOutLibraryPDFW.h"
#include "Utils/PdfStrings.h"

#include <QV/Logger/FileName.h>
#include <tarven/Files.h>

#include <pugixml.hpp>

#include <dlfcn.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace PdfWatermark {

namespace {

// The width is a minimum and leaves out the sign: 7 in width 2 gives "07", -5 gives "-05", and
// longer numbers are not cut.
std::wstring padded(int value, int width) {
  std::wstring digits = std::to_wstring(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, width - digits.size(), L'0');
  return value < 0 ? L"-" + digits : digits;
}

// A number of the file in the C form, whatever the process's locale; the
// fallback when the attribute is missing, 0 for text that is no number.
double number(const pugi::xml_attribute& attribute, double fallback) {
  if (!attribute)
    return fallback;
  const char* text = attribute.value();
  // from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand.
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
    ++text;
  if (*text == '+')
    ++text;
  double value = 0;
  // Parsing stops at the first character that does not fit, so "3.5mm" gives 3.5. A number out of
  // range gives 0 too.
  if (std::from_chars(text, text + std::strlen(text), value, std::chars_format::general).ec != std::errc())
    return 0;
  return value;
}

// A second occurrence of the same token stays in the text as it is.
void replaceFirst(std::wstring& str, const wchar_t* token, const std::wstring& value) {
  const std::size_t at = str.find(token);
  if (at != std::wstring::npos)
    str.replace(at, std::wcslen(token), value);
}

}  // namespace

void ConvertTempliteValue(std::wstring& str, const TAddPdfInfo& addInfo, const std::tm& now) {
  const int year = now.tm_year + 1900;
  const int hour = now.tm_hour;
  // Midnight and noon both show as 12, and 13 becomes 1.
  const int hour12 = hour > 12 ? hour - 12 : hour == 0 ? 12 : hour;
  replaceFirst(str, L"#DD#", padded(now.tm_mday, 2));
  // Tokens are case-sensitive: #MM# is the month, #mm# the minute. tm_mon counts from 0.
  replaceFirst(str, L"#MM#", padded(now.tm_mon + 1, 2));
  replaceFirst(str, L"#YY#", padded(year - 2000, 2));
  replaceFirst(str, L"#YYYY#", padded(year, 4));
  replaceFirst(str, L"#hh#", padded(hour, 2));
  replaceFirst(str, L"#mm#", padded(now.tm_min, 2));
  replaceFirst(str, L"#ss#", padded(now.tm_sec, 2));
  replaceFirst(str, L"#h12#", padded(hour12, 2));
  replaceFirst(str, L"#p#", hour < 12 ? L"a.m." : L"p.m.");
  // File names go in after the date and time, so a name that happens to contain "#DD#" keeps it.
  replaceFirst(str, L"#IF#", addInfo.sourceDocFileName);
  replaceFirst(str, L"#OF#", addInfo.outDocFileName);
}

IfPdfOutLibrary::StringItems ReadSettingsFile(const std::string& path, const TAddPdfInfo& addInfo,
                                              const std::tm& now) {
  IfPdfOutLibrary::StringItems items;
  pugi::xml_document doc;
  if (!doc.load_file(path.c_str(), pugi::parse_default, pugi::encoding_auto))
    return items;
  const pugi::xml_node root = doc.child("root");
  if (!root)
    return items;
  for (const pugi::xml_node entry : root.children("watermark_string")) {
    auto item = std::make_shared<IfPdfOutLibrary::TInitStringItem>();
    item->strValue_ = PdfStrings::FromUtf8(entry.attribute("name").as_string());
    item->onlyFirstPage_ = entry.attribute("only_first_page").as_bool(false);
    if (const pugi::xml_node color = entry.child("color")) {
      // Packed with red in the low byte: R 255, G 128, B 0 gives 0x0080FF. Values above 255 wrap,
      // so 300 becomes 44.
      item->color_ = (color.attribute("R").as_uint(0) % 256) |
                     (color.attribute("G").as_uint(0) % 256) << 8 |
                     (color.attribute("B").as_uint(0) % 256) << 16;
    }
    // Set even without a placement element, because the font angle below is read from this
    // placement.
    item->place_ = std::make_shared<GkPlacement>();
    item->corner_ = 0;
    if (const pugi::xml_node place = entry.child("placement")) {
      item->place_ = std::make_shared<GkPlacement>(
          GkCartPoint(number(place.attribute("dx"), 0), number(place.attribute("dy"), 0)),
          number(place.attribute("a"), 0));
      const unsigned corner = place.attribute("corner").as_uint(0);
      // Corners run from 0 to 3; a larger number falls back to 0.
      item->corner_ = corner > 3 ? 0 : corner;
    }
    auto font = std::make_shared<tfont::FontParams>();
    // May be a null node. pugixml then returns null attributes, and each setting below takes its
    // default.
    const pugi::xml_node fontNode = entry.child("font");
    font->m_fontName = PdfStrings::FromUtf8(fontNode.attribute("name").as_string("GOST type A"));
    font->m_height = number(fontNode.attribute("height"), 3.5);
    font->m_widthFactor = number(fontNode.attribute("width_factor"), 1);
    font->m_bold = fontNode.attribute("bold").as_bool(false);
    font->m_italic = fontNode.attribute("italic").as_bool(true);
    const GkVector& axis = item->place_->GetAxisX();
    // The text follows the x axis of the placement; atan2 gives the angle in radians.
    font->m_angle = std::atan2(axis.y, axis.x);
    font->m_scale = 1;
    item->font_ = font;
    if (!item->strValue_.empty())
      ConvertTempliteValue(item->strValue_, addInfo, now);
    items.push_back(item);
  }
  return items;
}

// Derives the settings path: /opt/app/libPdfExport.so gives /opt/app/pdfexport.ini. The first
// "lib" is cut wherever it stands in the name, before lowering the case, so "Lib" stays. The
// directory is not changed.
std::string SettingsFileFor(const std::string& modulePath) {
  std::filesystem::path file(modulePath);
  file.replace_extension(".ini");
  std::string name = file.filename().string();
  const std::size_t lib = name.find("lib");
  if (lib != std::string::npos)
    name.erase(lib, 3);
  for (char& c : name)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return (file.parent_path() / name).string();
}

std::string LocateSettingsFile() {
  Dl_info info{};
  // The function's own address tells the loader which module is meant, whether this code sits in a
  // plug-in or in the program itself.
  if (!dladdr(reinterpret_cast<void*>(&LocateSettingsFile), &info) || !info.dli_fname ||
      !*info.dli_fname)
    return {};
  std::string path = info.dli_fname;
  // A relative module path is resolved against the current directory.
  if (!std::filesystem::path(path).has_root_directory()) {
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
      return {};
    path = resolved;
  }
  std::error_code ignored;
  // Follows symbolic links, so the settings are looked for beside the real module and not beside a
  // link to it. On an error the result is empty and the unresolved path is used.
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ignored);
  return SettingsFileFor(canonical.empty() ? path : canonical.string());
}

}  // namespace PdfWatermark

void PdfOutLibraryPDFW::readWatermarks(const TAddPdfInfo& addInfo) {
  const std::string file = PdfWatermark::LocateSettingsFile();
  // 0 is taken to mean that the file is there. On this and the next early return stringsFromIni
  // keeps what it had.
  if (file.empty() || IOSFileExists(QVFileName::toWide(file)) != 0)
    return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local))
    return;
  // Replaces the whole list; a file that does not parse leaves it empty.
  stringsFromIni = PdfWatermark::ReadSettingsFile(file, addInfo, local);
}
