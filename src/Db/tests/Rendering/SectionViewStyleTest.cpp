// The section view style: construction values and the defaults of imperial
// and metric drawings, posting into the style dictionary, the DWG order
// with the trailing value of in-memory filers and the angle count checked
// against the data, the strict DXF groups with optional colours from
// AC1018 on, and the XML keys.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbSectionViewStyle.h>

#include "QvRecordingXmlFiler.h"
#include "Rendering/DbSectionViewStyleImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using qvtest::thrownText;

QVDbSectionViewStyleImpl& data(QVDbSectionViewStyle* style) { return *QVDbSectionViewStyleImpl::getImpl(style); }

// The labels are compared character by character with the stored pattern. They hold the field
// codes themselves, not evaluated text, so a changed space or backslash makes the comparison fail.
constexpr wchar_t kImperialLabel[] =
    L"%<\\AcVar ViewType \\f \"%tc1\">% %<\\AcVar ViewSectionStartId>%-%<\\AcVar ViewSectionEndId>%\\PSCALE "
    L"%<\\AcVar ViewScale \\f \"%sn\">%)";
constexpr wchar_t kMetricLabel[] =
    L"%<\\AcVar ViewSectionStartId>%-%<\\AcVar ViewSectionEndId>% (%<\\AcVar ViewScale \\f \"%sn\">%)";

// Copies the angles into a standard vector, which gtest can compare as a whole and print when the
// comparison fails.
std::vector<double> angles(const QVDbSectionViewStyleImpl& d) {
  return std::vector<double>(d.m_hatchAngles.begin(), d.m_hatchAngles.end());
}

// Radians rounded to six decimals: 0, 90, 15, 75, -15 and 105 degrees. They are compared exactly,
// so computing 90 degrees from a full-precision pi would no longer match 1.570796.
const std::vector<double> kSixAngles = {0, 1.570796, 0.261799, 1.308997, -0.261799, 1.832596};

// A style whose every value differs from the defaults.
void fillOddValues(QVDbSectionViewStyleImpl& d, const QVDbObjectId& someId) {
  d.m_bitFlags = 200;
  // The id of the layer table serves as a stand-alone non-null id of the database. What it refers
  // to does not matter, since the tests compare ids and never open them as text styles or arrow
  // blocks.
  d.m_identifierStyleId = someId;
  d.m_identifierColor.setColorIndex(1);
  d.m_identifierHeight = 1.5;
  d.m_arrowStartSymbolId = someId;
  // The one colour given by components and not by index, so the round trips also cover that form.
  d.m_arrowSymbolColor.setRGB(10, 20, 30);
  d.m_arrowSymbolSize = 2.5;
  d.m_identifierExcludeCharacters = L"Q";
  d.m_arrowSymbolExtensionLength = 3.5;
  d.m_planeLineWeight = 30;
  d.m_planeLineColor.setColorIndex(2);
  d.m_bendLineWeight = 35;
  d.m_bendLineColor.setColorIndex(3);
  d.m_bendLineLength = 4.5;
  d.m_endLineLength = 5.5;
  d.m_viewLabelTextColor.setColorIndex(4);
  d.m_viewLabelTextHeight = 6.5;
  d.m_viewLabelOffset = 7.5;
  d.m_viewLabelAttachment = 2;
  d.m_viewLabelAlignment = 0;
  d.m_viewLabelPattern = L"label";
  d.m_hatchPattern = L"NET";
  d.m_hatchColor.setColorIndex(5);
  d.m_hatchBackgroundColor.setColorIndex(6);
  d.m_hatchScale = 8.5;
  d.m_hatchTransparency = QVCmTransparency(0x02000080);
  d.m_bUnk1 = true;
  d.m_viewIdentifierPosition = 7;
  d.m_viewIdentifierOffset = 9.5;
  d.m_arrowPosition = 5;
  d.m_endLineOvershoot = 10.5;
  // The list is cleared first so that exactly two angles remain, whatever the style held before.
  // The negative one is last, and the DWG test looks for it at the end of the file.
  d.m_hatchAngles.clear();
  d.m_hatchAngles.push_back(0.5);
  d.m_hatchAngles.push_back(-0.25);
}

