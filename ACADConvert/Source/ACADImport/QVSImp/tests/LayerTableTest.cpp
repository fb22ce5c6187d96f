// The drawing reader's layer table: numbers for the drawing's layers, the
// target view's layers made from them, and the layer a created object
// takes.
#include "ACADRead/Acadstr.h"
#include "ACADRead/COL_ACAD.h"
#include "ImpApp.h"
#include "ACADRead/ProgressManager.h"
#include "ImpHostAppServicesWraper.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbLayerTable.h>
#include <QV/Wrapper/OdDbLayerTableRecord.h>
#include <QV/Wrapper/WrapHelper.h>

#include <QvPython.h>
#include <QvRegex.h>
#include <QvTestData.h>

#include <sstream>

#include <memory>
#include <string>
#include <vector>

namespace {

// Settings for one layer of a made-up drawing. Off and frozen are separate here because either one
// alone must hide the layer.
struct LayerRow {
  const wchar_t* name;
  bool off, frozen;
  int aci;
  const wchar_t* description;
};

// Gives each test a reader with its tuning, an empty fragment document and, after makeLayers, a
// drawing. The usual order in a test is makeLayers, InitLayerTable to number the layers, then
// SetToModelLayerTable to make them in the view.
class LayerTableTest : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    ASSERT_TRUE(CreateInterfaceReadACAD(&reading_, services_));
    // The tests call members of the concrete class. Both pointers name one object, so TearDown
    // releases it through reading_ alone.
    reader_ = static_cast<ACAD_Reading*>(reading_);
    ACADIFC_Unknow* made = nullptr;
    ASSERT_TRUE(CreateInterfaceAcadTuning(&made));
    // tuning_ is a second interface on the object behind made. Each is released by itself: made
    // right after this, tuning_ in TearDown.
    made->QueryInterface(7, reinterpret_cast<void**>(&tuning_));
    made->ExtRelease();
    // An empty input reads nothing but leaves the reader holding the tuning.
    reader_->ReadAcadFileTo2D(L"", L"", *tuning_, nullptr, false);
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    // Comes after the document is added, and TearDown resets the dispatcher before the document is
    // let go.
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
  }
  // GoogleTest calls this even when an ASSERT in SetUp stopped early, so either interface pointer
  // can still be null.
  void TearDown() override {
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    document_.reset();
    if (tuning_)
      tuning_->ExtRelease();
    if (reading_)
      reading_->ExtRelease();
    CProgressManager::CloseProgressManager();
    ImportTest::TearDown();
  }

  // Layer "0" of a new drawing takes the first row's settings; the others
  // are added in order.
  void makeLayers(const std::vector<LayerRow>& rows) {
    db_ = imptest::newDrawing();
    auto* table = db_->getLayerTableId().openObject<QVDbLayerTable>(QVDB::kForWrite);
    for (const LayerRow& row : rows) {
      QVDbObjectId id;
      QVDbLayerTableRecord* record = nullptr;
      // A new drawing already has layer "0", so that row changes the record found instead of
      // adding a second one with the same name.
      if (table->getAt(row.name, id) == QVDB::eOk) {
        record = dynamic_cast<QVDbLayerTableRecord*>(id.openObject(QVDB::kForWrite));
      } else {
        record = new QVDbLayerTableRecord;
        record->setName(row.name);
        table->add(id, record);
      }
      // Ends this helper but not the calling test, which would go on with the layers made so far.
      ASSERT_NE(record, nullptr);
      record->setIsOff(row.off);
      record->setIsFrozen(row.frozen);
      // The engine cannot clear the plottable flag yet: every row is
      // plottable.
      QVCmColor colour;
      colour.setColorIndex(row.aci);
      record->setColor(colour);
      record->setDescription(row.description);
    }
    wrapped_ = std::make_unique<OdDbDatabase>(static_cast<QVRxObject*>(db_.get()));
  }
  static std::vector<int> hostNumbers() {
    std::vector<int> numbers;
    tvapi::ILayersPtr layers = LibFunc::GeLayers();
    // A null collection yields an empty list, so the comparison in the test fails instead of the
    // loop crashing.
    for (std::size_t i = 0; layers && i < layers->GetCount(); ++i)
      numbers.push_back(layers->GetItem(i)->GetNumber());
    return numbers;
  }
  // Host layers 1 and up, as a document that already holds drawings has.
  static void addHostLayers(int upTo) {
    // Starts at 1 because a new document already has layer 0. Numbers that exist are passed over,
    // so the call can be repeated.
    for (int n = 1; n <= upTo; ++n)
      if (!LibFunc::GeLayer(n)) {
        ASSERT_TRUE(LibFunc::AddLayer(n));
      }
  }

  // Declared first and therefore destroyed last, after TearDown has released the reader that was
  // created with it.
  ImpServiceWraper services_;
  ACADIFC_AcadReading* reading_ = nullptr;
  ACAD_Reading* reader_ = nullptr;
  ACADIFC_Tuning* tuning_ = nullptr;
  tvapi::ITarvenDocumentPtr document_;
  std::unique_ptr<QVDbDatabase> db_;
  // Built on the raw pointer held by db_. Being declared later, it is destroyed before the
  // database it refers to.
  std::unique_ptr<OdDbDatabase> wrapped_;
};

