// The export document: the document it takes, its layer and line-type
// tables, and its walk over the views into model space.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpPrimaryItemFactory.h"
#include "ExpItems/ExpView.h"

#include <QV/Db/DbLayerTableRecord.h>
#include <tarven/Core2D.h>

#include <algorithm>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;

// The match is exact and case-sensitive, so a search for "walls (1)" does not accept "Walls (1)".
bool has(const std::vector<std::wstring>& names, const std::wstring& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Most tests go in one order: build the host document, make an empty drawing, then construct
// ExpDocument over both. The constructor already fills the drawing's layer table, so layers can be
// checked without any write, and whatever the host document needs must be in place before it.
class Document : public ExportCoreTest {
 protected:
  // The record of the items written: for each one the object's reference, its parameter type,
  // layer kind, state and its view and layer. It is cleared in SetUp so that a test counts its own
  // items only.
  exportcore::MetItems metItems;
  void SetUp() override {
    ExportCoreTest::SetUp();
    metItems.clear();
  }
  // A drawing whose views 0 and 1 each have a layer 1 of that name and colour.
  tvapi::ITarvenDocumentPtr twoViews(const std::wstring& name1, uint32_t color1, const std::wstring& name2,
                                     uint32_t color2) {
    tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentDrawing);
    tvapi::IViewsPtr views = viewsOf(doc);
    // A new drawing document already has view 0, so one Add is enough to make index 1 valid.
    views->Add();
    const std::pair<std::wstring, uint32_t> layers[] = {{name1, color1}, {name2, color2}};
    for (int v = 0; v < 2; ++v) {
      // Each view starts with its system layer 0, so the layer added here gets number 1. That is
      // why the tests look for it with LayerOf(v, 1).
      tvapi::ILayerPtr added = views->GetItem(std::size_t(v))->GetLayers()->Add();
      added->SetName(layers[v].first);
      // Colours hold red in the lowest byte and blue in the highest: 0x0000FF comes out as red
      // 0xFF, 0xFF0000 as blue 0xFF.
      added->SetColor(layers[v].second);
      added->Update();
    }
    return doc;
  }
  // Tests that change an option do so before they construct ExpDocument, because the layer table
  // is built from these settings there.
  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
};

TEST_F(Document, LayersOfEqualPropertiesAreMergedWhenAsked) {
  twoViews(L"Walls", 0x0000FF, L"Walls", 0x0000FF);
  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  ASSERT_TRUE(doc.IsValid());
  const OdDbObjectId walls = drawing.layerId(L"Walls");
  ASSERT_FALSE(walls.isNull());
  // LayerOf takes the view index and the layer number. Both pairs must lead to one record, which
  // proves the merge; the missing "Walls (1)" below shows that no numbered twin was left beside
  // it.
  EXPECT_EQ(doc.LayerOf(0, 1), walls);
  EXPECT_EQ(doc.LayerOf(1, 1), walls);
  EXPECT_FALSE(has(drawing.layers(), L"Walls (1)"));
  EXPECT_EQ(drawing.layer(walls)->color().red(), 0xFF);
}

TEST_F(Document, WithoutMergingEqualNamesAreNumbered) {
  settings.GetSettingsDXFDWG().SetCombineLayers(false);
  // The names differ only in case, which a drawing's tables do not tell apart. The second must
  // therefore be numbered, yet it keeps its own spelling: "walls" becomes "walls (1)", not "Walls
  // (1)".
  twoViews(L"Walls", 0x0000FF, L"walls", 0x00FF00);
  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  EXPECT_FALSE(doc.MergeLayers());
  const auto layers = drawing.layers();
  EXPECT_TRUE(has(layers, L"Walls"));
  EXPECT_TRUE(has(layers, L"walls (1)"));
  EXPECT_NE(doc.LayerOf(0, 1), doc.LayerOf(1, 1));
  // Layer 0 of each view gets its own drawing layer, numbered on.
  EXPECT_TRUE(has(layers, text(54) + L" (1)"));
}

TEST_F(Document, LayerNamesLoseWhatADrawingDoesNotTake) {
  // Each character that is not allowed becomes one "~", and neighbours are not run together: in "
  // x<y>|z " the "<" gives one and ">|" gives two. The outer spaces are dropped, which leaves
  // "x~y~~z".
  twoViews(L"A/B:C", 0x0000FF, L" x<y>|z ", 0x0000FF);
  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  const auto layers = drawing.layers();
  EXPECT_TRUE(has(layers, L"A~B~C"));
  EXPECT_TRUE(has(layers, L"x~y~~z"));
}

