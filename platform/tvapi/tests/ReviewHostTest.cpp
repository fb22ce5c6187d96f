// What the host gives a review plug-in: event sources by owner, user
// storages that go with the saved file, and the document's own events as
// saving and closing raise them.
#include "support/HostFixture.h"

#include <tarven/LtDocEditor2D.h>
#include <tarven/TarvenDocument.h>
#include <tvhost/Events.h>
#include <tvhost/Storages.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>

namespace {

using tvtest::HostTest;

class ReviewHostTest : public HostTest {
 protected:
  static tvapi::ITarvenDocumentPtr fragment() { return app().GetDocuments()->Add(tvapi::tvDocumentFragment, true); }
};

TEST_F(ReviewHostTest, HandlersAreRemovedByOwnerAndRaisedInOrder) {
  const tvapi::ITarvenDocumentPtr doc = fragment();
  tvapi::ITarvenDocumentEventsPtr events{doc};
  ASSERT_NE(events, nullptr);
  std::vector<std::string> calls;
  events->OnActivate(L"a", [&] { calls.push_back("a"); return false; });
  events->OnActivate(L"b", [&] { calls.push_back("b"); return true; });
  EXPECT_EQ(tvhost::FireDocument(doc, tvhost::DocumentEvent::Activate), std::optional<bool>(true));
  events->RemoveAll(L"b");
  EXPECT_EQ(tvhost::FireDocument(doc, tvhost::DocumentEvent::Activate), std::optional<bool>(false));
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
  events->RemoveAll(L"a");
  EXPECT_EQ(tvhost::FireDocument(doc, tvhost::DocumentEvent::Activate), std::nullopt);
}

TEST_F(ReviewHostTest, SavingAndClosingRaiseTheDocumentsEvents) {
  const tvapi::ITarvenDocumentPtr doc = fragment();
  tvapi::ITarvenDocumentEventsPtr events{doc};
  tvapi::IDocumentFrameEventsPtr frame{doc->GetFrame()};
  std::vector<std::string> calls;
  events->OnBeginSaveDocument(L"o", [&](const std::wstring&) { calls.push_back("begin-save"); return true; });
  events->OnBeginSaveAsDocument(L"o", [&] { calls.push_back("begin-save-as"); return true; });
  events->OnSaveDocument(L"o", [&] { calls.push_back("saved"); });
  events->OnBeginCloseDocument(L"o", [&] { calls.push_back("begin-close"); return true; });
  frame->OnCloseFrame(L"o", [&] { calls.push_back("close-frame"); });
  events->OnCloseDocument(L"o", [&] { calls.push_back("close"); });
  ASSERT_TRUE(doc->SaveAs(wpath("a.tvd")));
  ASSERT_TRUE(doc->Save());
  ASSERT_TRUE(doc->Close(tvapi::tdDoNotSaveChanges));
  EXPECT_EQ(calls, (std::vector<std::string>{"begin-save-as", "saved", "begin-save", "saved", "begin-close",
                                             "close-frame", "close"}));
}

TEST_F(ReviewHostTest, StoragesGoWithTheSavedFileAndRefuseNamesThatAreNoPlainNames) {
  const tvapi::ITarvenDocumentPtr doc = fragment();
  tvapi::IUserMetadataManagerPtr manager{doc};
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->CreateStorage(L"../id", L"n", L"1"));
  ASSERT_TRUE(manager->CreateStorage(L"id", L"n", L"1"));
  EXPECT_FALSE(manager->CreateStorage(L"id", L"n", L"1"));
  write(path("in.txt"), "data");
  EXPECT_TRUE(manager->AddFile(L"id", L"f.txt", wpath("in.txt"), true));
  for (const wchar_t* bad : {L"", L".", L"..", L"../f.txt", L"a/b"})
    EXPECT_FALSE(manager->AddFile(L"id", bad, wpath("in.txt"), true)) << bad;
  EXPECT_EQ(manager->GetFileNames(L"id"), (std::vector<std::wstring>{L"f.txt"}));
  auto* editor = dynamic_cast<LtDocEditor2D*>(LtDocuments::CheckDoc(
      GetTransferService()->GetReference(tvapi::IAPIObjectPtr::Query(doc.get())), 0));
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->GetStorages()->IsExist(L"id"));
  ASSERT_TRUE(doc->SaveAs(wpath("s.tvd")));
  ASSERT_TRUE(doc->Close(tvapi::tdDoNotSaveChanges));

  const tvapi::ITarvenDocumentPtr back = app().GetDocuments()->Open(wpath("s.tvd"), true, false);
  ASSERT_NE(back, nullptr);
  tvapi::IUserMetadataManagerPtr again{back};
  ASSERT_TRUE(again->IsStorageExist(L"id"));
  EXPECT_TRUE(again->ExtractFile(L"id", L"f.txt", wpath("out.txt"), true));
  EXPECT_EQ(read(path("out.txt")), "data");
  EXPECT_FALSE(again->ExtractFile(L"id", L"missing.txt", wpath("out2.txt"), true));
  EXPECT_TRUE(again->DeleteStorage(L"id"));
  EXPECT_FALSE(again->IsStorageExist(L"id"));
}

