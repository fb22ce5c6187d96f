// Where a save writes: under any name a user gives, in any locale; through
// a link into the file it leads to; never over a folder, FIFO or device;
// and under a name as long as the system takes.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Logger/FileName.h>

#include "QvFileNames.h"
#include "QvOtherUser.h"
#include "QvSecondUser.h"
#include "QvXmlFiles.h"
#include "support/DrawingSaves.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qvtest::SaveForm;

// One of each writer: the R2004 and the R2000 DWG managers, the DXF writer.
const SaveForm kForms[] = {{"DWG AC1032", false, 33}, {"DWG AC1015", false, 23}, {"DXF R2018", true, 33}};
constexpr wchar_t kMarker[] = L"Marker";

std::string extensionOf(const SaveForm& form) { return form.dxf ? ".dxf" : ".dwg"; }

// A drawing that a read of its file is known by: a layer of its own.
std::unique_ptr<QVDbDatabase> markedDrawing() {
  auto db = std::make_unique<QVDbDatabase>(true, false);
  auto* table = db->getLayerTableId().openObject<QVDbLayerTable>(QVDB::kForWrite);
  EXPECT_NE(table, nullptr);
  if (table != nullptr) {
    auto* layer = new QVDbLayerTableRecord();
    layer->setName(kMarker);
    QVDbObjectId id;
    EXPECT_EQ(table->add(id, layer), QVDB::eOk);
    layer->close();
    table->close();
  }
  return db;
}

// Whether the file at the bytes reads back as the marked drawing.
bool readsAsMarked(const fs::path& file) {
  QVDbDatabase db(false, true);
  if (db.ReadFile(QVFileName::fromPath(file).c_str()) != QVDB::eOk)
    return false;
  auto* table = db.getLayerTableId().openObject<QVDbLayerTable>(QVDB::kForRead);
  const bool marked = table != nullptr && table->has(kMarker);
  if (table != nullptr)
    table->close();
  return marked;
}

class SaveTargets : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
  fs::path at(const std::string& bytes) const { return fs::path(dir.path()) / bytes; }

  qvtest::TempDir dir;
};

class SaveNames : public SaveTargets, public ::testing::WithParamInterface<const char*> {};

// Also in a folder of such a name; the read takes the name back in the
// same locale.
TEST_P(SaveNames, EveryFormSavesUnderTheNameGiven) {
  const qvtest::CtypeLocale locale(GetParam());
  ASSERT_TRUE(locale.taken()) << GetParam();
  const std::unique_ptr<QVDbDatabase> db = markedDrawing();
  fs::create_directory(at(qvtest::kUserNames[0].stem));
  for (const std::string& folder : {std::string(), std::string(qvtest::kUserNames[0].stem) + "/"}) {
    for (const qvtest::UserName& name : qvtest::kUserNames) {
      for (const SaveForm& form : kForms) {
        SCOPED_TRACE(folder + name.stem + " " + form.name);
        const fs::path file = at(folder + name.stem + extensionOf(form));
        ASSERT_EQ(qvtest::saveIn(*db, form, file), QVDB::eOk);
        EXPECT_TRUE(readsAsMarked(file));
      }
    }
  }
  std::set<std::string> expected = {qvtest::kUserNames[0].stem};
  for (const qvtest::UserName& name : qvtest::kUserNames)
    for (const char* extension : {".dwg", ".dxf"})
      expected.insert(name.stem + std::string(extension));
  std::set<std::string> inside = expected;
  inside.erase(qvtest::kUserNames[0].stem);
  EXPECT_EQ(qvtest::namesIn(dir.path()), expected);
  EXPECT_EQ(qvtest::namesIn(at(qvtest::kUserNames[0].stem)), inside);
}

INSTANTIATE_TEST_SUITE_P(Locales, SaveNames, ::testing::ValuesIn(qvtest::kCtypeLocales),
                         [](const auto& info) { return std::string(info.param) == "C" ? "C" : "CUtf8"; });

// The link stays a link, and the file it leads to, wherever that lies, is
// the new file; nothing else is left beside either.
TEST_F(SaveTargets, ALinkIsFollowedToTheFileItReplaces) {
  for (const SaveForm& form : kForms) {
    const std::string ext = extensionOf(form);
    const fs::path folder = at(std::to_string(form.version) + ext);
    fs::create_directories(folder / "sub");
    const struct {
      std::string link;
      std::string leadsTo;  // as the link holds it
      std::string file;     // the file written, from the folder
    } cases[] = {
        {"relative" + ext, "real" + ext, "real" + ext},
        {"absolute" + ext, (folder / ("real" + ext)).native(), "real" + ext},
        {"chain" + ext, "relative" + ext, "real" + ext},
        {"into-sub" + ext, "sub/inner" + ext, "sub/inner" + ext},
        {"sub/up" + ext, "../real" + ext, "real" + ext},
        {"dangling" + ext, "made-by-the-save" + ext, "made-by-the-save" + ext},
    };
    for (const auto& c : cases)
      fs::create_symlink(c.leadsTo, folder / c.link);
    const std::unique_ptr<QVDbDatabase> db = markedDrawing();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.link + " " + form.name);
      for (const std::string old : {"real", "sub/inner"})
        qvtest::writeFile((folder / (old + ext)).native(), "old");
      fs::remove(folder / ("made-by-the-save" + ext));
      ASSERT_EQ(qvtest::saveIn(*db, form, folder / c.link), QVDB::eOk);
      EXPECT_EQ(fs::read_symlink(folder / c.link), c.leadsTo);
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / c.file)));
      EXPECT_TRUE(readsAsMarked(folder / c.file));
    }
    std::set<std::string> names = {"sub"};
    for (const char* name : {"made-by-the-save", "real", "relative", "absolute", "chain", "into-sub", "dangling"})
      names.insert(name + ext);
    EXPECT_EQ(qvtest::namesIn(folder), names);
    EXPECT_EQ(qvtest::namesIn(folder / "sub"), (std::set<std::string>{"inner" + ext, "up" + ext}));
  }
}

// As the read refuses them: nothing is opened, made or replaced.
TEST_F(SaveTargets, WhatIsNoRegularFileIsRefusedAndLeftAlone) {
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
  // Held open for reading, so that a save that wrongly opened it for
  // writing would not wait, and what it wrote would show.
  const int reader = ::open(at("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  fs::create_directory(at("folder"));
  fs::create_symlink("fifo", at("to-fifo"));
  fs::create_symlink("folder", at("to-folder"));
  const std::set<std::string> before = qvtest::namesIn(dir.path());
  for (const SaveForm& form : kForms) {
    const std::unique_ptr<QVDbDatabase> db = markedDrawing();
    for (const char* target : {"fifo", "folder", "to-fifo", "to-folder"}) {
      SCOPED_TRACE(std::string(target) + " " + form.name);
      EXPECT_EQ(qvtest::saveIn(*db, form, at(target)), QVDB::eFileExists);
    }
  }
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);
  ::close(reader);
  struct stat info {};
  ASSERT_EQ(::lstat(at("fifo").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(at("folder"))));
  EXPECT_TRUE(fs::is_empty(at("folder")));
  EXPECT_TRUE(fs::is_symlink(at("to-fifo")) && fs::is_symlink(at("to-folder")));
  EXPECT_EQ(qvtest::namesIn(dir.path()), before);
}

// The save replaces the name it was given, all or nothing: another name of
// the same file keeps what it held.
TEST_F(SaveTargets, AHardLinkIsSplitOff) {
  for (const SaveForm& form : kForms) {
    SCOPED_TRACE(form.name);
    const std::string first = "first" + extensionOf(form);
    const std::string second = "second" + extensionOf(form);
    qvtest::writeFile(at(first).native(), "old");
    fs::create_hard_link(at(first), at(second));
    const std::unique_ptr<QVDbDatabase> db = markedDrawing();
    ASSERT_EQ(qvtest::saveIn(*db, form, at(first)), QVDB::eOk);
    EXPECT_TRUE(readsAsMarked(at(first)));
    EXPECT_EQ(qvtest::readFile(at(second).native()), "old");
    EXPECT_EQ(fs::hard_link_count(at(second)), 1u);
    fs::remove(at(first));
    fs::remove(at(second));
  }
}

// The file beside, which the save writes first, is named within the limit
// too.
TEST_F(SaveTargets, ANameAsLongAsTheSystemTakesSaves) {
  const long limit = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 8);
  std::string cyrillic;
  while (cyrillic.size() + 2 + 4 <= static_cast<std::size_t>(limit))
    cyrillic += "\xD0\xB6";
  for (const std::string& stem : {std::string(static_cast<std::size_t>(limit) - 4, 'a'), cyrillic}) {
    for (const SaveForm& form : kForms) {
      SCOPED_TRACE(std::to_string(stem.size()) + " " + form.name);
      const fs::path file = at(stem + extensionOf(form));
      const std::unique_ptr<QVDbDatabase> db = markedDrawing();
      ASSERT_EQ(qvtest::saveIn(*db, form, file), QVDB::eOk);
      EXPECT_TRUE(readsAsMarked(file));
      fs::remove(file);
      EXPECT_TRUE(fs::is_empty(dir.path()));
    }
  }
}


// A file its user may not write is refused before the save converts
// anything, though the folder would let a new file take its place; a file
// they may write in a folder they may not cannot be replaced either. Both
// keep what they held, and nothing is left beside them.
TEST_F(SaveTargets, WhatItsUserMayNotReplaceIsRefusedAndKept) {
  qvtest::giveToOtherUser(dir.path());
  fs::create_directory(at("closed"));
  for (const SaveForm& form : kForms) {
    qvtest::writeFile(at("ro" + extensionOf(form)).native(), "old");
    fs::permissions(at("ro" + extensionOf(form)), static_cast<fs::perms>(0444));
    qvtest::writeFile(at("closed/rw" + extensionOf(form)).native(), "old");
    fs::permissions(at("closed/rw" + extensionOf(form)), static_cast<fs::perms>(0666));
  }
  qvtest::giveToOtherUser(at("closed"));
  fs::permissions(at("closed"), static_cast<fs::perms>(0555));
  const std::unique_ptr<QVDbDatabase> db = markedDrawing();
  const int answer = qvtest::asOtherUser([&] {
    int failed = 0;
    for (std::size_t i = 0; i < std::size(kForms); ++i) {
      const SaveForm& form = kForms[i];
      if (qvtest::saveIn(*db, form, at("ro" + extensionOf(form))) != QVDB::eFileAccessErr)
        failed |= 1 << (2 * i);
      if (qvtest::saveIn(*db, form, at("closed/rw" + extensionOf(form))) != QVDB::eFileAccessErr)
        failed |= 2 << (2 * i);
    }
    return failed;
  });
  EXPECT_EQ(answer, 0) << "bits of the failed cases";
  std::set<std::string> names = {"closed"}, closed;
  for (const SaveForm& form : kForms) {
    SCOPED_TRACE(form.name);
    EXPECT_TRUE(qvtest::readFile(at("ro" + extensionOf(form)).native()) == "old");
    EXPECT_EQ(fs::status(at("ro" + extensionOf(form))).permissions(), static_cast<fs::perms>(0444));
    EXPECT_TRUE(qvtest::readFile(at("closed/rw" + extensionOf(form)).native()) == "old");
    names.insert("ro" + extensionOf(form));
    closed.insert("rw" + extensionOf(form));
  }
  EXPECT_EQ(qvtest::namesIn(dir.path()), names);
  EXPECT_EQ(qvtest::namesIn(at("closed")), closed);
  fs::permissions(at("closed"), static_cast<fs::perms>(0755));
}

// A second user who may write the folder renames a link to a private file
// over the save's new file at the step they aim at: every writer writes
// through the file it made, the private file keeps its content and mode,
// the link never takes the target's place, and the save fails with the
// target as it was. As root and as a user.
TEST_F(SaveTargets, ASecondUserOfTheFolderTurnsNoWriterAside) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can act as a second user";
  ::chmod(dir.path().c_str(), 0755);
  const fs::path privateFolder = at("private");
  const fs::path shared = at("shared");
  const std::unique_ptr<QVDbDatabase> db = markedDrawing();
  for (const bool asUser : {false, true}) {
    for (const int step : {qvtest::SecondUser::kMade, qvtest::SecondUser::kPlacing}) {
      for (const SaveForm& form : kForms) {
        SCOPED_TRACE(std::string(asUser ? "a user " : "root ") + form.name + " step " + std::to_string(step));
        fs::remove_all(privateFolder);
        fs::remove_all(shared);
        fs::create_directory(privateFolder);
        fs::create_directory(shared);
        ::chmod(shared.c_str(), 0777);
        const fs::path victim = privateFolder / "drawing.dwg";
        qvtest::writeFile(victim.native(), "private");
        ::chmod(victim.c_str(), 0600);
        const fs::path target = shared / ("report" + extensionOf(form));
        qvtest::writeFile(target.native(), "old");
        if (asUser) {
          ASSERT_EQ(::chown(privateFolder.c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
          ASSERT_EQ(::chown(victim.c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
          ASSERT_EQ(::chown(target.c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
        }
        ::chmod(privateFolder.c_str(), 0700);
        qvtest::SecondUser second(step, [&](const qvtest::SaveStepSeen& seen) {
          const fs::path planted = fs::path(seen.folder) / "planted";
          fs::create_symlink(victim, planted);
          fs::rename(planted, fs::path(seen.folder) / seen.made);
        });
        ASSERT_TRUE(second.started());
        second.reachFromHere();
        const auto save = [&] { return qvtest::saveIn(*db, form, target) == QVDB::eFileAccessErr ? 0 : 1; };
        EXPECT_EQ(asUser ? qvtest::asOtherUser(save) : save(), 0);
        EXPECT_EQ(second.finish(), 1);
        EXPECT_EQ(qvtest::readFile(victim.native()), "private");
        EXPECT_EQ(fs::status(victim).permissions(), static_cast<fs::perms>(0600));
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_EQ(qvtest::readFile(target.native()), "old");
      }
    }
  }
}

}  // namespace
