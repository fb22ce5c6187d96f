// The object interface's conventions: interface ids, counting, QueryInterface
// and the smart pointer.
#include "support/HostFixture.h"

#include <cctype>
#include <set>
#include <string>

namespace {

using tvtest::HostTest;

// Checks the rules that callers of the object interface build on. The first tests need no host:
// they compare the published ids with fixed texts, check their form and uniqueness, and follow a
// smart pointer through copy, query, move, detach and attach on a counted object defined here. The
// later tests run on the host fixture and put the same questions to real documents, views, lines,
// layers and styles. Throughout, QueryInterface hands out a pointer without counting it, so
// whoever keeps the answer must add the reference, which the smart pointers do.
struct IdCase {
  const char* name;
  tvapi::IAPIObjectIID id;
  const char* text;
};

// The ids plug-ins ask by, as they are written.
const IdCase kAskedIds[] = {
    {"IAPIObject", tvapi::IID_IAPIObject, "11473080-d3ff-4d2c-82fa-f746284274b4"},
    {"ILibraryObject", tvapi::IID_ILibraryObject, "CE6514F3-9FD1-4770-B70B-F393AEA3C63E"},
    {"ILibraryConverter", tvapi::IID_ILibraryConverter, "CC8810AC-5978-4AE5-A608-EE2FA23E2372"},
    {"ILibImpACADSettings", tvapi::IID_ILibImpACADSettings, "6EAE25F5-E7EA-445B-B795-86F13A83FCBF"},
    {"ILibExpACADSettings", tvapi::IID_ILibExpACADSettings, "4B2C863C-93F9-4EBA-B6CA-22DA42059AD8"},
    {"IAPIPdfExportParam", tvapi::IID_IAPIPdfExportParam, "1d1b64d6-3969-4d86-b0dd-3910aefaa303"},
    {"ITarvenDocument", tvapi::IID_ITarvenDocument, "10383170-7577-4552-997a-8a2524677c16"},
    {"ITarvenDocument2D", tvapi::IID_ITarvenDocument2D, "ccec40f6-ef13-42a7-80c8-a91fd7b07228"},
    {"ITarvenAPIObject", tvapi::IID_ITarvenAPIObject, "c79b844e-c3c4-4437-86b8-32bb4a0aa819"},
    {"IDrawingObject", tvapi::IID_IDrawingObject, "1d719243-642c-46c1-9dd7-a55ba4398ddb"},
    {"ILineSegment", tvapi::IID_ILineSegment, "b1efd3f3-c62b-4192-a5ab-c32e93b31ecf"},
    {"IUserDataStorages", tvapi::IID_IUserDataStorages, "4069cff9-8aee-4760-ac50-73d8c563b954"},
};

// Plug-ins compare ids as text, so a changed digit or a changed letter case in a published id
// would make their queries fail. The table therefore repeats each text literally instead of
// deriving it from the constants under test.
TEST(InterfaceIds, HoldTheTextAsWritten) {
  for (const IdCase& c : kAskedIds) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.id.c_str(), c.text);
    // The text fills indexes 0 to 35, so the terminator must sit at index 36; without it c_str()
    // would run on past the id.
    EXPECT_EQ(c.id.id[36], '\0');
  }
}

