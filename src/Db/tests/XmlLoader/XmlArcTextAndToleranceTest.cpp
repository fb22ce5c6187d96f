// Arc-aligned texts and tolerance frames in the XML form: each font flag
// child changes its own bits only, values are stored without the setters'
// rules, a colour index no colour takes ends the load, a frame keeps its
// direction and style id as read.
#include <QV/Db/DbArcAlignedText.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFcf.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include "Blocks/DbArcAlignedTextImpl.h"
#include "Blocks/DbFcfImpl.h"
#include "QvLogCapture.h"
#include "QvXmlFiles.h"
#include "support/TestObjects.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using qvtest::handleOf;
using qvtest::objectAt;
using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// Writes `v` into the attribute unescaped, so a caller has to pass text that is already valid
// inside an XML attribute.
std::string value(const char* name, const std::string& v) { return std::string("<") + name + " value=\"" + v + "\"/>"; }

// Loads a drawing whose one entity has handle 0x30 and owner 0x1F. The returned pointer belongs to
// an object of `db`, so it must not be used after `db` is gone.
QVDbArcAlignedTextImpl* loadText(QVDbDatabase& db, const std::string& children) {
  if (readXmlText(db, xmlDrawing(objectElement("QvDbArcAlignedText", 0x30, 0x1F, children))) != QVDB::eOk)
    return nullptr;
  return QVDbArcAlignedTextImpl::getImpl(dynamic_cast<QVDbArcAlignedText*>(objectAt(db, 0x30)));
}

// Null stands for a failed load as well as for an object at 0x30 that is no frame, so one
// ASSERT_NE in the test covers both.
QVDbFcfImpl* loadFrame(QVDbDatabase& db, const std::string& children) {
  if (readXmlText(db, xmlDrawing(objectElement("QvDbFcf", 0x30, 0x1F, children))) != QVDB::eOk)
    return nullptr;
  auto* frame = dynamic_cast<QVDbFcf*>(objectAt(db, 0x30));
  return frame != nullptr ? QVDbFcfImpl::getImpl(frame) : nullptr;
}

// Bits 25 and 24 of the font flags. The cases below also use bits 8 to 15 for the charset and the
// low byte for pitch and family.
constexpr std::uint32_t kBold = 0x02000000u;
constexpr std::uint32_t kItalic = 0x01000000u;

TEST(XmlArcTextAndTolerance, EachFlagChildChangesItsOwnBits) {
  struct Case {
    const char* what;
    std::string children;
    std::uint32_t fontFlags;
    unsigned short styleFlags;
  };
  // Later children must undo or add to earlier ones without touching other bits: Italic 1, Bold 1,
  // Italic 0 goes 0x01000000, 0x03000000, 0x02000000. A charset of 460 is 0x1CC; cut to its low
  // byte it is 0xCC, or 204, whereas uncut it would spill into bit 16.
  const Case cases[] = {
      {"bold, not italic", value("Italic", "1") + value("Bold", "1") + value("Italic", "0"), kBold, 0},
      {"charset beside bold", value("Bold", "1") + value("CharSet", "204"), kBold | (204u << 8), 0},
      {"charset keeps its low byte", value("PitchAndFamily", "34") + value("CharSet", "460"), 34u | (204u << 8), 0},
      {"pitch and family", value("PitchAndFamily", "34") + value("Italic", "1"), 34u | kItalic, 0},
      {"shx font, not underlined", value("Underlined", "1") + value("ShxFont", "1") + value("Underlined", "0"), 0,
       0x20},
      {"underlined", value("Underlined", "1"), 0, 0x08},
      // The big font's name does not make the font an SHX font.
      {"big font", value("BigFontFile", "big.shx"), 0, 0},
  };
  for (const Case& c : cases) {
    // A fresh database for each case, so that no bit set by one case can show up in the next.
    QVDbDatabase db(false, true);
    QVDbArcAlignedTextImpl* text = loadText(db, c.children);
    ASSERT_NE(text, nullptr) << c.what;
    EXPECT_EQ(text->ttfDescriptor().flags, c.fontFlags) << c.what;
    // The style bits live in a second flag word, apart from the font descriptor's. The qualified
    // name picks the one of the QVGiTextStyle base.
    EXPECT_EQ(text->QVGiTextStyle::flags(), c.styleFlags) << c.what;
  }
}

