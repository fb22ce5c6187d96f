// The arc-aligned text: its defaults, the DWG record with its numbers as
// decimal text (one layout for every version, whatever the locale), the
// DXF groups with the style name kept and the lossy 8-bit text of older
// versions, and the XML dump.
#include <QV/Db/DbArcAlignedText.h>
#include <QV/Db/DbDwgFiler.h>

#include <QV/Base/RxClass.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbArcAlignedTextImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/EntityRecords.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

namespace {

using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// The tests set and read the fields on the implementation object directly, so a filer test doesn't
// depend on the public setters.
QVDbArcAlignedTextImpl* implOf(QVDbArcAlignedText* text) { return QVDbArcAlignedTextImpl::getImpl(text); }

// Sets one locale category for the scope of a test.
class ScopedLocale {
 public:
  // Calling setlocale with a null name only queries the current setting. The result is copied into
  // a string at once, because a later setlocale call may overwrite the buffer it points to.
  ScopedLocale(int category, const char* name) : m_category(category), m_previous(std::setlocale(category, nullptr)) {
    // When the named locale isn't installed, setlocale returns null and changes nothing, so
    // restoring the previous name in the destructor does no harm.
    m_ok = std::setlocale(category, name) != nullptr;
  }
  // Runs on early exits too: a failed ASSERT or GTEST_SKIP returns from the test body, and later
  // tests still get the old locale back.
  ~ScopedLocale() { std::setlocale(m_category, m_previous.c_str()); }
  bool ok() const { return m_ok; }

 private:
  int m_category;
  std::string m_previous;
  bool m_ok = false;
};

// Every filed field, for comparisons.
std::string fieldsOf(QVDbArcAlignedTextImpl* t) {
  std::string s;
  // std::to_string writes six decimals, so values are compared to that precision: 10.0 / 3.0
  // becomes "3.333333;". Integers passed to add are widened to double first, so 3 becomes
  // "3.000000;".
  auto add = [&s](double v) { s += std::to_string(v) + ";"; };
  // The bars keep neighbouring texts apart; without them "ab" followed by "c" would compare equal
  // to "a" followed by "bc".
  s += Log::wconv(t->m_text.c_str()) + "|" + Log::wconv(t->m_textStyleName.c_str()) + "|" +
       Log::wconv(t->typeface().c_str()) + "|" + Log::wconv(t->bigFontFileName().c_str()) + "|";
  for (double v : {t->textSize(), t->xScale(), t->m_charSpacing, t->m_offsetFromArc, t->m_rightOffset,
                   t->m_leftOffset, t->m_center.x, t->m_center.y, t->m_center.z, t->m_radius, t->m_startAngle,
                   t->m_endAngle, t->m_normalVector.x, t->m_normalVector.y, t->m_normalVector.z})
    add(v);
  // A braced list in a range-for must deduce a single element type, hence the int conversions
  // around the flags and small fields.
  for (int v : {int(t->m_colorIndex), t->ttfDescriptor().charset(), t->ttfDescriptor().pitchAndFamily(),
                int(t->isShxFont()), int(t->isBold()), int(t->isItalic()), int(t->isUnderlined()),
                int(t->m_alignment), int(t->m_reversedCharOrder), int(t->m_wizardFlag), int(t->m_textPosition),
                int(t->m_textDirection)})
    add(v);
  // The arc is compared by its handle, with 0 standing for a null id.
  s += std::to_string(t->m_arcId.isNull() ? 0 : static_cast<unsigned long long>(t->m_arcId.handle()));
  return s;
}

class ArcAlignedText : public ::testing::Test {
 protected:
  void SetUp() override {
    standard = drawing.addStyle(L"Standard");
    notes = drawing.addStyle(L"Notes");
  }
  // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function returning
  // void.
  QVDbArcAlignedText* add() {
    auto* text = new QVDbArcAlignedText;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, text, drawing.modelSpace), QVDB::eOk);
    return text;
  }
  // Where ANewTextHasItsDefaults checks a default, the value here differs from it (text size 2.5
  // against 0.2, colour 3 against 256), so a field lost on the way shows up as a mismatch in
  // fieldsOf.
  QVDbArcAlignedText* full() {
    QVDbArcAlignedText* text = add();
    QVDbArcAlignedTextImpl* t = implOf(text);
    t->m_text = L"along the arc";
    t->m_textStyleName = L"Notes";
    t->ttfDescriptor().typeface = L"Arial";
    // 2.5, 0.75 and 0.125 are exact in binary and have short decimal forms, which
    // NumbersTravelAsDecimalTextUnderAnyLocale matches literally and in this order.
    t->setTextSize(2.5);
    t->setXScale(0.75);
    t->m_charSpacing = 0.125;
    t->m_offsetFromArc = 0.5;
    t->m_rightOffset = 1.25;
    t->m_leftOffset = 0.25;
    t->m_center = QVGePoint3d(1, 2, 3);
    // A value without a short decimal form: as a double it needs 17 significant digits,
    // 3.3333333333333335, to read back exactly.
    t->m_radius = 10.0 / 3.0;
    t->m_startAngle = 0.5;
    t->m_endAngle = 2.5;
    t->m_normalVector = QVGeVector3d(0, 0, -1);
    t->m_colorIndex = 3;
    t->setCharset(161);
    t->setPitchAndFamily(34);
    t->setBold(true);
    t->setItalic(true);
    t->setUnderlined(true);
    t->m_alignment = 2;
    t->m_reversedCharOrder = 1;
    t->m_wizardFlag = 5;
    t->m_textPosition = 2;
    t->m_textDirection = 2;
    // A real entity of the same drawing, so the reference has a handle to file.
    t->m_arcId = drawing.addEntity()->objectId();
    return text;
  }
  qvtest::EntityDrawing drawing;
  QVDbObjectId standard;
  QVDbObjectId notes;
};