// Reports every difference instead of stopping at the first. A member added to the style needs a
// line here as well as an odd value in fillOddValues, or its loss in a filer would pass unnoticed.
void expectSame(const QVDbSectionViewStyleImpl& a, const QVDbSectionViewStyleImpl& b, bool withColors) {
  EXPECT_EQ(a.m_bitFlags, b.m_bitFlags);
  EXPECT_EQ(a.m_identifierStyleId, b.m_identifierStyleId);
  EXPECT_EQ(a.m_identifierHeight, b.m_identifierHeight);
  EXPECT_EQ(a.m_arrowStartSymbolId, b.m_arrowStartSymbolId);
  EXPECT_EQ(a.m_arrowEndSymbolId, b.m_arrowEndSymbolId);
  EXPECT_EQ(a.m_arrowSymbolSize, b.m_arrowSymbolSize);
  EXPECT_EQ(a.m_identifierExcludeCharacters, b.m_identifierExcludeCharacters);
  EXPECT_EQ(a.m_arrowSymbolExtensionLength, b.m_arrowSymbolExtensionLength);
  EXPECT_EQ(a.m_planeLineWeight, b.m_planeLineWeight);
  EXPECT_EQ(a.m_bendLineWeight, b.m_bendLineWeight);
  EXPECT_EQ(a.m_bendLineLength, b.m_bendLineLength);
  EXPECT_EQ(a.m_endLineLength, b.m_endLineLength);
  EXPECT_EQ(a.m_viewLabelTextHeight, b.m_viewLabelTextHeight);
  EXPECT_EQ(a.m_viewLabelOffset, b.m_viewLabelOffset);
  EXPECT_EQ(a.m_viewLabelAttachment, b.m_viewLabelAttachment);
  EXPECT_EQ(a.m_viewLabelAlignment, b.m_viewLabelAlignment);
  EXPECT_EQ(a.m_viewLabelPattern, b.m_viewLabelPattern);
  EXPECT_EQ(a.m_hatchPattern, b.m_hatchPattern);
  EXPECT_EQ(a.m_hatchScale, b.m_hatchScale);
  EXPECT_EQ(a.m_hatchTransparency, b.m_hatchTransparency);
  EXPECT_EQ(a.m_bUnk1, b.m_bUnk1);
  EXPECT_EQ(a.m_bUnk2, b.m_bUnk2);
  EXPECT_EQ(a.m_viewIdentifierPosition, b.m_viewIdentifierPosition);
  EXPECT_EQ(a.m_viewIdentifierOffset, b.m_viewIdentifierOffset);
  EXPECT_EQ(a.m_arrowPosition, b.m_arrowPosition);
  EXPECT_EQ(a.m_endLineOvershoot, b.m_endLineOvershoot);
  EXPECT_EQ(angles(a), angles(b));
  // Callers pass false for the versions whose colours do not come back in full. The other values
  // still have to match there.
  if (!withColors)
    return;
  EXPECT_EQ(a.m_identifierColor, b.m_identifierColor);
  EXPECT_EQ(a.m_arrowSymbolColor, b.m_arrowSymbolColor);
  EXPECT_EQ(a.m_planeLineColor, b.m_planeLineColor);
  EXPECT_EQ(a.m_bendLineColor, b.m_bendLineColor);
  EXPECT_EQ(a.m_viewLabelTextColor, b.m_viewLabelTextColor);
  EXPECT_EQ(a.m_hatchColor, b.m_hatchColor);
  EXPECT_EQ(a.m_hatchBackgroundColor, b.m_hatchBackgroundColor);
}

class SectionViewStyles : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so this runs the registration through
  // the comma operator before the database below is constructed. Swapping the two lines would
  // build the database without the registered classes.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  QVDbDatabase db{true, false};
};

