// Review mode's subscriptions: the seventeen handlers of a document and its
// frame, the key-down handler of the application while any document is
// subscribed, and what each handler does and answers.
#include "support/ReviewHost.h"

namespace {

using namespace reviewer;
using reviewertest::ReviewHostTest;
using tvhost::DocumentEvent;
using tvhost::FrameEvent;

class EventsTest : public ReviewHostTest {
 protected:
  static tvapi::IPressedKeysPtr keys(bool left, bool right = false, bool middle = false, bool shift = false) {
    // Starts from a default Keys value and sets just these four flags, so a call names the pressed
    // buttons and leaves the others up.
    tvhost::Keys k;
    k.left = left, k.right = right, k.middle = middle, k.shift = shift;
    return tvhost::MakePressedKeys(k);
  }
  // A document in review mode, its model made.
  tvapi::ITarvenDocumentPtr reviewed() {
    tvapi::ITarvenDocumentPtr doc = newDocument();
    CreateEvents(doc);
    // Makes the model that the tests fetch with GetModel() and use without a null check, and makes
    // this the current document as well.
    st_modelContainer.Activate(doc, true);
    return doc;
  }
};

// The seventeen are nine frame handlers and eight document handlers, counted separately because
// the host keeps them apart.
TEST_F(EventsTest, SubscribingADocumentSubscribesSeventeenHandlersAndRefreshesItsFrame) {
  const tvapi::ITarvenDocumentPtr doc = newDocument();
  // The result is dropped on purpose: reading the log empties it, so the frame entries compared
  // below come from CreateEvents alone.
  events();
  CreateEvents(doc);
  EXPECT_EQ(tvhost::FrameSubscriptionCount(doc, handlerOwner), 9);
  EXPECT_EQ(tvhost::DocumentSubscriptionCount(doc, handlerOwner), 8);
  EXPECT_EQ(events("frame-"), (std::vector<std::string>{"frame-redraw doc=1", "frame-update doc=1"}));
  EXPECT_TRUE(ExistsDocumentSubscribe(doc));
  CreateEvents(doc);  // kept as it is
  EXPECT_EQ(tvhost::FrameSubscriptionCount(doc, handlerOwner), 9);
  RemoveEvents(doc);
  EXPECT_EQ(tvhost::FrameSubscriptionCount(doc, handlerOwner), 0);
  EXPECT_EQ(tvhost::DocumentSubscriptionCount(doc, handlerOwner), 0);
  EXPECT_FALSE(ExistsDocumentSubscribe(doc));
}

// One handler serves all subscribed documents. With two of them the count goes 0, 1, 1, 0: the
// second adds none, and only the removal of the last one takes it away.
TEST_F(EventsTest, TheKeyDownHandlerLivesWhileAnyDocumentIsSubscribed) {
  const tvapi::ITarvenDocumentPtr first = newDocument(), second = newDocument();
  EXPECT_EQ(tvhost::ApplicationSubscriptionCount(handlerOwner), 0);
  CreateEvents(first);
  CreateEvents(second);
  EXPECT_EQ(tvhost::ApplicationSubscriptionCount(handlerOwner), 1);
  RemoveEvents(first);
  EXPECT_EQ(tvhost::ApplicationSubscriptionCount(handlerOwner), 1);
  RemoveEvents(second);
  EXPECT_EQ(tvhost::ApplicationSubscriptionCount(handlerOwner), 0);
  CreateEvents(first);
  // Must clear the application's handler as well as those of the document, just as removing the
  // last document one by one does.
  RemoveAllEvents();
  EXPECT_EQ(tvhost::ApplicationSubscriptionCount(handlerOwner), 0);
  EXPECT_EQ(tvhost::FrameSubscriptionCount(first, handlerOwner), 0);
}

TEST_F(EventsTest, AnInvisibleDocumentCountsAsSubscribedButHearsNothing) {
  const tvapi::ITarvenDocumentPtr hidden = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, false);
  CreateEvents(hidden);
  EXPECT_TRUE(ExistsDocumentSubscribe(hidden));
  // Reads the first entry, which is the hidden document's only as long as no other document is
  // subscribed in this test.
  EXPECT_TRUE(SubscribedDocuments().begin()->second.IsActive());
  EXPECT_EQ(tvhost::DocumentSubscriptionCount(hidden, handlerOwner), 0);
}

struct MouseCase {
  const char* name;
  bool left, right, middle;
  bool viewMode;
  // FireMouse returns an optional too, so a missing answer fails a case just as a wrong one does.
  std::optional<bool> answer;
};