TEST_F(ArcAlignedText, ANewTextHasItsDefaults) {
  QVDbArcAlignedText text;
  QVDbArcAlignedTextImpl* t = implOf(&text);
  EXPECT_EQ(t->textSize(), 0.2);
  EXPECT_EQ(t->xScale(), 1.0);
  EXPECT_EQ(t->m_alignment, 1);
  EXPECT_EQ(t->m_textPosition, 1);
  EXPECT_EQ(t->m_textDirection, 1);
  EXPECT_EQ(t->m_colorIndex, 256);
  EXPECT_EQ(t->m_normalVector, QVGeVector3d(0, 0, 1));
  ASSERT_NE(QVDbArcAlignedText::desc(), nullptr);
  EXPECT_EQ(std::wstring(QVDbArcAlignedText::desc()->dxfName().c_str()), L"ARCALIGNEDTEXT");
  // The add-on, its product and a neutral contact.
  const std::wstring app = QVDbArcAlignedText::desc()->appName().c_str();
  // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
  EXPECT_EQ(app.rfind(L"ATEXT|AutoCAD Express Tool|", 0), 0u);
  EXPECT_NE(app.find(L"example.invalid"), std::wstring::npos);
}

class ArcAlignedVersions : public ArcAlignedText, public ::testing::WithParamInterface<int> {};

// Older versions too: a save to R2004 must not fail on the text.
TEST_P(ArcAlignedVersions, TheRecordReadsBackEveryField) {
  // Source and target live in the same drawing, so the style name and the arc reference mean the
  // same for both.
  QVDbArcAlignedText* source = full();
  QVDbArcAlignedText* target = add();
  bool whole = false;
  ASSERT_EQ(qvtest::copyThroughRecord(drawing, *source, *target, GetParam(), &whole), QVDB::eOk);
  EXPECT_TRUE(whole);
  EXPECT_EQ(fieldsOf(implOf(target)), fieldsOf(implOf(source)));
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, ArcAlignedVersions, ::testing::Values(21, 23, 25, 27, 29, 31, 33));

TEST_F(ArcAlignedText, NumbersTravelAsDecimalTextUnderAnyLocale) {
  // German writes the decimal point as a comma. Locale-dependent formatting would give "2,5", and
  // locale-dependent parsing would stop "2.5" after the 2. The guard stays in force for the write
  // and the read below.
  ScopedLocale comma(LC_ALL, "de_DE.utf8");
  if (!comma.ok())
    GTEST_SKIP() << "no comma locale";
  QVDbArcAlignedText* text = full();
  RecordingDwgFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(text)->dwgOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  // The text size is the first of three consecutive strings; the x scale and the character spacing
  // follow it.
  const auto at = std::find(lines.begin(), lines.end(), "String 2.5");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(Lines(at, at + 3), (Lines{"String 2.5", "String 0.75", "String 0.125"}));

  // An x scale of "0" is read as 1.
  std::vector<qvtest::DwgItem> items = writer.items();
  // The index found in lines() is used on items(), so the two must run in parallel; one past the
  // text size is the x scale.
  const auto scale = static_cast<std::size_t>(at - lines.begin()) + 1;
  items[scale].text = L"0";
  RecordingDwgFiler reader(items);
  reader.setController(&drawing.controller(33));
  QVDbArcAlignedText* back = add();
  ASSERT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(implOf(back)->xScale(), 1.0);
  // The neighbours of the altered string must keep their values, which shows the reader stayed in
  // step.
  EXPECT_EQ(implOf(back)->textSize(), 2.5);
  EXPECT_EQ(implOf(back)->m_charSpacing, 0.125);
}

TEST_F(ArcAlignedText, OnlyTheFileFilerIsServed) {
  QVDbArcAlignedText* text = full();
  RecordingDwgFiler writer(QVDB::kCopyFiler);
  writer.setController(&drawing.controller(33));
  EXPECT_EQ(qvtest::thrownText([&] { implOf(text)->dwgOutFields(&writer); }),
            qvtest::notImplementedText("dwgOutFields"));
}