TEST(XmlArcTextAndTolerance, AnArcAlignedTextIsStoredAsRead) {
  QVDbDatabase db(false, true);
  // The four spacing and offset values differ from each other, so one stored in a neighbour's
  // field is noticed. Handle 0x60 names an arc that these children do not define, and the id must
  // carry that handle all the same.
  QVDbArcAlignedTextImpl* text = loadText(
      db, "<Text/>" + value("TypeFace", "Arial") + value("BigFontFile", "big.shx") + value("TextStyleName", "S1") +
              "<Point x=\"1\" y=\"2\" z=\"3\"/>" + value("Radius", "4") + value("Scale", "0") +
              value("TextSize", "0.5") + value("CharSpacing", "0.125") + value("OffsetFromArc", "0.25") +
              value("RightOffset", "0.375") + value("LeftOffset", "0.625") + value("StartAngle", "0.5") +
              value("EndAngle", "2.5") + value("ReversedCharOrder", "1") + value("TextDirection", "2") +
              value("Alignment", "3") + value("TextPosition", "2") + value("ColorIndex", "5") +
              "<Normal x=\"0\" y=\"0\" z=\"-1\"/>" + value("WizardFlag", "7") + "<ArcId handle=\"0x60\"/>");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->m_text.isEmpty());
  EXPECT_EQ(text->typeface(), QVDB::String(L"Arial"));
  EXPECT_EQ(text->bigFontFileName(), QVDB::String(L"big.shx"));
  EXPECT_EQ(text->m_textStyleName, QVDB::String(L"S1"));
  // The normal points down, yet the centre stays as read. Turned out of the plane of that normal,
  // as a circle's centre is, it would be (-1, 2, -3).
  EXPECT_EQ(text->m_center, QVGePoint3d(1, 2, 3));
  EXPECT_DOUBLE_EQ(text->m_radius, 4.0);
  // The setter would have made it 1.
  EXPECT_EQ(text->xScale(), 0.0);
  EXPECT_DOUBLE_EQ(text->textSize(), 0.5);
  EXPECT_DOUBLE_EQ(text->m_charSpacing, 0.125);
  EXPECT_DOUBLE_EQ(text->m_offsetFromArc, 0.25);
  EXPECT_DOUBLE_EQ(text->m_rightOffset, 0.375);
  EXPECT_DOUBLE_EQ(text->m_leftOffset, 0.625);
  EXPECT_DOUBLE_EQ(text->m_startAngle, 0.5);
  EXPECT_DOUBLE_EQ(text->m_endAngle, 2.5);
  EXPECT_EQ(text->m_reversedCharOrder, 1);
  EXPECT_EQ(text->m_textDirection, 2);
  EXPECT_EQ(text->m_alignment, 3);
  EXPECT_EQ(text->m_textPosition, 2);
  EXPECT_EQ(text->m_colorIndex, 5);
  EXPECT_EQ(text->m_normalVector, QVGeVector3d(0, 0, -1));
  EXPECT_EQ(text->m_wizardFlag, 7);
  EXPECT_EQ(handleOf(text->m_arcId), 0x60u);
  EXPECT_EQ(qvtest::entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x30});
}

