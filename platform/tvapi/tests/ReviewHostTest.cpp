// What the host gives a review plug-in: event sources by owner, user
// storages that go with the saved file, and the document's own events as
// saving and closing raise them.
#include "support/HostFixture.h"

#include <tarven/LtDocEditor2D.h>
#include <tarven/TarvenDocument.h>
#include <tvhost/Events.h>
#include <tvhost/Storages.h>

#include <QvFileNames.h>
#include <QvOtherUser.h>
#include <QvSecondUser.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

using tvtest::HostTest;

class ReviewHostTest : public HostTest {
 protected:
  static tvapi::ITarvenDocumentPtr fragment() { return app().GetDocuments()->Add(tvapi::tvDocumentFragment, true); }
  static std::wstring text(const std::string& name) { return std::wstring(name.begin(), name.end()); }
  // The message boxes shown since the last events were taken.
  static std::vector<std::string> boxes() {
    std::vector<std::string> shown;
    for (const std::string& line : tvhost::Events())
      if (line.rfind("messagebox ", 0) == 0)
        shown.push_back(line);
    return shown;
  }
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
    // The user is told that the document went without them, and why.
    EXPECT_EQ(boxes(),
              std::vector<std::string>{"messagebox text=\"The document is saved as " + path(name) +
                                       " without its storages: " + path(name) + ".storages: not the storages of a "
                                       "document, left as it is\" caption=\"Tarven\" flags=48 answer=1"});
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

// The storages of every open document are kept in a folder of the host's
// own: made new for the process, private, never one of the name another
// user made first; it holds them while the documents are open and goes
// when the host is reset or the process ends.
TEST_F(ReviewHostTest, TheHostsStoragesFolderIsItsOwnAndGoesWhenItEnds) {
  namespace fs = std::filesystem;
  // A folder of the name the host once used, made first by another.
  const fs::path guessed = fs::temp_directory_path() / ("tvhost-storages-" + std::to_string(::getpid()));
  fs::create_directory(guessed);
  ::chmod(guessed.c_str(), 0777);
  const auto staging = [](const tvapi::ITarvenDocumentPtr& doc) {
    // <folder>/doc<n>/<id>/files
    return tvhost::StorageFolder(doc, L"id").parent_path().parent_path().parent_path();
  };
  const tvapi::ITarvenDocumentPtr first = fragment();
  const tvapi::ITarvenDocumentPtr second = fragment();
  for (const auto& doc : {first, second}) {
    tvapi::IUserMetadataManagerPtr manager{doc};
    ASSERT_TRUE(manager->CreateStorage(L"id", L"n", L"1"));
  }
  const fs::path folder = staging(first);
  EXPECT_EQ(staging(second), folder);
  EXPECT_NE(folder, guessed);
  EXPECT_TRUE(fs::is_empty(guessed));
  struct stat info {};
  ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, mode_t(0700));
  EXPECT_EQ(info.st_uid, ::geteuid());
  ASSERT_TRUE(first->Close(tvapi::tdDoNotSaveChanges));
  EXPECT_TRUE(tvapi::IUserMetadataManagerPtr(second)->IsStorageExist(L"id"));
  tvhost::Reset();
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));

  // A process of the host that ends takes its own folder with it, and
  // leaves the one of the process it was forked from.
  const tvapi::ITarvenDocumentPtr kept = fragment();
  ASSERT_TRUE(tvapi::IUserMetadataManagerPtr(kept)->CreateStorage(L"id", L"n", L"1"));
  const fs::path parents = staging(kept);
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const tvapi::ITarvenDocumentPtr doc = fragment();
    const bool made = tvapi::IUserMetadataManagerPtr(doc)->CreateStorage(L"other", L"n", L"1");
    const std::string own = tvhost::StorageFolder(doc, L"other").parent_path().parent_path().parent_path().string();
    if (::write(pipe[1], own.data(), own.size()) != static_cast<ssize_t>(own.size()))
      std::_Exit(3);
    std::exit(made ? 0 : 2);
  }
  ::close(pipe[1]);
  std::string own;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
    own.append(buffer, static_cast<std::size_t>(got));
  ::close(pipe[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_FALSE(own.empty());
  EXPECT_NE(fs::path(own), parents);
  EXPECT_FALSE(fs::exists(fs::symlink_status(own)));
  EXPECT_TRUE(fs::is_directory(parents));
  fs::remove_all(guessed);
}

// A second user who may write the folder a document is saved into, with
// the storages its plug-ins made (as the review's marks are), moves the
// storages' new folder away at the step they aim at and puts a link to a
// private folder in its place: right after it is made, just before it
// takes the place of the storages, or once it is there. Nothing is made in
// the private folder and nothing there changes; the link is never left
// as the storages; the earlier storages (or none) stay; what was made goes
// again, and the user is told the document is saved without its storages.
// As root and as a user, into a document of the saver's or of the second
// user's own (whose owner and mode the save keeps).
TEST_F(ReviewHostTest, ASecondUserGainsNothingAtAnyStepOfTheStoragesSave) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can act as a second user";
  ::chmod(path("").c_str(), 0755);
  const struct {
    int step;
    bool earlier;     // storages of an earlier save there
    bool theirs;      // the document a file the second user made, 0666
  } cases[] = {
      {qvtest::SecondUser::kFolderMade, false, false}, {qvtest::SecondUser::kFolderMade, true, false},
      {qvtest::SecondUser::kFolderMade, false, true},  {qvtest::SecondUser::kPlacing, false, false},
      {qvtest::SecondUser::kPlacing, true, true},      {qvtest::SecondUser::kExchanged, false, false},
      {qvtest::SecondUser::kExchanged, true, false},   {qvtest::SecondUser::kExchanged, false, true},
  };
  for (const bool asUser : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(asUser ? "a user" : "root") + " step " + std::to_string(c.step) +
                   (c.earlier ? " over earlier storages" : "") + (c.theirs ? " into their document" : ""));
      for (const char* folder : {"private", "shared", "mine"})
        fs::remove_all(path(folder));
      fs::create_directory(path("private"));
      fs::create_directory(path("shared"));
      fs::create_directory(path("mine"));
      ::chmod(path("shared").c_str(), 0777);
      write(path("private/secret"), "private");
      ::chmod(path("private/secret").c_str(), 0600);
      ::chmod(path("private").c_str(), 0700);
      write(path("mine/marks.xml"), "marks");
      ::chmod(path("mine/marks.xml").c_str(), 0600);
      const uid_t saver = asUser ? qvtest::kOtherUser : 0;
      for (const char* part : {"private", "private/secret", "mine", "mine/marks.xml"})
        ASSERT_EQ(::chown(path(part).c_str(), saver, saver), 0);
      const std::string document = path("shared/doc.tvd");
      const std::string storages = document + ".storages";
      if (c.earlier) {
        fs::create_directories(storages + "/id/files");
        write(storages + "/id/info", "n\n1\n");
        write(storages + "/id/files/marks.xml", "earlier");
      }
      if (c.theirs) {
        write(document, "");
        ::chmod(document.c_str(), 0666);
        ASSERT_EQ(::chown(document.c_str(), qvtest::kSecondUser, qvtest::kSecondUser), 0);
      }
      const int step = c.step;
      qvtest::SecondUser second(step, [&](const qvtest::SaveStepSeen& seen) {
        // The storages' save, not the document's.
        if (seen.target != storages)
          return;
        const fs::path moved = step == qvtest::SecondUser::kExchanged ? fs::path(seen.target)
                                                                      : fs::path(seen.folder) / seen.made;
        fs::rename(moved, fs::path(seen.folder) / "stolen");
        fs::create_symlink(path("private"), moved);
      });
      ASSERT_TRUE(second.started());
      second.reachFromHere();
      const int answer = [&] {
        const auto save = [&] {
          const tvapi::ITarvenDocumentPtr doc = fragment();
          tvapi::IUserMetadataManagerPtr manager{doc};
          if (!manager->CreateStorage(L"id", L"n", L"1") ||
              !manager->AddFile(L"id", L"marks.xml", wpath("mine/marks.xml"), true))
            return 5;
          tvhost::TakeEvents();
          if (!doc->SaveAs(text(document)))
            return 4;
          const std::vector<std::string> shown = boxes();
          doc->Close(tvapi::tdDoNotSaveChanges);
          // The host ends here, its storages folder with it.
          tvhost::Reset();
          if (shown.size() != 1)
            return 3;
          return shown[0].find("without its storages: " + storages + ": the new file was taken from its name") !=
                         std::string::npos
                     ? 1
                     : 2;
        };
        return asUser ? qvtest::asOtherUser(save) : save();
      }();
      // The document's own save passes the same steps.
      EXPECT_GE(second.finish(), 1);
      EXPECT_EQ(answer, 1);
      EXPECT_EQ(qvtest::namesIn(path("private")), std::set<std::string>{"secret"});
      EXPECT_EQ(read(path("private/secret")), "private");
      struct stat info {};
      ASSERT_EQ(::stat(path("private/secret").c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, mode_t(0600));
      EXPECT_EQ(info.st_uid, saver);
      ASSERT_EQ(::stat(path("private").c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, mode_t(0700));
      EXPECT_FALSE(fs::is_symlink(storages));
      if (c.earlier) {
        EXPECT_EQ(read(storages + "/id/files/marks.xml"), "earlier");
      } else {
        EXPECT_FALSE(fs::exists(fs::symlink_status(storages)));
      }
      // What the save made holds nothing now, wherever it was moved.
      EXPECT_TRUE(fs::is_empty(path("shared/stolen")));
      // Beside what the second user put there (the folder they moved, their link).
      std::set<std::string> left;
      for (const std::string& name : qvtest::namesIn(path("shared")))
        if (name != "stolen" && !fs::is_symlink(path("shared/" + name)))
          left.insert(name);
      const std::set<std::string> expected =
          c.earlier ? std::set<std::string>{"doc.tvd", "doc.tvd.storages"} : std::set<std::string>{"doc.tvd"};
      EXPECT_EQ(left, expected);
    }
  }
}

// The storages beside a document that a second user who may write its
// folder made their own: their own file among them is read, while a link
// of theirs to the opener's private file, a FIFO and a file of a third
// owner are skipped and logged, not read; so neither the manager gives
// them nor a save of the document writes them beside it. As root and as a
// user.
TEST_F(ReviewHostTest, StoragesAreReadFollowingNoLinkInThemAndTakingOnlyTheirOwnersFiles) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can make files of a second user";
  ::chmod(path("").c_str(), 0755);
  constexpr uid_t kThirdOwner = 65532;
  for (const bool asUser : {false, true}) {
    SCOPED_TRACE(asUser ? "a user" : "root");
    for (const char* folder : {"private", "shared", "mine"})
      fs::remove_all(path(folder));
    const uid_t opener = asUser ? qvtest::kOtherUser : 0;
    fs::create_directory(path("private"));
    write(path("private/secret"), "private");
    fs::create_directory(path("mine"));
    for (const char* part : {"private", "private/secret", "mine"})
      ASSERT_EQ(::chown(path(part).c_str(), opener, opener), 0);
    ::chmod(path("private/secret").c_str(), 0600);
    ::chmod(path("private").c_str(), 0700);
    fs::create_directory(path("shared"));
    ::chmod(path("shared").c_str(), 0777);
    const std::string document = path("shared/doc.tvd");
    // The document, saved by its user with no storages.
    const auto saveDocument = [&] {
      const tvapi::ITarvenDocumentPtr doc = fragment();
      const bool saved = doc->SaveAs(text(document));
      doc->Close(tvapi::tdDoNotSaveChanges);
      tvhost::Reset();
      return saved ? 0 : 1;
    };
    ASSERT_EQ(asUser ? qvtest::asOtherUser(saveDocument) : saveDocument(), 0);
    // The second user's storages beside it.
    const std::string files = document + ".storages/id/files";
    fs::create_directories(files);
    write(document + ".storages/id/info", "n\n1\n");
    write(files + "/note.txt", "theirs");
    fs::create_symlink(path("private/secret"), files + "/secret.txt");
    ASSERT_EQ(::mkfifo((files + "/pipe").c_str(), 0666), 0);
    write(files + "/third.txt", "third");
    for (const std::string& part : {document + ".storages", document + ".storages/id", document + ".storages/id/info",
                                    files, files + "/note.txt", files + "/pipe", files + "/secret.txt"})
      ASSERT_EQ(::lchown(part.c_str(), qvtest::kSecondUser, qvtest::kSecondUser), 0);
    ASSERT_EQ(::chown((files + "/third.txt").c_str(), kThirdOwner, kThirdOwner), 0);
    const int answer = [&] {
      const auto open = [&] {
        tvhost::TakeEvents();
        const tvapi::ITarvenDocumentPtr doc = app().GetDocuments()->Open(text(document), true, false);
        if (doc == nullptr)
          return 10;
        tvapi::IUserMetadataManagerPtr manager{doc};
        const std::vector<std::wstring> names = manager->GetFileNames(L"id");
        std::set<std::string> skipped;
        for (const std::string& line : tvhost::Events())
          if (line.rfind("storages-skipped path=", 0) == 0)
            skipped.insert(line);
        const bool extracted = manager->ExtractFile(L"id", L"secret.txt", text(path("mine/out.txt")), true);
        const bool saved = doc->SaveAs(text(path("mine/copy.tvd")));
        doc->Close(tvapi::tdDoNotSaveChanges);
        tvhost::Reset();
        if (names != std::vector<std::wstring>{L"note.txt"})
          return 1;
        const std::set<std::string> expected = {
            "storages-skipped path=\"" + files + "/pipe\" reason=\"neither a file nor a folder\"",
            "storages-skipped path=\"" + files + "/secret.txt\" reason=\"a link, not followed\"",
            "storages-skipped path=\"" + files +
                "/third.txt\" reason=\"of an owner neither the storages' nor the user's\""};
        if (skipped != expected)
          return 2;
        if (extracted)
          return 3;
        return saved ? 0 : 4;
      };
      return asUser ? qvtest::asOtherUser(open) : open();
    }();
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(fs::exists(path("mine/out.txt")));
    EXPECT_EQ(qvtest::namesIn(path("mine/copy.tvd.storages/id/files")), std::set<std::string>{"note.txt"});
    EXPECT_EQ(read(path("mine/copy.tvd.storages/id/files/note.txt")), "theirs");
    EXPECT_EQ(read(path("private/secret")), "private");
  }
}

