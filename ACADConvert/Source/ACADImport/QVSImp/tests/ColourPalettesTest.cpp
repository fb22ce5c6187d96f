// The import's colour tables: the output colours of ACI values in 2D and
// 3D, the generated tables, the nearest-colour search with its caches, and
// layer colours of real drawings against ezdxf's reading of them.
#include "ACADRead/COL_ACAD.h"
#include "ImpHostAppServicesWraper.h"
#include "support/ImportFixture.h"

#include <QV/Db/InitApp.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbLayerTable.h>

#include <QvPython.h>
#include <QvTestData.h>

#include <map>
#include <set>

namespace {

// Red sits in the low byte, green in the second and blue in the third, so rgb(255, 128, 0) is
// 0x0080FF. The components are not masked: one above 255 would run into the next channel.
constexpr unsigned rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

// The colour functions read the 2D/3D choice from the shared settings object, not from an
// argument, so the fixture sets it to 2D before each test and again after it. A test that switches
// to 3D therefore leaves nothing behind for the next one.
class ColourPalettes : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    settings_ = ImpSettings::GetSettings();
    ASSERT_TRUE(settings_);
    settings_->SetReadingTo3D(false);
  }
  void TearDown() override {
    // TearDown runs even when the assertion in SetUp has failed, and the pointer is then empty.
    if (settings_)
      settings_->SetReadingTo3D(false);
    settings_.reset();
    ImportTest::TearDown();
  }
  ImpSettingsPtr settings_;
};

// One call of GetWinColor: the index, the mode to set beforehand, and the colour wanted, packed as
// rgb() packs it.
struct WinCase {
  unsigned aci;
  bool to3D;
  unsigned expected;
};

TEST_F(ColourPalettes, OutputColourOfAnIndex) {
  // Two values that differ from each other and from the other expected colours, so the result
  // shows which argument came back: index 0 gives the block's colour, 256 and anything above it,
  // such as 300, the layer's.
  constexpr unsigned layer = 0x123456, block = 0x654321;
  // From 10 to 249 an index is 10 + 10 * hue + row: 58 gives 48, so hue 4 and row 8, and 91 gives
  // 81, so hue 8 and row 1. Index 7 is the one listed in both modes with different results, black
  // in 2D and white in 3D.
  static const WinCase cases[] = {
      {0, false, block},
      {256, false, layer},
      {300, true, layer},
      {7, false, rgb(0, 0, 0)},
      {7, true, rgb(255, 255, 255)},
      {1, false, rgb(255, 0, 0)},
      {8, false, rgb(128, 128, 128)},
      {9, false, rgb(192, 192, 192)},
      {250, false, rgb(51, 51, 51)},
      {255, false, rgb(255, 255, 255)},
      {10, false, rgb(255, 0, 0)},
      // Hue 4, row 8: the generated value, not the published (76, 76, 0).
      {58, false, rgb(40, 40, 0)},
      // Hue 8 (green) in the lightest row.
      {91, false, rgb(128, 255, 128)},
      {250, true, AcadDarkPalette()[250]},
  };
  for (const WinCase& c : cases) {
    // Must come before the call, since GetWinColor takes no mode of its own.
    settings_->SetReadingTo3D(c.to3D);
    EXPECT_EQ(GetWinColor(c.aci, int(layer), int(block)), c.expected) << "ACI " << c.aci << " 3D " << c.to3D;
  }
}

TEST_F(ColourPalettes, DarkPaletteAndLookUpRGB) {
  const unsigned* p = AcadDarkPalette();
  EXPECT_EQ(p[0], 0u);
  EXPECT_EQ(p[7], rgb(255, 255, 255));
  EXPECT_EQ(p[8], rgb(128, 128, 128));
  EXPECT_EQ(p[9], rgb(192, 192, 192));
  // The last six entries are grays: for i = 2, entry 252 must have 132 in all three channels.
  const unsigned grays[] = {51, 91, 132, 173, 214, 255};
  for (unsigned i = 0; i < 6; ++i)
    EXPECT_EQ(p[250 + i], rgb(grays[i], grays[i], grays[i])) << 250 + i;
  // The look-up parts from the palette at index 7, black here but white in p[7]. An index past the
  // end takes the last entry, so 300 reads as 255.
  EXPECT_EQ(LookUpRGB(7), 0u);
  EXPECT_EQ(LookUpRGB(1), rgb(255, 0, 0));
  EXPECT_EQ(LookUpRGB(300), p[255]);
  EXPECT_EQ(LookUpACI(rgb(255, 0, 0)), 1);
}