TEST_F(Document, ABlackLayerGetsTheForegroundColour) {
  // Colour 0 is the special case and must not be stored as a true colour. Blue is the control: it
  // has to stay a true colour with its value intact.
  twoViews(L"Black", 0, L"Blue", 0xFF0000);
  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  // The drawing keeps the foreground colour of a layer as its index 7.
  const QVCmColor black = drawing.layer(drawing.layerId(L"Black"))->color();
  EXPECT_NE(black.colorMethod(), QVCmEntityColor::kByColor);
  EXPECT_EQ(drawing.layer(drawing.layerId(L"Black"))->colorIndex(), 7);
  const QVCmColor blue = drawing.layer(drawing.layerId(L"Blue"))->color();
  EXPECT_EQ(blue.colorMethod(), QVCmEntityColor::kByColor);
  EXPECT_EQ(blue.blue(), 0xFF);
}

TEST_F(Document, ObjectsFindTheirLayers) {
  // The key is the pair of view index and layer number, kind says what sort of object asks, and
  // onZero tells whether the answer must be the drawing's layer "0". Key (0, 1) appears with three
  // kinds to show that the kind can overrule the object's own layer.
  struct Case {
    int views;
    std::pair<int, int> key;
    ExpLACParam::ObjLAC kind;
    bool onZero;
  };
  const Case cases[] = {
      {1, {0, 0}, ExpLACParam::olc_End, true},        // merged system layer
      {1, {0, 1}, ExpLACParam::olc_Demand, true},     // kinds of the sheet
      {1, {0, 1}, ExpLACParam::olc_ChangeList, true},
      {1, {0, 1}, ExpLACParam::olc_End, false},
      {2, {1, 0}, ExpLACParam::olc_End, false},       // a second view keeps its own
      {1, {5, 5}, ExpLACParam::olc_End, true},        // none made: layer "0"
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh host, so that no document of the case before is left for
    // ExpDocument to find.
    tvhost::Reset();
    tvapi::ITarvenDocumentPtr tdoc = newDocument(tvapi::tvDocumentDrawing);
    if (c.views == 2)
      viewsOf(tdoc)->Add();
    tvapi::ILayerPtr added = viewsOf(tdoc)->GetItem(0)->GetLayers()->Add();
    added->SetName(L"Parts");
    added->Update();
    NewDrawing drawing;
    ExpDocument doc(L"", settings, drawing.db);
    const OdDbObjectId id = doc.GetLayer(c.key, c.kind);
    // Only layer "0" or not is compared; which other record is returned does not matter here.
    EXPECT_EQ(id == drawing.db->getLayerZeroId(), c.onZero) << c.views << " " << c.key.first << c.key.second;
  }
}

TEST_F(Document, ASecondViewKeepsItsSystemLayerApart) {
  tvapi::ITarvenDocumentPtr tdoc = newDocument(tvapi::tvDocumentDrawing);
  viewsOf(tdoc)->Add();
  tvapi::ILayerPtr zero = layer(viewsOf(tdoc)->GetItem(1), 0);
  // The colour sets this system layer apart from the one of view 0.
  zero->SetColor(0x00FF00);
  zero->Update();
  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  EXPECT_FALSE(doc.MergeLayers());
  // The look-up for an object and the plain table look-up must agree on the record, and the next
  // check makes sure that it is not layer "0".
  EXPECT_EQ(doc.GetLayer({1, 0}, ExpLACParam::olc_End), doc.LayerOf(1, 0));
  EXPECT_NE(doc.LayerOf(1, 0), drawing.db->getLayerZeroId());
}