TEST_F(SectionViewStyles, ANewStyleHasTheImperialValuesWithoutIdsTemplateOrAngles) {
  QVDbSectionViewStyle style;
  const QVDbSectionViewStyleImpl& d = data(&style);
  EXPECT_EQ(d.m_bitFlags, 76);
  // Ids exist only within a database, and a style on its own has none. They stay null until
  // setDefault fills them, as do the label pattern and the angles.
  EXPECT_TRUE(d.m_identifierStyleId.isNull() && d.m_planeLineTypeId.isNull() && d.m_viewLabelTextStyleId.isNull());
  EXPECT_TRUE(d.m_viewLabelPattern.isEmpty());
  EXPECT_TRUE(d.m_hatchAngles.isEmpty());
  EXPECT_EQ(d.m_hatchPattern, QVDB::String(L"ANSI31"));
  EXPECT_EQ(d.m_identifierExcludeCharacters, QVDB::String(L"I, O, Q, S, X, Z"));
  EXPECT_TRUE(d.m_identifierColor.isByLayer());
  EXPECT_TRUE(d.m_hatchBackgroundColor.isNone());
  EXPECT_EQ(d.m_viewLabelOffset, 0.75);
  EXPECT_EQ(d.m_viewIdentifierPosition, 3);
}

TEST_F(SectionViewStyles, TheDefaultsFollowTheMeasurementSystem) {
  const struct {
    QVDB::MeasurementValue measurement;
    int bitFlags;
    double height;
    double extension;
    double offset;
    double identifierOffset;
    int attachment;
    int position;
    double overshoot;
    // The label is compared with a constant above; the other columns are the values in which the
    // two measurement systems differ. What both share is checked by literals in the loop.
    const wchar_t* label;
  } cases[] = {{QVDB::kEnglish, 76, 0.24, 0.48, 0.75, 0.18, 1, 3, 0.0, kImperialLabel},
               {QVDB::kMetric, 102, 5.0, 10.0, 15.0, 2.5, 0, 0, 2.5, kMetricLabel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.measurement);
    // The system is a setting of the database, and setDefault takes it from there. Nothing is
    // passed to it that names the system directly.
    ASSERT_EQ(db.setMeasurement(c.measurement), QVDB::eOk);
    // Without an owner: the values twice, still six angles.
    QVDbSectionViewStyle style;
    // Starting from odd values makes an omission visible: a member that setDefault forgot would
    // keep its odd value instead of happening to match.
    fillOddValues(data(&style), db.getLayerTableId());
    // The second call has to replace the angles and not append to them, or there would be twelve
    // instead of six.
    for (int call = 0; call < 2; ++call)
      data(&style).setDefault(&style, &db);
    const QVDbSectionViewStyleImpl& d = data(&style);
    EXPECT_EQ(d.m_bitFlags, c.bitFlags);
    // Five sizes share one base value, 0.24 in imperial and 5.0 in metric drawings. The symbol
    // extension is twice that, 0.48 and 10.0.
    for (double value : {d.m_identifierHeight, d.m_arrowSymbolSize, d.m_bendLineLength, d.m_endLineLength,
                         d.m_viewLabelTextHeight})
      EXPECT_EQ(value, c.height);
    EXPECT_EQ(d.m_arrowSymbolExtensionLength, c.extension);
    EXPECT_EQ(d.m_viewLabelOffset, c.offset);
    EXPECT_EQ(d.m_viewIdentifierOffset, c.identifierOffset);
    EXPECT_EQ(d.m_viewLabelAttachment, c.attachment);
    EXPECT_EQ(d.m_viewIdentifierPosition, c.position);
    // Follows the identifier position of the row: 3 goes with an arrow position of 1, and 0 with
    // 0.
    EXPECT_EQ(d.m_arrowPosition, c.position == 3 ? 1 : 0);
    EXPECT_EQ(d.m_endLineOvershoot, c.overshoot);
    EXPECT_EQ(d.m_viewLabelPattern, QVDB::String(c.label));
    EXPECT_EQ(angles(d), kSixAngles);
    EXPECT_EQ(d.m_identifierStyleId, db.getTextStyleStandardId());
    EXPECT_EQ(d.m_viewLabelTextStyleId, db.getTextStyleStandardId());
    EXPECT_EQ(d.m_planeLineTypeId, db.getLinetypeContinuousId());
    EXPECT_EQ(d.m_bendLineTypeId, db.getLinetypeContinuousId());
    // fillOddValues had set this id, so a null value shows that setDefault resets the arrow symbol
    // too.
    EXPECT_TRUE(d.m_arrowStartSymbolId.isNull());
    EXPECT_TRUE(d.m_identifierColor.isByLayer() && d.m_hatchColor.isByLayer());
    EXPECT_TRUE(d.m_hatchBackgroundColor.isNone());
    EXPECT_EQ(d.m_planeLineWeight, 25);
    EXPECT_EQ(d.m_bendLineWeight, 50);
    EXPECT_EQ(d.m_hatchPattern, QVDB::String(L"ANSI31"));
    EXPECT_EQ(d.m_hatchTransparency.value(), 0u);
    EXPECT_FALSE(d.m_bUnk1);
  }
}