// Colours hold red in the lowest byte: index 1, red, gives 0x0000FF and index 5, blue, gives
// 0xFF0000, while 7 becomes 0. Off and frozen both end as st_INVISIBLE.
TEST_F(LayerTableTest, EntriesCarryTheDrawingsLayers) {
  ASSERT_TRUE(LibFunc::GeLayer(0));
  makeLayers({{L"0", true, false, 7, L""},
              {L"A", false, false, 1, L"walls"},
              {L"B", false, true, 5, L"doors"}});
  reader_->InitLayerTable(*wrapped_);
  const CLayerTable& table = reader_->LayerTable();
  ASSERT_EQ(table.Size(), 3u);
  const struct {
    const wchar_t* name;
    int number;
    LayerParms::LayerState state;
    uint32_t colour;
    bool printable;
    const wchar_t* description;
  } expected[] = {{L"0", 0, LayerParms::st_INVISIBLE, 0x000000, true, L""},
                  {L"A", 1, LayerParms::st_CURRENT, 0x0000FF, true, L"walls"},
                  {L"B", 2, LayerParms::st_INVISIBLE, 0xFF0000, true, L"doors"}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const LayerParms* entry = table.Get(i);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_name, expected[i].name);
    EXPECT_EQ(entry->m_number, expected[i].number);
    EXPECT_EQ(entry->m_state, expected[i].state);
    EXPECT_EQ(entry->m_color, expected[i].colour);
    EXPECT_EQ(entry->m_isPrintable, expected[i].printable);
    EXPECT_EQ(entry->m_description, expected[i].description);
    // Get takes a position and GetLayerParms a layer number. The two agree here because a new file
    // numbers its layers from 0 in table order; ExistingHostLayersKeepTheirNumbers shows them
    // apart.
    EXPECT_EQ(table.GetLayerParms(expected[i].number), entry);
  }
  // A position past the end and an unknown number both give null, so callers must check the
  // pointer.
  EXPECT_EQ(table.Get(3), nullptr);
  EXPECT_EQ(table.GetLayerParms(7), nullptr);
  EXPECT_TRUE(table.IsLayer0Invisible());

  // Layer 1 of the drawing ("A") is what the view shows while the others
  // are set up; it stays.
  reader_->SetToModelLayerTable();
  EXPECT_EQ(hostNumbers(), (std::vector<int>{0, 1, 2}));
  tvapi::ILayerPtr a = reader_->GetLayerInCurrView(1);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->GetName(), L"A");
  EXPECT_EQ(a->GetDescription(), L"walls");
  EXPECT_TRUE(a->GetPrintable());
  EXPECT_EQ(a->GetColor(), 0x0000FFu);
  tvapi::ILayerPtr zero = reader_->GetLayerInCurrView(0);
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->GetName(), L"0");
  EXPECT_FALSE(zero->GetVisible());
  EXPECT_FALSE(reader_->GetLayerInCurrView(2)->GetVisible());
  // The drawing has three layers, 0 to 2, so number 3 has no host layer and the pointer is empty.
  EXPECT_FALSE(reader_->GetLayerInCurrView(3));
}

