// The plug-in as Tarven loads it: two exported entry points, the callbacks
// and resources they register, and a whole review through them.
#include "support/ReviewerTest.h"

#include <QvRegex.h>
#include <tvhost/Events.h>
#include <tvhost/RecordingLibraryActions.h>
#include <tvhost/Storages.h>
#include <tvhost/ViewWindow.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

namespace {

namespace fs = std::filesystem;
using reviewertest::ReviewerTest;

// The id under which the host is asked for the folder holding the saved review.
constexpr const wchar_t* kStorageId = L"54EAC83F-3B3E-43CC-AAC7-B95513761C27";

// Runs nm over the library's dynamic symbols. A line such as "0000000000001139 T
// LoadTarvenLibrary" yields its third field, while types outside the bracketed letters are passed
// over. If the pipe cannot be opened the set is empty, which the caller's comparison reports as a
// failure.
std::set<std::string> exportedSymbols(const char* library) {
  std::set<std::string> names;
  std::FILE* pipe = ::popen((std::string(QV_NM) + " -D --defined-only " + library).c_str(), "r");
  if (!pipe)
    return names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    std::vector<std::string> m;
    if (qvtest::Regex("^[0-9a-f]+ [TDBRVW] (\\S+)").search(text, m))
      names.insert(m[1]);
  }
  ::pclose(pipe);
  return names;
}

// Comparing whole sets catches a missing entry point as well as any further symbol that becomes
// visible.
TEST(PluginExportsTest, OnlyTheTwoEntryPointsAreExported) {
  EXPECT_EQ(exportedSymbols(QV_REVIEWER_PLUGIN), (std::set<std::string>{"LoadTarvenLibrary", "UnloadTarvenLibrary"}));
}

// Loads the library anew for each test and lets it register into actions_. From then on the tests
// work it through the recorded callbacks and through host events, as the host would.
class PluginTest : public ReviewerTest {
 protected:
  using Load = bool(tvapi::IApplication&, tvapi::ITarvenLibraryActions&);
  using Unload = void();

  void SetUp() override {
    // mkdtemp writes the final name over the X's, so it needs a string it can change. TMPDIR is
    // set before the library is loaded, so temporary files made through it land in this folder.
    std::string pattern = (fs::temp_directory_path() / "reviewer-plugin-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    tmp_ = pattern;
    ::setenv("TMPDIR", tmp_.c_str(), 1);
    ReviewerTest::SetUp();
    tvhost::SetSnapCursorSize(70);
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test. RTLD_LOCAL
    // keeps the library's symbols out of the global scope.
    handle_ = ::dlopen(QV_REVIEWER_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << ::dlerror();
    // The casts are unchecked: Load and Unload must match the signatures of the exported
    // functions.
    load_ = reinterpret_cast<Load*>(::dlsym(handle_, "LoadTarvenLibrary"));
    unload_ = reinterpret_cast<Unload*>(::dlsym(handle_, "UnloadTarvenLibrary"));
    ASSERT_NE(load_, nullptr);
    ASSERT_NE(unload_, nullptr);
    // Emptied just before the load, so the first line a test finds in the log is the load's own.
    tvhost::TakeEvents();
    ASSERT_TRUE(load_(*GetTarvenApplication(), actions_));
  }
  void TearDown() override {
    // Null when SetUp stopped early or when the test has already unloaded the plug-in itself.
    if (unload_)
      unload_();
    // The recorded callbacks hold code from the library, so they must be destroyed while it is
    // still mapped, that is before dlclose.
    actions_ = tvhost::RecordingLibraryActions();
    if (handle_)
      ::dlclose(handle_);
    ReviewerTest::TearDown();
    ::unsetenv("TMPDIR");
    std::error_code ignored;
    fs::remove_all(tmp_, ignored);
  }
  void run(unsigned command) { actions_.runCommand(command, tvapi::tvRunCommandModeEnum(0)); }
  // The starting values show what the callback leaves alone: a checked value of -5 in the result
  // means that it set none.
  std::pair<bool, int> state(int command) {
    bool enable = false;
    int checked = -5;
    std::wstring reason;
    actions_.commandState(command, enable, checked, reason);
    return {enable, checked};
  }
  // Moves to the point before pressing, so a working mark has followed the cursor there by the
  // time the click fixes it.
  static void click(const tvapi::ITarvenDocumentPtr& doc, int x, int y) {
    tvhost::Keys left;
    left.left = true;
    tvhost::FireMouse(doc, tvhost::FrameEvent::MouseMove, tvhost::MakePressedKeys(tvhost::Keys()), x, y);
    tvhost::FireMouse(doc, tvhost::FrameEvent::MouseDown, tvhost::MakePressedKeys(left), x, y);
    tvhost::FireMouse(doc, tvhost::FrameEvent::MouseUp, tvhost::MakePressedKeys(left), x, y);
  }

  fs::path tmp_;
  void* handle_ = nullptr;
  Load* load_ = nullptr;
  Unload* unload_ = nullptr;
  tvhost::RecordingLibraryActions actions_;
};

TEST_F(PluginTest, LoadingRegistersTwoCallbacksThenTheResources) {
  const std::vector<std::string> log = tvhost::TakeEvents();
  // Guards the indexing below and log.back().
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "library register=run-command");
  EXPECT_EQ(log[1], "library register=command-state");
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("resources-register", 0) == 0; }),
            9);
  EXPECT_EQ(log.back().rfind("resources-end", 0), 0u) << log.back();
  EXPECT_TRUE(actions_.runCommand);
  EXPECT_TRUE(actions_.commandState);
  EXPECT_FALSE(actions_.titleId);
  EXPECT_FALSE(actions_.converter);
}