// A child that is absent must leave its field alone. Alignment and direction start at 1 and the
// colour at 256, so a loader that zeroed the fields first would fail here.
TEST(XmlArcTextAndTolerance, ANewTextKeepsItsDefaults) {
  QVDbDatabase db(false, true);
  QVDbArcAlignedTextImpl* text = loadText(db, value("Text", "abc"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->m_text, QVDB::String(L"abc"));
  EXPECT_EQ(text->m_colorIndex, 256);
  EXPECT_EQ(text->m_alignment, 1);
  EXPECT_EQ(text->m_textDirection, 1);
  EXPECT_EQ(text->m_normalVector, QVGeVector3d(0, 0, 1));
  EXPECT_TRUE(text->m_arcId.isNull());
}

TEST(XmlArcTextAndTolerance, AColorIndexNoColourTakesEndsTheLoad) {
  struct Case {
    const char* index;
    bool loads;
  };
  // 257 is the last index taken and 258 the first refused, so the limit is tested from both sides.
  const Case cases[] = {{"0", true}, {"256", true}, {"257", true}, {"258", false}, {"65535", false}};
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    // Cleared before each load, because a message left from an earlier test would make the
    // accepted indices fail the check below.
    qvtest::clearLoggedLines();
    const QVDB::ErrorStatus status =
        readXmlText(db, xmlDrawing(objectElement("QvDbArcAlignedText", 0x30, 0x1F, value("ColorIndex", c.index))));
    EXPECT_EQ(status == QVDB::eOk, c.loads) << c.index;
    EXPECT_EQ(qvtest::logged("core", "Invalid input: setColorIndex"), !c.loads) << c.index;
  }
}

