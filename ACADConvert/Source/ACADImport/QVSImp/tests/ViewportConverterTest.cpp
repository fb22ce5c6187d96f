// Viewports: the model space a layout's viewports show is converted through
// them, never what lies on a layer frozen in the viewport; what crosses the
// window is trimmed to the boundary; the reader's viewport and view
// direction are left as they were; nothing in 3D.
#include "support/ConverterFixture.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbViewport.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbObjectIterator.h>
#include <QV/Wrapper/OdDbViewport.h>

#include <QvTestData.h>

#include <tvhost/Host.h>

#include <map>

namespace {

// load opens a sample drawing and wraps it, and ReadFromPaperSpace then converts its layout.
// Afterwards shownByViewports groups the conversion records by viewport, modelLayers tells which
// handles belong to model space and on which layer, and viewportOf opens the viewport to ask
// whether that layer is frozen in it.
class ViewportConversion : public imptest::ConverterTest {
 protected:
  void TearDown() override {
    // The wrapper was built on a raw pointer to the database, so it goes first, then the database,
    // then the base fixture.
    wrapped_.reset();
    drawing_.reset();
    imptest::ConverterTest::TearDown();
  }
  bool load(const qvtest::Drawing& d) {
    // Must succeed before modelLayers or viewportOf is called: when the file cannot be read, the
    // function returns before wrapped_ is made, and both of those dereference it.
    drawing_ = std::make_unique<QVDbDatabase>(false, false);
    const std::string full = d.fullPath();
    if (drawing_->ReadFile(std::wstring(full.begin(), full.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
      return false;
    // The wrapper is given a plain pointer; drawing_ remains the owner and has to outlive it.
    wrapped_ = std::make_unique<OdDbDatabase>(static_cast<QVRxObject*>(drawing_.get()));
    return true;
  }
  // Model space's entities by handle: their layers.
  std::map<uint64_t, OdDbObjectId> modelLayers() {
    // Built anew on each call, so lines appended after load are included if the call comes after
    // them. Only entities directly in model space are listed, not the contents of the blocks they
    // insert.
    std::map<uint64_t, OdDbObjectId> layers;
    OdDbObjectPtr object = wrapped_->getModelSpaceId().openObject(OdDb::kForRead);
    auto* model = dynamic_cast<OdDbBlockTableRecord*>(object.get());
    for (OdDbObjectIteratorPtr it = model->newIterator(true, true); !it->done(); it->step()) {
      OdDbObjectPtr member = it->objectId().openObject(OdDb::kForRead);
      if (auto* entity = dynamic_cast<OdDbEntity*>(member.get()))
        layers[static_cast<unsigned long>(entity->getDbHandle())] = entity->layerId();
    }
    return layers;
  }
  // Each converted viewport with the handles converted through it.
  struct Shown {
    uint64_t viewport;
    std::vector<uint64_t> entities;
  };
  static std::vector<Shown> shownByViewports() {
    std::vector<Shown> shown;
    std::size_t depth = 0;
    for (const ConversionRecord& r : OdDbEntity_Dumper::Records()) {
      if (r.className == L"AcDbViewport") {
        shown.push_back({r.handle, {}});
        depth = r.depth;
      } else if (!shown.empty() && r.depth > depth) {
        shown.back().entities.push_back(r.handle);
      }
    }
    return shown;
  }
  OdDbViewport* viewportOf(uint64_t handle) {
    OdDbObjectId id = wrapped_->getOdDbObjectId(OdDbHandle(static_cast<unsigned long>(handle)));
    // holder_ keeps the opened object alive while the caller uses the returned pointer. The next
    // call replaces it, so only the latest pointer may be used. An object that is not a viewport
    // gives null.
    holder_ = id.openObject(OdDb::kForRead);
    return dynamic_cast<OdDbViewport*>(holder_.get());
  }

  std::unique_ptr<QVDbDatabase> drawing_;
  std::unique_ptr<OdDbDatabase> wrapped_;
  OdDbObjectPtr holder_;
};

TEST_F(ViewportConversion, AViewportSwitchedOffShowsNothing) {
  auto* viewport = new QVDbViewport;
  viewport->setOff();
  OdDbEntity* entity = open(add(viewport));
  ASSERT_TRUE(entity);
  // The entity is read directly, without the convert helpers of other tests, so the matrix stack
  // is compared here.
  const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
  EXPECT_FALSE(reader_->ReadEntity(*entity, false, true, false));
  EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
  EXPECT_TRUE(OdDbEntity_Dumper::Records().empty());
  // The switched-off viewport must not stay behind as the reader's current one, or it would affect
  // which view entities are converted later.
  EXPECT_TRUE(reader_->GetCurrentViewportId().isNull());
}

// Lines added to viewport_frozen_layers.dxf's model space: inside each
// viewport's view, one per layer, and one crossing every window.
TEST_F(ViewportConversion, ViewportsSkipTheirFrozenLayersAndTrimWhatCrossesThem) {
  // If the sample is not in the list, an empty Drawing is passed to the requirement check instead
  // of indexing an empty vector.
  const std::vector<qvtest::Drawing> found = qvtest::drawingCases(
      [](const qvtest::Drawing& d) { return d.path == "examples_dxf/viewport_frozen_layers.dxf"; });
  const qvtest::Drawing d = found.empty() ? qvtest::Drawing() : found[0];
  QV_REQUIRE_DRAWING(d);
  ASSERT_TRUE(load(d));
  std::vector<QVDbObjectId> layerIds;
  {
    auto* table = drawing_->getLayerTableId().openObject<QVDbLayerTable>(QVDB::kForRead);
    ASSERT_TRUE(table);
    QVDbSymbolTableIterator* raw = nullptr;
    // The iterator comes back through a raw pointer, and the unique_ptr takes it over at once so
    // that it is freed when the block ends.
    table->newIterator(raw);
    std::unique_ptr<QVDbSymbolTableIterator> it(raw);
    for (; it && !it->done(); it->step()) {
      QVDbObjectId id;
      it->getRecordId(id);
      layerIds.push_back(id);
    }
  }
  // At least two layers are needed for one to be shown and another to be frozen in the same
  // drawing.
  ASSERT_GT(layerIds.size(), 1u);
  // The view centres of the layout's viewports.
  std::vector<QVGePoint2d> centres;
  {
    OdDbObjectPtr layoutObject = wrapped_->getActiveLayoutBTRId().openObject(OdDb::kForRead);
    auto* layout = dynamic_cast<OdDbBlockTableRecord*>(layoutObject.get());
    ASSERT_TRUE(layout);
    // The centres are read before conversion because they decide where the new lines go. An empty
    // list would leave nothing to test, and centres[0] below would not exist.
    for (OdDbObjectIteratorPtr it = layout->newIterator(true, true); !it->done(); it->step()) {
      OdDbObjectPtr member = it->objectId().openObject(OdDb::kForRead);
      if (auto* viewport = dynamic_cast<OdDbViewport*>(member.get()))
        centres.push_back(viewport->viewCenter());
    }
  }
  ASSERT_FALSE(centres.empty());
  QVDbBlockTableRecord* model = imptest::modelSpace(*drawing_);
  ASSERT_TRUE(model);
  for (const QVGePoint2d& c : centres)
    for (const QVDbObjectId& layer : layerIds) {
      // Each line is 0.02 long and centred on the view, short enough to stay inside the window. It
      // is therefore either shown whole or skipped for its layer, and adds nothing to the trimming
      // count. With 2 viewports and 3 layers this makes 6 lines.
      auto* line = new QVDbLine(QVGePoint3d(c.x - 0.01, c.y, 0), QVGePoint3d(c.x + 0.01, c.y, 0));
      line->setLayer(layer);
      QVDbObjectId id;
      model->appendAcDbEntity(id, line);
    }
  QVDbObjectId crossing;
  // Two million units long at the height of the first view centre, so it runs through that window.
  // Whether it meets the other windows depends on their position, which is why the number of trims
  // is only bounded below.
  model->appendAcDbEntity(crossing, new QVDbLine(QVGePoint3d(-1e6, centres[0].y, 0), QVGePoint3d(1e6, centres[0].y, 0)));

  tuning_->SetStoreToModelSpace(false);
  reader_->ReadFromPaperSpace(*wrapped_);
  // Taken after the lines were appended, so their handles are in the map.
  const std::map<uint64_t, OdDbObjectId> layers = modelLayers();
  std::size_t shownLines = 0, frozenSomewhere = 0;
  for (const Shown& s : shownByViewports()) {
    OdDbViewport* viewport = viewportOf(s.viewport);
    ASSERT_TRUE(viewport);
    for (uint64_t handle : s.entities) {
      auto layer = layers.find(handle);
      // A handle not directly in model space, such as a member of a block, has no layer in the map
      // and is passed over.
      if (layer == layers.end())
        continue;
      ++shownLines;
      EXPECT_FALSE(viewport->isLayerFrozenInViewport(layer->second)) << std::hex << handle;
    }
    // Counts the pairs of viewport and layer where the layer is frozen. If it stayed at 0, the
    // check above would hold without proving anything.
    for (const QVDbObjectId& layer : layerIds)
      frozenSomewhere += viewport->isLayerFrozenInViewport(WrapHelper::ToOd(layer)) ? 1 : 0;
  }
  // Guards the loop from the other side: at least one model space entity must really have come
  // through a viewport.
  EXPECT_GT(shownLines, 0u);
  EXPECT_GT(frozenSomewhere, 0u);
  // Only the crossing line is trimmed, once per viewport it crosses.
  EXPECT_GT(countEvents("clear-region"), 0);
  // Each viewport can trim the long line at most once, so more events than centres would mean that
  // a short line was trimmed too.
  EXPECT_LE(static_cast<std::size_t>(countEvents("clear-region")), centres.size());
}

// Runs on the sample drawings as they are, with nothing added, and reuses the helpers of
// ViewportConversion.
class ViewportDrawings : public ViewportConversion, public ::testing::WithParamInterface<qvtest::Drawing> {};

TEST_P(ViewportDrawings, ModelSpaceIsShownThroughTheViewportsButNotOnFrozenLayers) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  ASSERT_TRUE(load(d));
  tuning_->SetStoreToModelSpace(false);
  // Matrix depth, current viewport and view direction are noted before reading because converting
  // a viewport changes the reader's state. All three must be back at these values afterwards, or
  // entities read later would be placed or filtered wrongly.
  const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
  const OdDbObjectId before = reader_->GetCurrentViewportId();
  const QVGeVector3d direction = reader_->ViewDirection();
  reader_->ReadFromPaperSpace(*wrapped_);
  EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
  EXPECT_TRUE(reader_->GetCurrentViewportId() == before);
  EXPECT_TRUE(reader_->ViewDirection().isEqualTo(direction));

  const std::map<uint64_t, OdDbObjectId> layers = modelLayers();
  const std::vector<Shown> shown = shownByViewports();
  std::size_t throughViewports = 0;
  // For two of the three drawings no model space entity may get this far, as the comparison below
  // requires, so the frozen-layer check does its work on VP4.dxf.
  for (const Shown& s : shown) {
    OdDbViewport* viewport = viewportOf(s.viewport);
    ASSERT_TRUE(viewport);
    for (uint64_t handle : s.entities) {
      auto layer = layers.find(handle);
      if (layer == layers.end())
        continue;
      ++throughViewports;
      EXPECT_FALSE(viewport->isLayerFrozenInViewport(layer->second)) << std::hex << handle;
    }
  }
  // The engine gives texts no extents, so the text drawings show nothing
  // through their viewports.
  EXPECT_EQ(throughViewports > 0, d.path == "examples_dxf/VP4.dxf");
  // Nothing shown in these drawings crosses a viewport boundary, so no trimming may happen.
  EXPECT_EQ(countEvents("clear-region"), 0);
}

INSTANTIATE_TEST_SUITE_P(Shared, ViewportDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.path == "examples_dxf/VP4.dxf" || d.path == "examples_dxf/text_in_viewports.dxf" ||
                                  d.path == "examples_dxf/viewport_frozen_layers.dxf";
                         })),
                         [](const ::testing::TestParamInfo<qvtest::Drawing>& info) { return info.param.testName(); });

}  // namespace