TEST_F(EventsTest, MouseHandlersAnswerByButtonAndMode) {
  // A left button is answered false even when no mark takes it, while right, middle and no button
  // are answered true. View mode answers true for the left button as well.
  const MouseCase cases[] = {
      {"left, not handled", true, false, false, false, false},
      {"right, not handled", false, true, false, false, true},
      {"middle, not handled", false, false, true, false, true},
      {"none, not handled", false, false, false, false, true},
      {"view mode", true, false, false, true, true},
  };
  for (const MouseCase& c : cases) {
    // A new document for each case, so the read-only state of one can't reach the next. It has no
    // marks, so nothing is hit at (500, 500).
    const tvapi::ITarvenDocumentPtr doc = reviewed();
    SetModelReadOnly(doc, c.viewMode);
    EXPECT_EQ(tvhost::FireMouse(doc, FrameEvent::MouseUp, keys(c.left, c.right, c.middle), 500, 500), c.answer)
        << c.name;
  }
  // Handled: the host goes no further.
  const tvapi::ITarvenDocumentPtr doc = reviewed();
  st_modelContainer.GetModel(doc)->SetProcess(pt_circle, nullptr);
  EXPECT_EQ(tvhost::FireMouse(doc, FrameEvent::MouseDown, keys(true), 5, 5), std::optional<bool>(false));
  // No button is down here, and without a process that was answered true above; the false comes
  // from the running circle creation.
  EXPECT_EQ(tvhost::FireMouse(doc, FrameEvent::MouseMove, keys(false), 6, 5), std::optional<bool>(false));
  EXPECT_EQ(ButtonCode(nullptr), 0);
  // Shift alone gives the mask 1, and the mouse buttons are left up so that they can't add to it.
  EXPECT_EQ(ModifierMask(keys(false, false, false, true)), 1);
}

TEST_F(EventsTest, DeactivatingTheFrameCancelsACreation) {
  const tvapi::ITarvenDocumentPtr doc = reviewed();
  Model* model = st_modelContainer.GetModel(doc);
  model->SetProcess(pt_circle, nullptr);
  tvhost::FireMouse(doc, FrameEvent::MouseDown, keys(true), 0, 0);
  tvhost::FireMouse(doc, FrameEvent::MouseDown, keys(true), 3, 4);
  tvhost::FireFrame(doc, FrameEvent::DeactivateFrame);
  // -1 means that no process is running. LastId 0 in the next check shows that the abandoned
  // circle used up no mark number.
  EXPECT_EQ(model->RunProcessType(), -1);
  EXPECT_EQ(model->LastId(), 0u);
  // A click after the cancellation must not carry on the old creation, and activating the frame
  // again below must not bring it back.
  tvhost::FireMouse(doc, FrameEvent::MouseDown, keys(true), 10, 10);
  EXPECT_EQ(model->Count(), 0u);
  tvhost::FireFrame(doc, FrameEvent::ActivateFrame);
  EXPECT_EQ(model->RunProcessType(), -1);
}

TEST_F(EventsTest, PaintingDrawsTheMarksAndExtentsStayAsTheHostGaveThem) {
  const tvapi::ITarvenDocumentPtr doc = reviewed();
  addCircle(*st_modelContainer.GetModel(doc), 0, 0, 5);
  tvhost::ViewWindow& window = tvhost::OpenViewWindow(doc);
  // Drops whatever opening the window drew, so that operations found after the paint event can
  // come only from the handler.
  window.draw.State().ops.clear();
  EXPECT_EQ(tvhost::FireFrame(doc, FrameEvent::BeginPaintTmpObjects), std::optional<bool>(true));
  EXPECT_FALSE(window.draw.State().ops.empty());
  const tvapi::IGabaritObjectPtr box = tvhost::MakeGabarit(-1, -2, 0, 3, 4, 0);
  tvhost::FireAddGabarit(doc, box);
  double values[6];
  tvhost::GabaritValues(box, values);
  EXPECT_EQ(std::vector<double>(values, values + 6), (std::vector<double>{-1, -2, 0, 3, 4, 0}));
  // Empties the log, so a gabarit-set entry found below could come only from the second box.
  events();
  tvhost::FireAddGabarit(doc, tvhost::MakeGabarit(0, 0, 0, 1, 1, 0, false));
  EXPECT_TRUE(events("gabarit-set").empty());
}

