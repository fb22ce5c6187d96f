/*
 * Checks the dispatcher behind disp(), which keeps one stack of documents and one of lists of
 * temporary objects, together with the LibFunc document helpers and the cached application of
 * TAPILoader. The tests open documents with newDocument, call the code and compare events(), the
 * host's log, with the expected lines. Reading the log empties it, so a bare events() call
 * discards what the setup has logged. Init pushes the first level and Reset ends it; AddCurDoc and
 * ResetCurDoc add and remove a level in between. The documents are numbered in the log from 1 in
 * the order of their creation within a test.
 */
#include "support/BridgeFixture.h"

#include "TAPI/TAPILoader.h"

#include <dlfcn.h>

#include <memory>

namespace {

using bridgetest::BridgeTest;
using bridgetest::Events;
using namespace tvapi;

class DocDispatcherTest : public BridgeTest {};

// Lives to the end, as the plug-in's own loader does.
std::unique_ptr<TAPILoader> restoredLoader;

// The second Init finds the stacks filled and adds nothing. The log therefore holds a single pair:
// redraw switched off by the first Init and on again by Reset.
TEST_F(DocDispatcherTest, InitTakesTheActive2DDocumentOnceAndResetLetsItGo) {
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  events();
  disp().Init();
  disp().Init();
  EXPECT_EQ(disp().DocDepth(), 1u);
  EXPECT_EQ(disp().ListDepth(), 1u);
  EXPECT_EQ(disp().GetCurDoc(), ITarvenDocument2DPtr(drawing));
  disp().Reset();
  EXPECT_EQ(disp().DocDepth(), 0u);
  EXPECT_EQ(disp().ListDepth(), 0u);
  EXPECT_EQ(events(), (Events{"redraw doc=1 on=0", "redraw doc=1 on=1"}));
}

TEST_F(DocDispatcherTest, InitWithoutA2DDocumentPushesOnlyAList) {
  // Two ways of having no 2D document: none open at all, and an active parts list. The Reset in
  // each round brings the list depth back to 0 for the next one.
  for (bool withPartsList : {false, true}) {
    SCOPED_TRACE(withPartsList);
    ITarvenDocumentPtr partsList;
    if (withPartsList)
      partsList = newDocument(tvDocumentPartsList);
    events();
    disp().Init();
    EXPECT_EQ(disp().DocDepth(), 0u);
    EXPECT_EQ(disp().ListDepth(), 1u);
    EXPECT_FALSE(disp().GetCurDoc());
    // A list exists here but no current document. Neither the null object nor the deletion may
    // reach the host, which the empty log at the end of the round confirms.
    disp().AddObjToDelete(nullptr);
    disp().DeletTmpObjs();
    disp().Reset();
    EXPECT_EQ(disp().ListDepth(), 0u);
    EXPECT_EQ(events(), Events{});
  }
}

TEST_F(DocDispatcherTest, TemporaryObjectsGoAtDeletTmpObjsOfTheirLevelOnly) {
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  // Before Init there is no list: dropped.
  EXPECT_FALSE(LibFunc::GetDrawningObjs());
  disp().AddObjToDelete(nullptr);
  disp().Init();
  IPointsPtr points = LibFunc::GetDrawningObjs()->GetPoints();
  IPointPtr kept = points->Add();
  IPointPtr temporary = points->Add();
  // One of the two points is listed, so the deletion reports listed=1 deleted=1 and the other
  // point must survive it.
  disp().AddObjToDelete(ITarvenAPIObjectPtr(temporary));
  events();
  disp().DeletTmpObjs();
  EXPECT_EQ(events(), (Events{"delete-objects doc=1 listed=1 deleted=1"}));
  EXPECT_FALSE(temporary->IsValid());
  EXPECT_TRUE(kept->IsValid());
  // An empty list still reaches the host.
  disp().DeletTmpObjs();
  EXPECT_EQ(events(), (Events{"delete-objects doc=1 listed=0 deleted=0"}));
  // Reset pops a listed object without deleting it.
  disp().AddObjToDelete(ITarvenAPIObjectPtr(kept));
  // The log after this holds the redraw line and no delete-objects line: whoever wants the listed
  // objects gone has to call DeletTmpObjs before Reset.
  disp().Reset();
  EXPECT_TRUE(kept->IsValid());
  EXPECT_EQ(events(), (Events{"redraw doc=1 on=1"}));
}

TEST_F(DocDispatcherTest, NestedDocumentBecomesCurrentAndTheOuterOneActiveAgain) {
  ITarvenDocumentPtr outer = newDocument(tvDocumentDrawing);
  disp().Init();
  // Created with false, the fragment does not become active by itself; the activate line in the
  // log comes from AddCurDoc.
  ITarvenDocumentPtr inner = newDocument(tvDocumentFragment, false);
  events();
  disp().AddCurDoc(inner);
  EXPECT_EQ(disp().GetCurDoc(), ITarvenDocument2DPtr(inner));
  EXPECT_EQ(disp().ListDepth(), 2u);
  IPointPtr point = LibFunc::GetDrawningObjs()->GetPoints()->Add();
  disp().AddObjToDelete(ITarvenAPIObjectPtr(point));
  // Leaving the level switches redraw of document 2 on again and activates document 1. The inner
  // list is dropped without a deletion, so the point in it stays valid.
  disp().ResetCurDoc();
  EXPECT_TRUE(point->IsValid());
  EXPECT_EQ(disp().GetCurDoc(), ITarvenDocument2DPtr(outer));
  EXPECT_EQ(disp().ListDepth(), 1u);
  EXPECT_EQ(events(), (Events{"activate doc=2", "redraw doc=2 on=0", "redraw doc=2 on=1",
                              "activate doc=1"}));
}

// AddCurDoc pushes a level on both stacks even for a document that is not 2D or for null.
// Otherwise the matching ResetCurDoc would pop a level of the outer work. Init gives depth 1 and
// the two calls give 3, so two resets lead back to the outer drawing.
TEST_F(DocDispatcherTest, NestedWorkInAnotherKindOfDocumentKeepsTheStacksLevel) {
  ITarvenDocumentPtr outer = newDocument(tvDocumentDrawing);
  disp().Init();
  ITarvenDocumentPtr partsList = newDocument(tvDocumentPartsList, false);
  disp().AddCurDoc(partsList);
  EXPECT_FALSE(disp().GetCurDoc());
  EXPECT_FALSE(LibFunc::GetDrawningObjs());
  disp().AddCurDoc(nullptr);
  EXPECT_EQ(disp().DocDepth(), 3u);
  EXPECT_EQ(disp().ListDepth(), 3u);
  disp().ResetCurDoc();
  disp().ResetCurDoc();
  EXPECT_EQ(disp().GetCurDoc(), ITarvenDocument2DPtr(outer));
  EXPECT_TRUE(outer->IsActive());
  disp().Reset();
  // Unmatched, it changes nothing.
  disp().ResetCurDoc();
  EXPECT_EQ(disp().DocDepth() + disp().ListDepth(), 0u);
}

TEST_F(DocDispatcherTest, DocumentsAreCreatedFoundSavedAndClosed) {
  ITarvenDocumentPtr none;
  EXPECT_FALSE(LibFunc::SaveDocument(none, wpath("none.frw")));
  ITarvenDocumentPtr made = LibFunc::CreateDocument(tvDocumentFragment, true);
  ASSERT_TRUE(made);
  EXPECT_EQ(LibFunc::GetCurrentDocument(), made);
  // A null document saves the active one.
  EXPECT_TRUE(LibFunc::SaveDocument(none, wpath("a.frw")));
  EXPECT_EQ(made->GetFileName(), wpath("a.frw"));
  EXPECT_EQ(LibFunc::FindDocument(wpath("a.frw")), made);
  EXPECT_FALSE(LibFunc::FindDocument(wpath("b.frw")));
  ITarvenDocumentPtr nothing;
  // Afterwards no document is current, though the created one is still open and can be closed
  // through its own pointer.
  LibFunc::SetCurrentDocument(nothing);
  EXPECT_FALSE(LibFunc::GetCurrentDocument());
  events();
  LibFunc::CloseDocument(made, false);
  EXPECT_EQ(events(), (Events{"document-close doc=1 saved=0"}));
  // The document was closed above, so with these two arguments the name leads to the saved file
  // being opened again.
  ITarvenDocumentPtr reopened = LibFunc::FindDocument(wpath("a.frw"), true, false);
  ASSERT_TRUE(reopened);
  EXPECT_FALSE(LibFunc::CloseDocument(IAPIObjectPtr(), true));
  // A view collection is a valid API object but no document, so CloseDocument has to refuse it
  // just as it refuses null.
  IAPIObjectPtr notADocument{LibFunc::GeViews()};
  EXPECT_FALSE(LibFunc::CloseDocument(notADocument, true));
  EXPECT_TRUE(LibFunc::CloseDocument(IAPIObjectPtr(reopened), true));
}

TEST_F(DocDispatcherTest, ZoomTreeAndErrorReachTheActiveDocumentAndTheApplication) {
  // No document is open yet. These two calls only have to return; what they may log is discarded
  // further down.
  LibFunc::ZoomPrevNextOrAll(tvZoomAll);
  LibFunc::SetTreeSynchronize(false);
  ITarvenDocumentPtr hidden = newDocument(tvDocumentDrawing, false);
  hidden->Activate();
  events();
  // No frame for a document that is not shown.
  LibFunc::ZoomPrevNextOrAll(tvZoomAll);
  ITarvenDocumentPtr shown = newDocument(tvDocumentFragment);
  LibFunc::ZoomPrevNextOrAll(tvZoomPrevious);
  LibFunc::SetTreeSynchronize(true);
  LibFunc::ClearErr();
  LibFunc::MessageBoxResult();
  // The hidden drawing is document 1. Its zoom leaves no line, and the log starts with the
  // creation of document 2.
  EXPECT_EQ(events(), (Events{"document-new doc=2 type=2", "activate doc=2", "zoom doc=2 type=1",
                              "tree-sync doc=2 on=1", "error clear", "error show"}));
}

TEST_F(DocDispatcherTest, ModuleDirIsTheFolderOfTheFileHoldingTheBridge) {
  Dl_info info{};
  // dladdr names the binary that holds the address of GetModuleDir, which gives the expected
  // folder independently of the tested code. The folder is compared without a closing slash.
  ASSERT_TRUE(::dladdr(reinterpret_cast<void*>(&LibFunc::GetModuleDir), &info));
  std::string folder = info.dli_fname;
  if (folder.rfind('/') != std::string::npos)
    folder.erase(folder.rfind('/'));
  // Each byte is widened by itself, which gives the right text for an ASCII folder name.
  const std::wstring expected(folder.begin(), folder.end());
  EXPECT_EQ(LibFunc::GetModuleDir(L""), expected);
  // The argument has no influence: another module's name gives the same folder as an empty one.
  EXPECT_EQ(LibFunc::GetModuleDir(L"other.so"), expected);
}

TEST_F(DocDispatcherTest, LoaderWithoutTheApplicationGivesNoDocument) {
  newDocument(tvDocumentDrawing);
  EXPECT_TRUE(TAPILoader::instance()->GetDocument());
  { TAPILoader dropped; }
  // The application is no longer cached once the short-lived loader is gone. The drawing is still
  // open, yet GetDocument cannot reach it without the application.
  EXPECT_EQ(TAPILoader::instance()->GetTApp(), nullptr);
  EXPECT_FALSE(TAPILoader::instance()->GetDocument());
  // A loader made while none is cached fetches it again; kept for the other tests.
  restoredLoader = std::make_unique<TAPILoader>();
  EXPECT_EQ(TAPILoader::instance()->GetTApp(), GetTarvenApplication());
}

}  // namespace

