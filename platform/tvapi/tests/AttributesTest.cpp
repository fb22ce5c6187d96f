// User attributes of objects and fragment insertions: what a saved document
// keeps of them and what the host refuses.
#include "support/HostFixture.h"

#include <tarven/Core2D.h>
#include <tarven/MdInsertFragment.h>
#include <tvapi/Attributes.h>

namespace {

using tvtest::HostTest;

// Fills two kinds of attribute on one segment, closes the document and checks the values in the
// copy opened from disk, then deletes the segment to see that its attributes go too.
TEST_F(HostTest, AttributesOfAnObjectSurviveASavedDocumentAndGoWithTheirObject) {
  tvapi::ITarvenDocumentPtr drawing = app().GetDocuments()->Add(tvapi::tvDocumentDrawing, true);
  tvapi::IViewPtr view = tvapi::ITarvenDocument2DPtr(drawing)->GetViewsAndLayersManager()->GetViews()->GetItem(0);
  tvapi::ILineSegmentPtr segment = tvapi::IDrawingContainerPtr(view)->GetLineSegments()->Add();
  segment->Update();
  tvapi::IAttributesManagerPtr manager{drawing};
  ASSERT_TRUE(manager);
  tvapi::IAttributeTypePtr table = manager->AddAttributeType(tvapi::tvATFixedTable, L"Parts");
  // The order of these calls fixes the column indices used below: Pos is 0 and Mass is 1.
  ASSERT_TRUE(table->AddColumn(L"Pos", tvapi::tvValueTypeString));
  ASSERT_TRUE(table->AddColumn(L"Mass", tvapi::tvValueTypeDouble));
  tvapi::IAttributeTypePtr note = manager->AddAttributeType(tvapi::tvATString, L"Note");
  // A string type takes no columns; only the table type above accepted them.
  EXPECT_FALSE(note->AddColumn(L"x", tvapi::tvValueTypeString));
  // Two rows and the type's two columns make cells 0..1 by 0..1, so row 2 and column 2 are the
  // first indices refused below.
  tvapi::IAttributePtr rows = manager->AddAttribute(tvapi::ITarvenAPIObjectPtr(segment), table, 2);
  ASSERT_TRUE(rows);
  tvapi::AttributeValue list;
  // Type 2 carries a list in properties, type 1 a single value in property. The list mixes a
  // number with a string and is still taken by the Mass column.
  list.type = 2;
  list.properties = {tvapi::PropertyValue(1.5), tvapi::PropertyValue(L"kg")};
  EXPECT_TRUE(rows->SetValue(1, 1, list));
  tvapi::AttributeValue one;
  one.type = 1;
  // The line break inside the text must come back unchanged from the saved file.
  one.property = tvapi::PropertyValue(L"A\r\nB");
  EXPECT_TRUE(rows->SetValue(0, 0, one));
  // Outside the table, or no value at all.
  EXPECT_FALSE(rows->SetValue(2, 0, one));
  EXPECT_FALSE(rows->SetValue(0, 2, one));
  EXPECT_FALSE(rows->SetValue(0, 0, tvapi::AttributeValue()));
  ASSERT_TRUE(manager->AddAttribute(tvapi::ITarvenAPIObjectPtr(segment), note, 0));
  // Another document's object takes none.
  tvapi::ITarvenDocumentPtr other = app().GetDocuments()->Add(tvapi::tvDocumentDrawing, false);
  EXPECT_FALSE(tvapi::IAttributesManagerPtr(other)->AddAttribute(tvapi::ITarvenAPIObjectPtr(segment), note, 0));
  ASSERT_TRUE(drawing->SaveAs(wpath("attributes.tvd")));
  // Closing before the file is opened again makes the checks below read what was saved, not what
  // was still in memory.
  ASSERT_TRUE(drawing->Close(tvapi::tdDoNotSaveChanges));

  tvapi::ITarvenDocumentPtr again = app().GetDocuments()->Open(wpath("attributes.tvd"), true, false);
  ASSERT_TRUE(again);
  tvapi::IViewPtr readView = tvapi::ITarvenDocument2DPtr(again)->GetViewsAndLayersManager()->GetViews()->GetItem(0);
  const std::vector<tvapi::IDrawingObjectPtr> objects = tvapi::IDrawingContainerPtr(readView)->GetObjects({tvapi::tvAllObj});
  ASSERT_EQ(objects.size(), 1u);
  tvapi::IAttributesManagerPtr readManager{again};
  // Both attributes come back in the order they were added: the table first, the note second.
  const std::vector<tvapi::IAttributePtr> found = readManager->GetAttributes({tvapi::ITarvenAPIObjectPtr(objects[0])});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->GetAttributeType()->GetName(), L"Parts");
  EXPECT_EQ(found[0]->GetRowCount(), 2);
  EXPECT_EQ(found[0]->GetColumnCount(), 2);
  EXPECT_EQ(found[0]->GetAttributeType()->GetColumnInfo(1)->GetValueType(), tvapi::tvValueTypeDouble);
  tvapi::AttributeValue value;
  ASSERT_TRUE(found[0]->GetValue(1, 1, value));
  EXPECT_EQ(value.type, 2);
  EXPECT_EQ(value.properties, list.properties);
  ASSERT_TRUE(found[0]->GetValue(0, 0, value));
  EXPECT_EQ(value.type, 1);
  EXPECT_EQ(value.property.GetString(), L"A\r\nB");
  // A cell never set has no value.
  EXPECT_FALSE(found[0]->GetValue(1, 0, value));
  // The note was added with 0 rows, yet it reads back as a single cell, one row by one column.
  EXPECT_EQ(found[1]->GetRowCount(), 1);
  EXPECT_EQ(found[1]->GetColumnCount(), 1);