TEST_F(Document, LineTypesAreMadeOncePerCurveStyle) {
  tvapi::ITarvenDocumentPtr tdoc = newDocument(tvapi::tvDocumentFragment);
  tvapi::ICurveStylePtr dashed{tvapi::IStylesManagerPtr(tdoc)->GetCurveStyles()->Add()};
  ASSERT_TRUE(dashed);
  dashed->SetKind(1);
  dashed->SetStrokes({5, 2, 1, 2});
  dashed->Update();
  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  const OdDbObjectId user = doc.AddLineStyle(drawing.db, dashed->GetNumber());
  ASSERT_FALSE(user.isNull());
  // A second request for the same style must return the record made first, not add another one.
  EXPECT_EQ(doc.AddLineStyle(drawing.db, dashed->GetNumber()), user);
  OdDbLinetypeTableRecordPtr record = drawing.linetype(user);
  EXPECT_EQ(std::wstring(record->getName().c_str()), L"T5LT" + std::to_wstring(dashed->GetNumber()));
  ASSERT_EQ(record->numDashes(), 4);
  // The host gives strokes and gaps alike as positive lengths, while a drawing marks a gap by a
  // negative one. So 5, 2, 1, 2 becomes 5, -2, 1, -2.
  const double dashes[] = {5, -2, 1, -2};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(record->dashLengthAt(i), dashes[i]) << i;

  struct Case {
    int style;
    const wchar_t* name;
  };
  // Styles 1, 4 and 11 have names of their own. Styles 12 and 0 have none and fall back to the
  // prefix and their number, as the user's style above does.
  const Case names[] = {{1, L"T5LT_BASIC"}, {4, L"T5LT_DASHED"}, {11, L"T5LT_THIN_INCLUDED_TO_HATCHING"},
                        {12, L"T5LT12"},    {0, L"T5LT0"}};
  for (const Case& c : names) {
    const OdDbObjectId id = doc.AddLineStyle(drawing.db, c.style);
    ASSERT_FALSE(id.isNull()) << c.style;
    EXPECT_EQ(std::wstring(drawing.linetype(id)->getName().c_str()), c.name);
  }
  // A style Tarven does not know is continuous.
  EXPECT_EQ(drawing.linetype(doc.AddLineStyle(drawing.db, 12))->numDashes(), 0);
}

TEST_F(Document, LineTypesByLayerMakeNoRecord) {
  settings.GetSettingsDXFDWG().SetStyleLinesByLayer(true);
  newDocument(tvapi::tvDocumentFragment);
  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  for (int style : {1, 4, 12})
    EXPECT_EQ(doc.AddLineStyle(drawing.db, style), drawing.db->getLinetypeByLayerId());
  // The whole table is searched, so a record made by the constructor would fail the test just as
  // one made by AddLineStyle would.
  for (const std::wstring& name : drawing.linetypes())
    EXPECT_EQ(name.find(L"T5LT"), std::wstring::npos);
}

TEST_F(Document, ADocumentThatCannotBeFoundIsInvalidAndSaysSo) {
  NewDrawing drawing;
  // TakeEvents empties the log as it returns it. Taking the events here leaves only those of the
  // constructor for the check below.
  tvhost::TakeEvents();
  ExpDocument doc(path("missing.frw").wstring(), settings, drawing.db);
  EXPECT_FALSE(doc.IsValid());
  // The message does reach the log, but it must not be counted as an error box.
  EXPECT_EQ(tvhost::ErrorMessageBoxCount(), 0);
  EXPECT_TRUE(logged(tvhost::TakeEvents(), "messagebox id=40"));
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(drawing.db->getModelSpaceId().safeOpenObject());
  EXPECT_FALSE(doc.Write(drawing.db, space));
}

TEST_F(Document, ADrawingWritesEveryViewsObjectsInOrderInSheetCoordinates) {
  tvapi::ITarvenDocumentPtr tdoc = newDocument(tvapi::tvDocumentDrawing);
  tvapi::IViewPtr second = viewsOf(tdoc)->Add();
  // The end points differ only to keep the lines apart; the test recognises them by reference. One
  // line in view 0 and two in view 1 make the count of 3.
  tvapi::ILineSegmentPtr a = line(viewsOf(tdoc)->GetItem(0), 0, 0, 1, 1);
  tvapi::ILineSegmentPtr b = line(second, 0, 0, 2, 2);
  tvapi::ILineSegmentPtr c = line(second, 0, 0, 3, 3);
  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  EXPECT_EQ(doc.GetObjCount(), 3);
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(drawing.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  metItems.clear();
  EXPECT_TRUE(doc.WriteItem(drawing.db, space));
  const auto& met = metItems.items();
  // The three objects. The drawing's own parts follow them; the host gives
  // its stamp, demand, roughness sign and parts lists no object face, so
  // they make no item.
  ASSERT_EQ(met.size(), 3u);
  // The expected order is view by view, and within a view the order in which the objects were
  // added: a, then b and c.
  const int refs[] = {GetTransferService()->GetReference(tvapi::IAPIObjectPtr(a)),
                      GetTransferService()->GetReference(tvapi::IAPIObjectPtr(b)),
                      GetTransferService()->GetReference(tvapi::IAPIObjectPtr(c))};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(met[std::size_t(i)].reference, refs[i]) << i;
    EXPECT_EQ(met[std::size_t(i)].paramType, int(tvapi::tvSheetAllParam)) << i;
    EXPECT_EQ(met[std::size_t(i)].kind, ExpLACParam::olc_End) << i;
  }
  // Item 1 is b, the first object of the second view, so its view index is 1.
  EXPECT_EQ(met[1].viewAndLayer.first, 1);
  // The guard gave every object its old kind back.
  EXPECT_EQ(a->GetParamType(), tvapi::tvAllParam);
}