// A hidden layer 0 alone needs a layer 1 only while the layers are set up,
// unless the view had one before.
TEST_F(LayerTableTest, TemporaryLayerOneGoesUnlessTheViewHadOne) {
  for (bool hadLayer1 : {false, true}) {
    SCOPED_TRACE(hadLayer1);
    // Each round gets its own document; otherwise host layers from the first round could decide
    // the second.
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    if (hadLayer1)
      addHostLayers(1);
    makeLayers({{L"0", false, true, 7, L""}});
    reader_->InitLayerTable(*wrapped_);
    reader_->SetToModelLayerTable();
    // The row has just layer "0", so a layer 1 found here was either put there by addHostLayers or
    // left behind by the set-up.
    EXPECT_EQ(bool(LibFunc::GeLayer(1)), hadLayer1);
    EXPECT_EQ(LibFunc::GeLayer(0)->GetVisible(), false);
  }
}

// Into an existing document the drawing's layers take the numbers the view
// does not use yet.
TEST_F(LayerTableTest, ExistingHostLayersKeepTheirNumbers) {
  tuning_->SetNewFile(false);
  addHostLayers(1);
  makeLayers({{L"0", false, false, 7, L""}, {L"A", false, false, 7, L""}, {L"B", false, false, 7, L""}});
  reader_->InitLayerTable(*wrapped_);
  const CLayerTable& table = reader_->LayerTable();
  ASSERT_EQ(table.Size(), 3u);
  // The view holds 0 and 1, so the first free number is 2 and the three layers take 2, 3 and 4.
  EXPECT_EQ(table.Get(0)->m_number, 2);
  EXPECT_EQ(table.Get(1)->m_number, 3);
  EXPECT_EQ(table.Get(2)->m_number, 4);
  // No entry is numbered 0: layer 0 of the drawing counts as hidden.
  EXPECT_TRUE(table.IsLayer0Invisible());
}

TEST_F(LayerTableTest, LateNamesGetTheTableSizeOrTheNextFreeNumber) {
  EXPECT_TRUE(reader_->LayerTable().IsLayer0Invisible());
  // Without a table the first late name gets 0, the next 1; names met
  // before keep theirs.
  EXPECT_EQ(reader_->GetLayerNumber(L"X"), 0);
  EXPECT_EQ(reader_->GetLayerNumber(L"Y"), 1);
  EXPECT_EQ(reader_->GetLayerNumber(L"X"), 0);
  EXPECT_EQ(reader_->LayerTable().Get(1)->m_state, LayerParms::st_ACTIVE);

  // Into a document with layers 0 and 1 the drawing's two layers are 2 and
  // 3: the table size 2 is taken, so a late name gets 4 and a host layer.
  tuning_->SetNewFile(false);
  addHostLayers(1);
  makeLayers({{L"0", false, false, 7, L""}, {L"A", false, false, 7, L""}});
  reader_->InitLayerTable(*wrapped_);
  reader_->SetToModelLayerTable();
  EXPECT_EQ(reader_->GetLayerNumber(L"A"), 3);
  EXPECT_EQ(reader_->GetLayerNumber(L"Late"), 4);
  // The host layer is there as soon as the number has been asked for; SetToModelLayerTable is not
  // called again.
  tvapi::ILayerPtr late = LibFunc::GeLayer(4);
  ASSERT_TRUE(late);
  EXPECT_EQ(late->GetName(), L"Late");
  EXPECT_EQ(reader_->GetLayerNumber(L"Late"), 4);
  // The table now has three entries, but 3 belongs to "A" and 4 to "Late", so the next free number
  // is 5.
  EXPECT_EQ(reader_->GetLayerNumber(L"Later"), 5);
}