  // The pointer in objects stays in hand after the deletion and serves as the key of the last
  // query, which must find nothing.
  ASSERT_TRUE(tvapi::ITarvenDocument2DPtr(again)->DeleteObjects({tvapi::ITarvenAPIObjectPtr(objects[0])}));
  EXPECT_TRUE(readManager->GetAttributes({tvapi::ITarvenAPIObjectPtr(objects[0])}).empty());
}

// Checks an insertion's defaults and placement first, then the core's opening of the file behind
// it, with the opened flag telling which caller has the closing to do.
TEST_F(HostTest, AFragmentInsertionOpensItsDocumentOnceAndTellsWhoMustCloseIt) {
  // The fragment is saved and closed first, so that the file exists but its document is not open
  // when ActivateFrgDocument is first called.
  tvapi::ITarvenDocumentPtr fragment = app().GetDocuments()->Add(tvapi::tvDocumentFragment, false);
  ASSERT_TRUE(fragment->SaveAs(wpath("part.tvf")));
  ASSERT_TRUE(fragment->Close(tvapi::tdDoNotSaveChanges));
  tvapi::ITarvenDocumentPtr drawing = app().GetDocuments()->Add(tvapi::tvDocumentDrawing, true);
  tvapi::IViewPtr view = tvapi::ITarvenDocument2DPtr(drawing)->GetViewsAndLayersManager()->GetViews()->GetItem(0);
  tvapi::IInsertionDefinitionPtr definition =
      tvapi::IInsertionsManagerPtr(drawing)->AddDefinition(tvapi::tvTLocalFragment, L"", wpath("part.tvf"));
  tvapi::IInsertionFragmentPtr insertion{tvapi::IDrawingContainerPtr(view)->GetInsertionObjects()->Add(definition)};
  ASSERT_TRUE(insertion);
  EXPECT_EQ(insertion->GetDrawingObjectType(), tvapi::tvDrFragment);
  EXPECT_EQ(insertion->GetInsertionType(), tvapi::tvTLocalFragment);
  EXPECT_DOUBLE_EQ(insertion->GetScale(), 1.0);
  // Each value differs from what the variables below start with, so a GetPlacement that left one
  // untouched would be noticed.
  insertion->SetPlacement(1, 2, 30, true);
  double x = 0, y = 0, angle = 0;
  bool mirror = false;
  insertion->GetPlacement(x, y, angle, mirror);
  EXPECT_EQ(std::vector<double>({x, y, angle}), std::vector<double>({1, 2, 30}));
  EXPECT_TRUE(mirror);

  const MdInsertFragment host(wpath("part.tvf"), 0);
  bool opened = false;
  GrDocumentEditor* editor = CECore::ActivateFrgDocument(&host, &opened);
  ASSERT_TRUE(editor);
  EXPECT_TRUE(opened);
  // The fragment's editor takes the place of the drawing's as the core's current one.
  EXPECT_EQ(CECore::GetLtDocEditor(), editor);
  // The document is open now: a second caller does not close it.
  EXPECT_EQ(CECore::ActivateFrgDocument(&host, &opened), editor);
  EXPECT_FALSE(opened);
  // One call closes the document although its editor was handed out twice; after it the path finds
  // no open document.
  CECore::DeleteFrgDocEditor(editor);
  EXPECT_FALSE(app().GetDocuments()->Find(wpath("part.tvf")));
  const MdInsertFragment missing(wpath("none.tvf"), 0);
  // A file that does not exist gives no editor, and nothing is left for the caller to close.
  EXPECT_EQ(CECore::ActivateFrgDocument(&missing, &opened), nullptr);
  EXPECT_FALSE(opened);
}

}  // namespace