// What is named NAME.storages beside a saved document and is no storages
// folder of the host's (a folder of the user's notes, a file, a link to
// either) is left as it is and said; the document's own storages of an
// earlier save are replaced whole, and those of a document linked to go
// beside the file the link leads to, as private as it.
TEST_F(ReviewHostTest, StoragesBesideADocumentAreSavedAsTheDocumentIs) {
  namespace fs = std::filesystem;
  const auto withStorage = [&] {
    const tvapi::ITarvenDocumentPtr doc = fragment();
    tvapi::IUserMetadataManagerPtr manager{doc};
    EXPECT_TRUE(manager->CreateStorage(L"id", L"n", L"1"));
    write(path("in.txt"), "data");
    EXPECT_TRUE(manager->AddFile(L"id", L"f.txt", wpath("in.txt"), true));
    return doc;
  };
  fs::create_directories(path("notes.tvd.storages/mine"));
  write(path("notes.tvd.storages/mine/todo.txt"), "keep");
  write(path("file.tvd.storages"), "keep");
  fs::create_directory(path("elsewhere"));
  write(path("elsewhere/list.txt"), "keep");
  fs::create_symlink(path("elsewhere"), path("linked.tvd.storages"));
  for (const char* name : {"notes.tvd", "file.tvd", "linked.tvd"}) {
    SCOPED_TRACE(name);
    const tvapi::ITarvenDocumentPtr doc = withStorage();
    tvhost::TakeEvents();
    ASSERT_TRUE(doc->SaveAs(wpath(name)));
    bool said = false;
    for (const std::string& line : tvhost::Events())
      said = said || line.rfind("storages-kept path=", 0) == 0;
    EXPECT_TRUE(said);
    doc->Close(tvapi::tdDoNotSaveChanges);
  }
  EXPECT_EQ(read(path("notes.tvd.storages/mine/todo.txt")), "keep");
  EXPECT_EQ(read(path("file.tvd.storages")), "keep");
  EXPECT_TRUE(fs::is_symlink(path("linked.tvd.storages")));
  EXPECT_EQ(read(path("elsewhere/list.txt")), "keep");

  // Through a link to the document: beside the file it leads to.
  fs::create_directory(path("real"));
  fs::create_symlink(path("real/drawing.tvd"), path("link.tvd"));
  const mode_t mask = ::umask(077);
  for (const char* data : {"first", "second"}) {
    SCOPED_TRACE(data);
    const tvapi::ITarvenDocumentPtr doc = fragment();
    tvapi::IUserMetadataManagerPtr manager{doc};
    ASSERT_TRUE(manager->CreateStorage(L"id", L"n", L"1"));
    write(path("in.txt"), data);
    ASSERT_TRUE(manager->AddFile(L"id", L"f.txt", wpath("in.txt"), true));
    ASSERT_TRUE(doc->SaveAs(wpath("link.tvd")));
    doc->Close(tvapi::tdDoNotSaveChanges);
    EXPECT_EQ(read(path("real/drawing.tvd.storages/id/files/f.txt")), data);
  }
  ::umask(mask);
  EXPECT_FALSE(fs::exists(fs::symlink_status(path("link.tvd.storages"))));
  EXPECT_EQ(fs::status(path("real/drawing.tvd.storages")).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(path("real/drawing.tvd.storages/id/files/f.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(path("real")))
    names.insert(entry.path().filename().native());
  EXPECT_EQ(names, (std::set<std::string>{"drawing.tvd", "drawing.tvd.storages"}));
  const tvapi::ITarvenDocumentPtr back = app().GetDocuments()->Open(wpath("link.tvd"), true, false);
  ASSERT_NE(back, nullptr);
  tvapi::IUserMetadataManagerPtr again{back};
  EXPECT_TRUE(again->IsStorageExist(L"id"));
}

TEST_F(ReviewHostTest, OnlyTwoDimensionalDocumentsHaveTheTwoDimensionalEditor) {
  const tvapi::ITarvenDocumentPtr list = app().GetDocuments()->Add(tvapi::tvDocumentPartsList, false);
  GrDocumentEditor* editor =
      LtDocuments::CheckDoc(GetTransferService()->GetReference(tvapi::IAPIObjectPtr::Query(list.get())), 0);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(dynamic_cast<LtDocEditor2D*>(editor), nullptr);
  ASSERT_NE(editor->GetDocument(), nullptr);
  EXPECT_FALSE(editor->GetDocument()->IsReadOnly());
}

}  // namespace