TEST_F(ColourPalettes, GeneratedTablesHoldEveryIndexOnceAndEveryColourOnce) {
  const ColorSomeArray& windows = ColorTableWindows();
  const ColorSomeArray& acad = ColorTableAutoCAD();
  // The tables cover the indexes 10 to 249, which makes 240. The first table must also be in index
  // order, entry 0 holding 10 and entry 239 holding 249.
  ASSERT_EQ(windows.Count(), 240u);
  ASSERT_EQ(acad.Count(), 240u);
  // A set drops duplicates, so 240 members after 240 insertions prove that no colour and no index
  // occurs twice. The order of this second table is left open.
  std::set<int32_t> colours;
  std::set<int> indexes;
  for (std::size_t i = 0; i < windows.Count(); ++i)
    EXPECT_EQ(windows[i].index, int(10 + i));
  for (const ColorSomeFormat& c : acad) {
    colours.insert(c.color);
    indexes.insert(c.index);
  }
  EXPECT_EQ(colours.size(), 240u);
  EXPECT_EQ(indexes.size(), 240u);
  EXPECT_EQ(ColorTableAutoCAD8().Count(), 8u);
}

// The field rgb hides the function of that name only inside the struct, so the case table below
// can still call the function.
struct DxfCase {
  unsigned rgb;
  bool f8;
  unsigned aci;
};

TEST_F(ColourPalettes, IndexOfAColour) {
  // The flag changes the answer for the same colour: gray 100 is index 250 without it and 7 with
  // it. The top byte is normally ignored, so black with 0x01 there is still 7, while the marker
  // 0xFE000000 is told apart from black although its low three bytes are zero.
  static const DxfCase cases[] = {
      {rgb(0, 255, 0), false, 3},     {rgb(0, 0, 0), false, 7},       {rgb(255, 255, 255), false, 255},
      {rgb(255, 0, 255), true, 6},    {rgb(100, 100, 100), false, 250}, {rgb(100, 100, 100), true, 7},
      {rgb(200, 200, 200), true, 255}, {rgb(0, 0, 0) | 0x01000000, false, 7},
      // The reader's "no colour" marker reads as light gray: 204 / 32 = 6.
      {0xFE000000, false, 253},       {rgb(255, 0, 0), false, 1},     {rgb(250, 10, 5), true, 1},
      {rgb(40, 40, 0), false, 58},
  };
  for (const DxfCase& c : cases)
    EXPECT_EQ(GetColorForDxf(c.rgb, c.f8), c.aci) << std::hex << c.rgb << " f8 " << c.f8;
}

TEST_F(ColourPalettes, NearestColourIsRememberedOnce) {
  // Growth is measured against the count at the start, because earlier searches may have left
  // entries. The colour itself must be neither in the table nor in the cache yet, or the count
  // would not rise by one.
  const std::size_t before = ColorCache().Count();
  const unsigned odd = rgb(201, 13, 77);
  const unsigned first = GetColorForDxf(odd, false);
  ASSERT_EQ(ColorCache().Count(), before + 1);
  EXPECT_EQ(GetColorForDxf(odd, false), first);
  EXPECT_EQ(ColorCache().Count(), before + 1);
  // A table colour is answered from the table, never cached.
  GetColorForDxf(rgb(255, 0, 0), false);
  EXPECT_EQ(ColorCache().Count(), before + 1);

  // The search itself: the least squared distance, the earlier entry on a tie.
  ColorSomeArray table(10, 10), cache(10, 10);
  table.Add(ColorSomeFormat(ColorSomeFormat::t_someColor, int32_t(rgb(10, 0, 0)), 1));
  table.Add(ColorSomeFormat(ColorSomeFormat::t_someColor, int32_t(rgb(30, 0, 0)), 2));
  // 20 lies 10 away from both entries, 100 squared each way, and the first one added wins. 29 is
  // 361 from the first and 1 from the second. Both answers go into the cache.
  EXPECT_EQ(FindColor(20, 0, 0, table, cache), 1);
  EXPECT_EQ(FindColor(29, 0, 0, table, cache), 2);
  EXPECT_EQ(cache.Count(), 2u);
  // An exact table colour adds no cache entry, so the count stays at 2.
  EXPECT_EQ(FindColor(30, 0, 0, table, cache), 2);
  EXPECT_EQ(cache.Count(), 2u);
  // Bytes only: 256 + 20 is 20.
  EXPECT_EQ(FindColor(276, 0, 0, table, cache), 1);
  EXPECT_EQ(cache.Count(), 2u);
}

