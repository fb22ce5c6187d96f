// The plug-in's commands and their states: review mode in edit and view
// mode, the mark tools, deleting and editing, help, and what each command
// reports on writable and read-only documents.
#include "support/ReviewHost.h"

#include "Reviewer.h"

namespace {

using namespace reviewer;
using reviewertest::ReviewHostTest;

// Differs from 0 and 1, the values GetCommandState writes, so a 7 coming back proves that checked
// was left alone.
constexpr int kHostChecked = 7;  // what the host passes in

struct State {
  int id;
  bool enable;
  int checked;
};

class CommandsTest : public ReviewHostTest {
 protected:
  // Starts with enable false, so a true result must have been written by GetCommandState. The
  // reason text has to come back unchanged.
  static State state(int id) {
    State s{id, false, kHostChecked};
    std::wstring reason = L"host";
    GetCommandState(id, s.enable, s.checked, reason);
    EXPECT_EQ(reason, L"host") << id;
    return s;
  }
  static void expectStates(const std::vector<State>& expected, const char* situation) {
    for (const State& e : expected) {
      const State got = state(e.id);
      EXPECT_EQ(got.enable, e.enable) << situation << ", command " << e.id;
      EXPECT_EQ(got.checked, e.checked) << situation << ", command " << e.id;
    }
  }
  static Model* current() { return st_modelContainer.GetModel(GetTarvenApplication()->GetActiveDocument()); }
  static bool panelOpen() { return current() && current()->GetPropertyPanel().IsOpened(); }
};

TEST_F(CommandsTest, StatesOutsideReviewMode) {
  newDocument();
  // Commands 15, 24 and 50 and the unknown id 30 stay enabled with checked untouched, as no branch
  // sets it. Command 23 is disabled but also keeps the 7, since its branch writes enable alone.
  expectStates({{14, true, 0}, {25, true, 0}, {15, true, kHostChecked}, {16, true, 0}, {17, true, 0}, {18, true, 0},
                {19, true, 0}, {20, false, 0}, {21, false, 0}, {22, false, 0}, {23, false, kHostChecked},
                {24, true, kHostChecked}, {50, true, kHostChecked}, {30, true, kHostChecked}},
               "review off");
  // Asking made the model, and read the data.
  EXPECT_EQ(st_modelContainer.Count(), 1u);
}

TEST_F(CommandsTest, StatesWithoutADocumentOrWithoutAModel) {
  for (int id : {14, 16, 20, 22, 23, 25})
    EXPECT_TRUE(state(id).enable && state(id).checked == kHostChecked) << id;
  newDocument(false, tvapi::tvDocumentPartsList);
  // Command 22 is enabled here although no process runs: RunProcessType gives something other than
  // -1 when the document has no model.
  expectStates({{22, true, 0}, {16, true, 0}, {20, false, 0}}, "no model");
}

TEST_F(CommandsTest, EditModeOpensThePanelAndTheSameCommandEndsIt) {
  newDocument();
  RunCommand(cmdReviewEdit);
  EXPECT_TRUE(panelOpen());
  expectStates({{14, true, 1}, {25, true, 0}, {23, false, kHostChecked}, {20, false, 0}, {22, false, 0}}, "edit mode");
  // Hiding the panel does not end review; the subscription remains, which is what turns command 23
  // on.
  current()->GetPropertyPanel().Hide();
  expectStates({{23, true, kHostChecked}}, "panel closed");
  RunCommand(cmdReviewEdit);
  EXPECT_FALSE(ExistsDocumentSubscribe(GetTarvenApplication()->GetActiveDocument()));
  expectStates({{14, true, 0}, {25, true, 0}}, "review off again");
}

TEST_F(CommandsTest, SelectionAndProcessesDecideDeleteEditAndStop) {
  newDocument();
  RunCommand(cmdReviewEdit);
  addCircle(*current(), 0, 0, 9);
  current()->Select(true, 0);
  expectStates({{20, true, 0}, {21, true, 0}, {22, false, 0}}, "a mark selected");
  // Starting a process also drops the selection, so 20 and 21 go off while 22 comes on.
  RunCommand(cmdRect);
  expectStates({{20, false, 0}, {21, false, 0}, {22, true, 0}, {17, true, 1}, {16, true, 0}}, "a process runs");
  // The command of the running tool stops its process instead of starting it anew.
  RunCommand(cmdRect);
  expectStates({{17, true, 0}, {22, false, 0}}, "the process stopped");
  current()->Select(true, 0);
  // Editing a selected mark runs the process of that mark's own kind, here the circle's.
  RunCommand(cmdEditSelected);
  EXPECT_EQ(current()->RunProcessType(), pt_circle);
  RunCommand(cmdStopProcess);
  EXPECT_EQ(current()->RunProcessType(), -1);
  current()->Select(true, 0);
  RunCommand(cmdDeleteSelected);
  EXPECT_EQ(current()->Count(), 0u);
}

TEST_F(CommandsTest, ViewModeDisablesTheToolsAndEditModeComesBack) {
  newDocument();
  RunCommand(cmdReviewEdit);
  addCircle(*current(), 0, 0, 9);
  current()->Select(true, 0);
  RunCommand(cmdCircle);
  // Switching to view mode with the circle tool active has to end its process first and leave the
  // mark in its free state, neither selected nor being edited.
  RunCommand(cmdReviewView);
  EXPECT_EQ(current()->RunProcessType(), -1);
  EXPECT_EQ(current()->GetObject(0)->GetRegim(), uint32_t(fl_free));
  EXPECT_TRUE(current()->IsReadOnly());
  EXPECT_TRUE(panelOpen());
  expectStates({{14, true, 0}, {25, true, 1}, {16, false, 0}, {19, false, 0}, {20, false, 0}, {22, false, 0}},
               "view mode");
  // RunProcess refuses the read-only model, so the tool branch never reaches the call that would
  // make it writable, and view mode holds.
  RunCommand(cmdCircle);
  EXPECT_EQ(current()->RunProcessType(), -1);
  RunCommand(cmdReviewEdit);
  EXPECT_FALSE(current()->IsReadOnly());
  expectStates({{14, true, 1}, {25, true, 0}}, "edit mode again");
  RunCommand(cmdStopReview);
  EXPECT_FALSE(ExistsDocumentSubscribe(GetTarvenApplication()->GetActiveDocument()));
}

TEST_F(CommandsTest, AToolStartsReviewModeAndTheSameToolStopsItsProcess) {
  newDocument();
  // Review is off at this point, so one command has to subscribe the document, open the panel and
  // start the process. Command 14 is then checked because a tool always leads to edit mode.
  RunCommand(cmdElipce);
  EXPECT_TRUE(ExistsDocumentSubscribe(GetTarvenApplication()->GetActiveDocument()));
  EXPECT_TRUE(panelOpen());
  expectStates({{19, true, 1}, {14, true, 1}}, "ellipse tool");
  // Only the process ends; the document stays subscribed.
  RunCommand(cmdElipce);
  expectStates({{19, true, 0}}, "ellipse tool again");
  EXPECT_TRUE(ExistsDocumentSubscribe(GetTarvenApplication()->GetActiveDocument()));
}

TEST_F(CommandsTest, ReadOnlyDocumentsAllowOnlyViewingStoredReviews) {
  const tvapi::ITarvenDocumentPtr doc = newDocument();
  tvhost::SetDocumentReadOnly(doc, true);
  // Even 24 and 50 are disabled, because the read-only check comes before the branches for single
  // commands.
  for (int id : {14, 15, 16, 20, 21, 22, 23, 24, 25, 50})
    EXPECT_FALSE(state(id).enable) << id;
  // The document is made writable just long enough to store one mark, so that the read-only rules
  // can be tried with review data present.
  tvhost::SetDocumentReadOnly(doc, false);
  Model* model = st_modelContainer.GetModel(doc);
  addCircle(*model, 0, 0, 5);
  model->Save(true);
  tvhost::SetDocumentReadOnly(doc, true);
  // Command 25 passes the read-only check and gets its checked value of 0. Command 23 passes too
  // but is then disabled, as review is not running. Commands 14 and 16 return early with the 7
  // intact.
  expectStates({{25, true, 0}, {23, false, kHostChecked}, {14, false, kHostChecked}, {16, false, kHostChecked}},
               "read-only with review data");
  RunCommand(cmdReviewView);
  EXPECT_TRUE(model->IsReadOnly());
  expectStates({{25, true, 1}}, "read-only in view mode");
}

TEST_F(CommandsTest, HelpAndTheStateOnlyCommands) {
  newDocument();
  // Empties the event log, so that the checks below see only what the commands cause.
  events();
  RunCommand(cmdHelp);
  EXPECT_EQ(events("help"), (std::vector<std::string>{"help library=\"44CC24F6-5F97-4ED0-95E4-A64F90A27FCC\" topic=0"}));
  // RunCommand has no case for any of these ids, so none may start review or touch the property
  // panel. 13 and 51 lie just outside the lowest and highest command ids.
  for (unsigned id : {23u, 24u, 26u, 35u, 49u, 13u, 51u})
    RunCommand(id);
  EXPECT_FALSE(ExistsDocumentSubscribe(GetTarvenApplication()->GetActiveDocument()));
  EXPECT_TRUE(events("property").empty());
}

}  // namespace