TEST_F(SectionViewStyles, ADefaultWithoutDatabaseUsesTheStylesOwn) {
  // Allocated on the heap because posting makes the object a resident of the database. The test
  // therefore does not delete it.
  auto* style = new QVDbSectionViewStyle;
  ASSERT_FALSE(style->postViewStyleToDb(&db, QVDB::String(L"Mine")).isNull());
  // With a null database the style has to find its own, the one it was just posted to. The text
  // style id checked below belongs to that database.
  data(style).setDefault(style, nullptr);
  // The style was posted as "Mine", so setDefault also renames a style that already lives in the
  // dictionary.
  EXPECT_EQ(style->getName(), QVDB::String(L"Imperial24"));
  EXPECT_EQ(data(style).m_identifierStyleId, db.getTextStyleStandardId());
}

TEST_F(SectionViewStyles, PostingFilesANewStyleOnceAndLeavesAFiledOne) {
  QVDbSectionViewStyle unfiled;
  // An empty name is refused with an exception before the style is filed, which is why this one
  // can live on the stack.
  EXPECT_EQ(thrownText([&] { unfiled.postViewStyleToDb(&db, QVDB::String()); }),
            "Invalid Input: postViewStyleToDb");
  auto* style = new QVDbSectionViewStyle;
  const QVDbObjectId id = style->postViewStyleToDb(&db, QVDB::String(L"First"));
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(id, style->objectId());
  auto* styles = db.getSectionViewStyleDictionaryId(false).openObject<QVDbDictionary>();
  ASSERT_NE(styles, nullptr);
  // The style is owned by the dictionary it was filed in, so posting sets the owner as well as the
  // name.
  EXPECT_EQ(style->ownerId(), styles->objectId());
  // A style that already has an id is left alone: the same id comes back, the new name is ignored,
  // and no second dictionary entry appears.
  EXPECT_EQ(style->postViewStyleToDb(&db, QVDB::String(L"Second")), id);
  EXPECT_EQ(style->getName(), QVDB::String(L"First"));
  EXPECT_FALSE(styles->has(QVDB::String(L"Second")));
}

// ------------------------------------------------------------- DWG

TEST_F(SectionViewStyles, DwgGivesEveryValueBackAndMemoryFilersEndWithAZero) {
  QVDbSectionViewStyle style;
  fillOddValues(data(&style), db.getLayerTableId());
  // Two filer types and three versions make six round trips. Version 21 lies below the colour
  // limit of 24, the other two above it.
  for (QVDB::FilerType type : {QVDB::kFileFiler, QVDB::kBagFiler})
    for (int version : {21, 27, 33}) {
      SCOPED_TRACE(std::to_string(type) + " " + std::to_string(version));
      RecordingDwgFiler out(type);
      out.setVersion(version);
      ASSERT_EQ(style.dwgOutFields(&out), QVDB::eOk);
      const std::vector<std::string> lines = out.lines();
      // A file ends with the last hatch angle. The bag filer gets one more value, a 16-bit zero,
      // after the angles.
      EXPECT_EQ(lines.back(), type == QVDB::kFileFiler ? "Double -0.25" : "Int16 0");
      QVDbSectionViewStyle read;
      // The reader gets the same filer type as the writer. Read as a file, the items of a bag
      // would leave the trailing zero unread, and the check for remaining items would fail.
      RecordingDwgFiler in(out.items(), type);
      in.setVersion(version);
      ASSERT_EQ(read.dwgInFields(&in), QVDB::eOk);
      EXPECT_EQ(in.remaining(), 0u);
      // Colours below 24 travel as an index.
      expectSame(data(&read), data(&style), version > 23);
    }
}

