// The drawing reader outside a conversion: its interfaces, the stack of
// block parameters, the counting of objects and the progress it reports.
#include "ACADRead/Acadstr.h"
#include "ACADRead/ProgressManager.h"
#include "ImpHostAppServicesWraper.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewportTable.h>
#include <QvLogCapture.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/WrapHelper.h>

namespace {

class ReaderState : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    ASSERT_TRUE(CreateInterfaceReadACAD(&reading_, services_));
    reader_ = static_cast<ACAD_Reading*>(reading_);
  }
  void TearDown() override {
    if (reading_)
      reading_->ExtRelease();
    CProgressManager::CloseProgressManager();
    ImportTest::TearDown();
  }

  ImpServiceWraper services_;
  ACADIFC_AcadReading* reading_ = nullptr;
  ACAD_Reading* reader_ = nullptr;
};

TEST_F(ReaderState, AnswersItsInterfacesByNumber) {
  void* p = nullptr;
  EXPECT_FALSE(reading_->QueryInterface(5, &p));
  EXPECT_EQ(p, nullptr);
  EXPECT_FALSE(reading_->QueryInterface(7, &p));
  EXPECT_EQ(p, nullptr);
  ASSERT_TRUE(reading_->QueryInterface(6, &p));
  auto* store = static_cast<ACADIFC_Unknow*>(p);
  void* again = nullptr;
  ASSERT_TRUE(reading_->QueryInterface(6, &again));
  EXPECT_EQ(again, p);
  void* data = nullptr;
  EXPECT_TRUE(store->QueryInterface(1, &data));
  EXPECT_EQ(data, static_cast<ACADIFC_AcadReading*>(reader_));
  reader_->ExtRelease();
  store->ExtRelease();
  store->ExtRelease();
  bool libtool = true;
  EXPECT_EQ(reader_->GetId(OdDbObjectId(), 0, 1.0, 0.18, libtool).value, 0xFFFF);
  EXPECT_FALSE(libtool);
  EXPECT_EQ(reader_->GetLibtool(), &ACAD_Reading::m_wrapLT);
  EXPECT_EQ(reader_->GetDimTextFont(), L"GOST Type AU");
  EXPECT_EQ(reader_->GetValDimensionFormat(), L"%-15.5f");
}

TEST_F(ReaderState, ReleaseOnCountZeroDeletesNothing) {
  ACAD_Reading local(services_);
  EXPECT_EQ(local.ExtRelease(), 0u);
  EXPECT_EQ(local.ExtAddRef(), 0u);
  EXPECT_EQ(local.ExtAddRef(), 1u);
  EXPECT_EQ(local.ExtRelease(), 1u);
}

// An empty name reads nothing and answers true; the reader holds the tuning
// it was given from then on.
TEST_F(ReaderState, EmptyInputNameImportsNothing) {
  ACADIFC_Unknow* made = nullptr;
  ASSERT_TRUE(CreateInterfaceAcadTuning(&made));
  ACADIFC_Tuning* tuning = nullptr;
  made->QueryInterface(7, reinterpret_cast<void**>(&tuning));
  made->ExtRelease();
  tvhost::TakeEvents();
  EXPECT_TRUE(reader_->ReadAcadFileTo2D(L"", L"", *tuning, nullptr, false));
  EXPECT_FALSE(logged("document-new"));
  void* p = nullptr;
  EXPECT_TRUE(reading_->QueryInterface(7, &p));
  static_cast<ACADIFC_Unknow*>(p)->ExtRelease();
  tuning->ExtRelease();
}

TEST_F(ReaderState, BlockParametersStackInnermostLast) {
  EXPECT_EQ(reader_->GetParamByCurrentBlock(), nullptr);
  reader_->RestoreParamsByBlock();
  EXPECT_TRUE(reader_->GetFirstBlockLayerName().isEmpty());
  EXPECT_TRUE(reader_->GetFirstOwnerBlocklayerName().isEmpty());

  std::unique_ptr<QVDbDatabase> db = imptest::newDrawing();
  QVDbBlockTableRecord* model = imptest::modelSpace(*db);
  const QVDbObjectId block = imptest::addBlock(*db, L"B");
  const struct {
    const wchar_t* layer;
    int weight;
    double expected;
  } rows[] = {{L"A", -2, 0.18}, {L"0", 50, 0.5}, {L"", -2, 0.5}, {L"", 0, 0.18}};
  QVDbObjectIdArray made;
  for (const auto& row : rows) {
    auto* reference = new QVDbBlockReference;
    reference->setBlockTableRecord(block);
    QVDbObjectId id;
    model->appendAcDbEntity(id, reference);
    if (*row.layer) {
      auto* layers = db->getLayerTableId().openObject<QVDbLayerTable>(QVDB::kForWrite);
      QVDbObjectId layer;
      if (layers->getAt(row.layer, layer) != QVDB::eOk) {
        auto* record = new QVDbLayerTableRecord;
        record->setName(row.layer);
        layers->add(layer, record);
      }
      reference->setLayer(layer);
    }
    reference->setLineWeight(QVDB::LineWeight(row.weight));
    OdDbObjectPtr wrapped = WrapHelper::ToOd(id).openObject(OdDb::kForRead);
    reader_->SetParamsByBlock(*dynamic_cast<OdDbEntity*>(wrapped.get()));
    EXPECT_DOUBLE_EQ(reader_->GetParamByCurrentBlock()->lineWeight, row.expected) << row.weight;
  }
  EXPECT_EQ(std::wstring(reader_->GetFirstBlockLayerName().c_str()), L"A");
  EXPECT_EQ(std::wstring(reader_->GetFirstOwnerBlocklayerName().c_str()), L"A");
  for (std::size_t i = 0; i < std::size(rows); ++i)
    reader_->RestoreParamsByBlock();
  EXPECT_EQ(reader_->GetParamByCurrentBlock(), nullptr);
}