TEST_F(EventsTest, SavingWritesChangedReviewDataBeforeTheHostsSave) {
  const tvapi::ITarvenDocumentPtr doc = reviewed();
  const std::string file = (tmp_ / "doc.tvd").string();
  // The first save gives the document its file. The model is unchanged at this point, so no review
  // storage may be created.
  ASSERT_TRUE(doc->SaveAs(std::wstring(file.begin(), file.end())));
  EXPECT_TRUE(events("storage create").empty());  // nothing changed
  addCircle(*st_modelContainer.GetModel(doc), 0, 0, 5);
  // Discards the entries of the first save, so the order checked below is that of the second save
  // alone.
  events();
  ASSERT_TRUE(doc->Save());
  const std::vector<std::string> log = events();
  // rfind with position 0 tests for a prefix: it matches only at the start of the entry and does
  // not search the rest.
  const auto create = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("storage create", 0) == 0; });
  const auto save = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("document-save", 0) == 0; });
  ASSERT_NE(create, log.end());
  EXPECT_LT(create, save);
  EXPECT_FALSE(st_modelContainer.GetModel(doc)->IsChanged());
  addCircle(*st_modelContainer.GetModel(doc), 20, 0, 5);
  // The save-as event is fired by itself, without a real save, and must still write the new circle
  // and clear the changed flag.
  EXPECT_EQ(tvhost::FireDocument(doc, DocumentEvent::BeginSaveAsDocument), std::optional<bool>(true));
  EXPECT_FALSE(st_modelContainer.GetModel(doc)->IsChanged());
}

TEST_F(EventsTest, ClosingWritesTheDataEndsTheSubscriptionAndDropsTheModel) {
  const tvapi::ITarvenDocumentPtr doc = reviewed();
  addCircle(*st_modelContainer.GetModel(doc), 0, 0, 5);
  events();
  // The host is told to drop its own changes, yet the review data is still written, and exactly
  // once.
  ASSERT_TRUE(doc->Close(tvapi::tdDoNotSaveChanges));
  EXPECT_EQ(events("storage create").size(), 1u);
  EXPECT_FALSE(ExistsDocumentSubscribe(doc));
  // The local pointer still holds the document after Close(), so it can go on serving as the key
  // for these lookups.
  EXPECT_EQ(st_modelContainer.FindModel(doc), nullptr);
  EXPECT_EQ(st_modelContainer.CurrentDocument(), nullptr);
  EXPECT_EQ(tvhost::ApplicationSubscriptionCount(handlerOwner), 0);
}

TEST_F(EventsTest, AHostProcessStopsTheMarkProcessAndSwitchesToViewMode) {
  const tvapi::ITarvenDocumentPtr doc = reviewed();
  Model* model = st_modelContainer.GetModel(doc);
  addCircle(*model, 0, 0, 9);
  model->CreateTextEditor();
  ASSERT_TRUE(model->RunProcess(model->GetObject(0)));
  // The event ends the mark's process, puts the mark back to fl_free and makes the model
  // read-only, but leaves the property panel open.
  EXPECT_EQ(tvhost::FireDocument(doc, DocumentEvent::ProcessActivate, 7), std::optional<bool>(true));
  EXPECT_EQ(model->RunProcessType(), -1);
  EXPECT_EQ(model->GetObject(0)->GetRegim(), uint32_t(fl_free));
  EXPECT_TRUE(model->IsReadOnly());
  EXPECT_TRUE(model->GetPropertyPanel().IsOpened());
  // The second event finds no process running and the model already read-only, and the answer
  // stays the same.
  EXPECT_EQ(tvhost::FireDocument(doc, DocumentEvent::ProcessActivate, 7), std::optional<bool>(true));
}

TEST_F(EventsTest, DocumentActivationMovesTheCurrentDocument) {
  const tvapi::ITarvenDocumentPtr doc = reviewed();
  tvhost::FireDocument(doc, DocumentEvent::Deactivate);
  EXPECT_EQ(st_modelContainer.CurrentDocument(), nullptr);
  EXPECT_EQ(tvhost::FireDocument(doc, DocumentEvent::Activate), std::optional<bool>(true));
  EXPECT_TRUE(IsSameDocument(st_modelContainer.CurrentDocument().get(), doc.get()));
  tvhost::FireDocument(doc, DocumentEvent::Deactivate);
  // Saving while no document is current must leave the container enabled.
  tvhost::FireDocument(doc, DocumentEvent::SaveDocument);
  EXPECT_TRUE(st_modelContainer.IsEnabled());
}

TEST_F(EventsTest, KeysReachOnlyTheCurrentWritableModel) {
  const tvapi::ITarvenDocumentPtr doc = reviewed();
  Model* model = st_modelContainer.GetModel(doc);
  addCircle(*model, 0, 0, 9);
  model->Select(true, 0);
  SetModelReadOnly(doc, true);
  int key = KeyDelete;
  // The answer true lets the host go on with the key; the count shows that the read-only model
  // ignored it.
  EXPECT_EQ(tvhost::FireKeyDown(key, 0, nullptr), std::optional<bool>(true));
  EXPECT_EQ(model->Count(), 1u);
  SetModelReadOnly(doc, false);  // the mark is still selected
  tvhost::FireKeyDown(key, 0, nullptr);
  EXPECT_EQ(model->Count(), 0u);
  // The handler must not change the key value, neither when it ignores the key nor when it deletes
  // the mark.
  EXPECT_EQ(key, KeyDelete);
}

}  // namespace