// A new interface id has to be added to this list by hand to be covered; nothing collects the ids
// automatically.
TEST(InterfaceIds, AreGuidTextsAndDistinct) {
  const tvapi::IAPIObjectIID all[] = {
      tvapi::IID_IAPIObject, tvapi::IID_IAPIPdfExportParam, tvapi::IID_IAngleDimension,
      tvapi::IID_IArc, tvapi::IID_IBaseLeader, tvapi::IID_IBoundariesObject, tvapi::IID_IBranchs,
      tvapi::IID_ICellFormat, tvapi::IID_IColouring, tvapi::IID_ICopyObjectParam,
      tvapi::IID_ICurveStyle, tvapi::IID_IDiametralDimension, tvapi::IID_IDimensionParams,
      tvapi::IID_IDimensionText, tvapi::IID_IDrawingContainer, tvapi::IID_IDrawingDocument,
      tvapi::IID_IDrawingGroup, tvapi::IID_IDrawingObject, tvapi::IID_IDrawingText, tvapi::IID_IEllipse, tvapi::IID_IEllipses, tvapi::IID_IEllipseArc, tvapi::IID_ILine,
      tvapi::IID_ILines,
      tvapi::IID_IEllipseArcs,
      tvapi::IID_IFragmentDocument, tvapi::IID_IHatch, tvapi::IID_IHatchParam,
      tvapi::IID_IHatchStyle, tvapi::IID_IInsertionDefinition, tvapi::IID_IInsertionFragment,
      tvapi::IID_IInsertionObject, tvapi::IID_IInsertionsManager, tvapi::IID_ILayer,
      tvapi::IID_ILeader, tvapi::IID_ILibExpACADSettings, tvapi::IID_ILibImpACADSettings,
      tvapi::IID_ILibraryConverter, tvapi::IID_ILibraryObject, tvapi::IID_ILineDimension,
      tvapi::IID_ILineSegment, tvapi::IID_IMacroObject, tvapi::IID_IPoint,
      tvapi::IID_IRadialDimension, tvapi::IID_IRaster, tvapi::IID_ISheetPartsList,
      tvapi::IID_IPartsListDocument, tvapi::IID_IStylesManager,
      tvapi::IID_ISymbols2DContainer, tvapi::IID_ISystemObject, tvapi::IID_ITable,
      tvapi::IID_ITarvenAPIObject, tvapi::IID_ITarvenDocument, tvapi::IID_ITarvenDocument2D,
      tvapi::IID_IText, tvapi::IID_ITextFont, tvapi::IID_ITextItem, tvapi::IID_ITextLine,
      tvapi::IID_ITextStyle, tvapi::IID_ITolerance, tvapi::IID_IToleranceParam, tvapi::IID_IAxisLine,
      tvapi::IID_IUserDataStorages, tvapi::IID_IApplication, tvapi::IID_IArcs,
      tvapi::IID_ICircle, tvapi::IID_ICircles, tvapi::IID_IDocuments, tvapi::IID_ILayers,
      tvapi::IID_ILineSegments, tvapi::IID_IPoints, tvapi::IID_IStyles, tvapi::IID_IView,
      tvapi::IID_IViews, tvapi::IID_IViewsAndLayersManager,
  };
  // Holds the texts met so far, which lets a duplicate show up at its second appearance, with that
  // id named by the trace.
  std::set<std::string> seen;
  for (const auto& id : all) {
    const std::string text = id.c_str();
    SCOPED_TRACE(text);
    // An assertion that stops the test, since the positions checked below only make sense in a
    // text of full length.
    ASSERT_EQ(text.size(), 36u);
    for (std::size_t i = 0; i < text.size(); ++i) {
      // The groups are 8, 4, 4, 4 and 12 characters long, which puts the dashes at 8, 13, 18 and
      // 23, as in 11473080-d3ff-4d2c-82fa-f746284274b4.
      if (i == 8 || i == 13 || i == 18 || i == 23)
        EXPECT_EQ(text[i], '-');
      else
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(text[i])));
    }
    // insert() reports false in second when the text is already there. The set compares exact
    // characters, so two ids that differ only in letter case would pass as distinct, in line with
    // how ids compare.
    EXPECT_TRUE(seen.insert(text).second);
  }
}

TEST(InterfaceIds, CompareLetterCaseAndAllThirtySixCharacters) {
  tvapi::IAPIObjectIID lower = tvapi::IID_ILibraryConverter;
  // The loop runs over the whole array, terminator included, which tolower leaves as it is. This
  // id is written in capitals (CC8810AC...), so lowering it really changes the text.
  for (char& c : lower.id)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(lower, tvapi::IID_ILibraryConverter);
  tvapi::IAPIObjectIID last = tvapi::IID_IAPIObject;
  // Index 35 is the last character of the text, here a 4. Changing it alone shows that the
  // comparison reaches the end and does not stop at a shorter prefix.
  last.id[35] = '5';
  EXPECT_NE(last, tvapi::IID_IAPIObject);
  tvapi::IAPIObjectIID copy = tvapi::IID_IAPIObject;
  EXPECT_EQ(copy, tvapi::IID_IAPIObject);
}

// A counted object of the test's own, with two unrelated faces.
class Probe final : public tvapi::ILibraryConverter, public tvapi::IStylesManager {
 public:
  // The counter belongs to the test and must outlive the probe, because the destructor writes to
  // it.
  explicit Probe(int* deleted) : deleted_(deleted) {}
  ~Probe() override { ++*deleted_; }
  uint32_t AddRef() override { return ++count; }
  // Deletes the object when the last reference goes. The remaining count is copied to a local
  // first, since the member may not be read once the object is deleted.
  uint32_t Release() override {
    const uint32_t left = --count;
    if (left == 0)
      delete this;
    return left;
  }
  // Adds no reference, as the interface demands, and counts each question so that a test can tell
  // a plain copy from a query. IAPIObject is answered with the converter face whichever face was
  // asked; that one fixed answer is what makes identity comparable.
  tvapi::IAPIObject* QueryInterface(tvapi::IAPIObjectIID iid) override {
    ++queries;
    if (iid == tvapi::IID_IAPIObject || iid == tvapi::IID_ILibraryConverter || iid == tvapi::IID_ILibraryObject)
      return static_cast<tvapi::ILibraryConverter*>(this);
    if (iid == tvapi::IID_IStylesManager)
      return static_cast<tvapi::IStylesManager*>(this);
    return nullptr;
  }
  tvapi::IAPIObjectPtr GetConverterParameters(int) override { return nullptr; }
  bool CanUnloadLibrary() override { return true; }
  std::wstring GetFilter(int, bool, int&) override { return {}; }
  int Convert(const std::wstring&, const std::wstring&, int, bool) override { return 0; }
  bool VisualEditConvertParam(tvapi::WindowHandle, int) override { return false; }
  void* GetCOMConverterParameters(int) override { return nullptr; }
  tvapi::IStylesPtr GetCurveStyles() override { return nullptr; }
  tvapi::IStylesPtr GetHatchStyles() override { return nullptr; }
  tvapi::IStylesPtr GetTextStyles() override { return nullptr; }