namespace {

// The expected answer for kind t and a sheet number while a drawing is active. Kinds 0 and 4 are
// found for sheet 0 but not for sheet 1, whereas kind 1 is found even for sheet 99 and kind 2 for
// sheet 5, so their sheet number is not checked against the one sheet.
struct PartCase {
  unsigned t;
  int32_t sheet;
  bool found;
};

// The stand-in's drawing has one sheet and one sheet parts list in its
// first collection, none in the second.
const PartCase kParts[] = {
    {0, 0, true}, {0, 1, false}, {0, -1, false}, {1, 0, true}, {1, 99, true}, {2, 5, true},
    {3, 0, false}, {4, 0, true}, {4, 1, false}, {5, 0, false}, {6, 0, false}, {7, 0, false},
};

// The table runs three times: without a document, with a drawing, where the found column counts,
// and with a fragment, where every row must give nothing.
TEST_F(DocDispatcherTest, DrawingPartsByKindAndSheet) {
  for (const PartCase& c : kParts)
    EXPECT_FALSE(LibFunc::GetPtrDocumentPartEx(c.t, c.sheet)) << c.t;
  newDocument(tvDocumentDrawing);
  for (const PartCase& c : kParts)
    EXPECT_EQ(bool(LibFunc::GetPtrDocumentPartEx(c.t, c.sheet)), c.found) << c.t << " " << c.sheet;
  // A fragment has no sheets and is no drawing.
  newDocument(tvDocumentFragment);
  for (const PartCase& c : kParts)
    EXPECT_FALSE(LibFunc::GetPtrDocumentPartEx(c.t, c.sheet)) << c.t;
}

}  // namespace