// Numbers are 0 for "0", 1 for "W" and 2 for "E". The steps build on each other: block references
// stay in force until they are restored, so moving a line changes what the later ones expect.
TEST_F(LayerTableTest, CreatedObjectsTakeTheBlockLayerOrTheirOwn) {
  makeLayers({{L"0", false, false, 7, L""}, {L"W", false, false, 7, L""}, {L"E", false, false, 7, L""}});
  reader_->InitLayerTable(*wrapped_);
  reader_->SetToModelLayerTable();
  QVDbBlockTableRecord* model = imptest::modelSpace(*db_);
  // Puts a block reference on the named layer and makes it the current one for the reader. It must
  // be appended first, since the id filled in there is what the wrapper opens. The effect lasts
  // until RestoreParamsByBlock.
  auto referenceOn = [&](const wchar_t* layer) {
    auto* reference = new QVDbBlockReference;
    QVDbObjectId id;
    model->appendAcDbEntity(id, reference);
    QVDbObjectId layerId;
    db_->getLayerTableId().openObject<QVDbLayerTable>(QVDB::kForRead)->getAt(layer, layerId);
    reference->setLayer(layerId);
    OdDbObjectPtr wrapped = WrapHelper::ToOd(id).openObject(OdDb::kForRead);
    reader_->SetParamsByBlock(*dynamic_cast<OdDbEntity*>(wrapped.get()));
  };
  tvapi::IAPIObjectPtr object = LibCECoreFunc::Colouring(0x00FF00);
  ASSERT_TRUE(object);
  tvapi::IDrawingObjectPtr drawing{object};
  ASSERT_TRUE(drawing);
  tuning_->SetImportTypeObject(ot_blockObj, imp_asMultilayerMacro);
  // Sets the layer through the general object pointer and reads it back through the drawing
  // interface of the same object.
  auto layerOf = [&](const wchar_t* own) {
    reader_->SetLayerForObject(object, own);
    return drawing->GetLayerNumber();
  };
  EXPECT_EQ(layerOf(L"E"), 2);
  // An object without a layer name falls back to layer 0 when no block is in force.
  EXPECT_EQ(layerOf(L""), 0);
  referenceOn(L"W");
  // An object on "0" inside a block takes the layer of the block reference, here "W".
  EXPECT_EQ(layerOf(L"0"), 1);
  referenceOn(L"0");
  // The inner reference is itself on "0", so it passes on the layer of the outer one: still 1, not
  // 0.
  EXPECT_EQ(layerOf(L"0"), 1);
  EXPECT_EQ(layerOf(L"E"), 2);
  tuning_->SetImportTypeObject(ot_blockObj, imp_asMonolayerMacro);
  // As a single-layer macro the whole block lies on one layer, so the object's own "E" no longer
  // counts.
  EXPECT_EQ(layerOf(L"E"), 1);
  // One call for each of the two references set above. With no block left, "E" counts again even
  // in the single-layer mode.
  reader_->RestoreParamsByBlock();
  reader_->RestoreParamsByBlock();
  EXPECT_EQ(layerOf(L"E"), 2);
  // Everything on the current layer: neither name nor block counts.
  tuning_->SetCurLayer(true);
  LibFunc::GeActiveView()->SetCurrentLayerNumber(1);
  EXPECT_EQ(layerOf(L"E"), 1);
}

// One layer as the drawing states it or as the saved fragment holds it.
struct SeenLayer {
  std::string name;
  unsigned colour = 0;
  std::string description;
  bool printable = true;
  bool visible = true;
  bool operator==(const SeenLayer& o) const {
    return name == o.name && colour == o.colour && description == o.description && printable == o.printable &&
           visible == o.visible;
  }
};