// A block that holds itself, directly or through another, is counted once
// along each chain; the count ends.
TEST_F(ReaderState, CountingBlocksThatHoldThemselvesEnds) {
  std::unique_ptr<QVDbDatabase> db = imptest::newDrawing();
  QVDbBlockTableRecord* model = imptest::modelSpace(*db);
  const QVDbObjectId a = imptest::addBlock(*db, L"A");
  const QVDbObjectId b = imptest::addBlock(*db, L"B");
  auto* blockA = a.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  auto* blockB = b.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  imptest::addLines(*blockA, 2);
  imptest::addReference(*blockA, a);
  imptest::addReference(*blockA, b);
  imptest::addLines(*blockB, 1);
  imptest::addReference(*blockB, a);
  imptest::addLines(*model, 3);
  imptest::addReference(*model, a);
  // Model: 3 lines + reference to A; A: 2 lines + reference to itself (its
  // entity only) + reference to B; B: 1 line + reference back to A (entity only).
  EXPECT_EQ(reader_->CountObjectsInBlock(WrapHelper::ToOd(db->getModelSpaceId())), 3 + 1 + 2 + 1 + 1 + 1 + 1);
  EXPECT_EQ(reader_->CountObjectsInBlock(OdDbObjectId()), 0);
}

TEST_F(ReaderState, ProgressDenominatorIsTheCountAndATenth) {
  std::unique_ptr<QVDbDatabase> db = imptest::newDrawing();
  imptest::addLines(*imptest::modelSpace(*db), 1000);
  OdDbDatabase wrapped(static_cast<QVRxObject*>(db.get()));
  CProgressManager* progress = CProgressManager::CreateProgressManager();
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(reader_->ReadBlocks(wrapped));
  EXPECT_EQ(reader_->GetModelObjCount(), 1000);
  EXPECT_EQ(reader_->GetFullObjCount(), 1100);
  EXPECT_EQ(reader_->GetCurrentObjNumb(), 1000);
  EXPECT_DOUBLE_EQ(progress->CurrentLevel().m_dProgress, 1000.0 / 1100.0);
  EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), 0u);
}

// Model space is read in the placement of the active viewport: without one
// nothing of it is read, and the import's log says why.
TEST_F(ReaderState, ModelSpaceWithoutAnActiveViewportIsNotReadAndSaidSo) {
  const struct {
    const char* what;
    // Without: a database of no objects at all.
    bool tables, eraseActive;
    int read;
    const char* said;
  } cases[] = {
      {"an active viewport", true, false, 1, nullptr},
      {"no *Active record", true, true, 0, "model space not read: its viewport table holds no *Active record"},
      {"no viewport table", false, false, 0, "model space not read: the drawing has no viewport table"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    initApp();
    auto db = std::make_unique<QVDbDatabase>(c.tables);
    if (c.tables) {
      imptest::addLines(*imptest::modelSpace(*db), 1);
      auto* table = db->getViewportTableId().openObject<QVDbViewportTable>(QVDB::kForWrite);
      ASSERT_NE(table, nullptr);
      QVDbObjectId active;
      ASSERT_EQ(table->getAt(L"*Active", active), QVDB::eOk);
      if (c.eraseActive) {
        ASSERT_EQ(active.openObject<QVDbObject>(QVDB::kForWrite)->erase(), QVDB::eOk);
      }
    }
    OdDbDatabase wrapped(static_cast<QVRxObject*>(db.get()));
    ACADIFC_AcadReading* reading = nullptr;
    ASSERT_TRUE(CreateInterfaceReadACAD(&reading, services_));
    auto* reader = static_cast<ACAD_Reading*>(reading);
    qvtest::clearLoggedLines();
    EXPECT_TRUE(reader->ReadBlocks(wrapped));
    EXPECT_EQ(reader->GetCurrentObjNumb(), c.read);
    const std::vector<std::string> lines = qvtest::loggedLines("import");
    if (c.said)
      EXPECT_TRUE(qvtest::logged("import", c.said)) << ::testing::PrintToString(lines);
    else
      EXPECT_FALSE(qvtest::logged("import", "model space not read")) << ::testing::PrintToString(lines);
    reading->ExtRelease();
  }
}

TEST_F(ReaderState, EmptyInputReadsNothing) {
  tvhost::TakeEvents();
  EXPECT_EQ(reader_->ReadFile(L"", false).get(), nullptr);
  EXPECT_FALSE(logged("messagebox"));
}

}  // namespace