TEST_F(SectionViewStyles, ANonZeroTrailerOfAMemoryFilerIsNotImplemented) {
  QVDbSectionViewStyle style;
  RecordingDwgFiler out(QVDB::kBagFiler);
  out.setVersion(33);
  ASSERT_EQ(style.dwgOutFields(&out), QVDB::eOk);
  std::vector<DwgItem> items = out.items();
  // Replaces the trailing zero and nothing else, so everything before it still reads normally.
  items.back() = DwgItem::ofInt(DwgItem::Int16, 3);
  RecordingDwgFiler in(items, QVDB::kBagFiler);
  in.setVersion(33);
  QVDbSectionViewStyle read;
  // The refusal is an exception and not a returned status, unlike the eMakeMeProxy given for a bad
  // count.
  EXPECT_EQ(thrownText([&] { read.dwgInFields(&in); }), qvtest::notImplementedText("dwgInFields"));
}

TEST_F(SectionViewStyles, AnAngleCountBeyondTheDataLeftMakesAProxy) {
  QVDbSectionViewStyle style;
  data(&style).m_hatchAngles.push_back(1.0);
  RecordingDwgFiler out;
  out.setVersion(33);
  ASSERT_EQ(style.dwgOutFields(&out), QVDB::eOk);
  std::vector<DwgItem> items = out.items();
  // The count stands before the one angle.
  ASSERT_EQ(qvtest::describe(items[items.size() - 2]), "Int32 1");
  // Two kinds of bad count: one far larger than the data left, and a negative one. A check for
  // "too large" alone on a signed value would let -1 through.
  for (std::int64_t count : {std::int64_t{0x7FFFFFFF}, std::int64_t{-1}}) {
    SCOPED_TRACE(count);
    items[items.size() - 2] = DwgItem::ofInt(DwgItem::Int32, count);
    RecordingDwgFiler in(items);
    in.setVersion(33);
    QVDbSectionViewStyle read;
    EXPECT_EQ(read.dwgInFields(&in), QVDB::eMakeMeProxy);
    // The style has to stay without angles after the refusal, so the check comes before anything
    // is added to the list.
    EXPECT_TRUE(data(&read).m_hatchAngles.isEmpty());
  }
}

TEST_F(SectionViewStyles, AnotherSectionClassVersionMakesAProxy) {
  QVDbSectionViewStyle style;
  // The unusual flags value serves as a landmark: the class version has no recognisable value of
  // its own, but it is written directly before the flags.
  data(&style).m_bitFlags = 200;
  RecordingDwgFiler out;
  out.setVersion(33);
  ASSERT_EQ(style.dwgOutFields(&out), QVDB::eOk);
  std::vector<DwgItem> items = out.items();
  size_t at = 0;
  while (at < items.size() && qvtest::describe(items[at]) != "Int32 200")
    ++at;
  ASSERT_LT(at, items.size());
  // The unchanged items are read first. Once that succeeds, the later refusal can be due to
  // nothing but the changed version.
  RecordingDwgFiler same(items);
  same.setVersion(33);
  QVDbSectionViewStyle read;
  ASSERT_EQ(read.dwgInFields(&same), QVDB::eOk);
  // Values outside the named flags stay as read.
  EXPECT_EQ(data(&read).m_bitFlags, 200);
  // The item before the flags is the class version, so this simulates data of a version the reader
  // does not know.
  items[at - 1] = DwgItem::ofInt(DwgItem::Int16, 1);
  RecordingDwgFiler in(items);
  in.setVersion(33);
  QVDbSectionViewStyle refused;
  EXPECT_EQ(refused.dwgInFields(&in), QVDB::eMakeMeProxy);
  // The flags keep their construction value of 76 and not the 200 in the data, so the version is
  // checked before any of the section's own values is stored.
  EXPECT_EQ(data(&refused).m_bitFlags, 76);
}

// ------------------------------------------------------------- DXF

std::vector<DxfItem> sectionGroups(const RecordingDxfFiler& out) {
  // Cuts off the groups of the base classes, which may use the same codes. The marker is included,
  // so index 0 of the result is the marker itself.
  return qvtest::itemsFrom(out, "100 String AcDbSectionViewStyle", true);
}

