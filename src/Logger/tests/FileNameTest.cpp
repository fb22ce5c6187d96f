#include <QV/Logger/FileName.h>

#include <QvFileNames.h>
#include <QvOtherUser.h>
#include <QvSecondUser.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <iconv.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using QVFileName::Replacement;
using QVFileName::SaveTarget;

// Wide names and their bytes, written out by hand.
struct Named {
  const wchar_t* wide;
  const char* bytes;
};
const Named kNames[] = {
    {L"plain.dwg", "plain.dwg"},
    {L"\x43A\x43E\x43F\x438\x44F.dwg", "\xD0\xBA\xD0\xBE\xD0\xBF\xD0\xB8\xD1\x8F.dwg"},  // копия
    {L"\xDC" L"bersicht.dxf", "\xC3\x9C" "bersicht.dxf"},                                   // Übersicht
    {L"\x56FE\x7EB8.pdf", "\xE5\x9B\xBE\xE7\xBA\xB8.pdf"},
    {L"\x1F600.dwg", "\xF0\x9F\x98\x80.dwg"},
    // A pair, as a name read from 16-bit units holds the same character.
    {L"\xD83D\xDE00.dwg", "\xF0\x9F\x98\x80.dwg"},
};

// Whatever the locale of the process: a name is the same bytes in each.
class Locales : public ::testing::TestWithParam<const char*> {};

TEST_P(Locales, NamesAreTheirUtf8Bytes) {
  const qvtest::CtypeLocale locale(GetParam());
  ASSERT_TRUE(locale.taken()) << GetParam();
  for (const Named& n : kNames) {
    SCOPED_TRACE(n.bytes);
    std::string bytes;
    ASSERT_TRUE(QVFileName::toBytes(n.wide, bytes));
    EXPECT_EQ(bytes, n.bytes);
    EXPECT_EQ(QVFileName::toPath(n.wide).native(), n.bytes);
    EXPECT_EQ(QVFileName::shown(n.wide), n.bytes);
    std::string back;
    ASSERT_TRUE(QVFileName::toBytes(QVFileName::toWide(n.bytes), back));
    EXPECT_EQ(back, n.bytes);
  }
  EXPECT_EQ(QVFileName::toWide("\xD0\xBA\xD0\xBE\xD0\xBF\xD0\xB8\xD1\x8F"), L"\x43A\x43E\x43F\x438\x44F");
}

INSTANTIATE_TEST_SUITE_P(FileName, Locales, ::testing::ValuesIn(qvtest::kCtypeLocales));

// Bytes that are no UTF-8 come back as they were.
TEST(FileName, BytesThatAreNoUtf8NameTheSameFileAgain) {
  const struct {
    const char* bytes;
    std::wstring wide;
  } cases[] = {
      {"\xDC" "bersicht.dwg", std::wstring(L"\xDCDC") + L"bersicht.dwg"},  // Latin-1
      {"\xC0\xAF", L"\xDCC0\xDCAF"},                                       // overlong '/'
      {"\xED\xA0\x80", L"\xDCED\xDCA0\xDC80"},                             // a surrogate
      {"a\xD0", L"a\xDCD0"},                                               // cut
      {"\xF4\x90\x80\x80", L"\xDCF4\xDC90\xDC80\xDC80"},                   // beyond U+10FFFF
      {"\xFF\xD0\xBA", L"\xDCFF\x43A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(QVFileName::toWide(c.bytes), c.wide);
    std::string back;
    ASSERT_TRUE(QVFileName::toBytes(c.wide, back));
    EXPECT_EQ(back, c.bytes);
    EXPECT_EQ(QVFileName::fromPath(fs::path(c.bytes)), c.wide);
  }
}

TEST(FileName, CharactersNoNameHoldsAreRefused) {
  const std::wstring cases[] = {
      std::wstring(L"a\0b", 3), L"a\xD800", L"\xD800x", L"\xDC10", L"\xDFFF", std::wstring(1, wchar_t(0x110000)),
  };
  for (const std::wstring& wide : cases) {
    SCOPED_TRACE(testing::PrintToString(wide));
    std::string bytes;
    EXPECT_FALSE(QVFileName::toBytes(wide, bytes));
    EXPECT_TRUE(QVFileName::toPath(wide).empty());
    EXPECT_NE(QVFileName::shown(wide).find('?'), std::string::npos);
  }
  EXPECT_EQ(QVFileName::shown(L"a\xD800" L"b"), "a?b");
}

// The C library's UTF-8 (iconv) as the oracle: the bytes of `text` in
// `to`, false when it refuses them.
bool iconvert(const std::string& text, const char* from, const char* to, std::string& out) {
  iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1))
    return false;
  std::string in = text;
  out.assign(in.size() * 4 + 16, '\0');
  char* src = in.data();
  std::size_t left = in.size();
  char* dst = out.data();
  std::size_t room = out.size();
  const bool whole = ::iconv(cd, &src, &left, &dst, &room) != static_cast<std::size_t>(-1) && left == 0;
  ::iconv_close(cd);
  out.resize(out.size() - room);
  return whole;
}