// GoogleTest uses this to print both lists when they differ; without it a failure would show raw
// bytes.
std::ostream& operator<<(std::ostream& os, const SeenLayer& l) {
  return os << l.name << " colour=" << l.colour << " description=" << l.description << " printable=" << l.printable
            << " visible=" << l.visible;
}

// ezdxf's reading; it adds a "Defpoints" layer a file lacks, which is left
// out here.
constexpr const char* kEzdxfLayerTable =
    "import sys, ezdxf\n"
    "from ezdxf import colors\n"
    "raw = set(l.strip() for l in open(sys.argv[1], encoding='utf-8', errors='replace'))\n"
    "doc = ezdxf.readfile(sys.argv[1])\n"
    "for l in doc.layers:\n"
    "    if l.dxf.name not in raw: continue\n"
    "    tc = l.dxf.get('true_color')\n"
    "    if tc is not None:\n"
    "        r, g, b = colors.int2rgb(tc)\n"
    "    else:\n"
    "        a = abs(l.dxf.color)\n"
    "        r, g, b = (0, 0, 0) if a == 7 else colors.aci2rgb(a)\n"
    "    hidden = l.is_off() or l.is_frozen()\n"
    "    print('%s\\t%d\\t%d\\t%d\\t%s' % (l.dxf.name, r | (g << 8) | (b << 16), l.dxf.get('plot', 1) != 0,\n"
    "                                 not hidden, l.description))\n";

// Each line has five fields parted by tabs. The description comes last and is read to the end of
// the line, so tabs inside it survive and an empty one is fine. The colour is packed as in the
// layer table, red lowest: pure red is 255.
std::vector<SeenLayer> ezdxfLayers(const std::string& file) {
  std::vector<SeenLayer> layers;
  for (const std::string& line : qvtest::pythonOutput(kEzdxfLayerTable, std::vector<std::string>{file})) {
    std::stringstream in(line);
    SeenLayer l;
    std::string colour, printable, visible;
    std::getline(in, l.name, '\t');
    std::getline(in, colour, '\t');
    std::getline(in, printable, '\t');
    std::getline(in, visible, '\t');
    std::getline(in, l.description);
    l.colour = unsigned(std::stoul(colour));
    // The script prints truth values with %d, so true arrives as "1".
    l.printable = printable == "1";
    l.visible = visible == "1";
    layers.push_back(l);
  }
  return layers;
}

// The engine's reading, for a DWG ezdxf cannot read.
std::vector<SeenLayer> engineLayers(const std::string& file) {
  std::vector<SeenLayer> layers;
  initApp();
  ImpServiceWraper services;
  auto [status, db] = services.ReadFile(std::wstring(file.begin(), file.end()).c_str());
  EXPECT_EQ(status, QVDB::eOk);
  // A failed read returns an empty list, which the calling test turns into a failure of its own.
  if (!db)
    return layers;
  // The smart pointer has to stay alive beside the raw table pointer taken from it, because the
  // loop below works through the latter.
  OdDbObjectPtr tableObject = db->getLayerTableId().openObject(OdDb::kForRead);
  auto* table = dynamic_cast<OdDbLayerTable*>(tableObject.get());
  if (!table)
    return layers;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->getRecordId().openObject(OdDb::kForRead);
    auto* record = dynamic_cast<OdDbLayerTableRecord*>(object.get());
    if (!record)
      continue;
    SeenLayer l;
    const std::wstring name = record->getName().c_str();
    const std::wstring description = record->description().c_str();
    l.name.assign(name.begin(), name.end());
    l.description.assign(description.begin(), description.end());
    GetLayerColor(it->getRecordId(), l.colour);
    l.printable = record->isPlottable();
    // The fragment has one visible flag, so both ways of hiding a layer are folded into it before
    // comparing.
    l.visible = !(record->isOff() || record->isFrozen());
    layers.push_back(l);
  }
  services.CloseDB(db);
  return layers;
}