TEST_F(SectionViewStyles, DxfGivesEveryValueBackWithColoursFromVersion24) {
  QVDbSectionViewStyle style;
  fillOddValues(data(&style), db.getLayerTableId());
  for (int version : {23, 25, 33}) {
    SCOPED_TRACE(version);
    RecordingDxfFiler out;
    out.setVersion(version);
    ASSERT_EQ(style.dxfOutFields(&out), QVDB::eOk);
    int colours = 0;
    for (const DxfItem& item : sectionGroups(out))
      colours += item.code == 62 ? 1 : 0;
    // One group 62 for each of the seven colours: identifier, arrow symbol, plane line, bend line,
    // label text, hatch and hatch background. Version 23 writes none of them.
    EXPECT_EQ(colours, version >= 24 ? 7 : 0);
    RecordingDxfFiler in(out.items());
    in.setVersion(version);
    QVDbSectionViewStyle read;
    ASSERT_EQ(read.dxfInFields(&in), QVDB::eOk);
    EXPECT_EQ(in.remaining(), 0u);
    expectSame(data(&read), data(&style), version >= 24);
    // Without colour groups the reader leaves the default colours: by layer for the identifier and
    // none for the hatch background.
    if (version < 24) {
      EXPECT_TRUE(data(&read).m_identifierColor.isByLayer());
      EXPECT_TRUE(data(&read).m_hatchBackgroundColor.isNone());
    }
  }
}

