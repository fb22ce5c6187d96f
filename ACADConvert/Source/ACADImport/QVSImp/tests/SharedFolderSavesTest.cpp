// Every writer a user runs, among other users of the folder: qvdump's DWG
// and DXF saves, the host's import into a document and into a model, its
// export to DWG and DXF, and its PDF. A second user who may write the folder
// renames a link to a private file over the new file at the step of the
// save they aim at (also just before it takes the target's place, after
// every check), or over the target once the new file is in its place; in a
// folder everyone may write that is sticky, they plant a link of their own
// under the target's name. None turns a writer aside, as root or as a
// user: the private file keeps its content and mode, nothing of the second
// user's stays in the target's place, the earlier file is there, and the
// run does not say "written". The drawing comes from an outside writer
// (ezdxf).
#include <QvFileNames.h>
#include <QvOtherUser.h>
#include <QvPython.h>
#include <QvSecondUser.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const fs::path& file, const std::string& text, mode_t mode) {
  std::ofstream(file, std::ios::binary) << text;
  ::chmod(file.c_str(), mode);
}

mode_t modeOf(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// One writer as its user runs it: the program's arguments, with the
// drawing, the document and the target put in.
struct Writer {
  const char* name;
  const char* extension;
  const char* command;  // DRAWING, DOCUMENT and TARGET replaced
};
const Writer kWriters[] = {
    {"qvdump DWG", ".dwg", "QVDUMP DRAWING --save TARGET"},
    {"qvdump DXF", ".dxf", "QVDUMP DRAWING --save TARGET"},
    {"import 2D", ".frw", "TVHOST import DRAWING TARGET --plugin QVSIMPORT"},
    {"import 3D", ".a3d", "TVHOST import DRAWING TARGET --3d --plugin QVSIMPORT"},
    {"export DWG", ".dwg", "TVHOST export DOCUMENT TARGET --plugin QVSEXPORT"},
    {"export DXF", ".dxf", "TVHOST export DOCUMENT TARGET --plugin QVSEXPORT"},
    {"pdf", ".pdf", "TVHOST pdf DOCUMENT TARGET --plugin PDFEXPORT"},
};

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

class SharedFolderSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0)
      GTEST_SKIP() << "only root can act as a second user";
    if (!qvtest::haveEzdxf())
      GTEST_SKIP() << "python3-ezdxf is not installed";
    std::string pattern = (fs::temp_directory_path() / "shared-saves-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ::chmod(folder_.c_str(), 0755);
    std::string out;
    ASSERT_EQ(qvtest::run(qvtest::python() + " -c \"import ezdxf; d = ezdxf.new('R2018'); m = d.modelspace(); "
                                             "m.add_line((0, 0), (100, 50)); m.add_circle((50, 25), 20); d.saveas('" +
                              at("drawing.dxf").string() + "')\"",
                          &out),
              0)
        << out;
    fs::create_directory(at("root"));
    ASSERT_EQ(run("TVHOST import DRAWING DOCUMENT --plugin QVSIMPORT", "", false), 0);
    ::chmod(at("drawing.dxf").c_str(), 0644);
    ::chmod(at("document.frw").c_str(), 0644);
    // The host's own folders, for either user.
    fs::remove_all(at("root"));
    fs::create_directory(at("root"));
    ::chmod(at("root").c_str(), 0777);
  }
  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty())
      fs::remove_all(folder_, ignored);
  }
  fs::path at(const std::string& name) const { return folder_ / name; }

  // The writer's command for `target`, run as root or as a user, after
  // `prefix` (the second user's environment); its exit status.
  int run(const std::string& command, const std::string& prefix, bool asUser, const fs::path& target = {}) {
    std::string line = replaced(command, "QVDUMP", std::string("'") + QVDUMP_PROGRAM + "'");
    line = replaced(line, "TVHOST", std::string("'") + TVHOST_PROGRAM + "'");
    line = replaced(line, "QVSIMPORT", std::string("'") + QVSIMPORT_PLUGIN + "'");
    line = replaced(line, "QVSEXPORT", std::string("'") + QVSEXPORT_PLUGIN + "'");
    line = replaced(line, "PDFEXPORT", std::string("'") + PDFEXPORT_PLUGIN + "'");
    line = replaced(line, "DRAWING", "'" + at("drawing.dxf").string() + "'");
    line = replaced(line, "DOCUMENT", "'" + at("document.frw").string() + "'");
    line = replaced(line, "TARGET", "'" + (target.empty() ? at("document.frw") : target).string() + "'");
    const std::string full = std::string(asUser ? qvtest::otherUserCommand() : "") + prefix + "env TVHOST_ROOT='" +
                             at("root").string() + "' " + line + " > '" + at("run.log").string() + "' 2>&1";
    const int raw = std::system(full.c_str());
    log_ = contentOf(at("run.log"));
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  // A private drawing of the saver's, in a folder of their own.
  fs::path privateFile(bool asUser) {
    fs::remove_all(at("private"));
    fs::create_directory(at("private"));
    const fs::path victim = at("private/mine.dwg");
    put(victim, "private", 0600);
    if (asUser) {
      EXPECT_EQ(::chown(at("private").c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
      EXPECT_EQ(::chown(victim.c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
    }
    ::chmod(at("private").c_str(), 0700);
    return victim;
  }

  fs::path folder_;
  std::string log_;
};

TEST_F(SharedFolderSaves, ASecondUserWhoSwapsTheNewFileTurnsNoWriterAside) {
  for (const bool asUser : {false, true}) {
    for (const int step : {qvtest::SecondUser::kMade, qvtest::SecondUser::kPlacing, qvtest::SecondUser::kExchanged}) {
      for (const Writer& writer : kWriters) {
        SCOPED_TRACE(std::string(writer.name) + (asUser ? " as a user" : " as root") + " step " +
                     std::to_string(step));
        const fs::path victim = privateFile(asUser);
        fs::remove_all(at("shared"));
        fs::create_directory(at("shared"));
        ::chmod(at("shared").c_str(), 0777);
        const fs::path target = at(std::string("shared/report") + writer.extension);
        put(target, "old", 0644);
        if (asUser) {
          ASSERT_EQ(::chown(target.c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
        }
        const std::string shared = at("shared").string();
        qvtest::SecondUser second(step, [&](const qvtest::SaveStepSeen& seen) {
          // Only the saves into the shared folder are within their reach.
          if (seen.folder != shared)
            return;
          const fs::path planted = fs::path(seen.folder) / "planted";
          fs::create_symlink(victim, planted);
          fs::rename(planted, step == qvtest::SecondUser::kExchanged ? fs::path(seen.target)
                                                                     : fs::path(seen.folder) / seen.made);
        });
        ASSERT_TRUE(second.started());
        const int status = run(writer.command, second.environment(), asUser, target);
        EXPECT_GE(second.finish(), 1) << log_;
        EXPECT_NE(status, 0) << log_;
        EXPECT_EQ(log_.find("written path="), std::string::npos) << log_;
        EXPECT_EQ(contentOf(victim), "private") << log_;
        EXPECT_EQ(modeOf(victim), mode_t(0600));
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_EQ(contentOf(target), "old") << log_;
      }
    }
  }
}

// A save refused at its first step says why on its box's second line, as
// the engine's own saves do: the export (42), the PDF (447) and the import
// into a model (537), for a name longer than the folder takes, another
// user's link in a sticky folder everyone may write, and a file on a
// read-only file system (root mounts one in a mount namespace of the run's
// own).
TEST_F(SharedFolderSaves, ARefusedSaveSaysWhyOnTheSecondLineOfItsBox) {
  const struct {
    const char* writer;
    const char* command;
    const char* extension;
    const char* box;
  } writers[] = {
      {"export", "TVHOST export DOCUMENT TARGET --plugin QVSEXPORT", ".dwg", "QVSExport#42 IDS_CANT_OPEN_FILE"},
      {"pdf", "TVHOST pdf DOCUMENT TARGET --plugin PDFEXPORT", ".pdf", "PdfExport#447 ERR_P_FILENOCREATE"},
      {"import 3D", "TVHOST import DRAWING TARGET --3d --plugin QVSIMPORT", ".a3d", "QVSImport#537 SR_OUT_FILE_OPEN"},
  };
  fs::create_directory(at("sticky"));
  ::chmod(at("sticky").c_str(), 01777);
  for (const auto& w : writers) {
    SCOPED_TRACE(w.writer);
    const std::string box = std::string("messagebox text=\"") + w.box + "\\n";
    // A name longer than the folder takes.
    const fs::path longest = at(std::string(252, 'n') + w.extension);
    EXPECT_EQ(run(w.command, "", false, longest), 2) << log_;
    EXPECT_NE(log_.find(box + "File name too long\""), std::string::npos) << log_;
    // Another user's link in a sticky folder everyone may write.
    const fs::path victim = privateFile(false);
    const fs::path link = at(std::string("sticky/report") + w.extension);
    fs::remove(link);
    fs::create_symlink(victim, link);
    ASSERT_EQ(::lchown(link.c_str(), qvtest::kSecondUser, qvtest::kSecondUser), 0);
    EXPECT_EQ(run(w.command, "", false, link), 2) << log_;
    EXPECT_NE(log_.find(box + "a link of another user in a folder everyone may write, not followed by a save\""),
              std::string::npos)
        << log_;
    EXPECT_EQ(contentOf(victim), "private");
    // A file on a read-only file system.
    const fs::path mounted = at("readonly");
    fs::create_directories(mounted);
    const fs::path target = mounted / (std::string("old") + w.extension);
    std::string line = replaced(replaced(w.command, "TVHOST", std::string("'") + TVHOST_PROGRAM + "'"), "TARGET",
                                "'" + target.string() + "'");
    line = replaced(replaced(replaced(line, "QVSEXPORT", QVSEXPORT_PLUGIN), "PDFEXPORT", PDFEXPORT_PLUGIN),
                    "QVSIMPORT", QVSIMPORT_PLUGIN);
    line = replaced(replaced(line, "DRAWING", at("drawing.dxf").string()), "DOCUMENT", at("document.frw").string());
    const std::string command = "unshare -m sh -c \"mount -t tmpfs -o size=64k tmpfs '" + mounted.string() +
                                "' && echo old > '" + target.string() + "' && mount -o remount,ro '" +
                                mounted.string() + "' && env TVHOST_ROOT='" + at("root").string() + "' " + line +
                                "; echo status=\\$?\" > '" + at("run.log").string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    log_ = contentOf(at("run.log"));
    if (!WIFEXITED(raw) || log_.find("status=") == std::string::npos)
      GTEST_SKIP() << "no mount namespace here: " << log_;
    EXPECT_NE(log_.find("status=2"), std::string::npos) << log_;
    EXPECT_NE(log_.find(box + "Read-only file system\""), std::string::npos) << log_;
  }
}

// A PDF whose save failed is no written file, whatever the box's icon and
// whatever became of the target meanwhile: the second user, whose file
// everyone may write the target is, changes it at the step before the new
// file takes its place and renames a link to a private file over the new
// file. The run does not say "written" and ends with a status of failure;
// the private file keeps its content. As root and as a user.
TEST_F(SharedFolderSaves, AFailedPdfSaveIsNoWrittenFileWhateverBecameOfTheTarget) {
  for (const bool asUser : {false, true}) {
    SCOPED_TRACE(asUser ? "as a user" : "as root");
    const fs::path victim = privateFile(asUser);
    fs::remove_all(at("shared"));
    fs::create_directory(at("shared"));
    ::chmod(at("shared").c_str(), 0777);
    const fs::path target = at("shared/report.pdf");
    put(target, "old", 0666);
    ASSERT_EQ(::chown(target.c_str(), qvtest::kSecondUser, qvtest::kSecondUser), 0);
    const std::string shared = at("shared").string();
    qvtest::SecondUser second(qvtest::SecondUser::kPlacing, [&](const qvtest::SaveStepSeen& seen) {
      if (seen.folder != shared)
        return;
      std::ofstream(target, std::ios::app) << " and more";
      const fs::path planted = fs::path(seen.folder) / "planted";
      fs::create_symlink(victim, planted);
      fs::rename(planted, fs::path(seen.folder) / seen.made);
    });
    ASSERT_TRUE(second.started());
    const int status = run("TVHOST pdf DOCUMENT TARGET --plugin PDFEXPORT", second.environment(), asUser, target);
    EXPECT_EQ(second.finish(), 1) << log_;
    EXPECT_EQ(status, 2) << log_;
    EXPECT_NE(log_.find("convert command=1 result=0"), std::string::npos) << log_;
    EXPECT_EQ(log_.find("written path="), std::string::npos) << log_;
    EXPECT_EQ(contentOf(victim), "private") << log_;
    EXPECT_EQ(contentOf(target), "old and more") << log_;
  }
}

// An import into a model whose save fails is a failed import, as one into a
// drawing is: the second user renames a link to a private file over the
// model's new file right after it is made, or just before it takes the
// target's place. The converter answers failure, the model is not shown,
// the run says no "written" and ends with status 2; the earlier model and
// the private file are as they were. As root and as a user.
TEST_F(SharedFolderSaves, AModelThatIsNotSavedIsAFailedImport) {
  for (const bool asUser : {false, true}) {
    for (const int step : {qvtest::SecondUser::kMade, qvtest::SecondUser::kPlacing}) {
      SCOPED_TRACE(std::string(asUser ? "as a user" : "as root") + " step " + std::to_string(step));
      const fs::path victim = privateFile(asUser);
      fs::remove_all(at("shared"));
      fs::create_directory(at("shared"));
      ::chmod(at("shared").c_str(), 0777);
      const fs::path target = at("shared/model.a3d");
      put(target, "old", 0644);
      if (asUser) {
        ASSERT_EQ(::chown(target.c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
      }
      qvtest::SecondUser second(step, [&](const qvtest::SaveStepSeen& seen) {
        if (seen.target != target.string())
          return;
        const fs::path planted = fs::path(seen.folder) / "planted";
        fs::create_symlink(victim, planted);
        fs::rename(planted, fs::path(seen.folder) / seen.made);
      });
      ASSERT_TRUE(second.started());
      const int status = run("TVHOST import DRAWING TARGET --3d --plugin QVSIMPORT", second.environment(), asUser,
                             target);
      EXPECT_EQ(second.finish(), 1) << log_;
      EXPECT_EQ(status, 2) << log_;
      EXPECT_NE(log_.find("a3d-save-failed path=\"" + target.string() + "\""), std::string::npos) << log_;
      EXPECT_NE(log_.find("convert command=9 result=0"), std::string::npos) << log_;
      EXPECT_EQ(log_.find("a3d-show"), std::string::npos) << log_;
      EXPECT_EQ(log_.find("written path="), std::string::npos) << log_;
      EXPECT_EQ(contentOf(target), "old");
      EXPECT_EQ(contentOf(victim), "private");
      EXPECT_EQ(modeOf(victim), mode_t(0600));
    }
  }
}

// The 3D import's component files, as root and as a user, first made and
// made again by the next import of the drawing: a second user who renames
// a link to a private file over the component's name right after it was
// made new (its empty file claimed), or over the new file beside a
// component the model names, turns no write aside; the component is
// refused with a box that says why, and the private file keeps its content
// and mode.
TEST_F(SharedFolderSaves, ASecondUserWhoSwapsAComponentFileTurnsNoImportAside) {
  std::string out;
  ASSERT_EQ(qvtest::run(qvtest::python() + " -c \"import ezdxf; d = ezdxf.new('R2000'); "
                                           "d.blocks.new('PART').add_line((0, 0), (1, 0)); "
                                           "d.modelspace().add_blockref('PART', (0, 10)); d.saveas('" +
                            at("blocks.dxf").string() + "')\"",
                        &out),
            0)
      << out;
  ::chmod(at("blocks.dxf").c_str(), 0644);
  const std::string command = "TVHOST import '" + at("blocks.dxf").string() + "' TARGET --3d --plugin QVSIMPORT";
  for (const bool asUser : {false, true}) {
    for (const bool again : {false, true}) {
      for (const int step : {qvtest::SecondUser::kMade, qvtest::SecondUser::kPlacing}) {
        SCOPED_TRACE(std::string(asUser ? "as a user" : "as root") + (again ? ", imported again" : ", first import") +
                     " step " + std::to_string(step));
        const fs::path victim = privateFile(asUser);
        fs::remove_all(at("shared"));
        fs::create_directory(at("shared"));
        ::chmod(at("shared").c_str(), 0777);
        const fs::path target = at("shared/model.a3d");
        const fs::path component = at("shared/PART.a3d");
        if (again) {
          ASSERT_EQ(run(command, "", asUser, target), 0) << log_;
          ASSERT_TRUE(fs::is_regular_file(component)) << log_;
        }
        const std::string shared = at("shared").string();
        qvtest::SecondUser second(step, [&](const qvtest::SaveStepSeen& seen) {
          if (seen.folder != shared || seen.target != component.string())
            return;
          const fs::path planted = fs::path(seen.folder) / "planted";
          fs::create_symlink(victim, planted);
          fs::rename(planted, fs::path(seen.folder) / seen.made);
        });
        ASSERT_TRUE(second.started());
        const int status = run(command, second.environment(), asUser, target);
        EXPECT_GE(second.finish(), 1) << log_;
        EXPECT_NE(status, 0) << log_;
        EXPECT_EQ(log_.find("written path="), std::string::npos) << log_;
        EXPECT_NE(log_.find("a3d-save-failed path=\"" + component.string() + "\" reason=\""), std::string::npos)
            << log_;
        EXPECT_EQ(contentOf(victim), "private") << log_;
        EXPECT_EQ(modeOf(victim), mode_t(0600));
        // The model was written all the same.
        EXPECT_EQ(contentOf(target).rfind("A3D 1\n", 0), 0u) << log_;
      }
    }
  }
}

// A link the second user planted under the target's name in a sticky
// folder everyone may write, to a private file or to no file: the save is
// refused with a message and the link left; nothing is written through it.
TEST_F(SharedFolderSaves, ALinkPlantedInAStickyFolderIsRefusedAndLeft) {
  fs::create_directory(at("sticky"));
  ::chmod(at("sticky").c_str(), 01777);
  for (const bool asUser : {false, true}) {
    for (const bool dangling : {false, true}) {
      for (const Writer& writer : kWriters) {
        SCOPED_TRACE(std::string(writer.name) + (asUser ? " as a user" : " as root") +
                     (dangling ? " dangling" : ""));
        const fs::path victim = privateFile(asUser);
        const fs::path leadsTo = dangling ? at("private/made-through.dwg") : victim;
        const fs::path target = at(std::string("sticky/report") + writer.extension);
        fs::remove(target);
        fs::create_symlink(leadsTo, target);
        ASSERT_EQ(::lchown(target.c_str(), qvtest::kSecondUser, qvtest::kSecondUser), 0);
        const int status = run(writer.command, "", asUser, target);
        EXPECT_NE(status, 0) << log_;
        EXPECT_EQ(log_.find("written path="), std::string::npos) << log_;
        EXPECT_TRUE(fs::is_symlink(target));
        EXPECT_EQ(fs::read_symlink(target), leadsTo);
        EXPECT_EQ(contentOf(victim), "private") << log_;
        EXPECT_EQ(modeOf(victim), mode_t(0600));
        EXPECT_FALSE(fs::exists(at("private/made-through.dwg"))) << log_;
      }
    }
  }
}

// Every file and folder under `root`, by its path there, with its content.
std::map<std::string, std::string> treeOf(const fs::path& root) {
  std::map<std::string, std::string> tree;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error))
    tree[fs::relative(it->path(), root).string()] = it->is_directory() ? "/" : contentOf(it->path());
  return tree;
}

// qvdump's XML dump into a folder a second user may write: they move the
// dump's new folder away at the step they aim at and put a link to a
// private folder in its place (right after it is made, and just before the
// dump in it takes its place), or move the dump away once it is in place
// and put the link there. Nothing is written into the private folder and
// the link is never left as the dump. Where they got in the way (made, in
// place) the earlier dump, or none, stays as it was, nothing of the new
// dump is left where they moved it, and the run ends with status 1 without
// "xml dump:"; the dump is made inside its folder whatever that folder's
// name leads to, so that moving it just before the dump takes its place
// changes nothing: the dump is there, complete. As root and as a user.
TEST_F(SharedFolderSaves, ASecondUserWhoSwapsTheDumpsFolderTurnsNoDumpAside) {
  const struct {
    int step;
    bool written;
  } steps[] = {{qvtest::SecondUser::kFolderMade, false},
               {qvtest::SecondUser::kPlacing, true},
               {qvtest::SecondUser::kExchanged, false}};
  for (const bool asUser : {false, true}) {
    for (const bool earlier : {false, true}) {
      for (const auto& s : steps) {
        const int step = s.step;
        SCOPED_TRACE(std::string(asUser ? "a user" : "root") + (earlier ? " over an earlier dump" : "") + " step " +
                     std::to_string(step));
        const fs::path victim = privateFile(asUser);
        fs::remove_all(at("shared"));
        fs::remove_all(at("alone"));
        fs::create_directory(at("shared"));
        fs::create_directory(at("alone"));
        ::chmod(at("shared").c_str(), 0777);
        if (asUser) {
          qvtest::giveToOtherUser(at("alone"));
        }
        // The dump as a run nobody gets in the way of writes it.
        ASSERT_EQ(run("QVDUMP DRAWING TARGET", "", asUser, at("alone")), 0) << log_;
        const std::map<std::string, std::string> written = treeOf(at("alone/drawing.dxf_dump"));
        ASSERT_FALSE(written.empty());
        const fs::path dump = at("shared/drawing.dxf_dump");
        if (earlier) {
          ASSERT_EQ(run("QVDUMP DRAWING TARGET", "", asUser, at("shared")), 0) << log_;
          put(dump / "sections/earlier.xml", "earlier", 0644);
          if (asUser) {
            ASSERT_EQ(::chown((dump / "sections/earlier.xml").c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
          }
        }
        const std::map<std::string, std::string> before = treeOf(dump);
        const std::string shared = at("shared").string();
        qvtest::SecondUser second(step, [&](const qvtest::SaveStepSeen& seen) {
          if (seen.folder != shared)
            return;
          const fs::path moved = step == qvtest::SecondUser::kExchanged ? fs::path(seen.target)
                                                                        : fs::path(seen.folder) / seen.made;
          fs::rename(moved, fs::path(seen.folder) / "stolen");
          fs::create_symlink(at("private"), moved);
        });
        ASSERT_TRUE(second.started());
        const int status = run("QVDUMP DRAWING TARGET", second.environment(), asUser, at("shared"));
        EXPECT_EQ(second.finish(), 1) << log_;
        EXPECT_EQ(status, s.written ? 0 : 1) << log_;
        EXPECT_EQ(log_.find("xml dump:") != std::string::npos, s.written) << log_;
        EXPECT_EQ(qvtest::namesIn(at("private")), std::set<std::string>{"mine.dwg"});
        EXPECT_EQ(contentOf(victim), "private");
        EXPECT_EQ(modeOf(victim), mode_t(0600));
        EXPECT_FALSE(fs::is_symlink(dump));
        // Compared whole; a difference shows as counts, not as the files.
        const std::map<std::string, std::string> after = treeOf(dump);
        const std::map<std::string, std::string>& expected = s.written ? written : before;
        EXPECT_TRUE(after == expected) << after.size() << " files and folders, not the " << expected.size()
                                       << " expected";
        EXPECT_TRUE(fs::is_empty(at("shared/stolen")));
      }
    }
  }
}

// qvdump builds the XML dump inside a private folder through that folder's
// descriptor; what it tells of the dump names the dump's own place, the
// folder the user gave and the dump's name in it. A file system that runs
// out of room for files while the dump's folders are made (root mounts one
// in a mount namespace of the run's own, its room for so many files) gives
// the error with that name, never the descriptor's, and leaves nothing.
// As root and as a user.
TEST_F(SharedFolderSaves, TheDumpsErrorsNameItsOwnPlace) {
  const struct {
    int files;          // the file system's room
    const char* where;  // the folder of the dump the error names
  } cases[] = {{4, "drawing.dxf_dump/temp"}, {8, "drawing.dxf_dump/sections/Handles"}};
  const fs::path small = at("small");
  fs::create_directory(small);
  for (const bool asUser : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(asUser ? "a user" : "root") + " room for " + std::to_string(c.files));
      const std::string command = "unshare -m sh -c \"mount -t tmpfs -o nr_inodes=" + std::to_string(c.files) +
                                  ",mode=1777 tmpfs '" + small.string() + "' && " +
                                  (asUser ? qvtest::otherUserCommand() : "") + "'" + QVDUMP_PROGRAM + "' '" +
                                  at("drawing.dxf").string() + "' '" + small.string() +
                                  "'; echo status=\\$?; ls -A '" + small.string() + "'\" > '" +
                                  at("run.log").string() + "' 2>&1";
      const int raw = std::system(command.c_str());
      log_ = contentOf(at("run.log"));
      if (!WIFEXITED(raw) || log_.find("status=") == std::string::npos)
        GTEST_SKIP() << "no mount namespace here: " << log_;
      EXPECT_NE(log_.find("status=1"), std::string::npos) << log_;
      EXPECT_NE(log_.find("error: the XML dump of drawing.dxf failed: the folder " + (small / c.where).string() +
                          " could not be made: No space left on device\n"),
                std::string::npos)
          << log_;
      EXPECT_EQ(log_.find("/proc/"), std::string::npos) << log_;
      // Nothing of the dump is left: no name follows the status line.
      const std::string after = log_.substr(log_.find("status="));
      EXPECT_EQ(after.find('\n'), after.size() - 1) << log_;
    }
  }
}

}  // namespace