TEST(XmlArcTextAndTolerance, AFrameIsStoredAsRead) {
  QVDbDatabase db(false, true);
  // The style's name comes after its id and names another style. The id must still be 0x27
  // afterwards, so the name does not replace it.
  QVDbFcfImpl* frame = loadFrame(db, "<Point x=\"1\" y=\"2\" z=\"3\"/>" +
                                         value("Text", "{\\Fgdt;j}%%v0.5%%v") + "<Normal x=\"0\" y=\"1\" z=\"0\"/>" +
                                         "<Direction x=\"2\" y=\"0\" z=\"0\"/>" + "<DimStyleId handle=\"0x27\"/>" +
                                         value("DimStyleName", "Other"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->storedLocation(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(frame->text(), QVDB::String(L"{\\Fgdt;j}%%v0.5%%v"));
  EXPECT_EQ(frame->normal(), QVGeVector3d(0, 1, 0));
  // Not of unit length, and kept so.
  EXPECT_EQ(frame->storedDirection(), QVGeVector3d(2, 0, 0));
  EXPECT_EQ(handleOf(frame->dimensionStyle()), 0x27u);
  EXPECT_EQ(qvtest::entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x30});

  // With the text alone the frame gets the x axis as direction and the z axis as normal, and its
  // style id stays null instead of naming a default style.
  QVDbDatabase other(false, true);
  frame = loadFrame(other, value("Text", "x"));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->dimensionStyle().isNull());
  EXPECT_EQ(frame->storedDirection(), QVGeVector3d(1, 0, 0));
  EXPECT_EQ(frame->normal(), QVGeVector3d(0, 0, 1));
}

// The dump of `db` into `folder`, as qvdump writes it; the root file's text.
std::string dumpOf(QVDbDatabase& db, const std::string& folder) {
  std::filesystem::create_directories(folder);
  const std::string name = folder + "/built.dwg";
  // Each char is widened to one wchar_t, so `folder` has to be plain ASCII.
  QVDwgXmlDump dump(std::wstring(name.begin(), name.end()).c_str(), true, L"_dump");
  // The database is handed the address of a local object. It is therefore set back to null below,
  // before `dump` is destroyed, and the dump is closed before the caller reads the file.
  db.SetXmlDump(&dump);
  db.WriteXmlDump();
  dump.Close();
  db.SetXmlDump(nullptr);
  return folder + "/built.dwg_dump/built.xml";
}

// The element of `handle` in a dump's root text, start tag to end tag.
std::string elementOf(const std::string& text, std::uint64_t handle) {
  // The longest result takes 29 bytes: 11 up to "0x", 16 digits, the quote and the terminator. The
  // closing quote keeps 0x3 from matching 0x30.
  char attribute[40];
  std::snprintf(attribute, sizeof attribute, " handle=\"0x%llX\"", static_cast<unsigned long long>(handle));
  // References such as DimStyleId carry the same attribute, and the first match is taken. The
  // object's own start tag must thus come before any reference to its handle.
  const std::size_t at = text.find(attribute);
  if (at == std::string::npos)
    return std::string();
  const std::size_t start = text.rfind('<', at);
  const std::string name = text.substr(start + 1, text.find(' ', start) - start - 1);
  // Takes the nearest end tag of that name, which is right as long as the element holds no other
  // of the same name.
  const std::size_t close = text.find("</" + name + ">", at);
  // The 3 counts the characters of the end tag around the name: "</" and ">".
  return close == std::string::npos ? std::string() : text.substr(start, close + name.size() + 3 - start);
}

// What the writer writes of both kinds is what the loader reads: the
// dump of a load dumps the same elements again.
TEST(XmlArcTextAndTolerance, TheWritersFormReadsBackToTheSameForm) {
  qvtest::registerObjectClasses();
  // The SVG export is off for both dumps and switched on again after the second one.
  qvtest::loadOptions("<config><svgExport enable=\"false\"/></config>");
  const qvtest::TempDir dir;
  std::vector<std::uint64_t> handles;
  std::string first;
  {
    QVDbDatabase db;
    auto* space = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
    ASSERT_NE(space, nullptr);
    // Appended before it is filled, because the arc id and the handle list below need the id it
    // has in the database.
    auto* text = new QVDbArcAlignedText;
    space->appendAcDbEntity(text);
    QVDbArcAlignedTextImpl& t = *QVDbArcAlignedTextImpl::getImpl(text);
    // The accented letter and the markup characters force the writer to encode and escape, and the
    // loader to reverse both.
    t.m_text = L"caf\u00E9 & <arc>";
    t.ttfDescriptor().typeface = L"Arial";
    t.setStoredXScale(0.75);
    t.setTextSize(2.5);
    t.m_center = QVGePoint3d(1, 2, 3);
    t.m_radius = 10;
    t.m_startAngle = 0.25;
    t.m_endAngle = 2.75;
    t.m_charSpacing = 0.5;
    t.m_offsetFromArc = 0.125;
    t.m_reversedCharOrder = 1;
    t.m_alignment = 3;
    t.m_textDirection = 2;
    t.m_wizardFlag = 200;
    t.m_colorIndex = 5;
    t.m_normalVector = QVGeVector3d(0, 0.6, 0.8);
    // Together these calls should give the font flags 0x0200CC22: bold, charset 0xCC, pitch and
    // family 0x22. Underlining goes to the style flags instead.
    t.setBold(true);
    t.setCharset(204);
    t.setPitchAndFamily(34);
    t.setUnderlined(true);
    // The text's own id stands in for an arc, which gives a handle that exists in the dump without
    // adding a further entity.
    t.m_arcId = text->objectId();
    auto* frame = new QVDbFcf;
    space->appendAcDbEntity(frame);
    QVDbFcfImpl& f = *QVDbFcfImpl::getImpl(frame);
    f.setStoredLocation(QVGePoint3d(4, 5, 6));
    f.setText(L"{\\Fgdt;j}%%v0.5%%v");
    f.setStoredDirection(QVGeVector3d(0, 1, 0));
    f.setDimensionStyle(db.getDimStyleStandardId());
    // Kept as numbers because the objects go away with their database at the end of this block.
    handles = {static_cast<std::uint64_t>(text->objectId().handle()),
               static_cast<std::uint64_t>(frame->objectId().handle())};
    first = qvtest::readFile(dumpOf(db, dir.path() + "/d1"));
  }
  QVDbDatabase loaded(false, true);
  const std::string root = dir.path() + "/d1/built.dwg_dump/built.xml";
  ASSERT_EQ(loaded.ReadFile(std::wstring(root.begin(), root.end()).c_str()), QVDB::eOk);
  const std::string second = qvtest::readFile(dumpOf(loaded, dir.path() + "/d2"));
  qvtest::loadOptions("<config><svgExport enable=\"true\"/></config>");
  for (std::uint64_t handle : handles) {
    const std::string element = elementOf(first, handle);
    // Without this check an element missing from both dumps would compare as two equal empty
    // strings and pass.
    ASSERT_FALSE(element.empty()) << std::hex << handle;
    EXPECT_EQ(elementOf(second, handle), element);
  }
}

}  // namespace