// Returns an attribute's value, or an empty string when it is absent. The space before the key
// keeps "name" from matching the end of a longer key. The key goes into the pattern as it is, so
// it must be free of regex characters.
std::string field(const std::string& line, const std::string& key) {
  const qvtest::Regex quoted(" " + key + "=\"([^\"]*)\"");
  const qvtest::Regex plain(" " + key + "=([^ ]*)");
  std::vector<std::string> m;
  // The quoted form has to be tried first: on name="My layer" the plain pattern would match too
  // and return just "My with its opening quote.
  if (quoted.search(line, m) || plain.search(line, m))
    return m[1];
  return std::string();
}

// The saved fragment's layers in number order.
std::vector<SeenLayer> fragmentLayers(const std::string& text) {
  // Sorts by layer number whatever the order of the lines. Should a number occur twice, the later
  // line wins.
  std::map<int, SeenLayer> byNumber;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find(" Layer U ") == std::string::npos)
      continue;
    SeenLayer l;
    l.name = field(line, "name");
    // The leading zero turns a missing colour into 0 where std::stoul would throw on an empty
    // string. It does not change a real value, since "0255" is read in base ten as 255.
    l.colour = unsigned(std::stoul("0" + field(line, "color")));
    l.description = field(line, "description");
    // A missing attribute counts as printable, and likewise as visible below, because an empty
    // string differs from "0".
    l.printable = field(line, "printable") != "0";
    l.visible = field(line, "visible") != "0";
    // The number has no such fallback: std::stoi throws on a layer line without one.
    byNumber[std::stoi(field(line, "number"))] = l;
  }
  std::vector<SeenLayer> layers;
  for (const auto& [number, l] : byNumber)
    layers.push_back(l);
  return layers;
}

std::vector<qvtest::Drawing> layerDrawings() {
  // Picks from the shared list by exact path, so a name that is not in the list adds no test and
  // raises no error.
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    for (const char* name : {"examples_dxf/colors.dxf", "examples_dxf/valid_lineweights.dxf",
                             "examples_dxf/viewport_frozen_layers.dxf", "test/test-data/example_2000.dwg"})
      if (d.path == name)
        return true;
    return false;
  });
}

class LayerDrawings : public imptest::ImportTest, public ::testing::WithParamInterface<qvtest::Drawing> {};

// Converts a real drawing and compares the saved layers with a separate reading of the source. For
// DXF that reading is ezdxf's, independent of the engine; for DWG it is the engine's own, so there
// the test covers the way from the engine to the fragment.
TEST_P(LayerDrawings, FragmentLayersFollowTheDrawingsTable) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string file = d.fullPath();
  std::vector<SeenLayer> expected;
  if (d.type == "DXF") {
    QV_REQUIRE_EZDXF();
    expected = ezdxfLayers(file);
  } else {
    expected = engineLayers(file);
  }
  // Two empty lists would compare equal, so a source reading that found nothing must stop the test
  // here.
  ASSERT_FALSE(expected.empty()) << file;
  const std::wstring source(file.begin(), file.end());
  int result = -1;
  {
    // The inner block lets go of the converter before the saved fragment is read.
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_NO_THROW(result = converter->Convert(source, wpath("out.frw"), d.type == "DXF" ? 3 : 7, true));
  }
  ASSERT_EQ(result, 1);
  const std::vector<SeenLayer> saved = fragmentLayers(readBytes(path("out.frw")));
  // Compares count, order and all five properties of each layer.
  EXPECT_EQ(saved, expected);
}

// Names each case after its drawing instead of a bare index, so a failure tells which one broke.
INSTANTIATE_TEST_SUITE_P(Shared, LayerDrawings, ::testing::ValuesIn(layerDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace
