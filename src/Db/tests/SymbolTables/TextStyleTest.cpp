// Text styles: the record's state, flags and font, shape files in the table,
// the drawing style handed to the graphics interface, and the filing.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableIterator.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Gi/GiTextStyle.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvRecordingXmlFiler.h"
#include "SymbolTables/DbTextStyleTableImpl.h"
#include "SymbolTables/DbTextStyleTableRecordImpl.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TableDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using qvtest::TableDrawing;
using Lines = std::vector<std::string>;

// Takes a const record but returns a mutable implementation, so the tests can reach fields and
// flags that the public class does not offer.
QVDbTextStyleTableRecordImpl* implOf(const QVDbTextStyleTableRecord* style) {
  return QVDbTextStyleTableRecordImpl::getImpl(style);
}

// Turns the "ACAD" extended data into lines of group code and value. The caller of xData owns the
// chain, so relRb frees it on return, and a null chain gives an empty list. Group 1071 is printed
// as unsigned because a descriptor with its top bit set would otherwise come out negative and not
// match the expected text.
Lines acadData(const QVDbObject* object) {
  std::unique_ptr<resbuf, void (*)(resbuf*)> chain(object->xData(L"ACAD"), relRb);
  Lines lines;
  for (const resbuf* rb = chain.get(); rb != nullptr; rb = rb->next) {
    if (rb->restype == 1071)
      lines.push_back("1071 " + std::to_string(static_cast<unsigned>(ResBufHelper::getInt32(rb))));
    else
      lines.push_back(std::to_string(rb->restype) + " " + Log::wconv(ResBufHelper::getString(rb)->c_str()));
  }
  return lines;
}

// Each test gets its own drawing and one filer controller. The controller is declared after the
// drawing, so it is destroyed first and its database pointer never outlives the database.
class TextStyles : public ::testing::Test {
 protected:
  QVDbTextStyleTableRecord* add(const wchar_t* name) { return drawing.style(drawing.addStyle(name)); }
  // Returns the same controller on each call. Asking for another version therefore also changes
  // the version seen by filers that were given it earlier, so a test sets the version just before
  // it uses a filer.
  QVDbFilerController& controllerOf(int version) {
    controller.SetDatabase(&drawing.db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    return controller;
  }
  // A style holding a value in every field.
  QVDbTextStyleTableRecord* full(const wchar_t* name) {
    QVDbTextStyleTableRecord* style = add(name);
    // The sizes, scale and angle are exact binary fractions, so they can be compared with == and
    // print as short decimals in the DXF and XML expectations.
    style->setTextSize(2.5);
    style->setXScale(0.75);
    style->setObliquingAngle(0.25);
    style->setPriorSize(3.5);
    style->setFileName(L"arial.ttf");
    // Calls the graphics-style base directly because the record's own setBigFontFileName throws.
    implOf(style)->QVGiTextStyle::setBigFontFileName(QVDB::String(L"bigfont.shx"));
    // Backward and upside down together make the generation flags 6, the value the DXF and XML
    // tests look for.
    implOf(style)->setBackward(true);
    implOf(style)->setUpsideDown(true);
    style->setIsVertical(true);
    style->setFont(L"Arial", true, false, kRussianCharset, FontUtils::kVariable, FontUtils::kSwiss, true);
    return style;
  }
  // Leaves out the typeface and the descriptor flags. They travel by different routes, in extended
  // data or in the stream itself, so the tests that carry them compare them separately.
  void expectSameFields(const QVDbTextStyleTableRecord& back, const QVDbTextStyleTableRecord& style) {
    EXPECT_EQ(back.getName(), style.getName());
    EXPECT_EQ(back.textSize(), style.textSize());
    EXPECT_EQ(back.xScale(), style.xScale());
    EXPECT_EQ(back.obliquingAngle(), style.obliquingAngle());
    EXPECT_EQ(back.priorSize(), style.priorSize());
    EXPECT_EQ(back.isVertical(), style.isVertical());
    EXPECT_EQ(back.isShapeFile(), style.isShapeFile());
    EXPECT_EQ(implOf(&back)->generationFlags(), implOf(&style)->generationFlags());
    EXPECT_EQ(implOf(&back)->fileName(), implOf(&style)->fileName());
    EXPECT_EQ(back.bigFontFileName(), style.bigFontFileName());
  }
  TableDrawing drawing;
  QVDbFilerController controller;
};

TEST_F(TextStyles, ANewStyleHasTheDefaults) {
  QVDbTextStyleTableRecord style;
  EXPECT_EQ(style.textSize(), 0.2);
  EXPECT_EQ(style.xScale(), 1.0);
  EXPECT_EQ(style.obliquingAngle(), 0.0);
  EXPECT_EQ(style.priorSize(), 0.2);
  EXPECT_FALSE(style.isShapeFile());
  EXPECT_FALSE(style.isVertical());
  // Starts non-empty, so the check below proves that fileName overwrites its argument even when
  // there is no font file.
  QVDB::String name(L"x");
  style.fileName(name);
  EXPECT_TRUE(name.isEmpty());
  EXPECT_TRUE(style.bigFontFileName().isEmpty());
  EXPECT_EQ(implOf(&style)->flags(), 0);
  EXPECT_EQ(implOf(&style)->changeCount(), 0u);
  EXPECT_EQ(implOf(&style)->fontDependency().feature(), L"Acad:Text");
}

TEST_F(TextStyles, DefaultVariablesFollowTheMeasurement) {
  for (QVDB::MeasurementValue measurement : {QVDB::kEnglish, QVDB::kMetric}) {
    QVDbTextStyleTableRecord style;
    // Backward and the scale are moved off their defaults first, otherwise the reset by
    // setDefaultVar could not be seen.
    implOf(&style)->setBackward(true);
    style.setXScale(3.0);
    QVDbTextStyleTableRecordImpl::setDefaultVar(&style, measurement);
    // The text size becomes 0.0 here, not the 0.2 of a newly constructed style. Only the prior
    // size depends on the measurement.
    EXPECT_EQ(style.textSize(), 0.0);
    EXPECT_EQ(style.xScale(), 1.0);
    EXPECT_FALSE(implOf(&style)->isBackward());
    EXPECT_EQ(style.priorSize(), measurement == QVDB::kMetric ? 2.5 : 0.2);
  }
}

TEST_F(TextStyles, RecordFlagsJoinTheShapeAndVerticalBits) {
  // Bit 1 marks a shape file and bit 4 a vertical style. Both are kept apart from the byte of the
  // base record, and flags() joins them again. So 0x57 is stored as 0x52 plus the two booleans,
  // and 5 leaves a base byte of 0.
  struct Case {
    unsigned short set;
    bool shape;
    bool vertical;
    std::uint8_t recordByte;
    std::uint8_t flags;
  };
  const Case cases[] = {
      {5, true, true, 0, 5},
      {16, false, false, 16, 16},
      {0x57, true, true, 0x52, 0x57},
      {2, false, false, 2, 2},
  };
  for (const Case& c : cases) {
    QVDbTextStyleTableRecord style;
    QVDbTextStyleTableRecordImpl* impl = implOf(&style);
    impl->setFlags(c.set);
    EXPECT_EQ(style.isShapeFile(), c.shape) << c.set;
    EXPECT_EQ(style.isVertical(), c.vertical) << c.set;
    // The qualified call goes past the override to the base's own byte, which must not contain the
    // two bits.
    EXPECT_EQ(impl->QVDbSymbolTableRecordImpl::flags(), c.recordByte) << c.set;
    EXPECT_EQ(impl->flags(), c.flags) << c.set;
  }
}

TEST_F(TextStyles, SettersFollowTheStyleRules) {
  QVDbTextStyleTableRecord style;
  EXPECT_EQ(style.setPriorSize(0.0), QVDB::eInvalidInput);
  EXPECT_EQ(style.setPriorSize(-1.0), QVDB::eInvalidInput);
  // NaN needs its own case because each comparison with it is false, so a plain test for "less
  // than or equal to zero" would let it through.
  EXPECT_EQ(style.setPriorSize(std::nan("")), QVDB::eInvalidInput);
  EXPECT_EQ(style.priorSize(), 0.2);
  EXPECT_EQ(style.setPriorSize(4.0), QVDB::eOk);
  EXPECT_EQ(style.priorSize(), 4.0);
  // A refused scale or angle leaves the old value in place, whereas the text size below accepts
  // even a negative number.
  style.setXScale(0.0);
  EXPECT_EQ(style.xScale(), 1.0);
  style.setObliquingAngle(1.6);
  EXPECT_EQ(style.obliquingAngle(), 0.0);
  style.setTextSize(-3.0);
  EXPECT_EQ(style.textSize(), -3.0);
  style.setFileName(L"txt");
  // This overload allocates the copy with new[], and the caller must release it with delete[].
  wchar_t* copy = nullptr;
  style.fileName(copy);
  EXPECT_STREQ(copy, L"txt");
  delete[] copy;
  // These two members throw instead of returning a status, which is why the fixture sets the big
  // font by way of the base class.
  EXPECT_THROW(style.setBigFontFileName(L"big"), std::logic_error);
  EXPECT_THROW(style.flagBits(), std::logic_error);
}

TEST_F(TextStyles, SetFontWritesTheDescriptorAndTheAcadData) {
  QVDbTextStyleTableRecord* style = add(L"Cyrillic");
  style->setFileName(L"arial.ttf");
  // Fills the top bit and bits 16 to 23 beforehand, to show that setFont replaces only the parts
  // of the descriptor it is responsible for.
  implOf(style)->ttfDescriptor().flags = 0x00AB0000u | 0x80000000u;
  implOf(style)->setPreLoaded(true);
  // With false as the last argument the call is turned down before anything is stored, so the
  // typeface is still empty afterwards.
  EXPECT_EQ(style->setFont(L"Arial", true, false, kRussianCharset, FontUtils::kVariable, FontUtils::kSwiss, false),
            QVDB::eNotImplementedYet);
  EXPECT_TRUE(implOf(style)->typeface().isEmpty());
  EXPECT_EQ(style->setFont(L"Arial", true, false, kRussianCharset, FontUtils::kVariable, FontUtils::kSwiss, true),
            QVDB::eOk);
  const unsigned descriptor = implOf(style)->ttfDescriptor().flags;
  // The two preset parts survive. Added to them are bold in bit 25, the charset 204 in bits 8 to
  // 15 and 0x22 for pitch and family, which makes 0x82ABCC22. Italic is false and adds nothing.
  EXPECT_EQ(descriptor, 0x80000000u | 0x00AB0000u | (1u << 25) | (204u << 8) | 0x22u);
  EXPECT_EQ(implOf(style)->fileName(), L"arial.ttf");
  // A new font makes an earlier preparation stale, so the flag set above has to be gone.
  EXPECT_FALSE(implOf(style)->isPreLoaded());
  EXPECT_EQ(acadData(style), (Lines{"1001 ACAD", "1000 Arial", "1071 " + std::to_string(descriptor)}));
  QVDB::String typeface;
  // Each output starts with a value other than the expected one, so a parameter that font() fails
  // to write is noticed.
  bool bold = false;
  bool italic = true;
  Charset charset = kAnsiCharset;
  FontUtils::FontPitch pitch = FontUtils::kDefault;
  FontUtils::FontFamily family = FontUtils::kDoNotCare;
  EXPECT_EQ(style->font(typeface, bold, italic, charset, pitch, family), QVDB::eOk);
  EXPECT_EQ(typeface, L"Arial");
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(charset, kRussianCharset);
  EXPECT_EQ(pitch, FontUtils::kVariable);
  EXPECT_EQ(family, FontUtils::kSwiss);
  // No typeface and no descriptor: the data goes.
  implOf(style)->ttfDescriptor().flags = 0;
  implOf(style)->ttfDescriptor().typeface = QVDB::String();
  // The extended data is rebuilt from the descriptor only when this is called; changing the
  // descriptor's members does not touch it.
  implOf(style)->setTTFXData();
  EXPECT_TRUE(acadData(style).empty());
}

TEST_F(TextStyles, FontFileNamesOfTheDependencies) {
  // One name is used both as font and as big font. A name without a font extension gets ".shx"
  // appended, so "a.b" becomes "a.b.shx". A typeface stops this for the font but not for the big
  // font, hence "arial" stays as it is in one column and becomes "arial.shx" in the other. An
  // empty name stays empty.
  struct Case {
    const wchar_t* file;
    const wchar_t* typeface;
    const wchar_t* font;
    const wchar_t* bigFont;
  };
  const Case cases[] = {
      {L"txt", L"", L"txt.shx", L"txt.shx"},
      {L"romans.shx", L"", L"romans.shx", L"romans.shx"},
      {L"", L"", L"", L""},
      {L"arial.ttf", L"Arial", L"arial.ttf", L"arial.ttf"},
      {L"arial", L"Arial", L"arial", L"arial.shx"},
      {L"a.b", L"", L"a.b.shx", L"a.b.shx"},
  };
  for (const Case& c : cases) {
    QVGiTextStyle style;
    style.setFileName(QVDB::String(c.file));
    style.ttfDescriptor().typeface = QVDB::String(c.typeface);
    style.setBigFontFileName(QVDB::String(c.file));
    EXPECT_EQ(QVDbTextStyleFileDependency::getFontName(style, nullptr), c.font) << Log::wconv(c.file);
    EXPECT_EQ(QVDbTextStyleFileDependency::getBigFontName(style), c.bigFont) << Log::wconv(c.file);
  }
}

TEST_F(TextStyles, ShapeFilesJoinTheTableWithoutANameCheck) {
  const QVDbObjectId standard = drawing.addStyle(L"Standard");
  QVDbTextStyleTableImpl* table = QVDbTextStyleTableImpl::getImpl(drawing.styles());
  std::vector<QVDbObjectId> shapes;
  // Both shape files have an empty name, which would be a duplicate if the table compared their
  // names.
  for (int i = 0; i < 2; ++i) {
    auto* shape = new QVDbTextStyleTableRecord;
    shape->setIsShapeFile(true);
    shape->setFileName(L"ltypeshp.shx");
    QVDbObjectId id;
    ASSERT_EQ(drawing.styles()->add(id, shape), QVDB::eOk);
    shapes.push_back(id);
  }
  EXPECT_EQ(table->items().slots().size(), 3u);
  // The shape files are added without keeping the name index in order. The lookup below must still
  // find "Standard" in any case of letters.
  EXPECT_FALSE(table->items().isSorted());
  QVDbObjectId found;
  EXPECT_EQ(drawing.styles()->getAt(L"STANDARD", found), QVDB::eOk);
  EXPECT_EQ(found, standard);
  // A second normal style of a name is the base's business.
  auto* same = new QVDbTextStyleTableRecord;
  same->setName(L"standard");
  // Adding is not where a duplicate is refused: the record gets a fourth slot beside the existing
  // "Standard".
  EXPECT_EQ(drawing.styles()->add(same), QVDB::eOk);
  EXPECT_EQ(table->items().slots().size(), 4u);

  // Only styles that are no shape files need names of their own.
  EXPECT_TRUE(table->needNameUnicity(nullptr));
  EXPECT_TRUE(table->needNameUnicity(drawing.style(standard)));
  EXPECT_FALSE(table->needNameUnicity(drawing.style(shapes[0])));
  drawing.style(shapes[0])->erase(true);
  drawing.style(shapes[1])->erase(true);
  // The first shape file into an empty table leaves the index sorted.
  QVDbTextStyleTable* empty = new QVDbTextStyleTable;
  QVDbObjectId emptyId;
  drawing.db.addAcDbObject(emptyId, empty);
  auto* shape = new QVDbTextStyleTableRecord;
  shape->setIsShapeFile(true);
  empty->add(shape);
  EXPECT_TRUE(QVDbTextStyleTableImpl::getImpl(empty)->items().isSorted());
}

TEST_F(TextStyles, BringingBackAStyleWhoseNameIsTakenIsRefused) {
  QVDbTextStyleTableRecord* first = add(L"Notes");
  // The two names differ only in case, which counts as the same name when a record is brought
  // back.
  add(L"NOTES");
  // The record was never erased. The call still runs the name check, finds the other "NOTES" and
  // refuses.
  EXPECT_EQ(first->subErase(false), QVDB::eDuplicateRecordName);
  // Shape files share their empty name.
  for (int i = 0; i < 2; ++i) {
    auto* shape = new QVDbTextStyleTableRecord;
    shape->setIsShapeFile(true);
    drawing.styles()->add(shape);
    // In the second pass another shape file with the same empty name is already in the table, and
    // bringing this one back still succeeds.
    EXPECT_EQ(shape->subErase(false), QVDB::eOk);
  }
}

TEST_F(TextStyles, TheDrawingStyleTakesTheDrawingsCodePageOnce) {
  // The code page must be set before the first hand-out, since that is when the style takes it
  // over.
  QVDbDatabaseImpl::getImpl(&drawing.db)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1251);
  QVDbTextStyleTableRecord* style = full(L"Notes");
  // Handing out the style marks the copy and the record itself as preloaded, although only a copy
  // is returned.
  const QVGiTextStyle given = giTextStyleFromDb(style);
  EXPECT_EQ(given.codePage(), QVDB::CODE_PAGE_ANSI_1251);
  EXPECT_EQ(given.styleName(), L"Notes");
  EXPECT_TRUE(given.isPreLoaded());
  EXPECT_TRUE(implOf(style)->isPreLoaded());
  EXPECT_EQ(given.textSize(), 2.5);
  EXPECT_EQ(given.typeface(), L"Arial");
  // Preloaded styles keep the code page they took.
  QVDbDatabaseImpl::getImpl(&drawing.db)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1252);
  EXPECT_EQ(giTextStyleFromDb(style->objectId()).codePage(), QVDB::CODE_PAGE_ANSI_1251);
  // A change of the font makes the next hand-out take the code page again.
  style->setFileName(L"txt");
  EXPECT_EQ(giTextStyleFromDb(style).codePage(), QVDB::CODE_PAGE_ANSI_1252);

  QVGiTextStyle target;
  // The 9.0 serves as a marker: an id that leads to no text style leaves the target untouched,
  // while a valid one overwrites it.
  target.setTextSize(9.0);
  giFromDbTextStyle(drawing.continuous, target);
  EXPECT_EQ(target.textSize(), 9.0);
  giFromDbTextStyle(style->objectId(), target);
  EXPECT_EQ(target.textSize(), 2.5);
  QVGiTextStyle none;
  // A null record pointer still yields a style marked as preloaded, while the wrong kind of id,
  // checked last, yields one that is not.
  giFromDbTextStyle(static_cast<const QVDbTextStyleTableRecord*>(nullptr), none);
  EXPECT_TRUE(none.isPreLoaded());
  EXPECT_TRUE(giTextStyleFromDb(static_cast<const QVDbTextStyleTableRecord*>(nullptr)).isPreLoaded());
  EXPECT_FALSE(giTextStyleFromDb(drawing.continuous).isPreLoaded());
}