TEST_F(ArcAlignedText, DxfRoundTripKeepsEveryFieldAndGroup7KeepsTheName) {
  QVDbArcAlignedText* text = full();
  RecordingDxfFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(text)->dxfOutFields(&writer), QVDB::eOk);
  RecordingDxfFiler reader(writer.items());
  reader.setController(&drawing.controller(33));
  QVDbArcAlignedText* back = add();
  ASSERT_EQ(implOf(back)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(fieldsOf(implOf(back)), fieldsOf(implOf(text)));
  EXPECT_EQ(implOf(back)->storedTextStyleId(), notes);

  // A name the drawing lacks leaves the style id; the name is kept.
  std::vector<qvtest::DxfItem> groups = {qvtest::DxfItem::ofText(100, QVDB::String(L"AcDbArcAlignedText")),
                                         qvtest::DxfItem::ofText(7, QVDB::String(L"Missing")),
                                         qvtest::DxfItem::ofDouble(41, -2.0)};
  // Reads into the same object again on purpose: it already holds the Notes style id and an x
  // scale of 0.75. The id must survive the unknown name, and the scale of -2 must turn into 1,
  // which can't be a leftover.
  RecordingDxfFiler missing(groups);
  missing.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(back)->dxfInFields(&missing), QVDB::eOk);
  EXPECT_EQ(implOf(back)->storedTextStyleId(), notes);
  EXPECT_EQ(std::wstring(implOf(back)->m_textStyleName.c_str()), L"Missing");
  EXPECT_EQ(implOf(back)->xScale(), 1.0);
}

// One DXF output case; expected is a complete recorded line, made of the group code, the value
// type and the text.
struct AnsiCase {
  const char* what;
  int version;
  const wchar_t* bigFont;
  const char* expected;
};

// Under the narrow versions each character that can't be represented becomes one question mark, so
// the accented letter and the Chinese one give "caf? ?". The wide case is expected as UTF-8 bytes.
const AnsiCase kAnsiCases[] = {
    {"R2004, outside the code page", 25, L"", "1 String caf? ?"},
    {"R2004 under a big font", 25, L"bigfont.shx", "1 String caf? ?"},
    {"R2007 keeps the wide text", 27, L"", "1 String caf\xC3\xA9 \xE4\xB8\xAD"},
};

class ArcAlignedAnsi : public ArcAlignedText, public ::testing::WithParamInterface<AnsiCase> {};

TEST_P(ArcAlignedAnsi, OlderDxfGetsTheTextInTheCodePageWithoutFailing) {
  const AnsiCase& c = GetParam();
  // The "C" locale exists everywhere, so no ok() check is needed, and the expected question marks
  // don't depend on the machine's settings.
  ScopedLocale ascii(LC_CTYPE, "C");
  QVDbArcAlignedText* text = full();
  implOf(text)->m_text = L"caf\u00E9 \u4E2D";
  implOf(text)->setBigFontFileName(c.bigFont);
  RecordingDxfFiler writer;
  writer.setController(&drawing.controller(c.version));
  ASSERT_EQ(implOf(text)->dxfOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), c.expected), lines.end());
}

INSTANTIATE_TEST_SUITE_P(Versions, ArcAlignedAnsi, ::testing::ValuesIn(kAnsiCases));

// Asking for the ANSI text directly throws under a big font, whereas the R2004 big font case above
// expects dxfOutFields to succeed.
TEST_F(ArcAlignedText, TheAnsiTextUnderABigFontIsNotImplemented) {
  QVDbArcAlignedText* text = full();
  implOf(text)->setBigFontFileName(L"bigfont.shx");
  EXPECT_EQ(qvtest::thrownText([&] { implOf(text)->getAnsiText(); }), qvtest::notImplementedText("getAnsiText"));
}

TEST_F(ArcAlignedText, TheXmlDumpNamesEveryField) {
  QVDbArcAlignedText* text = full();
  qvtest::RecordingXmlFiler xml;
  implOf(text)->WriteXmlDump(xml);
  std::string all;
  for (const std::string& line : xml.lines())
    all += line + "\n";
  for (const char* name : {"Text", "TypeFace", "BigFontFile", "TextStyleName", "Point", "Radius", "Scale", "TextSize",
                           "CharSpacing", "OffsetFromArc", "RightOffset", "LeftOffset", "StartAngle", "EndAngle",
                           "ReversedCharOrder", "TextDirection", "Alignment", "TextPosition", "Bold", "Italic",
                           "Underlined", "CharSet", "PitchAndFamily", "ShxFont", "ColorIndex", "Normal",
                           "WizardFlag", "ArcId"}) {
    // The leading space and the equals sign force a whole-name match: " Text=" isn't satisfied by
    // " TextSize=". EXPECT lets the loop go on, so one run reports every missing name.
    EXPECT_NE(all.find(std::string(" ") + name + "="), std::string::npos) << name;
  }
}

}  // namespace
