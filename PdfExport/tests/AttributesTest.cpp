// Document information, time zones of the dates, product properties in
// their code page, and PDF/A conformance with its sRGB output intent.
#include "OutLibraryFixture.h"

#include <tarven/TarvenDocument.h>

#include <cstdlib>
#include <ctime>

namespace {

using pdfouttest::OutLibraryTest;

// The tests write document information and PDF/A claims through lib_ and check them twice: in the
// library's in-memory document, and in the saved file as read by pdfinfo and qpdf. A page is added
// before the attributes are set, and properties put into doc_ beforehand are what
// SetTarvenAttribute picks up. Tests that loop over a table replace lib_ for each row, because
// dates, claim and output intent belong to one PDF document. The time zone is shared by the whole
// process, so the fixture puts it back after each test.
class AttributesTest : public OutLibraryTest {
 protected:
  // Without this reset the last zone a test has set would stay in force for the tests that run
  // after it in the same process.
  void TearDown() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    OutLibraryTest::TearDown();
  }
  // Gives the stored string object instead of its text, so that a test can check the byte length
  // and the encoder too. The result is null without an information dictionary or without the key;
  // it belongs to the document and is invalid once lib_ is replaced.
  _PDFW_String_Rec* infoString(const char* key) {
    PDFW_Dict info = lib_->Document()->info;
    return info ? static_cast<_PDFW_String_Rec*>(PDFW_Dict_GetItem(info, key, PDFW_OCLASS_STRING))
                : nullptr;
  }
  // A catalog without the array counts as zero intents, the expected result when no PDF/A level is
  // asked for.
  std::size_t outputIntents() {
    auto* intents = static_cast<PDFW_Array>(
        PDFW_Dict_GetItem(lib_->Document()->catalog, "OutputIntents", PDFW_OCLASS_ARRAY));
    // Clears any error the lookup has left on the document, so that counting has no effect on
    // later calls.
    PDFW_ResetError(lib_->Document());
    return intents ? PDFW_Array_Items(intents) : 0;
  }
  TarvenDocument doc_;
};

TEST_F(AttributesTest, WithoutADocumentNothingIsWritten) {
  page();
  EXPECT_FALSE(lib_->SetTarvenAttribute(nullptr, pdfA_1B));
  EXPECT_EQ(lib_->ClaimedPdfA(), PDFW_PDFA_NO);
  // Both outcomes are accepted: no information dictionary, or one without a creator entry.
  EXPECT_EQ(lib_->Document()->info == nullptr ||
                PDFW_GetInfoAttr(lib_->Document(), PDFW_INFO_CREATOR) == nullptr,
            true);
}

struct ZoneCase {
  const char* tz;
  const char* suffix;  // of the date text
};

// In a POSIX TZ value the sign counts hours west of Greenwich, the reverse of a PDF date: "EET-2"
// is two hours east and gives +02'00'. In the daylight row, standard time is +2 and BBB defaults
// to one hour more, hence +03'00'; its rule runs from hour 0 of day 1 to hour 25 of day 365, so
// the result does not depend on the day the test runs.
const ZoneCase kZones[] = {
    {"UTC", "Z00'00'"},
    {"EET-2", "+02'00'"},
    // Daylight saving all year round.
    {"AAA-2BBB,J1/0,J365/25", "+03'00'"},
    {"IST-5:30", "+05'30'"},
    {"XXX+3", "-03'00'"},
};

TEST_F(AttributesTest, DatesCarryTheLocalOffset) {
  for (const ZoneCase& c : kZones) {
    ::setenv("TZ", c.tz, 1);
    ::tzset();
    // Created after the zone is set, so that both dates of this row are made under it and none is
    // left from the row before.
    lib_ = std::make_unique<PdfOutLibraryPDFW>(TAddPdfInfo{});
    page();
    ASSERT_TRUE(lib_->SetTarvenAttribute(&doc_, pdfA_Unused));
    for (PDFW_InfoType type : {PDFW_INFO_CREATION_DATE, PDFW_INFO_MOD_DATE}) {
      const std::string date = PDFW_GetInfoAttr(lib_->Document(), type);
      // The 2 characters of "D:" and the 7 of a suffix such as +05'30' make 9, so a longer text
      // keeps the unsigned subtraction below from wrapping.
      ASSERT_GT(date.size(), 9u) << c.tz;
      EXPECT_EQ(date.substr(0, 2), "D:") << c.tz;
      const std::string suffix = c.suffix;
      EXPECT_EQ(date.substr(date.size() - suffix.size()), suffix) << c.tz << " " << date;
    }
    EXPECT_STREQ(PDFW_GetInfoAttr(lib_->Document(), PDFW_INFO_CREATOR), "TARVEN-3D");
  }
}