// A file taken out of a storage is saved as every file is: a new file
// replaces the one the name leads to (another name of a private file is
// not written through), a link of another user in a sticky folder
// everyone may write is refused and left, and a second user who renames a
// link to a private file over the new file, at the step they aim at, turns
// nothing aside. As root and as a user.
TEST_F(ReviewHostTest, AFileTakenOutOfAStorageIsSavedAsEveryFileIs) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can act as a second user";
  ::chmod(path("").c_str(), 0755);
  const struct Case {
    const char* name;
    const char* there;  // at the target before: "", "hard link", "sticky link"
    int step;           // the second user's step, 0 for none
    bool taken;         // the file is saved
  } cases[] = {
      {"a new file", "", 0, true},
      {"another name of a private file", "hard link", 0, true},
      {"another user's link in a sticky folder", "sticky link", 0, false},
      {"a link renamed over the new file", "", qvtest::SecondUser::kMade, false},
      {"a link renamed over it before it takes its place", "hard link", qvtest::SecondUser::kPlacing, false},
  };
  for (const bool asUser : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (asUser ? " as a user" : " as root"));
      for (const char* folder : {"private", "shared", "mine"})
        fs::remove_all(path(folder));
      const uid_t saver = asUser ? qvtest::kOtherUser : 0;
      fs::create_directory(path("private"));
      write(path("private/secret"), "private");
      fs::create_directory(path("mine"));
      write(path("mine/marks.xml"), "marks");
      for (const char* part : {"private", "private/secret", "mine", "mine/marks.xml"})
        ASSERT_EQ(::chown(path(part).c_str(), saver, saver), 0);
      ::chmod(path("private/secret").c_str(), 0600);
      ::chmod(path("private").c_str(), 0700);
      fs::create_directory(path("shared"));
      ::chmod(path("shared").c_str(), std::string(c.there) == "sticky link" ? 01777 : 0777);
      const std::string target = path("shared/out.xml");
      if (std::string(c.there) == "hard link") {
        fs::create_hard_link(path("private/secret"), target);
      } else if (std::string(c.there) == "sticky link") {
        fs::create_symlink(path("private/secret"), target);
        ASSERT_EQ(::lchown(target.c_str(), qvtest::kSecondUser, qvtest::kSecondUser), 0);
      }
      const std::string shared = path("shared");
      qvtest::SecondUser second(c.step, [&](const qvtest::SaveStepSeen& seen) {
        if (seen.folder != shared)
          return;
        const fs::path planted = fs::path(seen.folder) / "planted";
        fs::create_symlink(path("private/secret"), planted);
        fs::rename(planted, fs::path(seen.folder) / seen.made);
      });
      ASSERT_TRUE(second.started());
      second.reachFromHere();
      const int answer = [&] {
        const auto extract = [&] {
          const tvapi::ITarvenDocumentPtr doc = fragment();
          tvapi::IUserMetadataManagerPtr manager{doc};
          if (!manager->CreateStorage(L"id", L"n", L"1") ||
              !manager->AddFile(L"id", L"marks.xml", wpath("mine/marks.xml"), true))
            return 5;
          const bool extracted = manager->ExtractFile(L"id", L"marks.xml", text(target), true);
          doc->Close(tvapi::tdDoNotSaveChanges);
          tvhost::Reset();
          return extracted ? 1 : 0;
        };
        return asUser ? qvtest::asOtherUser(extract) : extract();
      }();
      const int taken = second.finish();
      if (c.step != 0) {
        EXPECT_EQ(taken, 1);
      }
      EXPECT_EQ(answer, c.taken ? 1 : 0);
      EXPECT_EQ(read(path("private/secret")), "private");
      struct stat info {};
      ASSERT_EQ(::stat(path("private/secret").c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, mode_t(0600));
      if (c.taken) {
        EXPECT_EQ(read(target), "marks");
        EXPECT_FALSE(fs::is_symlink(target));
      }
      if (std::string(c.there) == "sticky link") {
        EXPECT_TRUE(fs::is_symlink(target));
      }
    }
  }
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