  // Starts at zero, so the first smart pointer to take the object brings it to 1. It is public to
  // let the test read it without changing it.
  uint32_t count = 0;
  int queries = 0;

 private:
  int* deleted_;
};

TEST(SmartPtr, HoldsOneReferenceAndQueriesAcrossInterfaces) {
  int deleted = 0;
  // Must come from new, because Release() ends the object with delete.
  auto* probe = new Probe(&deleted);
  {
    tvapi::ILibraryConverterPtr held(probe);
    EXPECT_EQ(probe->count, 1u);
    {
      tvapi::ILibraryConverterPtr copy = held;
      EXPECT_EQ(probe->count, 2u);
      // A copy of the same pointer type needs no query, only one more reference.
      EXPECT_EQ(probe->queries, 0);
    }
    EXPECT_EQ(probe->count, 1u);
    // Another interface: asked by its id, the answer gets one reference.
    tvapi::IStylesManagerPtr styles(held);
    EXPECT_EQ(probe->queries, 1);
    EXPECT_EQ(probe->count, 2u);
    // The two faces of one object may lie at different addresses, so the expected value is the
    // probe cast to the styles face, not the bare probe pointer.
    EXPECT_EQ(static_cast<void*>(styles.get()), static_cast<tvapi::IStylesManager*>(probe));
    // Not offered: empty, no reference added.
    tvapi::IViewPtr none(held);
    EXPECT_FALSE(none);
    EXPECT_EQ(probe->count, 2u);
    // Identity is compared through IAPIObject.
    EXPECT_EQ(tvapi::IAPIObjectPtr(styles), tvapi::IAPIObjectPtr(held));
    // A move hands the reference over: held becomes empty and the count stays at 2, one for moved
    // and one for styles.
    tvapi::ILibraryConverterPtr moved = std::move(held);
    EXPECT_FALSE(held);
    EXPECT_EQ(probe->count, 2u);
    // Detach gives up the pointer without releasing it, so the reference now belongs to raw.
    // Attach takes that same reference over without adding one; building a normal pointer from raw
    // instead would raise the count to 3 and the probe would never be deleted.
    tvapi::ILibraryConverter* raw = moved.Detach();
    EXPECT_EQ(probe->count, 2u);
    tvapi::ILibraryConverterPtr again = tvapi::ILibraryConverterPtr::Attach(raw);
    EXPECT_EQ(probe->count, 2u);
  }
  // Leaving the block releases the last two references, those of again and styles. Exactly 1 rules
  // out both a leak and a second deletion.
  EXPECT_EQ(deleted, 1);
  // Querying a null object gives an empty pointer instead of calling through null.
  EXPECT_FALSE(tvapi::IViewPtr::Query(nullptr));
}

