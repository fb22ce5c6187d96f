// Text styles handed to the converters and the ACI palettes with their
// conversions between indexes and RGB.
#include <QV/Gi/GiTextStyle.h>
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/OdCmPalette.h>
#include <QV/Wrapper/OdDbTextStyleTable.h>
#include <QV/Wrapper/OdGiTextStyle.h>

#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using qvtest::facadeError;

// Packs red into the lowest byte, green into the next and blue into the third, so rgb(255, 0, 0)
// is 0x0000FF and rgb(0, 0, 200) is 0xC80000. Nothing is masked: a component above 255 would spill
// into its neighbour.
constexpr unsigned int rgb(unsigned int r, unsigned int g, unsigned int b) { return r | (g << 8) | (b << 16); }

const unsigned int* dark() { return odcmAcadPalette(0); }
// The argument is a background colour, not a palette number: white selects the table for light
// backgrounds, as zero (black) selects the one for dark backgrounds.
const unsigned int* light() { return odcmAcadPalette(rgb(255, 255, 255)); }

TEST(Palettes, EntriesOfBothPalettes) {
  struct Row {
    int index;
    unsigned int dark;
    unsigned int light;
  };
  // Index 0 holds the background itself and 7 its opposite, so these two swap between the tables.
  // Entries 1 and 10 are the same red in both, while 12 differs, with red 204 on dark and 165 on
  // light.
  const std::vector<Row> rows = {
      {0, rgb(0, 0, 0), rgb(255, 255, 255)},        {1, rgb(255, 0, 0), rgb(255, 0, 0)},
      {7, rgb(255, 255, 255), rgb(0, 0, 0)},        {8, rgb(128, 128, 128), rgb(128, 128, 128)},
      {9, rgb(192, 192, 192), rgb(192, 192, 192)},  {10, rgb(255, 0, 0), rgb(255, 0, 0)},
      {11, rgb(255, 127, 127), rgb(255, 127, 127)}, {12, rgb(204, 0, 0), rgb(165, 0, 0)},
      {20, rgb(255, 63, 0), rgb(255, 63, 0)},       {21, rgb(255, 159, 127), rgb(255, 159, 127)},
      {33, rgb(204, 153, 102), rgb(165, 124, 82)},  {51, rgb(255, 255, 127), rgb(255, 255, 127)},
      {178, rgb(0, 0, 76), rgb(0, 0, 38)},          {250, rgb(51, 51, 51), rgb(0, 0, 0)},
      {254, rgb(214, 214, 214), rgb(183, 183, 183)}, {255, rgb(255, 255, 255), rgb(179, 179, 179)},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(dark()[r.index], r.dark) << r.index;
    EXPECT_EQ(light()[r.index], r.light) << r.index;
  }
}

TEST(Palettes, BackgroundsAndLookups) {
  // A single channel of 128 is enough to count as light, even with the other two at zero, while
  // 127 in all three still counts as dark.
  EXPECT_FALSE(odcmIsBackgroundLight(rgb(127, 127, 127)));
  EXPECT_TRUE(odcmIsBackgroundLight(rgb(128, 0, 0)));
  EXPECT_TRUE(odcmIsBackgroundLight(rgb(0, 0, 200)));
  EXPECT_EQ(odcmAcadPalette(0)[7], rgb(255, 255, 255));

  EXPECT_EQ(odcmLookupRGB(255, light()), rgb(179, 179, 179));
  EXPECT_EQ(odcmLookupRGB(1, dark()), rgb(255, 0, 0));
  // Index 0 is refused although the table has an entry there. The lookup accepts 1 to 255, so 0
  // and 256 are the nearest misses on either side.
  for (int outside : {0, -1, 256})
    EXPECT_EQ(facadeError([&] { odcmLookupRGB(outside, dark()); }), QVWrapperMessages::kColorIndexOutOfRange)
        << outside;

  struct Case {
    unsigned int color;
    const unsigned int* palette;
    int index;
  };
  const std::vector<Case> cases = {
      {rgb(255, 0, 0), light(), 1},           // the first of equal colours
      {rgb(255, 255, 255), light(), 51},      // white is index 0 only
      {rgb(255, 255, 255), dark(), 7},
      {rgb(0, 0, 0), dark(), 178},            // nearest under the weights
      {rgb(1, 0, 0), light(), 7},
      {rgb(204, 153, 102) | 0xFF000000u, dark(), 33},  // the top byte is ignored
  };
  for (const Case& c : cases)
    EXPECT_EQ(odcmLookupACI(c.color, c.palette), c.index) << std::hex << c.color;
  // Every entry from 1 to 255 finds an index of the same colour.
  for (const unsigned int* palette : {dark(), light()})
    for (int i = 1; i < 256; ++i)
      EXPECT_EQ(palette[odcmLookupACI(palette[i], palette)], palette[i]) << i;
}

class TextStyles : public qvtest::PoolTest {
 protected:
  void SetUp() override {
    // The services must exist before the database they create. TearDown goes the other way and
    // frees the database while its services are still there.
    PoolTest::SetUp();
    wrpMemoryInit();
    services = std::make_unique<ExHostAppServices>();
    db = services->createDatabase(true, OdDb::kEnglish);
  }
  void TearDown() override {
    db->free();
    services.reset();
    PoolTest::TearDown();
  }
  std::unique_ptr<ExHostAppServices> services;
  OdDbDatabasePtr db;
};

TEST_F(TextStyles, CopiesShareOneStyle) {
  OdGiTextStyle one;
  // Copied before either setter runs, so a value set through one and read through the other can
  // only come from shared state.
  OdGiTextStyle two = one;
  one.setTextSize(2.5);
  two.setBackward(true);
  EXPECT_EQ(two.textSize(), 2.5);
  EXPECT_TRUE(one.isBackward());
  EXPECT_FALSE(one.isUpsideDown());
}

TEST_F(TextStyles, MadeFromAnEngineStyleItKeepsItsOwn) {
  QVGiTextStyle engine;
  engine.setTextSize(4.0);
  engine.setUpsideDown(true);
  // Unlike a copy of a wrapper, a wrapper built from an engine style takes over the values and
  // then goes its own way: the later size of 1.0 leaves the engine's 4.0 alone.
  OdGiTextStyle wrapped(engine);
  EXPECT_EQ(wrapped.textSize(), 4.0);
  EXPECT_TRUE(wrapped.isUpsideDown());
  wrapped.setTextSize(1.0);
  EXPECT_EQ(engine.textSize(), 4.0);
}

TEST_F(TextStyles, FilledFromARecord) {
  OdDbTextStyleTablePtr styles = OdDbTextStyleTable::cast(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite));
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
  record->setName(L"Slanted");
  record->setXScale(0.75);
  record->setObliquingAngle(0.2);
  record->setTextSize(3.5);
  record->setFont(L"Arial", false, true, 0, 0x22);
  const OdDbObjectId id = styles->add(record);
  ASSERT_FALSE(id.isNull());

  OdGiTextStyle byRecord;
  giFromDbTextStyle(record, byRecord);
  EXPECT_EQ(byRecord.xScale(), 0.75);
  EXPECT_EQ(byRecord.obliquingAngle(), 0.2);
  EXPECT_EQ(byRecord.textSize(), 3.5);
  OdString face;
  // Bold and italic start as the opposite of what is expected, so a getter that left them
  // unwritten would fail the checks below.
  bool bold = true;
  bool italic = false;
  int charset = -1;
  int pitchAndFamily = 0;
  byRecord.font(face, bold, italic, charset, pitchAndFamily);
  EXPECT_EQ(face, L"Arial");
  EXPECT_FALSE(bold);
  EXPECT_TRUE(italic);
  EXPECT_EQ(byRecord.ttfdescriptor().typeface, QVDB::String(L"Arial"));

  OdGiTextStyle byId;
  giFromDbTextStyle(id, byId);
  EXPECT_EQ(byId.xScale(), 0.75);
}

TEST_F(TextStyles, NothingToFillFromLeavesTheStyle) {
  OdGiTextStyle style;
  // Set beforehand so that any of the three calls below would show if it wrote to the style: a
  // null id, the id of a layer instead of a text style, and a record wrapper with no engine object
  // behind it.
  style.setXScale(0.5);
  style.setTextSize(7);
  giFromDbTextStyle(OdDbObjectId(), style);
  giFromDbTextStyle(db->getLayerZeroId(), style);
  OdDbTextStyleTableRecord empty(static_cast<QVRxObject*>(nullptr));
  giFromDbTextStyle(&empty, style);
  EXPECT_EQ(style.xScale(), 0.5);
  EXPECT_EQ(style.textSize(), 7);
  // A null record pointer is an error, not a quiet no-op like the cases above. The cast selects
  // the overload that takes a record rather than an id.
  EXPECT_EQ(facadeError([&] { giFromDbTextStyle(static_cast<const OdDbTextStyleTableRecord*>(nullptr), style); }),
            QVWrapperMessages::kNullArgument);
}

}  // namespace