TEST_F(ColourPalettes, NoLayerHasNoColour) {
  // A value no look-up would leave by chance: on failure the output argument must stay untouched.
  unsigned colour = 42;
  EXPECT_FALSE(GetLayerColor(OdDbObjectId(), colour));
  EXPECT_EQ(colour, 42u);
}

// ezdxf's reading of the layers: the true colour, else the index on a light
// background (7 black).
constexpr const char* kEzdxfLayers =
    "import sys, ezdxf\n"
    "from ezdxf import colors\n"
    "doc = ezdxf.readfile(sys.argv[1])\n"
    "for l in doc.layers:\n"
    "    tc = l.dxf.get('true_color')\n"
    "    if tc is not None:\n"
    "        r, g, b = colors.int2rgb(tc)\n"
    "    else:\n"
    "        a = abs(l.dxf.color)\n"
    "        r, g, b = (0, 0, 0) if a == 7 else colors.aci2rgb(a)\n"
    "    print('%s\\t%d' % (l.dxf.name, r | (g << 8) | (b << 16)))\n";

// Runs the script above on the drawing and reads one "name, tab, packed colour" line per layer, so
// "0\t255" becomes red for layer 0. The script packs its colours in the same byte order as
// GetLayerColor, which allows a plain comparison.
std::map<std::string, unsigned> ezdxfLayerColours(const std::string& path) {
  std::map<std::string, unsigned> colours;
  for (const std::string& line : qvtest::pythonOutput(kEzdxfLayers, std::vector<std::string>{path})) {
    const auto tab = line.find('\t');
    // Output without a tab is not a layer line and is passed over.
    if (tab != std::string::npos)
      colours[line.substr(0, tab)] = unsigned(std::stoul(line.substr(tab + 1)));
  }
  return colours;
}

class LayerColours : public imptest::ImportTest, public ::testing::WithParamInterface<qvtest::Drawing> {};

TEST_P(LayerColours, MatchEzdxf) {
  // A missing drawing is an error on the build server but only a skip on a developer's machine.
  if (GetParam().missing) {
    if (qvtest::underCi())
      FAIL() << "shared drawings missing";
    GTEST_SKIP() << "no shared drawings";
  }
  QV_REQUIRE_EZDXF();
  const std::string file = GetParam().fullPath();
  const std::map<std::string, unsigned> expected = ezdxfLayerColours(file);
  ASSERT_FALSE(expected.empty()) << "ezdxf read no layers of " << file;
  initApp();
  ImpServiceWraper services;
  auto [status, db] = services.ReadFile(std::wstring(file.begin(), file.end()).c_str());
  ASSERT_EQ(status, QVDB::eOk);
  ASSERT_NE(db.get(), nullptr);
  auto* table = dynamic_cast<OdDbLayerTable*>(db->getLayerTableId().openObject(OdDb::kForRead).get());
  ASSERT_NE(table, nullptr);
  // Counts the drawing's layers. Each must be known to ezdxf, and the count is compared at the end
  // so that layers the import did not see are noticed too: with 5 expected, at least 4 must have
  // been checked.
  std::size_t checked = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    const OdDbObjectId id = it->getRecordId();
    auto* layer = dynamic_cast<OdDbLayerTableRecord*>(id.openObject(OdDb::kForRead).get());
    ASSERT_NE(layer, nullptr);
    const std::wstring wname = layer->getName().c_str();
    // Each wide character is cut to one char, so the names match ezdxf's output only while they
    // are plain ASCII.
    const std::string name(wname.begin(), wname.end());
    const auto want = expected.find(name);
    ASSERT_NE(want, expected.end()) << "ezdxf has no layer " << name;
    unsigned colour = 0;
    ASSERT_TRUE(GetLayerColor(id, colour)) << name;
    EXPECT_EQ(colour, want->second) << "layer " << name;
    ++checked;
  }
  // ezdxf makes a layer "Defpoints" that a drawing may lack.
  EXPECT_GE(checked + 1, expected.size());
  services.CloseDB(db);
}

INSTANTIATE_TEST_SUITE_P(Drawings, LayerColours,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // The paths are compared whole, so a drawing that is moved or renamed
                           // drops out of the suite.
                           return d.path == "examples_dxf/colors.dxf" || d.path == "test/test-data/example_2018.dxf";
                         })),
                         [](const ::testing::TestParamInfo<qvtest::Drawing>& info) { return info.param.testName(); });

}  // namespace