TEST_F(SectionViewStyles, TheDxfGroupsAreStrictAndTheAnglesFollowTheirCount) {
  QVDbSectionViewStyle style;
  data(&style).m_hatchAngles.push_back(0.5);
  data(&style).m_hatchAngles.push_back(1.5);
  RecordingDxfFiler out;
  out.setVersion(33);
  ASSERT_EQ(style.dxfOutFields(&out), QVDB::eOk);
  const std::vector<DxfItem> good = out.items();
  // The section's groups run to the end of the output, so the difference in size is the index of
  // their marker. The fixed offsets in the table count from there.
  const size_t start = good.size() - sectionGroups(out).size();
  // Returns the size of the list when no group matches, a position past the end that the caller
  // has to check before using it.
  auto indexOf = [&](const std::string& line, size_t from) {
    for (size_t i = from; i < good.size(); ++i)
      if (qvtest::describe(good[i]) == line)
        return i;
    return good.size();
  };
  // The search starts at the section's marker, because an equal group written earlier by a base
  // class would otherwise be taken for the angle count.
  const size_t count = indexOf("90 UInt32 2", start);
  ASSERT_LT(count, good.size());
  // Each row damages one group of a valid sequence. The offsets 1, 2 and 7 after the marker are
  // the class version, the first section marker and a length. The last column is the number of
  // angles the style may hold after the refusal.
  const struct {
    const char* what;
    std::function<void(std::vector<DxfItem>&)> change;
    size_t angles;
  } cases[] = {
      {"class version 1", [&](std::vector<DxfItem>& g) { g[start + 1] = DxfItem::ofInt(70, 1, "Int16"); }, 0},
      {"first marker 1", [&](std::vector<DxfItem>& g) { g[start + 2] = DxfItem::ofInt(71, 1, "Int16"); }, 0},
      {"marker 3 as 4",
       [&](std::vector<DxfItem>& g) { g[indexOf("71 Int16 3", start)] = DxfItem::ofInt(71, 4, "Int16"); }, 0},
      {"a 41 for a length", [&](std::vector<DxfItem>& g) { g[start + 7].code = 41; }, 0},
      {"three angles announced, two given",
       [&](std::vector<DxfItem>& g) { g[count] = DxfItem::ofInt(90, 3, "UInt32"); }, 0},
      {"a huge count with two angles",
       [&](std::vector<DxfItem>& g) { g[count] = DxfItem::ofInt(90, 0x7FFFFFFF, "UInt32"); }, 0},
      {"an angle of another code",
       [&](std::vector<DxfItem>& g) { g.back().code = 41; }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for every row keeps the changes from adding up.
    std::vector<DxfItem> items = good;
    c.change(items);
    RecordingDxfFiler in(items);
    in.setVersion(33);
    QVDbSectionViewStyle read;
    EXPECT_EQ(read.dxfInFields(&in), QVDB::eMakeMeProxy);
    // The angles are taken over all together or not at all. In the last row the first angle is
    // valid and the second has the wrong code, yet none is kept.
    EXPECT_EQ(data(&read).m_hatchAngles.size(), c.angles);
  }
  // No angles: the count ends the groups.
  std::vector<DxfItem> none(good.begin(), good.begin() + static_cast<long>(count));
  none.push_back(DxfItem::ofInt(90, 0, "UInt32"));
  RecordingDxfFiler in(none);
  in.setVersion(33);
  QVDbSectionViewStyle read;
  // The angle set beforehand has to disappear. A reader that merely added what it finds would keep
  // the 9.0 here.
  data(&read).m_hatchAngles.push_back(9.0);
  EXPECT_EQ(read.dxfInFields(&in), QVDB::eOk);
  EXPECT_TRUE(data(&read).m_hatchAngles.isEmpty());
}

TEST_F(SectionViewStyles, DxfWithoutColourGroupsResetsTheColours) {
  QVDbSectionViewStyle style;
  RecordingDxfFiler out;
  out.setVersion(33);
  ASSERT_EQ(style.dxfOutFields(&out), QVDB::eOk);
  std::vector<DxfItem> items;
  // Removes the index, the true colour and the colour name, so nothing of a colour remains while
  // the other groups stay in their order.
  for (const DxfItem& item : out.items())
    if (item.code != 62 && item.code != 420 && item.code != 430)
      items.push_back(item);
  RecordingDxfFiler in(items);
  in.setVersion(33);
  QVDbSectionViewStyle read;
  // Both colours are set before reading. On a new style the defaults would already be there, and
  // the test could not tell a reset from a reader that does nothing.
  data(&read).m_hatchColor.setColorIndex(3);
  data(&read).m_hatchBackgroundColor.setColorIndex(4);
  ASSERT_EQ(read.dxfInFields(&in), QVDB::eOk);
  EXPECT_TRUE(data(&read).m_hatchColor.isByLayer());
  EXPECT_TRUE(data(&read).m_hatchBackgroundColor.isNone());
}

// ------------------------------------------------------------- XML

TEST_F(SectionViewStyles, TheXmlKeysFollowTheCommonOnesInOrder) {
  QVDbSectionViewStyle style;
  // A new style has no angles, label or ids, so the defaults are set first to give those elements
  // something to write.
  data(&style).setDefault(&style, &db);
  qvtest::RecordingXmlFiler filer;
  // Called through the base implementation, so the dump starts with the common elements and
  // reaches the section's own through the virtual call.
  QVDbObjectImpl::getImpl(&style)->WriteXmlDump(filer);
  std::string all;
  for (const std::string& line : filer.lines())
    all += line + "\n";
  // The keys have to match the writer's spelling exactly, including m_viewLabelOffset with its
  // prefix, which differs from its neighbours.
  const char* keys[] = {"SubclassMarker=QvDbModelDocViewStyle", "DisplayName=", "SubclassMarker=QvDbSectionViewStyle",
                        "BitFlags=76", "IdentifierStyleId=", "IdentifierColor", "IdentifierHeight=",
                        "ArrowSymbolColor", "ArrowSymbolSize=", "IdentifierExcludeCharacters=",
                        "ArrowSymbolExtensionLength=", "ViewIdentifierPosition=", "ViewIdentifierOffset=",
                        "ArrowPosition=", "PlaneLineTypeId=", "PlaneLineWeight=", "PlaneLineColor",
                        "BendLineTypeId=", "BendLineWeight=", "BendLineColor", "BendLineLength=",
                        "EndLineOvershoot=", "EndLineLength=", "ViewLabelTextStyleId=", "ViewLabelTextColor",
                        "ViewLabelTextHeight=", "ViewLabelAttachment=", "m_viewLabelOffset=",
                        "ViewLabelAlignment=", "ViewLabelPattern=", "HatchColor", "HatchBackgroundColor",
                        "HatchPattern=", "HatchScale=", "HatchTransparency", "Unk1=", "Unk2=",
                        "HatchAnglesSize=6", "HatchAngle="};
  size_t at = 0;
  for (const char* key : keys) {
    const size_t found = all.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " after " << at;
    at = found;
  }
  size_t angles = 0;
  // The equals sign keeps HatchAnglesSize= out of the count. Moving one character past each match
  // finds the next one, six in all.
  for (size_t p = all.find("HatchAngle=", 0); p != std::string::npos; p = all.find("HatchAngle=", p + 1))
    ++angles;
  EXPECT_EQ(angles, 6u);
}

}  // namespace