TEST_F(Document, AFragmentWritesOnlyItsFirstView) {
  tvapi::ITarvenDocumentPtr tdoc = newDocument(tvapi::tvDocumentFragment);
  line(viewsOf(tdoc)->GetItem(0), 0, 0, 1, 1);
  line(viewsOf(tdoc)->Add(), 0, 0, 2, 2);
  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(drawing.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  EXPECT_TRUE(doc.WriteItem(drawing.db, space));
  // Two views hold one line each, so a walk over both would give 2 here.
  EXPECT_EQ(metItems.items().size(), 1u);
}

TEST_F(Document, AnEmptyViewWritesNothingAndTheBackgroundSettingIsKept) {
  newDocument(tvapi::tvDocumentFragment);
  settings.GetSettingsDXFDWG().BackgroundFillOn(true);
  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(drawing.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  // False here means that nothing was written, not that the document is invalid.
  EXPECT_FALSE(doc.WriteItem(drawing.db, space));
  EXPECT_TRUE(metItems.items().empty());
  // The option must still be on after a write that ended with nothing to draw.
  EXPECT_TRUE(settings.GetSettingsDXFDWG().BackgroundFillOn());
}

TEST_F(Document, AHiddenDocumentOpenedForTheExportIsClosedAgain) {
  tvapi::ITarvenDocumentPtr tdoc = newDocument(tvapi::tvDocumentFragment);
  line(viewsOf(tdoc)->GetItem(0), 0, 0, 1, 1);
  const std::wstring file = path("saved.frw").wstring();
  ASSERT_TRUE(tdoc->SaveAs(file));
  // The document is closed and its pointer released, so the host no longer has the file open and
  // ExpDocument has to open it itself.
  tdoc->Close(tvapi::tdDoNotSaveChanges);
  tdoc = nullptr;
  tvhost::TakeEvents();
  {
    // The inner scope destroys ExpDocument before the log is read, since the closing of the
    // document is part of what is checked.
    NewDrawing drawing;
    ExpDocument doc(file, settings, drawing.db);
    EXPECT_TRUE(doc.IsValid());
    EXPECT_EQ(doc.GetObjCount(), 1);
  }
  const auto log = tvhost::TakeEvents();
  EXPECT_TRUE(logged(log, "document-open"));
  // The saved document was number 1 in this test, so the hidden one is number 2. It must be closed
  // without saving.
  EXPECT_TRUE(logged(log, "document-close doc=2 saved=0"));
  EXPECT_TRUE(logged(log, "activate doc=none"));
  // A document the user has open stays open.
  tvapi::ITarvenDocumentPtr open = app().GetDocuments()->Open(file, true, false);
  {
    NewDrawing drawing;
    ExpDocument doc(file, settings, drawing.db);
    EXPECT_TRUE(doc.IsValid());
  }
  // The log was emptied after the first half, so the close found there cannot be mistaken for one
  // here.
  EXPECT_FALSE(logged(tvhost::TakeEvents(), "document-close"));
  EXPECT_TRUE(open->IsValid());
}

TEST_F(Document, ABrokenViewKeepsItsObjectsInViewCoordinatesAndMarksThem) {
  tvapi::ITarvenDocumentPtr tdoc = newDocument(tvapi::tvDocumentFragment);
  tvapi::IViewPtr view = viewsOf(tdoc)->GetItem(0);
  // Past the break: whole, not cut, so the object itself is written.
  tvapi::ILineSegmentPtr segment = line(view, 5, 0, 10, 0);
  segment->SetParamType(tvapi::tvViewAllParam);
  // The break runs from 2 to 4 and the segment from 5 to 10, so the two do not touch.
  tvhost::BreakView(view, 2, 4);
  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(drawing.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  EXPECT_TRUE(doc.WriteItem(drawing.db, space));
  const auto& met = metItems.items();
  ASSERT_EQ(met.size(), 1u);
  EXPECT_EQ(met[0].state, ExpEntityItemBase::st_inViewWithBreak);
  // In an unbroken view of a drawing the same field reads tvSheetAllParam.
  EXPECT_EQ(met[0].paramType, int(tvapi::tvViewAllParam));
}

// A view one of whose objects could not be asked for its object face.
class ViewWithAGap final : public ExpView {
 public:
  using ExpView::ExpView;
  // The gap is a null pointer put in at the given index, and the items from there on move up by
  // one. The index must not exceed the number of items.
  void Gap(std::size_t at) { m_items.insert(m_items.begin() + std::ptrdiff_t(at), tvapi::ITarvenAPIObjectPtr()); }
};

TEST_F(Document, AnObjectThatCannotBeAskedIsPassedOverAndTheViewGoesOn) {
  tvapi::ITarvenDocumentPtr tdoc = newDocument(tvapi::tvDocumentFragment);
  tvapi::IViewPtr view = viewsOf(tdoc)->GetItem(0);
  for (int i = 0; i < 3; ++i)
    line(view, 0, 0, 1, double(i));
  NewDrawing drawing;
  ExpDocument doc(L"", settings, drawing.db);
  // The view item is built directly, with the document in all four of its roles, because the gap
  // has to be made between collecting the objects and writing them.
  ViewWithAGap item(view, &doc, &doc, &doc, &doc, ExpLACParam::olc_End);
  // The list is now line, line, null, line. Three items met prove that the last line was still
  // reached after the null.
  item.Gap(2);
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(drawing.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  EXPECT_TRUE(item.WriteItem(drawing.db, space));
  EXPECT_EQ(metItems.items().size(), 3u);
}

TEST_F(Document, APartsListIsLaidOutInATemporaryFragmentClosedAfterwards) {
  tvapi::ITarvenDocumentPtr list = newDocument(tvapi::tvDocumentPartsList);
  ASSERT_TRUE(list);
  tvhost::TakeEvents();
  {
    NewDrawing drawing;
    ExpDocument doc(L"", settings, drawing.db);
    EXPECT_TRUE(doc.IsFragment());
    // The list stays the current document, although its contents are laid out in another one.
    EXPECT_EQ(doc.GetCurrentDocument(), list);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(drawing.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    // A parts list without rows still has its one sheet: frame and header.
    EXPECT_TRUE(doc.WriteItem(drawing.db, space));
  }
  const auto log = tvhost::TakeEvents();
  EXPECT_TRUE(logged(log, "document-new doc=2 type=2"));
  EXPECT_TRUE(logged(log, "document-close doc=2 saved=0"));
  EXPECT_TRUE(list->IsValid());
  // The temporary fragment must not keep the activation: once it is closed, the list is the active
  // document again.
  EXPECT_TRUE(list->IsActive());
}

TEST_F(Document, HiddenLayersAreOffAndBackgroundLayersLocked) {
  using State = MoViewAndLayerState;
  // The view's state and the layer's own state both count: a background bit in either locks the
  // layer, unless the layer carries the current bit as well. Visibility comes first: a hidden
  // layer in a background view is off and not locked.
  struct Case {
    unsigned viewState, layerState;
    bool visible;
    bool off, locked;
  };
  const Case cases[] = {
      {0, 0, true, false, false},
      {0, State::BackgroundViewLayer, true, false, true},
      {0, State::InvisibleViewLayer, true, false, true},
      {State::BackgroundViewLayer, 0, true, false, true},
      {0, State::BackgroundViewLayer | State::CurrentViewLayer, true, false, false},
      {State::BackgroundViewLayer, 0, false, true, false},  // a hidden layer is no background
  };
  for (const Case& c : cases) {
    tvhost::Reset();
    tvapi::ITarvenDocumentPtr tdoc = newDocument(tvapi::tvDocumentFragment);
    tvapi::IViewPtr view = viewsOf(tdoc)->GetItem(0);
    view->SetState(c.viewState);
    tvapi::ILayerPtr shaded = view->GetLayers()->Add();
    shaded->SetName(L"Shaded");
    shaded->SetState(c.layerState);
    shaded->SetVisible(c.visible);
    shaded->Update();
    NewDrawing drawing;
    ExpDocument doc(L"", settings, drawing.db);
    // The record is found by name straight after construction, so the off and locked flags must be
    // set while the table is built.
    OdDbLayerTableRecordPtr record = drawing.layer(drawing.layerId(L"Shaded"));
    EXPECT_EQ(record->isOff(), c.off) << c.viewState << " " << c.layerState << " " << c.visible;
    EXPECT_EQ(dynamic_cast<QVDbLayerTableRecord*>(record->engineObject())->isLocked(), c.locked) << c.viewState << " " << c.layerState << " " << c.visible;
  }
}

}  // namespace
