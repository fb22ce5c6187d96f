// What the host gives a review plug-in: event sources by owner, user
// storages that go with the saved file, and the document's own events as
// saving and closing raise them.
#include "support/HostFixture.h"

#include <tarven/LtDocEditor2D.h>
#include <tarven/TarvenDocument.h>
#include <tvhost/Events.h>
#include <tvhost/Storages.h>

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