// Which interfaces each kind of host object answers, and that answering
// changes no count.
TEST_F(HostTest, ObjectsAnswerTheirInterfacesWithoutAddingReferences) {
  tvapi::ITarvenDocumentPtr fragment = newDocument(tvapi::tvDocumentFragment);
  tvapi::ITarvenDocumentPtr drawing = newDocument(tvapi::tvDocumentDrawing);
  tvapi::ITarvenDocumentPtr partsList = newDocument(tvapi::tvDocumentPartsList);
  tvapi::IViewPtr view = viewsOf(fragment)->GetActiveView();
  tvapi::ILineSegmentPtr line = tvapi::IDrawingContainerPtr(view)->GetLineSegments()->Add();
  tvapi::ILayerPtr layer = view->GetLayers()->GetLayer(0);
  // Held only as a general object, so the cases below must find out by query that it is a text
  // style.
  tvapi::ITarvenAPIObjectPtr textStyle = tvapi::IStylesManagerPtr(fragment)->GetTextStyles()->GetStyle(1);

  // The object is a raw pointer that owns nothing; the smart pointers above keep each object alive
  // while the table is used.
  struct Case {
    const char* what;
    tvapi::IAPIObject* object;
    tvapi::IAPIObjectIID iid;
    bool answered;
  };
  const Case cases[] = {
      {"fragment as 2D document", fragment.get(), tvapi::IID_ITarvenDocument2D, true},
      {"fragment as fragment", fragment.get(), tvapi::IID_IFragmentDocument, true},
      {"fragment as drawing", fragment.get(), tvapi::IID_IDrawingDocument, false},
      {"fragment as styles manager", fragment.get(), tvapi::IID_IStylesManager, true},
      {"drawing as drawing", drawing.get(), tvapi::IID_IDrawingDocument, true},
      {"drawing as fragment", drawing.get(), tvapi::IID_IFragmentDocument, false},
      {"parts list as 2D document", partsList.get(), tvapi::IID_ITarvenDocument2D, false},
      {"parts list as parts list", partsList.get(), tvapi::IID_IPartsListDocument, true},
      {"parts list as document", partsList.get(), tvapi::IID_ITarvenDocument, true},
      {"view as drawing container", view.get(), tvapi::IID_IDrawingContainer, true},
      {"view as drawing object", view.get(), tvapi::IID_IDrawingObject, true},
      {"view as layer", view.get(), tvapi::IID_ILayer, false},
      {"line as drawing object", line.get(), tvapi::IID_IDrawingObject, true},
      {"line as Tarven object", line.get(), tvapi::IID_ITarvenAPIObject, true},
      {"line as arc", line.get(), tvapi::IID_IArc, false},
      {"layer as layer", layer.get(), tvapi::IID_ILayer, true},
      {"text style as text style", textStyle.get(), tvapi::IID_ITextStyle, true},
      {"text style as curve style", textStyle.get(), tvapi::IID_ICurveStyle, false},
      {"application", &app(), tvapi::IID_IApplication, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // AddRef returns the new count, so one less is the count before the call. With 2 references it
    // returns 3, before is 2, and the Release below must return 2 again; 3 would mean that
    // QueryInterface had added a reference.
    const uint32_t before = c.object->AddRef() - 1;
    EXPECT_EQ(c.object->QueryInterface(c.iid) != nullptr, c.answered);
    EXPECT_EQ(c.object->Release(), before);
    // Every object is one object as IAPIObject, whichever face asks.
    tvapi::IAPIObject* self = c.object->QueryInterface(tvapi::IID_IAPIObject);
    // Cases that expect no answer have no face to compare and skip this step.
    if (tvapi::IAPIObject* face = c.object->QueryInterface(c.iid)) {
      EXPECT_EQ(face->QueryInterface(tvapi::IID_IAPIObject), self);
    }
  }
  // An id in the other letter case is another id.
  tvapi::IAPIObjectIID upper = tvapi::IID_ITarvenDocument2D;
  // This id is written in small letters, so raising it changes the text. The fragment answers the
  // original spelling in the first case of the table, which leaves letter case as the sole reason
  // for the refusal.
  for (char& c : upper.id)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(fragment->QueryInterface(upper), nullptr);
}

// Calls AddRef and Release by hand to read the counts they return, so each AddRef must be paired
// with a Release before the smart pointers go.
TEST_F(HostTest, ObjectsLiveWhileHeldAndCountThroughEveryFace) {
  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentFragment);
  tvapi::IViewPtr view = viewsOf(document)->GetActiveView();
  tvapi::ILineSegmentPtr line = tvapi::IDrawingContainerPtr(view)->GetLineSegments()->Add();
  // The document holds one reference, this test the other.
  EXPECT_EQ(line->AddRef(), 3u);
  // From 2, the query for drawn brings the count to 3. Adding through drawn gives 4 and releasing
  // through line gives 3, which shows that both faces share one counter.
  EXPECT_EQ(line->Release(), 2u);
  tvapi::IDrawingObjectPtr drawn(line);
  EXPECT_EQ(drawn->AddRef(), 4u);
  EXPECT_EQ(line->Release(), 3u);
  // Closed, the document lets its objects go; a held one stays, detached.
  ASSERT_TRUE(document->Close(tvapi::tdDoNotSaveChanges));
  // The calls are still allowed here because line, drawn and document hold their own references;
  // the objects answer that they are no longer usable.
  EXPECT_FALSE(line->IsValid());
  EXPECT_FALSE(drawn->Update());
  EXPECT_FALSE(document->IsValid());
  EXPECT_EQ(app().GetDocuments()->GetCount(), 0u);
}

}  // namespace
