// Layers from other documents: an external layer goes by its source's
// prefix, and the layers that inserted views bring are made beside the
// view's own, keyed by their model ids.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpLayer.h"
#include "ExpItems/ExpPrimaryItemFactory.h"

#include <QV/Db/DbLayerTableRecord.h>
#include <QvPython.h>
#include <tarven/Core2D.h>
#include <tarven/MdInsertedView.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;
namespace fs = std::filesystem;

// The lock flag is read from the engine's own record. The cast result is used directly, so the
// engine object must be a QVDbLayerTableRecord.
bool lockedOf(const OdDbLayerTableRecordPtr& record) {
  return dynamic_cast<QVDbLayerTableRecord*>(record->engineObject())->isLocked();
}

// Counting instead of searching lets a test tell a layer made once from one made twice.
int countOf(const std::vector<std::wstring>& names, const std::wstring& name) {
  return int(std::count(names.begin(), names.end(), name));
}

// Tests put layers into the first view and then construct an ExpDocument on an empty drawing. The
// constructor alone makes the drawing's layers, so no WriteItem call is needed, and LayerOf then
// maps a view id and a layer id to the layer made for them.
class LayerSources : public ExportCoreTest {
 protected:
  exportcore::MetItems metItems;
  void SetUp() override {
    ExportCoreTest::SetUp();
    metItems.clear();
    tdoc = newDocument(tvapi::tvDocumentDrawing);
    view = viewsOf(tdoc)->GetItem(0);
  }
  tvapi::ILayerPtr addLayer(const std::wstring& name, uint32_t color) {
    tvapi::ILayerPtr added = view->GetLayers()->Add();
    added->SetName(name);
    added->SetColor(color);
    added->Update();
    return added;
  }
  // The model ids the inserted view and its layers have.
  const MdInsertedView* modelOf(const tvapi::IDrawingObjectPtr& inserted) {
    // The result is a borrowed pointer into the host's model, null when the object is not an
    // inserted view.
    return dynamic_cast<const MdInsertedView*>(TarvenObject_castBase(tvapi::ITarvenAPIObjectPtr(inserted)));
  }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
};

// An external layer's name is its prefix followed by its own name, with the bar replaced: "Plan|"
// and "Walls" give "Plan~Walls". An empty prefix adds nothing, and an empty name leaves the prefix
// alone.
TEST_F(LayerSources, AnExternalLayerGoesByItsSourcesPrefix) {
  const struct {
    const wchar_t* name;
    bool external;
    const wchar_t* prefix;
    const wchar_t* written;
  } cases[] = {
      {L"Walls", true, L"Plan|", L"Plan~Walls"},
      {L"Doors", true, L"", L"Doors"},
      // The prefix counts only for a layer from outside.
      {L"Roof", false, L"Plan-", L"Roof"},
      {L"", true, L"Site-", L"Site-"},
  };
  for (const auto& c : cases) {
    tvapi::ILayerPtr layer = addLayer(c.name, 0x0000FF);
    tvhost::SetLayerExternal(layer, c.external, c.prefix);
    // The name is checked on a single ExpLayer first; the document below must then arrive at the
    // same names in the drawing.
    EXPECT_EQ(std::wstring(ExpLayer(view, layer).m_layerState.m_strName.c_str()), c.written) << c.name;
  }
  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  const auto layers = drawing.layers();
  EXPECT_EQ(countOf(layers, L"Plan~Walls"), 1);
  // The prefixed name replaces the plain one; a layer under both names would be an error.
  EXPECT_EQ(countOf(layers, L"Walls"), 0);
  EXPECT_EQ(countOf(layers, L"Site-"), 1);
}

