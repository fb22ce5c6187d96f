// The watermark settings file beside the plug-in and its template tokens.
#include "OutLibraryFixture.h"
#include "Utils/PdfWatermark.h"

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

// std::tm counts years from 1900 and months from 0, so at(2025, 3, 7, 9, 5) stores tm_year 125 and
// tm_mon 2. The weekday, day of the year and summer-time flag stay zero, as nothing here
// normalizes the value.
std::tm at(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

struct TokenCase {
  const wchar_t* text;
  std::tm when;
  const wchar_t* result;
};

const TAddPdfInfo kNames{L"D:/work/part.frw", L"/out/part.pdf"};

// A token is replaced once, so a second #DD# stays as written. The 12-hour rows pin both ends of
// the clock: 00:30 gives 12a.m., 12:00 gives 12p.m. and 13:00 gives 01p.m. The year 812 is stored
// as tm_year -1088 and must still come out padded to four digits.
const TokenCase kTokens[] = {
    {L"#DD#.#MM#.#YYYY# #hh#:#mm#", at(2025, 3, 7, 9, 5), L"07.03.2025 09:05"},
    {L"#DD# and #DD#", at(2025, 3, 7, 9, 5), L"07 and #DD#"},
    {L"#YY#", at(2009, 1, 1, 0, 0), L"09"},
    {L"#h12##p#", at(2025, 1, 1, 0, 30), L"12a.m."},
    {L"#h12##p#", at(2025, 1, 1, 13, 0), L"01p.m."},
    {L"#h12##p#", at(2025, 1, 1, 12, 0), L"12p.m."},
    {L"#h12##p#", at(2025, 1, 1, 11, 59), L"11a.m."},
    {L"#ss# #YYYY#", at(812, 1, 1, 0, 0, 7), L"07 0812"},
    {L"#IF# -> #OF#", at(2025, 1, 1, 0, 0), L"D:/work/part.frw -> /out/part.pdf"},
    {L"no tokens", at(2025, 1, 1, 0, 0), L"no tokens"},
};

TEST(WatermarkTokens, EachTokenIsReplacedAtItsFirstPlace) {
  for (const TokenCase& c : kTokens) {
    // The conversion edits its argument in place, so each row works on a copy of the template.
    std::wstring text = c.text;
    PdfWatermark::ConvertTempliteValue(text, kNames, c.when);
    EXPECT_EQ(text, c.result) << std::wstring(c.text).size();
  }
}

// #IF# is handled before #OF#: "[#IF#]" first becomes "[a#OF#b]", and the later token, now part of
// the text, then becomes X.
TEST(WatermarkTokens, ValueHoldingALaterTokenHasItReplacedToo) {
  std::wstring text = L"[#IF#]";
  PdfWatermark::ConvertTempliteValue(text, TAddPdfInfo{L"a#OF#b", L"X"}, at(2025, 1, 1, 0, 0));
  EXPECT_EQ(text, L"[aXb]");
}

struct FileNameCase {
  const char* module;
  const char* settings;
};

// One leading "lib" is dropped, the name is lowered and the extension becomes .ini. "libliba.so"
// therefore keeps its second "lib", "myLibX.so" keeps the one in the middle, and a module without
// an extension just gains .ini.
const FileNameCase kFileNames[] = {
    {"/opt/tarven/libPdfExport.so", "/opt/tarven/pdfexport.ini"},
    {"/a/b/pdfexport_core_tests", "/a/b/pdfexport_core_tests.ini"},
    {"/x/myLibX.so", "/x/mylibx.ini"},
    {"/x/libliba.so", "/x/liba.ini"},
};

TEST(WatermarkFile, SettingsFileSitsBesideTheModule) {
  for (const FileNameCase& c : kFileNames)
    EXPECT_EQ(PdfWatermark::SettingsFileFor(c.module), c.settings);
}

class WatermarkFileTest : public pdfouttest::OutLibraryTest {
 protected:
  // Names and time are fixed here, so tokens in a test's XML have known results, such as
  // 07.03.2025 for the date.
  IfPdfOutLibrary::StringItems read(const std::string& xml) {
    const std::string path = dir_.file("marks.ini");
    pdfwtest::WriteFile(path, xml);
    return PdfWatermark::ReadSettingsFile(path, kNames, at(2025, 3, 7, 9, 5));
  }
};

TEST_F(WatermarkFileTest, EntriesTakeTheirAttributesAndDefaults) {
  const auto items = read(R"(<?xml version="1.0" encoding="UTF-8"?>
<root>
  <watermark_string name="Printed #DD#.#MM#.#YYYY#" only_first_page="yes">
    <color R="300" G="2" B="3"/>
    <placement dx="10.5" dy="-4" a="1.5707963267948966" corner="2"/>
    <font name="DejaVu Sans" height="5" width_factor="0.8" bold="True" italic="0"/>
  </watermark_string>
  <watermark_string name="">
    <placement corner="7"/>
  </watermark_string>
  <other name="ignored"/>
  <watermark_string name="Копия #IF#" only_first_page="no"/>
</root>)");
  // The <other> element is skipped. The count is asserted, not just expected, because the iterator
  // below is dereferenced three times.
  ASSERT_EQ(items.size(), 3u);
  auto it = items.begin();
  const auto& first = **it++;
  EXPECT_EQ(first.strValue_, L"Printed 07.03.2025");
  EXPECT_TRUE(first.onlyFirstPage_);
  // Each component keeps its low byte, so R 300 becomes 300 - 256 = 44. Red sits in the lowest
  // byte, green 8 bits up and blue 16 bits up.
  EXPECT_EQ(first.color_, 44u | 2u << 8 | 3u << 16);
  EXPECT_EQ(first.place_->GetOrigin().x, 10.5);
  EXPECT_EQ(first.place_->GetOrigin().y, -4);
  // The angle is in radians: a quarter turn points the local x axis along y. The sine and cosine
  // are rounded, hence the tolerance.
  EXPECT_NEAR(first.place_->GetAxisX().y, 1, 1e-12);
  EXPECT_EQ(first.corner_, 2u);
  EXPECT_EQ(first.font_->m_fontName, L"DejaVu Sans");
  EXPECT_EQ(first.font_->m_height, 5);
  EXPECT_EQ(first.font_->m_widthFactor, 0.8);
  EXPECT_TRUE(first.font_->m_bold);
  EXPECT_FALSE(first.font_->m_italic);
  // The font's angle comes from the placement's "a", not from an attribute of <font>.
  EXPECT_NEAR(first.font_->m_angle, M_PI / 2, 1e-12);
  EXPECT_EQ(first.font_->m_scale, 1);

  const auto& second = **it++;
  // An empty name still yields an entry, and the unknown corner 7 falls back to 0.
  EXPECT_TRUE(second.strValue_.empty());
  EXPECT_EQ(second.corner_, 0u);
  EXPECT_EQ(second.color_, 0u);

  const auto& third = **it;
  EXPECT_EQ(third.strValue_, L"Копия D:/work/part.frw");
  EXPECT_FALSE(third.onlyFirstPage_);
  // Without a <font> element the defaults apply, and among them italic is on while bold is off.
  EXPECT_EQ(third.font_->m_fontName, L"GOST type A");
  EXPECT_EQ(third.font_->m_height, 3.5);
  EXPECT_EQ(third.font_->m_widthFactor, 1);
  EXPECT_TRUE(third.font_->m_italic);
  EXPECT_FALSE(third.font_->m_bold);
  EXPECT_EQ(third.font_->m_angle, 0);
  EXPECT_EQ(third.place_->GetOrigin().x, 0);
}

// The file's numbers mean the same under a locale of decimal commas.
TEST_F(WatermarkFileTest, NumbersReadTheSameUnderACommaLocale) {
  // The first locale that setlocale accepts is used. A refused name leaves the current locale as
  // it was, so the skip below has nothing to restore.
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8"})
    if (std::setlocale(LC_ALL, name)) {
      comma = name;
      break;
    }
  if (!comma)
    GTEST_SKIP() << "neither de_DE.UTF-8 nor ru_RU.UTF-8 is installed (scripts/common.sh generates them)";
  // The locale belongs to the whole process. The destructor resets it on every way out, a failed
  // ASSERT included, so later tests do not run with decimal commas.
  struct Restore {
    ~Restore() { std::setlocale(LC_ALL, "C.UTF-8"); }
  } restore;
  // Without a real decimal comma in force the checks below would pass and prove nothing.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",") << comma;
  // A parser that follows the locale would stop at the dot and read 10.5 as 10 and -0.25 as zero.
  const auto items = read(R"(<root><watermark_string name="x">
    <placement dx="10.5" dy="-0.25" a="0.5"/>
    <font height="5.5" width_factor="0.5"/>
  </watermark_string></root>)");
  ASSERT_EQ(items.size(), 1u);
  const auto& item = *items.front();
  EXPECT_EQ(item.place_->GetOrigin().x, 10.5);
  EXPECT_EQ(item.place_->GetOrigin().y, -0.25);
  EXPECT_NEAR(item.font_->m_angle, 0.5, 1e-12);
  EXPECT_EQ(item.font_->m_height, 5.5);
  EXPECT_EQ(item.font_->m_widthFactor, 0.5);
}

// Malformed XML, a root of another name, an empty file and a missing file all give an empty list
// instead of an exception.
TEST_F(WatermarkFileTest, FilesThatGiveNothing) {
  EXPECT_TRUE(read("not xml <").empty());
  EXPECT_TRUE(read("<other><watermark_string name=\"x\"/></other>").empty());
  EXPECT_TRUE(read("").empty());
  EXPECT_TRUE(PdfWatermark::ReadSettingsFile(dir_.file("missing.ini"), kNames,
                                             at(2025, 1, 1, 0, 0))
                  .empty());
}

TEST_F(WatermarkFileTest, EncodingIsDetectedByTheReader) {
  // UTF-16 little endian with its byte-order mark.
  const std::u16string text = u"\uFEFF<root><watermark_string name=\"Ж\"/></root>";
  // The length is passed explicitly because the ASCII characters have a zero byte in UTF-16, at
  // which a plain C string would end.
  const auto items = read(std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items.front()->strValue_, L"Ж");
}

TEST_F(WatermarkFileTest, LibraryReadsTheFileBesideItsModule) {
  const std::string settings = PdfWatermark::LocateSettingsFile();
  ASSERT_FALSE(settings.empty());
  EXPECT_EQ(std::filesystem::path(settings).filename(), "pdfexport_core_tests.ini");
  {
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the library is constructed.
    std::ofstream(settings) << "<root><watermark_string name=\"#OF#\"/></root>";
  }
  PdfOutLibraryPDFW lib(TAddPdfInfo{L"a.frw", L"b.pdf"});
  // Removing the file before asking for the strings shows that the constructor has read them
  // already. It also leaves nothing to read for the second library below.
  std::filesystem::remove(settings);
  const auto items = lib.GetStringsFromIni();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items.front()->strValue_, L"b.pdf");
  // The items are shared, not copied.
  EXPECT_EQ(lib.GetStringsFromIni().front().get(), items.front().get());
  PdfOutLibraryPDFW without(TAddPdfInfo{});
  EXPECT_TRUE(without.GetStringsFromIni().empty());
}

}  // namespace
