// The drawing reader's layer table: numbers for the drawing's layers, the
// target view's layers made from them, and the layer a created object
// takes.
#include "ACADRead/Acadstr.h"
#include "ACADRead/ProgressManager.h"
#include "ImpHostAppServicesWraper.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/WrapHelper.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct LayerRow {
  const wchar_t* name;
  bool off, frozen;
  int aci;
  const wchar_t* description;
};

class LayerTableTest : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    ASSERT_TRUE(CreateInterfaceReadACAD(&reading_, services_));
    reader_ = static_cast<ACAD_Reading*>(reading_);
    ACADIFC_Unknow* made = nullptr;
    ASSERT_TRUE(CreateInterfaceAcadTuning(&made));
    made->QueryInterface(7, reinterpret_cast<void**>(&tuning_));
    made->ExtRelease();
    // An empty input reads nothing but leaves the reader holding the tuning.
    reader_->ReadAcadFileTo2D(L"", L"", *tuning_, nullptr, false);
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
  }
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
      if (table->getAt(row.name, id) == QVDB::eOk) {
        record = dynamic_cast<QVDbLayerTableRecord*>(id.openObject(QVDB::kForWrite));
      } else {
        record = new QVDbLayerTableRecord;
        record->setName(row.name);
        table->add(id, record);
      }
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
    for (std::size_t i = 0; layers && i < layers->GetCount(); ++i)
      numbers.push_back(layers->GetItem(i)->GetNumber());
    return numbers;
  }
  // Host layers 1 and up, as a document that already holds drawings has.
  static void addHostLayers(int upTo) {
    for (int n = 1; n <= upTo; ++n)
      if (!LibFunc::GeLayer(n))
        ASSERT_TRUE(LibFunc::AddLayer(n));
  }

  ImpServiceWraper services_;
  ACADIFC_AcadReading* reading_ = nullptr;
  ACAD_Reading* reader_ = nullptr;
  ACADIFC_Tuning* tuning_ = nullptr;
  tvapi::ITarvenDocumentPtr document_;
  std::unique_ptr<QVDbDatabase> db_;
  std::unique_ptr<OdDbDatabase> wrapped_;
};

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
    EXPECT_EQ(table.GetLayerParms(expected[i].number), entry);
  }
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
  EXPECT_FALSE(reader_->GetLayerInCurrView(3));
}

// A hidden layer 0 alone needs a layer 1 only while the layers are set up,
// unless the view had one before.
TEST_F(LayerTableTest, TemporaryLayerOneGoesUnlessTheViewHadOne) {
  for (bool hadLayer1 : {false, true}) {
    SCOPED_TRACE(hadLayer1);
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    if (hadLayer1)
      addHostLayers(1);
    makeLayers({{L"0", false, true, 7, L""}});
    reader_->InitLayerTable(*wrapped_);
    reader_->SetToModelLayerTable();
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
  tvapi::ILayerPtr late = LibFunc::GeLayer(4);
  ASSERT_TRUE(late);
  EXPECT_EQ(late->GetName(), L"Late");
  EXPECT_EQ(reader_->GetLayerNumber(L"Late"), 4);
  EXPECT_EQ(reader_->GetLayerNumber(L"Later"), 5);
}

TEST_F(LayerTableTest, CreatedObjectsTakeTheBlockLayerOrTheirOwn) {
  makeLayers({{L"0", false, false, 7, L""}, {L"W", false, false, 7, L""}, {L"E", false, false, 7, L""}});
  reader_->InitLayerTable(*wrapped_);
  reader_->SetToModelLayerTable();
  QVDbBlockTableRecord* model = imptest::modelSpace(*db_);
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
  auto layerOf = [&](const wchar_t* own) {
    reader_->SetLayerForObject(object, own);
    return drawing->GetLayerNumber();
  };
  EXPECT_EQ(layerOf(L"E"), 2);
  EXPECT_EQ(layerOf(L""), 0);
  referenceOn(L"W");
  EXPECT_EQ(layerOf(L"0"), 1);
  referenceOn(L"0");
  EXPECT_EQ(layerOf(L"0"), 1);
  EXPECT_EQ(layerOf(L"E"), 2);
  tuning_->SetImportTypeObject(ot_blockObj, imp_asMonolayerMacro);
  EXPECT_EQ(layerOf(L"E"), 1);
  reader_->RestoreParamsByBlock();
  reader_->RestoreParamsByBlock();
  EXPECT_EQ(layerOf(L"E"), 2);
  // Everything on the current layer: neither name nor block counts.
  tuning_->SetCurLayer(true);
  LibFunc::GeActiveView()->SetCurrentLayerNumber(1);
  EXPECT_EQ(layerOf(L"E"), 1);
}

}  // namespace