TEST_F(TextStyles, EveryFieldRoundTripsThroughTheRecordStreamOfEachVersion) {
  const QVDbTextStyleTableRecord* style = full(L"Notes");
  for (int version : {21, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record record = qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& s) {
      ASSERT_EQ(implOf(style)->dwgOutFields(&s), QVDB::eOk);
      // A marker written behind the fields. Reading it back intact proves that dwgInFields
      // consumed exactly what dwgOutFields wrote for this version, neither more nor less.
      s.WriteInt32(0x5EA1);
    });
    QVDbTextStyleTableRecord back;
    // Files carry the TrueType description in the extended data, read first.
    back.setXData(std::unique_ptr<resbuf, void (*)(resbuf*)>(style->xData(L"ACAD"), relRb).get());
    // The reader must use the version the record was written with, because the layout depends on
    // it.
    auto s = qvtest::readRecord(record, controllerOf(version));
    ASSERT_EQ(implOf(&back)->dwgInFields(s.get()), QVDB::eOk);
    EXPECT_EQ(s->ReadInt32(), 0x5EA1);
    expectSameFields(back, *style);
    EXPECT_EQ(implOf(&back)->ttfDescriptor().flags, implOf(style)->ttfDescriptor().flags);
    EXPECT_EQ(implOf(&back)->typeface(), L"Arial");
    // The font dependencies are not set by the test; reading the fields has to fill them from the
    // file names.
    EXPECT_EQ(implOf(&back)->fontDependency().fileName(), L"arial.ttf");
    EXPECT_EQ(implOf(&back)->bigFontDependency().fileName(), L"bigfont.shx");
    EXPECT_TRUE(implOf(&back)->fontDependency().isDependencyCreated());
  }
}

TEST_F(TextStyles, InMemoryFilersCarryTheDescriptorThemselves) {
  const QVDbTextStyleTableRecord* style = full(L"Notes");
  // With this filer type the descriptor and typeface go into the stream, so unlike the file round
  // trip no extended data is handed to the new record.
  RecordingDwgFiler writer(QVDB::kPageFiler);
  writer.setController(&controllerOf(33));
  ASSERT_EQ(implOf(style)->dwgOutFields(&writer), QVDB::eOk);
  QVDbTextStyleTableRecord back;
  RecordingDwgFiler reader(writer.items(), QVDB::kPageFiler);
  reader.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&back)->dwgInFields(&reader), QVDB::eOk);
  // Nothing may be left over, which would mean that writer and reader disagree about the fields.
  EXPECT_EQ(reader.remaining(), 0u);
  expectSameFields(back, *style);
  EXPECT_EQ(implOf(&back)->ttfDescriptor().flags, implOf(style)->ttfDescriptor().flags);
  EXPECT_EQ(implOf(&back)->typeface(), L"Arial");
}

TEST_F(TextStyles, DxfGroupsAndTheirReading) {
  QVDbTextStyleTableRecord* style = full(L"Notes");
  RecordingDxfFiler writer;
  writer.setController(&controllerOf(33));
  ASSERT_EQ(implOf(style)->dxfOutFields(&writer), QVDB::eOk);
  Lines lines = writer.lines();
  // What comes before this marker belongs to the object in general, so the comparison starts here.
  // In the groups, 70 is 4 for the vertical bit and 71 is 6 for backward and upside down.
  const auto marker = std::find(lines.begin(), lines.end(), "100 String AcDbSymbolTableRecord");
  ASSERT_NE(marker, lines.end());
  EXPECT_EQ(Lines(marker, lines.end()),
            (Lines{"100 String AcDbSymbolTableRecord", "100 String AcDbTextStyleTableRecord", "2 String Notes",
                   "70 Int16 4", "40 Double 2.5", "41 Double 0.75", "50 Angle 0.25", "71 Int16 6", "42 Double 3.5",
                   "3 String arial.ttf", "4 String bigfont.shx"}));
  // Lines and items run in parallel, so an index found in one is valid in the other. The extra 1
  // drops the symbol-table marker, and input starts at the marker of the text style.
  std::vector<DxfItem> groups(writer.items().begin() + (marker - lines.begin()) + 1, writer.items().end());
  QVDbTextStyleTableRecord back;
  RecordingDxfFiler reader(groups);
  reader.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&back)->dxfInFields(&reader), QVDB::eOk);
  expectSameFields(back, *style);

  // The TrueType description comes from the "ACAD" data after the groups.
  QVDbTextStyleTableRecord* read = add(L"Read");
  RecordingDxfFiler data({DxfItem::ofText(1001, QVDB::String(L"ACAD")), DxfItem::ofText(1000, QVDB::String(L"Arial")),
                          DxfItem::ofInt(1071, 0x2000022)});
  data.setController(&controllerOf(33));
  ASSERT_EQ(implOf(read)->dxfIn(&data), QVDB::eOk);
  EXPECT_EQ(implOf(read)->typeface(), L"Arial");
  EXPECT_EQ(implOf(read)->ttfDescriptor().flags, 0x2000022u);
}

TEST_F(TextStyles, DxfGenerationFlagsAndShapeFiles) {
  QVDbTextStyleTableRecord style;
  // Group 71 comes before 70 here, the reverse of the output order, and both must be taken.
  RecordingDxfFiler reader({DxfItem::ofText(100, QVDB::String(L"AcDbTextStyleTableRecord")),
                            DxfItem::ofInt(71, 6, "Int16"), DxfItem::ofInt(70, 1, "Int16")});
  reader.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&style)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_TRUE(implOf(&style)->isBackward());
  EXPECT_TRUE(implOf(&style)->isUpsideDown());
  EXPECT_TRUE(style.isShapeFile());
  RecordingDxfFiler writer;
  writer.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&style)->dxfOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "71 Int16 6"), lines.end());
  // A shape file goes out without a name; another style cannot.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "2 String "), lines.end());
  // The name is still empty, so the style loses the only reason for which an empty name was
  // allowed.
  style.setIsShapeFile(false);
  RecordingDxfFiler refused;
  refused.setController(&controllerOf(33));
  EXPECT_THROW(implOf(&style)->dxfOutFields(&refused), std::logic_error);
}

TEST_F(TextStyles, XmlDumpOfRecordAndTable) {
  QVDbTextStyleTableRecord* style = full(L"Notes");
  qvtest::RecordingXmlFiler filer;
  implOf(style)->WriteXmlDump(filer);
  Lines lines = filer.lines();
  const auto marker =
      std::find(lines.begin(), lines.end(), "WriteSubclassMarker SubclassMarker=QvDbTextStyleTableRecord code=100");
  ASSERT_NE(marker, lines.end());
  // Taken from the record, so the expected line follows the descriptor setFont built.
  const unsigned descriptor = implOf(style)->ttfDescriptor().flags;
  EXPECT_EQ(Lines(marker + 1, lines.end()),
            (Lines{"WriteUInt16 Flags=4 code=-1", "WriteDouble TextSize=2.5 code=-1", "WriteDouble XScale=0.75 code=-1",
                   "WriteDouble ObliquingAngle=0.25 code=-1", "WriteUInt16 GenerationFlags=6 code=-1",
                   "WriteDouble PriorSize=3.5 code=-1", "WriteString FileName=arial.ttf code=-1",
                   "WriteString BigFontFileName=bigfont.shx code=-1",
                   "WriteUInt32 TtfFlags=" + std::to_string(descriptor) + " code=-1",
                   "WriteString TypeFace=Arial code=-1"}));
  qvtest::RecordingXmlFiler table;
  QVDbObjectImpl::getImpl(drawing.styles())->WriteXmlDump(table);
  const Lines tableLines = table.lines();
  // The drawing's table holds "Notes" at this point and still dumps an IDsize of 0.
  EXPECT_NE(std::find(tableLines.begin(), tableLines.end(), "WriteUInt32 IDsize=0 code=-1"), tableLines.end());
}

TEST_F(TextStyles, NewIteratorReplacesTheOneItIsGiven) {
  add(L"Standard");
  QVDbTextStyleTableIterator* it = nullptr;
  drawing.styles()->newIterator(it);
  // The second call receives a pointer that already holds an iterator and must replace it. Only
  // the last one is owned below.
  drawing.styles()->newIterator(it);
  std::unique_ptr<QVDbTextStyleTableIterator> owned(it);
  QVDbTextStyleTableRecord* record = nullptr;
  ASSERT_EQ(it->getRecord(record), QVDB::eOk);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getName(), L"Standard");
  it->step();
  // The table holds a single style, so one step runs past the end, and the status reports that.
  EXPECT_EQ(it->getRecord(record), QVDB::eOutOfRange);
}

}  // namespace