// A review as a user makes it: a circle by three clicks, ticked, saved;
// the document closed and opened again gives the mark and the next id back.
TEST_F(PluginTest, AReviewSurvivesSavingClosingAndOpeningTheDocument) {
  tvapi::ITarvenDocumentPtr doc = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  tvhost::OpenViewWindow(doc);
  run(16);
  EXPECT_EQ(state(16), std::make_pair(true, 1));
  // Starting the circle tool also switches the review on: command 14 reads as checked although it
  // was not run.
  EXPECT_EQ(state(14), std::make_pair(true, 1));
  // Centre, size and label point. The second click is 5 away from the first, by 3 and 4.
  click(doc, 0, 0);
  click(doc, 3, 4);
  click(doc, 10, 10);
  run(16);  // the circle tool put away
  EXPECT_EQ(state(16), std::make_pair(true, 0));
  const tvapi::IPropertyParamGridPtr grid(tvhost::FindGrid("grid1"));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetRowCount(), 1);
  grid->SetCurrentRow(0);
  grid->SetCurrentColumn(4);
  grid->SetCellValue(0, 4, tvapi::PropertyValue(true));
  tvhost::FireValueChanged(tvapi::IPropertyControlPtr(grid));
  tvapi::PropertyValue resolved;
  // The test wrote only column 4. The date in column 3 is the plug-in's answer to the tick.
  grid->GetCellValue(0, 3, resolved);
  EXPECT_FALSE(resolved.GetString().empty());

  const std::string file = (tmp_ / "reviewed.tvd").string();
  // No review command is given here: saving the document is what makes the plug-in write its
  // storage.
  ASSERT_TRUE(doc->SaveAs(std::wstring(file.begin(), file.end())));
  const fs::path storage = tvhost::StorageFolder(doc, kStorageId);
  EXPECT_TRUE(fs::exists(storage / "reviewerInfo.xml"));
  EXPECT_TRUE(fs::exists(storage / "1.xml"));
  // The archive and one comment file for the single mark, with nothing else left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(storage), fs::directory_iterator()), 2);

  // The open document is discarded, so whatever the review shows next must have come from the
  // file.
  ASSERT_TRUE(doc->Close(tvapi::tdDoNotSaveChanges));
  EXPECT_EQ(state(14), std::make_pair(true, -5));  // no active document
  doc = GetTarvenApplication()->GetDocuments()->Open(std::wstring(file.begin(), file.end()), true, false);
  ASSERT_NE(doc, nullptr);
  tvhost::OpenViewWindow(doc);
  run(14);
  // The reopened document gets a panel with a grid of its own, numbered after the first one.
  const tvapi::IPropertyParamGridPtr reopened(tvhost::FindGrid("grid2"));
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->GetRowCount(), 1);
  tvapi::PropertyValue number, check;
  reopened->GetCellValue(0, 0, number);
  reopened->GetCellValue(0, 4, check);
  EXPECT_EQ(number.GetInt(), 1);
  EXPECT_TRUE(check.GetBool());
  run(19);
  click(doc, 50, 50);
  click(doc, 53, 52);
  click(doc, 60, 60);
  ASSERT_EQ(reopened->GetRowCount(), 2);
  reopened->GetCellValue(1, 0, number);
  // Numbering goes on from the marks that were read: mark 1 came back, so the new one is 2.
  EXPECT_EQ(number.GetInt(), 2);
  // Painting draws both marks; the frame closing drops the model.
  tvhost::ViewWindow* window = tvhost::FindViewWindow(GetTransferService()->GetReference(tvapi::IAPIObjectPtr::Query(doc.get())));
  ASSERT_NE(window, nullptr);
  // Cleared so that the operations found afterwards come from this paint event alone.
  window->draw.State().ops.clear();
  tvhost::FireFrame(doc, tvhost::FrameEvent::BeginPaintTmpObjects);
  EXPECT_FALSE(window->draw.State().ops.empty());
}

// The document stays open throughout, so the counts drop to zero because of the unload and not
// because something was closed.
TEST_F(PluginTest, UnloadingEndsEverySubscription) {
  tvapi::ITarvenDocumentPtr doc = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  tvhost::OpenViewWindow(doc);
  run(14);
  EXPECT_EQ(tvhost::ApplicationSubscriptionCount(L"Reviewer"), 1);
  EXPECT_EQ(tvhost::FrameSubscriptionCount(doc, L"Reviewer"), 9);
  unload_();
  // Keeps TearDown from unloading a second time.
  unload_ = nullptr;
  EXPECT_EQ(tvhost::ApplicationSubscriptionCount(L"Reviewer"), 0);
  EXPECT_EQ(tvhost::FrameSubscriptionCount(doc, L"Reviewer"), 0);
  EXPECT_EQ(tvhost::DocumentSubscriptionCount(doc, L"Reviewer"), 0);
}

}  // namespace