TEST_F(LayerSources, TheLayersOfAnInsertedViewAreMadeAndKeyedByModelIds) {
  // Combining is turned off for this test; the merging test below keeps the setting as
  // PlainSettings has it.
  settings.GetSettingsDXFDWG().SetCombineLayers(false);
  addLayer(L"Walls", 0x0000FF);
  const tvapi::IDrawingObjectPtr inserted = tvhost::AddInsertedView(view, L"Site plan", 0);
  ASSERT_TRUE(inserted);
  // Numbers of the other document: 1 repeats the view's own layer 1.
  tvhost::AddInsertedViewLayer(inserted, {1, L"Walls", 0x00FF00, true, 0, true, L"Site|"});
  // Trees is the one layer given false as its fourth value, and it is the one expected to be off
  // in the drawing.
  tvhost::AddInsertedViewLayer(inserted, {2, L"Trees", 0x008000, false, 0, true, L"Site|"});
  // Ground is not external, so it keeps its plain name. Its background state is what should make
  // the drawing layer locked.
  tvhost::AddInsertedViewLayer(inserted, {3, L"Ground", 0x808080, true, MoViewAndLayerState::BackgroundViewLayer,
                                          false, L""});
  const MdInsertedView* model = modelOf(inserted);
  ASSERT_TRUE(model);
  ASSERT_EQ(model->GetLayerList().size(), 3u);
  // The model object lives until the host is asked again.
  const int viewId = model->GetDocumentView().GetId();
  const int walls = model->GetLayerList()[0].GetId(), trees = model->GetLayerList()[1].GetId();
  EXPECT_NE(walls, trees);

  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  const auto layers = drawing.layers();
  EXPECT_EQ(countOf(layers, L"Walls"), 1);
  EXPECT_EQ(countOf(layers, L"Site~Walls"), 1);
  EXPECT_EQ(countOf(layers, L"Site~Trees"), 1);
  EXPECT_EQ(countOf(layers, L"Ground"), 1);
  // The view's own layer 1 keeps its drawing layer.
  EXPECT_EQ(doc.LayerOf(0, 1), drawing.layerId(L"Walls"));
  // The key is the inserted view's model id with the layer's model id, not the number 1 from the
  // other document, which would collide with the view's own layer 1.
  EXPECT_EQ(doc.LayerOf(viewId, walls), drawing.layerId(L"Site~Walls"));
  EXPECT_EQ(doc.LayerOf(viewId, trees), drawing.layerId(L"Site~Trees"));
  EXPECT_TRUE(drawing.layer(drawing.layerId(L"Site~Trees"))->isOff());
  EXPECT_FALSE(lockedOf(drawing.layer(drawing.layerId(L"Site~Trees"))));
  EXPECT_TRUE(lockedOf(drawing.layer(drawing.layerId(L"Ground"))));
  // The inserted Walls is 0x00FF00 and the view's own is 0x0000FF, so a full green part shows that
  // the two layers kept separate colours.
  EXPECT_EQ(drawing.layer(drawing.layerId(L"Site~Walls"))->color().green(), 0xFF);
}

// The view's own "Site|Walls" and the inserted "Walls" with prefix "Site|" both become
// "Site~Walls". As their state is equal too, one drawing layer serves both, and both keys must
// lead to it.
TEST_F(LayerSources, InsertedLayersOfEqualStateMergeWithTheViewsOwn) {
  addLayer(L"Site|Walls", 0x0000FF);
  const tvapi::IDrawingObjectPtr inserted = tvhost::AddInsertedView(view, L"Site plan", 0);
  tvhost::AddInsertedViewLayer(inserted, {4, L"Walls", 0x0000FF, true, 0, true, L"Site|"});
  const MdInsertedView* model = modelOf(inserted);
  ASSERT_TRUE(model);
  const int viewId = model->GetDocumentView().GetId(), walls = model->GetLayerList()[0].GetId();
  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  EXPECT_EQ(countOf(drawing.layers(), L"Site~Walls"), 1);
  EXPECT_EQ(doc.LayerOf(viewId, walls), drawing.layerId(L"Site~Walls"));
  EXPECT_EQ(doc.LayerOf(0, 1), drawing.layerId(L"Site~Walls"));
}

}  // namespace