// The encoder is chosen for each value by its characters: Cyrillic text is stored as CP1251, plain
// Latin text as WinAnsiEncoding, side by side in one document.
TEST_F(AttributesTest, PropertiesAreStoredInTheirCodePage) {
  page();
  doc_.SetProductPropertyValue(GetCellIdByProperty(ProductProperties::stMarking),
                               L"\u0414\u0435\u0442\u0430\u043B\u044C-1");
  doc_.SetProductPropertyValue(GetCellIdByProperty(ProductProperties::stName), L"Bracket");
  doc_.SetProductPropertyValue(GetCellIdByProperty(ProductProperties::stMass),
                               std::wstring(600, L'x'));
  ASSERT_TRUE(lib_->SetTarvenAttribute(&doc_, pdfA_Unused));
  _PDFW_String_Rec* designation = infoString("Designation");
  ASSERT_NE(designation, nullptr);
  // Eight characters become eight bytes, one each, starting with C4 for the first Cyrillic letter.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(designation->value), designation->len),
            "\xC4\xE5\xF2\xE0\xEB\xFC-1");
  EXPECT_STREQ(designation->encoder->name, "CP1251");
  _PDFW_String_Rec* name = infoString("Name");
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name->encoder->name, "WinAnsiEncoding");
  // The 600 characters set above are cut to 511, and the call still succeeds.
  EXPECT_EQ(infoString("Mass")->len, 511u);
  // A property that was never set gets no entry at all, not an empty one.
  EXPECT_EQ(infoString("Material"), nullptr);

  const std::string path = save();
  // The in-memory checks stand before this line so that they run even where pdfinfo is not
  // installed.
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdfinfo"), "pdfinfo");
  const std::string info = run("pdfinfo -custom " + pdfwtest::Quote(path));
  EXPECT_EQ(pdfouttest::InfoField(info, "Designation"), "Деталь-1") << info;
  EXPECT_EQ(pdfouttest::InfoField(info, "Name"), "Bracket") << info;
  EXPECT_EQ(pdfouttest::InfoField(info, "Creator"), "TARVEN-3D") << info;
}

TEST_F(AttributesTest, StandardEntriesTakeTheirCodePageToo) {
  page();
  lib_->SetDocAttribute(L"\u0410\u0432\u0442\u043E\u0440", PDFW_INFO_AUTHOR);
  lib_->SetDocAttribute(L"Plan", PDFW_INFO_TITLE);
  // The getter returns the stored bytes, so the expected text is CP1251: five letters, five bytes.
  // The UTF-8 form appears only in the output of pdfinfo below.
  EXPECT_STREQ(PDFW_GetInfoAttr(lib_->Document(), PDFW_INFO_AUTHOR), "\xC0\xE2\xF2\xEE\xF0");
  const std::string path = save();
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdfinfo"), "pdfinfo");
  const std::string info = run("pdfinfo " + pdfwtest::Quote(path));
  EXPECT_EQ(pdfouttest::InfoField(info, "Author"), "Автор") << info;
  EXPECT_EQ(pdfouttest::InfoField(info, "Title"), "Plan") << info;
}

struct LevelCase {
  ePdfA_type asked;
  PDFW_PDFAType claimed;
  std::size_t intents;
};

// An A level is claimed as the B level of the same part, for example 2A as 2B, while the B and U
// levels listed are claimed as asked. Each claimed level needs exactly one output intent.
const LevelCase kLevels[] = {
    {pdfA_Unused, PDFW_PDFA_NO, 0}, {pdfA_1A, PDFW_PDFA_1B, 1}, {pdfA_1B, PDFW_PDFA_1B, 1},
    {pdfA_2A, PDFW_PDFA_2B, 1},     {pdfA_2B, PDFW_PDFA_2B, 1}, {pdfA_2U, PDFW_PDFA_2U, 1},
    {pdfA_3A, PDFW_PDFA_3B, 1},     {pdfA_3U, PDFW_PDFA_3U, 1},
};

TEST_F(AttributesTest, ConformanceIsClaimedOnceAtTheBasicLevel) {
  for (const LevelCase& c : kLevels) {
    lib_ = std::make_unique<PdfOutLibraryPDFW>(TAddPdfInfo{});
    // The attributes are set once per page, so the second round would raise the intent count to 2
    // if the call were not repeatable on one document.
    for (int pages = 0; pages < 2; ++pages) {
      page();
      ASSERT_TRUE(lib_->SetTarvenAttribute(&doc_, c.asked));
    }
    EXPECT_EQ(lib_->ClaimedPdfA(), c.claimed) << c.asked;
    EXPECT_EQ(outputIntents(), c.intents) << c.asked;
  }
}

TEST_F(AttributesTest, PdfAFileHasOneIntentAndPassesTheChecks) {
  page();
  // A non-ASCII property makes sure that custom entries survive in a file that also claims PDF/A.
  doc_.SetProductPropertyValue(GetCellIdByProperty(ProductProperties::stMaterial), L"Stahl \u00DC");
  lib_->SetTarvenAttribute(&doc_, pdfA_1B);
  page();
  lib_->SetTarvenAttribute(&doc_, pdfA_1B);
  const std::string path = save();
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("qpdf"), "qpdf");
  run("qpdf --check " + pdfwtest::Quote(path));
  PDFW_REQUIRE_TOOL(pdfwtest::HaveProgram("pdfinfo"), "pdfinfo");
  const std::string info = run("pdfinfo -custom " + pdfwtest::Quote(path));
  EXPECT_EQ(pdfouttest::InfoField(info, "Material"), "Stahl Ü") << info;
  const std::string meta = run("pdfinfo -meta " + pdfwtest::Quote(path));
  EXPECT_NE(meta.find("pdfaid:part='1' pdfaid:conformance='B'"), std::string::npos) << meta;
  const std::string text = pdfwtest::ReadFile(path);
  const std::size_t first = text.find("/DestOutputProfile");
  EXPECT_NE(first, std::string::npos);
  // The search resumes one character past the first hit, so any further hit means that the second
  // call added another intent.
  EXPECT_EQ(text.find("/DestOutputProfile", first + 1), std::string::npos) << "one intent";
  // The metadata packet is written uncompressed, once.
  const std::size_t packet = text.find("<?xpacket begin");
  EXPECT_NE(packet, std::string::npos);
  EXPECT_EQ(text.find("<?xpacket begin", packet + 1), std::string::npos) << "one packet";
}

}  // namespace