TEST(FileName, AgreesWithTheSystemsUtf8) {
  // Every character a name holds, at once.
  std::wstring all;
  std::string utf32;
  for (std::uint32_t c = 1; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF)
      continue;
    all += static_cast<wchar_t>(c);
    for (int shift = 0; shift < 32; shift += 8)
      utf32 += static_cast<char>((c >> shift) & 0xFF);
  }
  std::string expected;
  ASSERT_TRUE(iconvert(utf32, "UTF-32LE", "UTF-8", expected));
  std::string bytes;
  ASSERT_TRUE(QVFileName::toBytes(all, bytes));
  EXPECT_TRUE(bytes == expected);
  EXPECT_TRUE(QVFileName::toWide(bytes) == all);
  // Byte strings at the edges of every lead byte's range: those the
  // system reads as UTF-8 read as the same characters, the others keep
  // their bytes apart; all come back as they were.
  std::vector<std::string> cases;
  for (unsigned a = 0x80; a <= 0xFF; ++a)
    for (unsigned b : {0x41u, 0x7Fu, 0x80u, 0x8Fu, 0x90u, 0x9Fu, 0xA0u, 0xBFu, 0xC0u})
      for (unsigned c : {0x7Fu, 0x80u, 0xBFu, 0xC0u})
        for (unsigned d : {0x80u, 0xBFu, 0xC0u})
          cases.push_back(std::string{char(a), char(b), char(c), char(d)});
  for (const std::string& text : cases) {
    std::string decoded;
    const bool valid = iconvert(text, "UTF-8", "UTF-32LE", decoded);
    const std::wstring wide = QVFileName::toWide(text);
    bool escaped = false;
    for (wchar_t ch : wide)
      escaped = escaped || (ch >= 0xDC80 && ch <= 0xDCFF);
    EXPECT_EQ(!escaped, valid) << testing::PrintToString(text);
    std::string back;
    ASSERT_TRUE(QVFileName::toBytes(wide, back));
    EXPECT_EQ(back, text);
  }
}

class SaveTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "filename-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path at(const std::string& name) const { return folder_ / name; }
  void file(const std::string& name) const { ::close(::open(at(name).c_str(), O_CREAT | O_WRONLY, 0644)); }

  fs::path folder_;
};

TEST_F(SaveTargets, LinksLeadToTheFileTheSaveReplaces) {
  file("real.dwg");
  fs::create_directory(at("sub"));
  file("sub/inner.dwg");
  fs::create_symlink("real.dwg", at("relative.dwg"));
  fs::create_symlink(at("real.dwg"), at("absolute.dwg"));
  fs::create_symlink("relative.dwg", at("chain.dwg"));
  fs::create_symlink("inner.dwg", at("sub/link.dwg"));
  fs::create_symlink("missing.dwg", at("dangling.dwg"));
  fs::create_symlink("loop-b.dwg", at("loop-a.dwg"));
  fs::create_symlink("loop-a.dwg", at("loop-b.dwg"));
  ASSERT_EQ(::mkfifo(at("fifo.dwg").c_str(), 0644), 0);
  fs::create_symlink("fifo.dwg", at("to-fifo.dwg"));
  fs::create_directory(at("folder.dwg"));
  fs::create_symlink("/dev/null", at("to-null.dwg"));

  const struct {
    const char* name;
    SaveTarget::Kind kind;
    const char* file;
  } cases[] = {
      {"new.dwg", SaveTarget::kMissing, "new.dwg"},
      {"real.dwg", SaveTarget::kRegular, "real.dwg"},
      {"relative.dwg", SaveTarget::kRegular, "real.dwg"},
      {"chain.dwg", SaveTarget::kRegular, "real.dwg"},
      {"sub/link.dwg", SaveTarget::kRegular, "sub/inner.dwg"},
      {"dangling.dwg", SaveTarget::kMissing, "missing.dwg"},
      {"loop-a.dwg", SaveTarget::kUnresolved, nullptr},
      {"fifo.dwg", SaveTarget::kOther, "fifo.dwg"},
      {"to-fifo.dwg", SaveTarget::kOther, "fifo.dwg"},
      {"folder.dwg", SaveTarget::kOther, "folder.dwg"},
      {"to-null.dwg", SaveTarget::kOther, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SaveTarget target = QVFileName::saveTarget(at(c.name));
    EXPECT_EQ(target.kind, c.kind);
    if (c.file) {
      EXPECT_TRUE(fs::equivalent(target.file.parent_path(), at(c.file).parent_path()) &&
                  target.file.filename() == at(c.file).filename())
          << target.file;
    }
  }
  EXPECT_EQ(QVFileName::saveTarget(at("absolute.dwg")).file, at("real.dwg"));
  EXPECT_EQ(QVFileName::saveTarget(at("to-null.dwg")).file, fs::path("/dev/null"));
  // Looked at only: a device is never opened.
  EXPECT_EQ(QVFileName::saveTarget("/dev/null").kind, SaveTarget::kOther);
  EXPECT_EQ(QVFileName::saveTarget("/dev/full").kind, SaveTarget::kOther);
}

TEST_F(SaveTargets, TheNameBesideStaysWithinTheLimitAndTakesWholeCharacters) {
  const std::string tag = ".~12345-0";
  const long limit = ::pathconf(folder_.c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 0);
  std::string cyrillic;
  for (int i = 0; i < 120; ++i)
    cyrillic += "\xD0\xB6";  // ж
  const struct {
    std::string name;
    bool keepExtension;
    std::string expected;  // empty: cut, checked by its length
  } cases[] = {
      {"short.dwg", false, "short.dwg" + tag},
      {"short.dwg", true, "short" + tag + ".dwg"},
      {std::string(246, 'a') + ".dwg", false, ""},
      {std::string(246, 'a') + ".dwg", true, ""},
      {cyrillic + ".dxf", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path beside = QVFileName::besideName(at(c.name), tag, c.keepExtension);
    EXPECT_EQ(beside.parent_path(), folder_);
    const std::string name = beside.filename().native();
    if (!c.expected.empty()) {
      EXPECT_EQ(name, c.expected);
      continue;
    }
    EXPECT_LE(name.size(), static_cast<std::size_t>(limit));
    EXPECT_EQ(name.substr(name.size() - tag.size() - (c.keepExtension ? 4 : 0), tag.size()), tag);
    if (c.keepExtension) {
      EXPECT_EQ(beside.extension(), ".dwg");
    }
    // Cut between characters: no byte of it reads as an escaped one.
    for (wchar_t ch : QVFileName::fromPath(beside.filename()))
      EXPECT_FALSE(ch >= 0xDC80 && ch <= 0xDCFF) << name;
    const int made = ::open(beside.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    EXPECT_GE(made, 0) << name.size();
    ::close(made);
  }
}


std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const fs::path& file, const std::string& text, mode_t mode) {
  std::ofstream(file, std::ios::binary) << text;
  fs::permissions(file, static_cast<fs::perms>(mode));
}

mode_t modeOf(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The new file is written and takes the place of the file the name leads
// to, with that file's permissions; the link stays, nothing else is left.
// One not committed leaves the file as it was.
TEST_F(SaveTargets, AReplacementTakesThePlaceOfTheFileWithItsPermissions) {
  put(at("real.dwg"), "old", 0640);
  fs::create_symlink("real.dwg", at("link.dwg"));
  {
    Replacement replacement(at("link.dwg"));
    ASSERT_EQ(replacement.refusal(), Replacement::kNone);
    EXPECT_EQ(replacement.target(), at("real.dwg"));
    EXPECT_EQ(replacement.file().parent_path(), folder_);
    put(replacement.file(), "new", 0644);
    ASSERT_TRUE(replacement.commit());
  }
  EXPECT_EQ(contentOf(at("real.dwg")), "new");
  EXPECT_EQ(modeOf(at("real.dwg")), mode_t(0640));
  EXPECT_TRUE(fs::is_symlink(at("link.dwg")));
  {
    Replacement replacement(at("real.dwg"));
    ASSERT_EQ(replacement.refusal(), Replacement::kNone);
    put(replacement.file(), "not taken", 0644);
  }
  EXPECT_EQ(contentOf(at("real.dwg")), "new");
  {
    Replacement replacement(at("made.dwg"));
    ASSERT_EQ(replacement.refusal(), Replacement::kNone);
    put(replacement.file(), "made", 0644);
    ASSERT_TRUE(replacement.commit());
  }
  EXPECT_EQ(contentOf(at("made.dwg")), "made");
  EXPECT_EQ(qvtest::namesIn(folder_), (std::set<std::string>{"link.dwg", "made.dwg", "real.dwg"}));
}

// Refused before anything is made: what no save replaces, and a name whose
// file cannot be made, with the system's reason.
TEST_F(SaveTargets, WhatNoSaveCanReplaceIsRefusedBeforeAnythingIsMade) {
  ASSERT_EQ(::mkfifo(at("fifo.dwg").c_str(), 0644), 0);
  fs::create_directory(at("folder.dwg"));
  fs::create_symlink("loop-b.dwg", at("loop-a.dwg"));
  fs::create_symlink("loop-a.dwg", at("loop-b.dwg"));
  const long limit = ::pathconf(folder_.c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 0);
  const struct {
    std::string name;
    Replacement::Refusal refusal;
    int error;
  } cases[] = {
      {"fifo.dwg", Replacement::kNotAFile, 0},
      {"folder.dwg", Replacement::kNotAFile, 0},
      {"loop-a.dwg", Replacement::kNotMade, ELOOP},
      {"missing/x.dwg", Replacement::kNotMade, ENOENT},
  };
  const std::set<std::string> before = qvtest::namesIn(folder_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Replacement replacement(at(c.name));
    EXPECT_EQ(replacement.refusal(), c.refusal);
    if (c.error != 0) {
      EXPECT_EQ(replacement.error(), c.error);
    }
    EXPECT_TRUE(replacement.file().empty());
    EXPECT_FALSE(replacement.commit());
  }
  EXPECT_EQ(qvtest::namesIn(folder_), before);
  EXPECT_TRUE(fs::is_empty(at("folder.dwg")));
  // A name longer than the folder takes is refused before anything is
  // made: nothing of the save runs for a file that cannot take its place.
  {
    Replacement replacement(at(std::string(static_cast<std::size_t>(limit) + 1, 'a')));
    EXPECT_EQ(replacement.refusal(), Replacement::kNotMade);
    EXPECT_EQ(replacement.error(), ENAMETOOLONG);
    EXPECT_TRUE(replacement.file().empty());
    EXPECT_FALSE(replacement.commit());
  }
  EXPECT_EQ(qvtest::namesIn(folder_), before);
}

// A user may replace a file of a folder they may write; a write-protected
// file is refused all the same. A file they may write in a folder they may
// not cannot be replaced: no new file can be made beside it.
TEST_F(SaveTargets, AFileItsUserMayNotWriteIsRefused) {
  qvtest::giveToOtherUser(folder_);
  put(at("ro.dwg"), "kept", 0444);
  fs::create_directory(at("closed"));
  put(at("closed/rw.dwg"), "kept", 0666);
  qvtest::giveToOtherUser(at("closed"));
  fs::permissions(at("closed"), static_cast<fs::perms>(0555));
  const int answer = qvtest::asOtherUser([this] {
    int failed = 0;
    Replacement ro(at("ro.dwg"));
    if (ro.refusal() != Replacement::kNotWritable || ro.error() != EACCES || !ro.file().empty())
      failed |= 1;
    Replacement closed(at("closed/rw.dwg"));
    if (closed.refusal() != Replacement::kNotMade || closed.error() != EACCES)
      failed |= 2;
    Replacement fresh(at("fresh.dwg"));
    if (fresh.refusal() != Replacement::kNone)
      failed |= 4;
    return failed;
  });
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(contentOf(at("ro.dwg")), "kept");
  EXPECT_EQ(modeOf(at("ro.dwg")), mode_t(0444));
  EXPECT_EQ(contentOf(at("closed/rw.dwg")), "kept");
  EXPECT_EQ(qvtest::namesIn(folder_), (std::set<std::string>{"closed", "ro.dwg"}));
  EXPECT_EQ(qvtest::namesIn(at("closed")), (std::set<std::string>{"rw.dwg"}));
  fs::permissions(at("closed"), static_cast<fs::perms>(0755));
}

// The mode of the file in place when owner or group cannot be kept: no one
// gains access the replaced file did not give them. Modes as octal digits
// of owner, group, others.
TEST(KeptMode, NoOneGainsAccessWhenOwnerOrGroupChange) {
  const struct {
    const char* what;
    mode_t was;
    bool ownerKept, groupKept, ownerWasInGroup;
    mode_t kept;
  } cases[] = {
      {"both kept", 04750, true, true, false, 04750},
      {"group lost: its members, now others, had less", 0664, true, false, false, 0644},
      {"group lost: others had less than the group", 0640, true, false, false, 0600},
      {"owner lost: the new owner had the group's share", 0660, false, true, true, 0660},
      {"owner lost: the new owner had the others' share", 0646, false, false, false, 0644},
      {"owner lost: the old owner, now among the others, had less", 0466, false, true, true, 0644},
      {"special bits go with another owner", 06775, false, true, true, 0775},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    struct stat was {};
    was.st_mode = S_IFREG | c.was;
    was.st_uid = 100;
    was.st_gid = 200;
    EXPECT_EQ(QVFileName::keptMode(was, c.ownerKept ? 100 : 300, c.groupKept ? 200 : 400, c.ownerWasInGroup), c.kept);
  }
}

mode_t modeOfDescriptor(int file) {
  struct stat info {};
  return ::fstat(file, &info) == 0 ? info.st_mode & 07777 : 0;
}

// The new file is its user's alone until it is in place, written through
// its descriptor; then it has the replaced file's mode, or a new file's.
TEST_F(SaveTargets, TheNewFileIsPrivateUntilItIsInPlace) {
  put(at("shared.dwg"), "old", 0644);
  const mode_t mask = ::umask(027);
  for (const char* name : {"shared.dwg", "fresh.dwg"}) {
    SCOPED_TRACE(name);
    Replacement replacement(at(name));
    ASSERT_EQ(replacement.refusal(), Replacement::kNone);
    ASSERT_GE(replacement.descriptor(), 0);
    EXPECT_EQ(modeOfDescriptor(replacement.descriptor()), mode_t(0600));
    EXPECT_EQ(modeOf(replacement.file()), mode_t(0600));
    ASSERT_EQ(QVFileName::writeAll(replacement.descriptor(), "new"), 0);
    EXPECT_EQ(contentOf(replacement.file()), "new");
    ASSERT_TRUE(replacement.commit());
  }
  ::umask(mask);
  EXPECT_EQ(contentOf(at("shared.dwg")), "new");
  EXPECT_EQ(modeOf(at("shared.dwg")), mode_t(0644));
  EXPECT_EQ(modeOf(at("fresh.dwg")), mode_t(0640));
  EXPECT_EQ(qvtest::namesIn(folder_), (std::set<std::string>{"fresh.dwg", "shared.dwg"}));
}

// Root keeps another user's file theirs; a user who may not give a file to
// another keeps its group where a member, and narrows the mode otherwise.
TEST_F(SaveTargets, TheFileInPlaceKeepsItsOwnerAndGroupWhereTheSystemLets) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root makes files of other users";
  put(at("theirs.dwg"), "old", 0640);
  ASSERT_EQ(::chown(at("theirs.dwg").c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
  ASSERT_TRUE(QVFileName::saveBytes(at("theirs.dwg"), "by root").written());
  struct stat info {};
  ASSERT_EQ(::stat(at("theirs.dwg").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, qvtest::kOtherUser);
  EXPECT_EQ(info.st_gid, qvtest::kOtherUser);
  EXPECT_EQ(info.st_mode & 07777, mode_t(0640));
  EXPECT_EQ(contentOf(at("theirs.dwg")), "by root");

  // Root's file that others may write, saved by another user in a folder
  // they may write: theirs then, and the others keep no more than reading,
  // which root's group had.
  qvtest::giveToOtherUser(folder_);
  put(at("roots.dwg"), "old", 0646);
  const int answer = qvtest::asOtherUser([this] { return QVFileName::saveBytes(at("roots.dwg"), "by them").written() ? 0 : 1; });
  EXPECT_EQ(answer, 0);
  ASSERT_EQ(::stat(at("roots.dwg").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, qvtest::kOtherUser);
  EXPECT_EQ(info.st_mode & 07777, mode_t(0644));
  EXPECT_EQ(contentOf(at("roots.dwg")), "by them");
}

// In a folder everyone may write that is sticky, a link is followed only
// where the system's rule for such links would: it is the user's own or
// the folder owner's. Elsewhere links are followed as ever.
TEST_F(SaveTargets, ALinkOfAnotherUserInASharedStickyFolderIsNotFollowed) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root makes links of other users";
  put(at("private.dwg"), "private", 0600);
  fs::create_directory(at("sticky"));
  fs::create_directory(at("open"));
  ::chmod(at("sticky").c_str(), 01777);
  ::chmod(at("open").c_str(), 0777);
  const auto link = [&](const std::string& name, const std::string& to, uid_t owner) {
    fs::create_symlink(to, at(name));
    ASSERT_EQ(::lchown(at(name).c_str(), owner, owner), 0);
  };
  link("sticky/report.pdf", at("private.dwg"), qvtest::kSecondUser);
  link("sticky/dangling.pdf", at("made-through.dwg"), qvtest::kSecondUser);
  link("sticky/own.pdf", at("own.dwg"), qvtest::kOtherUser);
  link("sticky/folders.pdf", at("folders.dwg"), 0);
  link("open/report.pdf", at("open-target.dwg"), qvtest::kSecondUser);
  const struct {
    const char* name;
    bool asOther;  // saved by kOtherUser, else by root
    bool followed;
  } cases[] = {
      {"sticky/report.pdf", false, false}, {"sticky/report.pdf", true, false},
      {"sticky/dangling.pdf", false, false}, {"sticky/own.pdf", true, true},
      {"sticky/own.pdf", false, false},      {"sticky/folders.pdf", true, true},
      {"open/report.pdf", false, true},
  };
  qvtest::giveToOtherUser(folder_);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.asOther ? " as a user" : " as root"));
    const auto save = [&] {
      const QVFileName::Saved saved = QVFileName::saveBytes(at(c.name), "saved");
      if (c.followed)
        return saved.written() ? 0 : 1;
      return saved.refusal == Replacement::kSharedLink && !QVFileName::whyNotSaved(saved).empty() ? 0 : 2;
    };
    EXPECT_EQ(c.asOther ? qvtest::asOtherUser(save) : save(), 0);
    EXPECT_TRUE(fs::is_symlink(at(c.name)));
  }
  EXPECT_EQ(contentOf(at("private.dwg")), "private");
  EXPECT_FALSE(fs::exists(at("made-through.dwg")));
  EXPECT_EQ(contentOf(at("own.dwg")), "saved");
  EXPECT_EQ(contentOf(at("folders.dwg")), "saved");
  EXPECT_EQ(contentOf(at("open-target.dwg")), "saved");
  EXPECT_EQ(qvtest::namesIn(at("sticky")), (std::set<std::string>{"dangling.pdf", "folders.pdf", "own.pdf", "report.pdf"}));
}

// A second user who may write the folder and who, at the point of the save
// they aim at, renames a link to a private file over the new file (also
// just before it takes its place, after every check), over the target once
// the new file is in its place, or reads the new file: the private file is
// never written, its mode never changed, the link never left in the
// target's place, the new content never read; the save says it failed and
// leaves the earlier file in place. As root and as a user.
TEST_F(SaveTargets, ASecondUserOfTheFolderGainsNothingAtAnyStepOfASave) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can act as a second user";
  ::chmod(folder_.c_str(), 0755);
  fs::create_directory(at("private"));
  fs::create_directory(at("shared"));
  ::chmod(at("shared").c_str(), 0777);
  const struct {
    int step;
    bool swap;         // rename a link over a name, else read the new file
    bool overTarget;   // the target's name, else the new file's
    bool fresh;        // no file there before the save
  } steps[] = {{qvtest::SecondUser::kMade, true, false, false},
               {qvtest::SecondUser::kPlacing, true, false, false},
               {qvtest::SecondUser::kExchanged, true, true, false},
               {qvtest::SecondUser::kPlacing, true, false, true},
               {qvtest::SecondUser::kExchanged, true, true, true},
               {qvtest::SecondUser::kMade, false, false, false},
               {qvtest::SecondUser::kPlacing, false, false, false}};
  for (bool asUser : {false, true}) {
    for (const auto& s : steps) {
      SCOPED_TRACE(std::string(asUser ? "a user" : "root") + " step " + std::to_string(s.step) +
                   (s.swap ? s.overTarget ? " swap the target" : " swap" : " read") + (s.fresh ? " fresh" : ""));
      const fs::path victim = at("private/drawing.dwg");
      put(victim, "private", 0600);
      ::chmod(at("private").c_str(), 0700);
      if (asUser) {
        ASSERT_EQ(::chown(at("private").c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
        ASSERT_EQ(::chown(victim.c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
      }
      const fs::path target = at("shared/report.dwg");
      if (!s.fresh) {
        put(target, "old", 0600);
      }
      if (asUser && !s.fresh) {
        ASSERT_EQ(::chown(target.c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
      }
      const fs::path seen = at("shared/seen");
      fs::remove(seen);
      qvtest::SecondUser second(s.step, [&](const qvtest::SaveStepSeen& at) {
        const fs::path made = fs::path(at.folder) / at.made;
        if (s.swap) {
          const fs::path planted = fs::path(at.folder) / "planted";
          fs::create_symlink(victim, planted);
          fs::rename(planted, s.overTarget ? fs::path(at.target) : made);
          return;
        }
        const int file = ::open(made.c_str(), O_RDONLY);
        std::ofstream(seen) << (file >= 0 ? "read" : "refused");
        if (file >= 0)
          ::close(file);
      });
      ASSERT_TRUE(second.started());
      second.reachFromHere();
      const int answer = [&] {
        const auto save = [&] {
          const QVFileName::Saved saved = QVFileName::saveBytes(target, "new");
          return saved.written() ? 1 : saved.error == QVFileName::detail::kNewFileTaken ? 2 : 3;
        };
        return asUser ? qvtest::asOtherUser(save) : save();
      }();
      EXPECT_EQ(second.finish(), 1);
      EXPECT_EQ(answer, s.swap ? 2 : 1);
      EXPECT_EQ(contentOf(victim), "private");
      EXPECT_EQ(modeOf(victim), mode_t(0600));
      EXPECT_FALSE(fs::is_symlink(target));
      if (s.fresh) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
      } else {
        EXPECT_EQ(contentOf(target), s.swap ? "old" : "new");
      }
      if (!s.swap) {
        EXPECT_EQ(contentOf(seen), "refused");
      }
      fs::remove_all(at("shared"));
      fs::create_directory(at("shared"));
      ::chmod(at("shared").c_str(), 0777);
    }
  }
}

// Fills a new folder through its descriptor: a file "part" holding the
// text, a folder "sub" holding "inner".
void fill(const QVFileName::PrivateFolder& aside, const std::string& text) {
  const int part = QVFileName::makeFileIn(aside.descriptor(), "part");
  ASSERT_GE(part, 0);
  EXPECT_EQ(QVFileName::writeAll(part, text), 0);
  ::close(part);
  const int sub = QVFileName::makeFolderIn(aside.descriptor(), "sub");
  ASSERT_GE(sub, 0);
  const int inner = QVFileName::makeFileIn(sub, "inner");
  ASSERT_GE(inner, 0);
  ::close(inner);
  ::close(sub);
}

// A folder made beside its target and filled through descriptors takes the
// target's place whole: the earlier folder goes with its tree, nothing is
// left beside; one made and not committed goes with what it holds, and the
// target stays as it was. commit(inner) puts a folder of it in place.
TEST_F(SaveTargets, APrivateFolderTakesTheTargetsPlaceWhole) {
  const struct {
    const char* what;
    bool earlier;
    bool commit;
    bool inner;
  } cases[] = {
      {"made", false, true, false},         {"replaced", true, true, false},
      {"replaced by a folder in it", true, true, true}, {"made by a folder in it", false, true, true},
      {"not committed", true, false, false}, {"not committed, none there", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(at("store"));
    if (c.earlier) {
      fs::create_directories(at("store/old/deeper"));
      put(at("store/old/deeper/file"), "earlier", 0644);
      fs::create_symlink(at("store/old"), at("store/link"));
    }
    {
      QVFileName::PrivateFolder aside(at("store"));
      ASSERT_TRUE(aside.made()) << QVFileName::errorText(aside.error());
      EXPECT_EQ(aside.hadTarget(), c.earlier);
      struct stat info {};
      ASSERT_EQ(::fstat(aside.descriptor(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, mode_t(0700));
      if (c.inner) {
        const std::string named = aside.descriptorName();
        ASSERT_FALSE(named.empty());
        // A writer that takes names makes its tree inside.
        fs::create_directories(named + "/tree/sub");
        put(named + "/tree/part", "new", 0644);
        if (c.commit) {
          ASSERT_TRUE(aside.commit("tree")) << QVFileName::errorText(aside.error());
        }
      } else {
        fill(aside, "new");
        if (c.commit) {
          ASSERT_TRUE(aside.commit()) << QVFileName::errorText(aside.error());
        }
      }
      EXPECT_FALSE(aside.earlierLeft());
    }
    const std::set<std::string> left = c.commit || c.earlier ? std::set<std::string>{"store"} : std::set<std::string>{};
    EXPECT_EQ(qvtest::namesIn(folder_), left);
    if (c.commit) {
      EXPECT_EQ(qvtest::namesIn(at("store")), (std::set<std::string>{"part", "sub"}));
      EXPECT_EQ(contentOf(at("store/part")), "new");
    } else if (c.earlier) {
      EXPECT_EQ(contentOf(at("store/old/deeper/file")), "earlier");
      EXPECT_TRUE(fs::is_symlink(at("store/link")));
    }
  }
}

// What is there and is no folder is not replaced: a file, a link to a
// folder or to nothing, none followed. Nothing is made beside them.
TEST_F(SaveTargets, APrivateFolderReplacesNothingButAFolder) {
  put(at("file"), "kept", 0644);
  fs::create_directory(at("elsewhere"));
  fs::create_symlink(at("elsewhere"), at("linked"));
  fs::create_symlink(at("nowhere"), at("dangling"));
  const std::set<std::string> before = qvtest::namesIn(folder_);
  for (const char* name : {"file", "linked", "dangling"}) {
    SCOPED_TRACE(name);
    QVFileName::PrivateFolder aside(at(name));
    EXPECT_FALSE(aside.made());
    EXPECT_EQ(aside.error(), ENOTDIR);
    EXPECT_FALSE(aside.commit());
  }
  EXPECT_EQ(qvtest::namesIn(folder_), before);
  EXPECT_EQ(contentOf(at("file")), "kept");
  EXPECT_TRUE(fs::is_empty(at("elsewhere")));
  EXPECT_FALSE(fs::exists(at("nowhere")));
}

// A second user who may write the folder moves the new folder away at the
// step they aim at and puts a link to a private folder in its place: right
// after it is made, just before it takes the target's place, or once it is
// there (the link then under the target's name). Nothing is made in the
// private folder, nothing there changes, the link is never left in the
// target's place; the save fails and the earlier folder, or none, is
// there. As root and as a user, with and without an earlier folder.
TEST_F(SaveTargets, ASecondUserGainsNothingAtAnyStepOfAFoldersSave) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can act as a second user";
  ::chmod(folder_.c_str(), 0755);
  const int kSteps[] = {qvtest::SecondUser::kFolderMade, qvtest::SecondUser::kPlacing,
                        qvtest::SecondUser::kExchanged};
  for (const bool asUser : {false, true}) {
    for (const bool earlier : {false, true}) {
      for (const int step : kSteps) {
        SCOPED_TRACE(std::string(asUser ? "a user" : "root") + (earlier ? " replacing" : " making") + " step " +
                     std::to_string(step));
        fs::remove_all(at("private"));
        fs::remove_all(at("shared"));
        fs::create_directory(at("private"));
        fs::create_directory(at("shared"));
        ::chmod(at("shared").c_str(), 0777);
        const fs::path secret = at("private/secret");
        put(secret, "private", 0600);
        ::chmod(at("private").c_str(), 0700);
        if (asUser) {
          ASSERT_EQ(::chown(at("private").c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
          ASSERT_EQ(::chown(secret.c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
        }
        const fs::path target = at("shared/store");
        if (earlier) {
          fs::create_directory(target);
          put(target / "part", "earlier", 0644);
          if (asUser) {
            ASSERT_EQ(::chown(target.c_str(), qvtest::kOtherUser, qvtest::kOtherUser), 0);
          }
        }
        qvtest::SecondUser second(step, [&](const qvtest::SaveStepSeen& seen) {
          // The new folder before it is in place, the target once it is.
          const fs::path moved = step == qvtest::SecondUser::kExchanged ? fs::path(seen.target)
                                                                        : fs::path(seen.folder) / seen.made;
          fs::rename(moved, fs::path(seen.folder) / "stolen");
          fs::create_symlink(at("private"), moved);
        });
        ASSERT_TRUE(second.started());
        second.reachFromHere();
        const int answer = [&] {
          const auto save = [&] {
            QVFileName::PrivateFolder aside(target);
            if (!aside.made())
              return aside.error() == QVFileName::detail::kNewFileTaken ? 2 : 3;
            const int part = QVFileName::makeFileIn(aside.descriptor(), "part");
            if (part < 0 || QVFileName::writeAll(part, "new") != 0)
              return 4;
            ::close(part);
            ::fchmod(aside.descriptor(), 0755);
            if (aside.commit())
              return 1;
            return aside.error() == QVFileName::detail::kNewFileTaken ? 2 : 3;
          };
          return asUser ? qvtest::asOtherUser(save) : save();
        }();
        EXPECT_EQ(second.finish(), 1);
        EXPECT_EQ(answer, 2);
        EXPECT_EQ(qvtest::namesIn(at("private")), std::set<std::string>{"secret"});
        EXPECT_EQ(contentOf(secret), "private");
        EXPECT_EQ(modeOf(secret), mode_t(0600));
        EXPECT_EQ(modeOf(at("private")), mode_t(0700));
        EXPECT_FALSE(fs::is_symlink(target));
        if (earlier) {
          EXPECT_EQ(contentOf(target / "part"), "earlier");
        } else {
          EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
        }
      }
    }
  }
}

// A writer's own name: a claim makes an empty file at the name itself and
// nothing else (not over a file, a link or a link to nowhere, never through
// one), with the mode of the file it is made like; a save of only that file
// replaces it, and refuses whatever else the name holds by then.
TEST_F(SaveTargets, AClaimedNameIsWrittenOnlyWhileItHoldsTheClaimedFile) {
  put(at("private"), "private", 0600);
  const struct {
    const char* name;
    std::function<void(const fs::path&)> before;  // what the name holds first
  } taken[] = {
      {"a file", [&](const fs::path& name) { put(name, "theirs", 0644); }},
      {"a link to a file", [&](const fs::path& name) { fs::create_symlink(at("private"), name); }},
      {"a link to nowhere", [&](const fs::path& name) { fs::create_symlink(at("none/made"), name); }},
  };
  for (const auto& t : taken) {
    SCOPED_TRACE(t.name);
    const fs::path name = at("part.a3d");
    fs::remove(name);
    t.before(name);
    QVFileName::Claim claim(name);
    EXPECT_FALSE(claim.claimed());
    EXPECT_EQ(claim.error(), EEXIST);
    EXPECT_FALSE(fs::exists(at("none")));
    EXPECT_EQ(contentOf(at("private")), "private");
    fs::remove(name);
  }

  struct stat like {};
  put(at("drawing.dwg"), "d", 0640);
  ASSERT_EQ(::stat(at("drawing.dwg").c_str(), &like), 0);
  const struct {
    const char* name;
    std::function<void(const fs::path&)> meanwhile;  // done to the name after the claim
    bool written;
  } saves[] = {
      {"left alone", [](const fs::path&) {}, true},
      {"a link put over it", [&](const fs::path& name) {
         fs::create_symlink(at("private"), at("planted"));
         fs::rename(at("planted"), name);
       }, false},
      {"another file put over it", [&](const fs::path& name) {
         put(at("planted"), "theirs", 0644);
         fs::rename(at("planted"), name);
       }, false},
      {"taken away", [](const fs::path& name) { fs::remove(name); }, false},
  };
  for (const auto& c : saves) {
    SCOPED_TRACE(c.name);
    const fs::path name = at("part.a3d");
    fs::remove(name);
    std::string held;
    {
      QVFileName::Claim claim(name, &like);
      ASSERT_TRUE(claim.claimed());
      EXPECT_EQ(modeOf(name), mode_t(0640));
      EXPECT_EQ(contentOf(name), "");
      c.meanwhile(name);
      QVFileName::Replacement replacement(name, claim.made());
      const QVFileName::Saved saved = QVFileName::saveBytes(replacement, "component");
      EXPECT_EQ(saved.written(), c.written) << QVFileName::whyNotSaved(saved);
      if (saved.written())
        claim.keep();
      held = fs::is_symlink(name) || !fs::exists(name) ? std::string() : contentOf(name);
    }
    EXPECT_EQ(contentOf(at("private")), "private");
    EXPECT_EQ(modeOf(at("private")), mode_t(0600));
    if (c.written) {
      EXPECT_EQ(held, "component");
      EXPECT_EQ(modeOf(name), mode_t(0640));
    } else {
      // What another put there stays; nothing of the save is left.
      EXPECT_NE(held, "component");
    }
    EXPECT_EQ(qvtest::namesIn(folder_).count("planted"), 0u);
    for (const std::string& left : qvtest::namesIn(folder_))
      EXPECT_EQ(left.find(".~"), std::string::npos) << left;
  }
  // A claim not kept goes, while its name still leads to it.
  {
    QVFileName::Claim claim(at("gone.a3d"));
    ASSERT_TRUE(claim.claimed());
  }
  EXPECT_FALSE(fs::exists(at("gone.a3d")));
}

// A save killed before its rename leaves its new file beside the target;
// the next save of that name takes away what a save of its own left (its
// user's regular file of a process that is gone) and nothing else.
TEST_F(SaveTargets, TheNextSaveTakesAwayWhatAKilledSaveOfItsNameLeft) {
  put(at("drawing.dwg"), "old", 0644);
  // A process that is gone: a child that has ended.
  const pid_t gone = ::fork();
  if (gone == 0)
    std::_Exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  const std::string alive = std::to_string(::getppid());
  put(at("drawing.dwg.~" + dead + "-0"), "", 0600);
  put(at("drawing.dwg.~" + dead + "-3"), "", 0644);
  put(at("drawing.dwg.~" + alive + "-0"), "", 0600);
  put(at("other.dwg.~" + dead + "-0"), "", 0600);
  put(at("drawing.dwg.~" + dead + "-x"), "", 0600);
  fs::create_symlink("drawing.dwg", at("drawing.dwg.~" + dead + "-1"));
  ASSERT_TRUE(QVFileName::saveBytes(at("drawing.dwg"), "new").written());
  EXPECT_EQ(contentOf(at("drawing.dwg")), "new");
  EXPECT_EQ(qvtest::namesIn(folder_),
            (std::set<std::string>{"drawing.dwg", "drawing.dwg.~" + alive + "-0", "other.dwg.~" + dead + "-0",
                                   "drawing.dwg.~" + dead + "-x", "drawing.dwg.~" + dead + "-1"}));
}

// Asking whether a name can be saved makes and removes nothing: a link to
// no file stays a link and makes no file.
TEST_F(SaveTargets, AskingWhetherANameCanBeSavedTouchesNothing) {
  fs::create_symlink("nowhere.a3d", at("dangling.a3d"));
  put(at("empty.a3d"), "", 0644);
  ASSERT_EQ(::mkfifo(at("fifo.a3d").c_str(), 0644), 0);
  const struct {
    const char* name;
    Replacement::Refusal refusal;
  } cases[] = {{"dangling.a3d", Replacement::kNone},
               {"empty.a3d", Replacement::kNone},
               {"fresh.a3d", Replacement::kNone},
               {"fifo.a3d", Replacement::kNotAFile},
               {"missing/x.a3d", Replacement::kNotMade}};
  const std::set<std::string> before = qvtest::namesIn(folder_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QVFileName::savable(at(c.name)).refusal, c.refusal);
  }
  EXPECT_EQ(qvtest::namesIn(folder_), before);
  EXPECT_TRUE(fs::is_symlink(at("dangling.a3d")));
  EXPECT_FALSE(fs::exists(at("nowhere.a3d")));
}

// A file on a file system mounted read-only is refused with the system's
// own reason, as a new file there is.
TEST_F(SaveTargets, AFileOnAReadOnlyFileSystemIsRefusedSo) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root mounts a read-only view of the folder";
  put(at("drawing.dwg"), "old", 0644);
  fs::create_directory(at("view"));
  const int answer = [&] {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount(folder_.c_str(), at("view").c_str(), nullptr, MS_BIND, nullptr) != 0 ||
          ::mount(nullptr, at("view").c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        std::_Exit(77);
      int failed = 0;
      for (const char* name : {"view/drawing.dwg", "view/fresh.dwg"}) {
        const QVFileName::Saved saved = QVFileName::saveBytes(at(name), "new");
        if (saved.written() || QVFileName::whyNotSaved(saved) != "Read-only file system")
          failed += 1;
      }
      std::_Exit(failed);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }();
  if (answer == 77)
    GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(contentOf(at("drawing.dwg")), "old");
}

}  // namespace
