// File names between their wide form and the bytes the file system knows
// them by, and the file or folder a save of a name replaces.
//
// The bytes of a name are its UTF-8 form whatever the process's locale, as
// a desktop's file system holds names. A byte of a name found on disk that
// is no part of UTF-8 reads as U+DC80 plus the byte and is written back as
// that byte, so every name found names the same file when handed back.
//
// Header only: the converters and the PDF export take it without linking
// the engine.
#pragma once

#include <QV/Logger/Utf8.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <dirent.h>
#include <signal.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A test's seam into a save: when the process holds a definition of it (a
// test library does), a save calls it at each of its steps, with the
// folder, the new file's name and the target's. Nothing defines it
// otherwise, and the call is skipped.
extern "C" void qvfilename_save_step(int step, const char* folder, const char* made, const char* target)
    __attribute__((weak));

namespace QVFileName {

namespace detail {

// The wide form of a byte that is no part of UTF-8.
constexpr std::uint32_t kEscapedByte = 0xDC00;
// Symbolic links a save follows before it gives up, as the system does.
constexpr int kMostLinks = 40;
// The longest name of a file where the system cannot say.
constexpr long kNameLimit = 255;

// The lead bytes of UTF-8 sequences, with the length they begin and the
// range of the byte after them: what leaves out overlong forms, surrogates
// and values beyond U+10FFFF.
struct Lead {
  unsigned first, last;
  std::size_t length;
  unsigned low, high;
};
constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

// The code point of the UTF-8 sequence at `at` and its length; length 0
// for a sequence that is malformed, overlong, cut, a surrogate or beyond
// U+10FFFF.
inline std::size_t takeUtf8(std::string_view bytes, std::size_t at, std::uint32_t& c) {
  const unsigned lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  for (const Lead& kind : kLeads) {
    if (lead < kind.first || lead > kind.last)
      continue;
    if (bytes.size() - at < kind.length)
      return 0;
    c = lead & (0x7Fu >> kind.length);
    for (std::size_t k = 1; k < kind.length; ++k) {
      const unsigned next = static_cast<unsigned char>(bytes[at + k]);
      if (next < (k == 1 ? kind.low : 0x80u) || next > (k == 1 ? kind.high : 0xBFu))
        return 0;
      c = (c << 6) | (next & 0x3F);
    }
    return kind.length;
  }
  return 0;
}

// Appends the bytes of the character at `i` (a pair counts as one and
// moves `i` past its first half); false for one no file name holds.
inline bool appendChar(std::string& out, std::wstring_view name, std::size_t& i) {
  std::uint32_t c = static_cast<std::uint32_t>(name[i]);
  if (c == 0 || c > 0x10FFFF)
    return false;
  if (c >= 0xDC80 && c <= 0xDCFF) {
    out += static_cast<char>(c - kEscapedByte);
    return true;
  }
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size()) {
    // A pair, as a name taken from 16-bit units arrives.
    const std::uint32_t next = static_cast<std::uint32_t>(name[i + 1]);
    if (next >= 0xDC00 && next <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
      ++i;
    }
  }
  if (c >= 0xD800 && c <= 0xDFFF)
    return false;
  QVUtf8::append(out, c);
  return true;
}

}  // namespace detail

// The bytes of a wide name. False (the bytes then unspecified) for a name
// holding a character no file name holds: NUL, a surrogate that is neither
// half of a pair nor an escaped byte, a value beyond U+10FFFF.
inline bool toBytes(std::wstring_view name, std::string& bytes) {
  bytes.clear();
  bytes.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i)
    if (!detail::appendChar(bytes, name, i))
      return false;
  return true;
}

// The wide form of a name's bytes: every byte string has one, and toBytes
// gives the bytes back.
inline std::wstring toWide(std::string_view bytes) {
  std::wstring name;
  name.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    std::uint32_t c = 0;
    const std::size_t length = detail::takeUtf8(bytes, at, c);
    if (length == 0) {
      name += static_cast<wchar_t>(detail::kEscapedByte + static_cast<unsigned char>(bytes[at]));
      ++at;
    } else {
      name += static_cast<wchar_t>(c);
      at += length;
    }
  }
  return name;
}

// The path of a wide name; empty for a name toBytes refuses, which names
// no file.
inline std::filesystem::path toPath(std::wstring_view name) {
  std::string bytes;
  if (!toBytes(name, bytes))
    return {};
  return std::filesystem::path(std::move(bytes));
}

inline std::wstring fromPath(const std::filesystem::path& path) { return toWide(path.native()); }

// A name as a message shows it: its bytes, "?" for what no name holds.
inline std::string shown(std::wstring_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (!detail::appendChar(out, name, i))
      out += '?';
  return out;
}

// What a save of a name writes over: symbolic links are followed to the
// file they lead to, which the save replaces beside itself.
struct SaveTarget {
  enum Kind {
    kMissing,     // nothing there yet: the save makes it
    kRegular,     // a regular file, which the save replaces
    kOther,       // a folder, FIFO, device or socket, which no save replaces
    kUnresolved,  // links in a loop, or one that cannot be read
    kSharedLink,  // a link in a folder everyone may write, which the system would not follow
  };
  std::filesystem::path file;
  Kind kind = kMissing;
  // The link not followed, for kSharedLink.
  std::filesystem::path link;

  // Whether a save may make or replace the file.
  bool replaceable() const { return !file.empty() && (kind == kMissing || kind == kRegular); }
};

// The steps of a save that the seam is told of.
enum class SaveStep {
  kMade = 1,     // the new file is there, empty, before it is written
  kPlacing = 2,  // written, owner and mode set, just before it takes its place
  kFolderMade = 3,  // a private folder made beside the target, empty, before it is filled
  kExchanged = 4,   // the new file or folder exchanged with the target, before the check
};

namespace detail {

// A commit's error that is no error number of the system: the name of the
// new file no longer led to it when it was to take its place.
constexpr int kNewFileTaken = 0x10001;
// The file a writer made or chose at a name was no longer there when its
// save was to replace it.
constexpr int kTargetChanged = 0x10002;

inline void seam(SaveStep step, const std::filesystem::path& folder, const std::string& made,
                 const std::filesystem::path& target) {
  if (qvfilename_save_step != nullptr)
    qvfilename_save_step(static_cast<int>(step), folder.c_str(), made.c_str(), target.c_str());
}

// The system's rule for links in a folder everyone may write and that is
// sticky (as its temporary folder is): such a link is followed only when it
// is the user's own or the folder owner's. The save resolves links itself,
// so the rule is applied here.
inline bool followedInSharedFolder(const std::filesystem::path& link, const struct stat& linkInfo) {
  const std::filesystem::path folder = link.parent_path();
  struct stat info {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0)
    return true;
  const bool shared = (info.st_mode & S_ISVTX) != 0 && (info.st_mode & S_IWOTH) != 0;
  return !shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == info.st_uid;
}

inline bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// How a new file or folder took its target's place.
enum class Placing {
  kNot,          // it did not; errno says why
  kExchanged,    // exchanged with what was there, which now has the new one's name
  kMoved,        // moved to where nothing was
  kRenamed,      // renamed over what was there, which is gone
  kUnsupported,  // the file system exchanges nothing and moves nothing without replacing
};

// Puts `made` (of the folder `from`) in the place of `target` (of the
// folder `to`): exchanged with what is there when `expected`, else moved
// there without replacing anything that has come meanwhile, as it is moved
// too where the expected target has gone.
inline Placing place(int from, const char* made, int to, const char* target, bool expected) {
  if (expected) {
    if (::renameat2(from, made, to, target, RENAME_EXCHANGE) == 0)
      return Placing::kExchanged;
    if (errno == EINVAL || errno == ENOSYS)
      return Placing::kUnsupported;
    if (errno != ENOENT)
      return Placing::kNot;
  }
  if (::renameat2(from, made, to, target, RENAME_NOREPLACE) == 0)
    return Placing::kMoved;
  return errno == EINVAL || errno == ENOSYS ? Placing::kUnsupported : Placing::kNot;
}

// Undoes a place(): what is in the target's place goes back under the new
// one's name, and what was there before, if anything, back in its place.
inline bool unplace(int from, const char* made, int to, const char* target, Placing how) {
  if (how == Placing::kExchanged) {
    if (::renameat2(to, target, from, made, RENAME_EXCHANGE) == 0)
      return true;
    // Nothing in the target's place any more: the earlier one goes back.
    return errno == ENOENT && ::renameat2(from, made, to, target, RENAME_NOREPLACE) == 0;
  }
  if (how == Placing::kMoved)
    return ::renameat2(to, target, from, made, RENAME_NOREPLACE) == 0;
  return false;
}

// The exchange of two folders' places on a file system that has none: in
// three renames, through a spare name beside `a`.
inline bool exchangeByRenames(int aFolder, const char* a, int bFolder, const char* b) {
  const std::string spare = std::string(a) + "~";
  if (::renameat(bFolder, b, aFolder, spare.c_str()) != 0)
    return false;
  if (::renameat(aFolder, a, bFolder, b) != 0) {
    const int why = errno;
    static_cast<void>(::renameat(aFolder, spare.c_str(), bFolder, b));
    errno = why;
    return false;
  }
  // Where this last one fails, the earlier folder stays under the spare name.
  static_cast<void>(::renameat(aFolder, spare.c_str(), aFolder, a));
  return true;
}

// Gives the open file the owner and group, or the group alone, as far as
// the system lets the user.
inline void keepOwner(int file, uid_t owner, gid_t group) {
  if (::fchown(file, owner, group) != 0)
    static_cast<void>(::fchown(file, static_cast<uid_t>(-1), group));
}

// The process's mask of the modes of new files and folders.
inline mode_t processMask() {
  mode_t mask = 022;
  bool found = false;
  // Read, not set: setting it would change it for every thread meanwhile.
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[128];
    while (!found && std::fgets(line, sizeof line, status) != nullptr) {
      unsigned value = 0;
      if (std::sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value);
        found = true;
      }
    }
    std::fclose(status);
  }
  if (!found) {
    mask = ::umask(022);
    ::umask(mask);
  }
  return mask;
}

// The mode a new file gets where nothing was replaced: as the system makes
// one, under the process's mask.
inline mode_t newFileMode() { return 0666 & ~processMask(); }

inline bool inGroup(gid_t group) {
  if (group == ::getegid())
    return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0)
    return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  for (int i = 0; i < got; ++i)
    if (groups[static_cast<std::size_t>(i)] == group)
      return true;
  return false;
}

}  // namespace detail

// The mode for the file that replaces `was` when it ends up of the owner
// and group given: the same mode when both are kept; otherwise one that
// gives no one access that `was` did not give them: the new owner what it
// had, a group or the others no more than any of their members had (the
// old owner among them). Special bits go with another owner or group.
inline mode_t keptMode(const struct stat& was, uid_t owner, gid_t group, bool ownerWasInGroup) {
  if (owner == was.st_uid && group == was.st_gid)
    return was.st_mode & 07777;
  const mode_t u = (was.st_mode >> 6) & 7, g = (was.st_mode >> 3) & 7, o = was.st_mode & 7;
  const mode_t own = owner == was.st_uid ? u : ownerWasInGroup ? g : o;
  mode_t members = group == was.st_gid ? g : (g & o);
  mode_t others = group == was.st_gid ? o : (g & o);
  if (owner != was.st_uid) {
    members &= u;
    others &= u;
  }
  return (own << 6) | (members << 3) | others;
}

inline SaveTarget saveTarget(const std::filesystem::path& name) {
  SaveTarget target{name, SaveTarget::kMissing, {}};
  for (int links = 0; links <= detail::kMostLinks; ++links) {
    struct stat info {};
    if (::lstat(target.file.c_str(), &info) != 0) {
      // Whatever keeps it from being looked at keeps the save from making
      // it too, and says so then.
      target.kind = SaveTarget::kMissing;
      return target;
    }
    if (!S_ISLNK(info.st_mode)) {
      target.kind = S_ISREG(info.st_mode) ? SaveTarget::kRegular : SaveTarget::kOther;
      return target;
    }
    if (!detail::followedInSharedFolder(target.file, info)) {
      target.link = target.file;
      target.kind = SaveTarget::kSharedLink;
      return target;
    }
    std::vector<char> text(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
    const ssize_t length = ::readlink(target.file.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<std::size_t>(length) >= text.size())
      break;
    const std::filesystem::path link(std::string(text.data(), static_cast<std::size_t>(length)));
    // A relative link is read from the folder that holds it.
    target.file = link.is_absolute() ? link : target.file.parent_path() / link;
  }
  target.kind = SaveTarget::kUnresolved;
  return target;
}

// A name in the folder of `file` for a file that is to replace it: its
// name with `tag` added (before its extension when `keepExtension`), cut
// so that the whole stays within the folder's limit of name length.
inline std::filesystem::path besideName(const std::filesystem::path& file, const std::string& tag,
                                        bool keepExtension = false) {
  const std::filesystem::path folder = file.parent_path();
  long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  if (limit <= 0)
    limit = detail::kNameLimit;
  std::string stem = file.filename().native();
  std::string extension;
  if (keepExtension) {
    extension = file.extension().native();
    stem.resize(stem.size() - extension.size());
  }
  const std::size_t tail = tag.size() + extension.size();
  const std::size_t room = static_cast<std::size_t>(limit) > tail ? static_cast<std::size_t>(limit) - tail : 0;
  if (stem.size() > room) {
    std::size_t cut = room;
    // Whole characters only.
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
      --cut;
    stem.resize(cut);
  }
  return folder / (stem + tag + extension);
}

// The tag of a save's new file beside its target: the process and a count.
inline std::string besideTag(long process, unsigned attempt) {
  return ".~" + std::to_string(process) + "-" + std::to_string(attempt);
}

// A new file beside the file a save of a name replaces, for the save to
// write through descriptor(); it takes that file's place with one rename
// once it is complete, and is taken away when the save ends otherwise.
//
// Among other users of the folder: the new file is readable by its user
// alone until it takes its place, and written, given its owner and mode
// only through the descriptor, never by name; it stays in the target's
// place only where the target is then the file written (commit). The file
// in place keeps the replaced file's owner, group and mode where the
// system lets the user set them; where it does not, the mode is narrowed
// (keptMode). What no save replaces is refused before anything is made,
// and so are a file its user may not write, a name longer than the folder
// takes and a link the system would not follow. The target itself is
// never opened.
class Replacement {
 public:
  enum Refusal {
    kNone,         // the new file is there, to be written through descriptor()
    kNotAFile,     // a folder, FIFO, device or socket there
    kNotWritable,  // a file its user may not write
    kNotMade,      // no new file beside it; error() says why
    kSharedLink,   // a link in a folder everyone may write that is not the user's
  };

  explicit Replacement(const std::filesystem::path& name) {
    if (look(name))
      make();
  }
  // A save that replaces only `only`, the regular file a writer made or
  // chose at the name itself: links there are not followed, and whatever
  // else the name holds by now (a link, another's file, nothing) is refused.
  Replacement(const std::filesystem::path& name, const struct stat& only) {
    if (lookAtOnly(name, only))
      make();
  }
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  // Runs while an exception passes too: nothing here throws. The new file
  // goes, unless its name has come to lead elsewhere.
  ~Replacement() {
    if (!m_committed && m_descriptor >= 0 && stillMade(m_file.filename()))
      ::unlinkat(m_folder, m_file.filename().c_str(), 0);
    if (m_descriptor >= 0)
      ::close(m_descriptor);
    if (m_folder >= 0)
      ::close(m_folder);
  }

  // Whether a save of the name may go ahead, asked without making anything:
  // the refusal a Replacement would give (kNotMade also for a folder the
  // user may not write), or kNone.
  static Refusal check(const std::filesystem::path& name, int& error) {
    Replacement asked;
    if (asked.look(name) && ::faccessat(asked.m_folder, ".", W_OK | X_OK, AT_EACCESS) != 0) {
      asked.m_refusal = kNotMade;
      asked.m_error = errno;
      error = errno;
      return kNotMade;
    }
    error = asked.m_error;
    return asked.m_refusal == kNotMade && asked.m_error == 0 ? kNone : asked.m_refusal;
  }

  Refusal refusal() const { return m_refusal; }
  // The system's error number of a refusal or of a failed commit, or
  // detail::kNewFileTaken; errorText() says it.
  int error() const { return m_error; }
  // The file replaced, links followed.
  const std::filesystem::path& target() const { return m_target; }
  // The link that was not followed, for kSharedLink.
  const std::filesystem::path& link() const { return m_link; }
  // The new file's name beside the target; empty when refused. A writer
  // writes through descriptor(): another user of the folder may put
  // something else under this name.
  const std::filesystem::path& file() const { return m_file; }
  // The new file, open for reading and writing; -1 when refused. It stays
  // the Replacement's: a writer writes through a duplicate of it.
  int descriptor() const { return m_descriptor; }
  // A name that leads to the new file itself whatever its folder holds,
  // for a writer that takes only names; empty where the system has no such
  // names.
  std::string descriptorName() const {
    if (m_descriptor < 0)
      return {};
    const std::string name = "/proc/self/fd/" + std::to_string(m_descriptor);
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && detail::sameFile(info, m_made) ? name : std::string();
  }

  // The complete new file takes the target's place with the target's
  // owner, group and permissions (as far as kept); false (error() then says
  // why) leaves the target as it was.
  //
  // The new file is exchanged with the target, not renamed over it, and
  // then looked at in its place: whatever another user of the folder has
  // put under the new file's name by then leaves the target's place again
  // with the earlier file back there, and the save fails.
  bool commit() {
    if (m_descriptor < 0)
      return false;
    if (m_hadTarget) {
      detail::keepOwner(m_descriptor, m_previous.st_uid, m_previous.st_gid);
      struct stat now {};
      ::fstat(m_descriptor, &now);
      const bool ownerInGroup = now.st_uid == ::geteuid() && detail::inGroup(m_previous.st_gid);
      ::fchmod(m_descriptor, keptMode(m_previous, now.st_uid, now.st_gid, ownerInGroup));
    } else {
      ::fchmod(m_descriptor, detail::newFileMode());
    }
    detail::seam(SaveStep::kPlacing, folderName(), m_file.filename().native(), m_target);
    const std::string made = m_file.filename().native();
    const std::string placed = m_target.filename().native();
    detail::Placing how = detail::place(m_folder, made.c_str(), m_folder, placed.c_str(), m_hadTarget);
    if (how == detail::Placing::kUnsupported) {
      // A file system that exchanges nothing: one rename, which puts in
      // place what the name leads to at that moment.
      if (!stillMade(made)) {
        m_error = detail::kNewFileTaken;
        return false;
      }
      how = ::renameat(m_folder, made.c_str(), m_folder, placed.c_str()) == 0 ? detail::Placing::kRenamed
                                                                                 : detail::Placing::kNot;
    }
    if (how == detail::Placing::kNot) {
      const int why = errno;
      m_error = stillMade(made) ? why : detail::kNewFileTaken;
      return false;
    }
    detail::seam(SaveStep::kExchanged, folderName(), made, m_target);
    struct stat out {};
    const bool folderOut = how == detail::Placing::kExchanged &&
                           ::fstatat(m_folder, made.c_str(), &out, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(out.st_mode);
    if (!stillMade(placed) || folderOut) {
      // A folder come under the target's name meanwhile stays, as a rename
      // would have left it.
      m_error = folderOut && stillMade(placed) ? EISDIR : detail::kNewFileTaken;
      if (how == detail::Placing::kRenamed)
        m_committed = true;
      else
        detail::unplace(m_folder, made.c_str(), m_folder, placed.c_str(), how);
      return false;
    }
    m_committed = true;
    // The earlier file, which now has the new file's name.
    if (how == detail::Placing::kExchanged)
      ::unlinkat(m_folder, made.c_str(), 0);
    removeLeftovers();
    return true;
  }

 private:
  Replacement() = default;

  // Resolves the name and refuses what no save replaces; true when a new
  // file may be made, the folder then open.
  bool look(const std::filesystem::path& name) {
    const SaveTarget found = saveTarget(name);
    m_target = found.file;
    m_refusal = kNotMade;
    if (found.kind == SaveTarget::kOther) {
      m_refusal = kNotAFile;
      return false;
    }
    if (found.kind == SaveTarget::kSharedLink) {
      m_refusal = kSharedLink;
      m_link = found.link;
      return false;
    }
    if (name.empty() || found.kind == SaveTarget::kUnresolved) {
      m_error = name.empty() ? EINVAL : ELOOP;
      return false;
    }
    const std::filesystem::path folder = m_target.parent_path();
    m_folder = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
      m_error = errno;
      return false;
    }
    long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    if (limit <= 0)
      limit = detail::kNameLimit;
    if (m_target.filename().native().size() > static_cast<std::size_t>(limit)) {
      m_error = ENAMETOOLONG;
      return false;
    }
    struct stat info {};
    if (::fstatat(m_folder, m_target.filename().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
      if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        m_refusal = kNotAFile;
        return false;
      }
      if (S_ISREG(info.st_mode)) {
        m_previous = info;
        m_hadTarget = true;
        if (!mayWrite(m_target.filename()))
          return false;
      }
    }
    return true;
  }

  void make() {
    // O_EXCL and O_NOFOLLOW make the file new: never one already there,
    // nor what a link there points to. It is its user's alone until written.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      std::filesystem::path made = besideName(m_target, besideTag(::getpid(), attempt));
      const int file =
          ::openat(m_folder, made.filename().c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (file >= 0) {
        ::fstat(file, &m_made);
        m_descriptor = file;
        m_file = std::move(made);
        m_refusal = kNone;
        detail::seam(SaveStep::kMade, folderName(), m_file.filename().native(), m_target);
        return;
      }
      if (errno != EEXIST)
        break;
    }
    m_refusal = kNotMade;
    m_error = errno;
  }

  // As look(), for the one file `only` at the name itself.
  bool lookAtOnly(const std::filesystem::path& name, const struct stat& only) {
    m_target = name;
    m_refusal = kNotMade;
    if (name.filename().empty()) {
      m_error = EINVAL;
      return false;
    }
    const std::filesystem::path folder = name.parent_path();
    m_folder = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
      m_error = errno;
      return false;
    }
    struct stat info {};
    if (::fstatat(m_folder, name.filename().c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      m_error = errno == ENOENT ? detail::kTargetChanged : errno;
      return false;
    }
    if (!S_ISREG(info.st_mode)) {
      m_refusal = kNotAFile;
      return false;
    }
    if (!detail::sameFile(info, only)) {
      m_error = detail::kTargetChanged;
      return false;
    }
    m_previous = info;
    m_hadTarget = true;
    return mayWrite(name.filename());
  }

  // Refuses a target its user may not write; a read-only file system says
  // so itself. Other answers leave the save to find out.
  bool mayWrite(const std::filesystem::path& file) {
    if (::faccessat(m_folder, file.c_str(), W_OK, AT_EACCESS) == 0)
      return true;
    m_error = errno;
    if (errno == EACCES || errno == EPERM || errno == ETXTBSY) {
      m_refusal = kNotWritable;
      return false;
    }
    if (errno == EROFS)
      return false;
    m_error = 0;
    return true;
  }

  std::string folderName() const {
    const std::filesystem::path folder = m_target.parent_path();
    return folder.empty() ? std::string(".") : folder.native();
  }

  bool stillMade(const std::filesystem::path& name) const {
    struct stat info {};
    return ::fstatat(m_folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && detail::sameFile(info, m_made);
  }

  // What a save of this name that ended before its rename (a process
  // killed) left beside it: its user's own regular files of this name's
  // tag whose process is gone.
  void removeLeftovers() const {
    const int listing = ::openat(m_folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
      return;
    DIR* folder = ::fdopendir(listing);
    if (folder == nullptr) {
      ::close(listing);
      return;
    }
    std::vector<std::string> gone;
    while (const dirent* entry = ::readdir(folder)) {
      const std::string name = entry->d_name;
      const std::size_t at = name.rfind(".~");
      if (at == std::string::npos)
        continue;
      const std::size_t dash = name.find('-', at + 2);
      if (dash == std::string::npos || dash == at + 2 || dash + 1 == name.size() ||
          name.find_first_not_of("0123456789", at + 2) != dash ||
          name.find_first_not_of("0123456789", dash + 1) != std::string::npos || dash - at - 2 > 9 ||
          name.size() - dash - 1 > 3)
        continue;
      const long process = std::stol(name.substr(at + 2, dash - at - 2));
      const unsigned attempt = static_cast<unsigned>(std::stoul(name.substr(dash + 1)));
      if (process <= 0 || process == ::getpid() || ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH)
        continue;
      if (besideName(m_target, besideTag(process, attempt)).filename().native() != name)
        continue;
      struct stat info {};
      if (::fstatat(m_folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
          info.st_uid == ::geteuid() && info.st_nlink == 1)
        gone.push_back(name);
    }
    ::closedir(folder);
    for (const std::string& name : gone)
      ::unlinkat(m_folder, name.c_str(), 0);
  }

  std::filesystem::path m_target;
  std::filesystem::path m_link;
  std::filesystem::path m_file;
  int m_folder = -1;
  int m_descriptor = -1;
  struct stat m_made {};
  struct stat m_previous {};
  bool m_hadTarget = false;
  Refusal m_refusal = kNotMade;
  int m_error = 0;
  bool m_committed = false;
};

namespace detail {

// The names in the open folder, "." and ".." left out; false when it
// cannot be listed.
inline bool namesIn(int folder, std::vector<std::string>& names) {
  const int listing = ::dup(folder);
  if (listing < 0)
    return false;
  DIR* entries = ::fdopendir(listing);
  if (entries == nullptr) {
    ::close(listing);
    return false;
  }
  // The copy shares the position of every other listing of the folder.
  ::rewinddir(entries);
  while (const dirent* entry = ::readdir(entries))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  ::closedir(entries);
  return true;
}

// Empties the open folder through descriptors, following no link: folders
// with their trees, every other entry itself. True when all went.
inline bool emptyFolder(int folder) {
  std::vector<std::string> names;
  if (!namesIn(folder, names))
    return false;
  bool removed = true;
  for (const std::string& name : names) {
    struct stat part {};
    if (::fstatat(folder, name.c_str(), &part, AT_SYMLINK_NOFOLLOW) != 0)
      continue;
    if (!S_ISDIR(part.st_mode)) {
      removed = ::unlinkat(folder, name.c_str(), 0) == 0 && removed;
      continue;
    }
    const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat opened {};
    const bool same = inner >= 0 && ::fstat(inner, &opened) == 0 && sameFile(opened, part);
    removed = same && emptyFolder(inner) && removed;
    if (inner >= 0)
      ::close(inner);
    removed = same && ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 && removed;
  }
  return removed;
}

// Whether the open folder is one this user has just made new (0700): its
// own, private and empty, as nothing another user put under its name is.
inline bool isNewOwnFolder(int folder, struct stat& info) {
  std::vector<std::string> inside;
  return ::fstat(folder, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0 &&
         namesIn(folder, inside) && inside.empty();
}

}  // namespace detail

// Removes the folder `name` of the folder `parent` with its tree, through
// descriptors and following no link, where it is still the folder
// `expected`: nothing put under that name meanwhile is what goes. True
// when it is gone.
inline bool removeTree(int parent, const std::string& name, const struct stat& expected) {
  const int folder = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0)
    return false;
  struct stat info {};
  const bool same = ::fstat(folder, &info) == 0 && detail::sameFile(info, expected);
  const bool emptied = same && detail::emptyFolder(folder);
  ::close(folder);
  return emptied && ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

// A new file `name` in the folder open as `folder`, open for writing and
// its user's alone (0600): never a file already there, nor what a link
// there leads to. -1, errno saying why, otherwise.
inline int makeFileIn(int folder, const char* name) {
  return ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// A new folder `name` in the folder open as `folder`, open, its user's
// alone (0700); -1, errno saying why, otherwise. Made and then opened by
// name: for a folder no one else may write, as a PrivateFolder is.
inline int makeFolderIn(int folder, const char* name) {
  if (::mkdirat(folder, name, 0700) != 0)
    return -1;
  return ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// A new folder `name` in the folder open as `folder`, which other users may
// write (`shown` its path, as the seam is told of it): made 0700, then
// opened without following a link and taken only where it is this user's,
// private and empty, so that nothing another moved under the name
// meanwhile is filled. Its descriptor; -1 otherwise, `error` then the
// system's error number or detail::kNewFileTaken.
inline int makeOwnFolderIn(int folder, const std::filesystem::path& shown, const char* name, int& error) {
  if (::mkdirat(folder, name, 0700) != 0) {
    error = errno;
    return -1;
  }
  detail::seam(SaveStep::kFolderMade, shown, name, shown / name);
  const int made = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat info {};
  if (made >= 0 && detail::isNewOwnFolder(made, info))
    return made;
  error = made < 0 && errno != ELOOP && errno != ENOTDIR && errno != ENOENT ? errno : detail::kNewFileTaken;
  if (made >= 0)
    ::close(made);
  return -1;
}

// A new folder beside the folder a save makes or replaces (the target,
// whose last name is not followed), for the save to fill through
// descriptors; it takes the target's place in one exchange once complete,
// and goes, with all it holds, when the save ends otherwise.
//
//   QVFileName::PrivateFolder aside(target);
//   if (!aside.made())  ...  aside.error() says why
//   const int file = QVFileName::makeFileIn(aside.descriptor(), "part");
//   const int inner = QVFileName::makeFolderIn(aside.descriptor(), "sub");
//   ...  written, owner and mode set through these descriptors
//   if (!aside.commit())  ...  aside.error(); the target is as it was
//
// The target may be missing (it is made) or a folder (it is replaced, and
// goes with its tree once the new one is in its place); anything else
// there is refused (ENOTDIR). The new folder is made under a name of its
// own beside the target (besideName, besideTag), mode 0700, and opened
// without following a link; what another user put under that name before
// it was opened is refused (detail::kNewFileTaken). commit() checks that
// the name still leads to it, exchanges it with the target relative to the
// parent's descriptor, then checks that the target is this folder; where
// it is not, the earlier folder goes back in its place and commit fails.
//
// commit(inner) puts the folder `inner` of the new folder in the target's
// place instead: for a writer that makes its tree by name, inside
// descriptorName(). The new folder then goes, with the earlier target in it.
class PrivateFolder {
 public:
  explicit PrivateFolder(const std::filesystem::path& target) : m_target(target) {
    const std::filesystem::path parent = target.parent_path();
    const std::string name = target.filename().native();
    if (name.empty() || name == "." || name == "..") {
      m_error = EINVAL;
      return;
    }
    m_parent = ::open(parent.empty() ? "." : parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_parent < 0) {
      m_error = errno;
      return;
    }
    if (::fstatat(m_parent, name.c_str(), &m_previous, AT_SYMLINK_NOFOLLOW) == 0) {
      if (!S_ISDIR(m_previous.st_mode)) {
        m_error = ENOTDIR;
        return;
      }
      m_hadTarget = true;
    } else if (errno != ENOENT) {
      m_error = errno;
      return;
    }
    for (unsigned attempt = 0; attempt < 100 && m_name.empty(); ++attempt) {
      const std::string tried = besideName(target, besideTag(::getpid(), attempt)).filename().native();
      if (::mkdirat(m_parent, tried.c_str(), 0700) == 0)
        m_name = tried;
      else if (errno != EEXIST)
        break;
    }
    if (m_name.empty()) {
      m_error = errno;
      return;
    }
    detail::seam(SaveStep::kFolderMade, parentName(), m_name, m_target);
    const int folder = ::openat(m_parent, m_name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
      m_error = errno == ELOOP || errno == ENOTDIR || errno == ENOENT ? detail::kNewFileTaken : errno;
      return;
    }
    // Another user's folder, or one of this user's of another use, moved
    // under the name: what was made here is empty and no one else's.
    struct stat info {};
    if (!detail::isNewOwnFolder(folder, info)) {
      ::close(folder);
      m_error = detail::kNewFileTaken;
      return;
    }
    // Writable by its user whatever the process's mask.
    ::fchmod(folder, 0700);
    m_made = info;
    m_descriptor = folder;
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  // Nothing here throws. The new folder goes with what it holds unless it
  // took the target's place; its name goes where it still leads to it.
  ~PrivateFolder() {
    if (m_descriptor >= 0 && m_removeAside) {
      detail::emptyFolder(m_descriptor);
      if (stillMade())
        ::unlinkat(m_parent, m_name.c_str(), AT_REMOVEDIR);
    }
    if (m_descriptor >= 0)
      ::close(m_descriptor);
    if (m_parent >= 0)
      ::close(m_parent);
  }

  bool made() const { return m_descriptor >= 0; }
  // The system's error number of a folder not made or of a failed commit,
  // or detail::kNewFileTaken; errorText() says it.
  int error() const { return m_error; }
  // The new folder, open; -1 when not made.
  int descriptor() const { return m_descriptor; }
  // The folder of the target, open (O_PATH); -1 when it cannot be.
  int parent() const { return m_parent; }
  const std::filesystem::path& target() const { return m_target; }
  // The new folder's name beside the target; empty when none was made.
  const std::string& name() const { return m_name; }
  // Whether a folder was there to replace, and what it was.
  bool hadTarget() const { return m_hadTarget; }
  const struct stat& previous() const { return m_previous; }
  // A name that leads to the new folder itself whatever its parent holds,
  // for a writer that takes only names; empty where the system has none.
  std::string descriptorName() const {
    if (m_descriptor < 0)
      return {};
    const std::string name = "/proc/self/fd/" + std::to_string(m_descriptor);
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && detail::sameFile(info, m_made) ? name : std::string();
  }
  // After a commit: the replaced folder could not be removed, or another
  // was found in its place; it is left under name(), or inside it.
  bool earlierLeft() const { return m_earlierLeft; }

  // The complete new folder (or its folder `inner`) takes the target's
  // place; false (error() then says why) leaves the target as it was.
  bool commit(const std::string& inner = {}) {
    if (m_descriptor < 0 || m_committed)
      return false;
    detail::seam(SaveStep::kPlacing, parentName(), m_name, m_target);
    const std::string placed = m_target.filename().native();
    const int from = inner.empty() ? m_parent : m_descriptor;
    const std::string moving = inner.empty() ? m_name : inner;
    struct stat moved = m_made;
    // The folder inside, held open: what it holds goes wherever it is moved
    // to by another, should it not stay in the target's place.
    const int held =
        inner.empty() ? -1 : ::openat(m_descriptor, inner.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct Closed {
      int file;
      ~Closed() {
        if (file >= 0)
          ::close(file);
      }
    } closed{held};
    if (inner.empty() ? !stillMade() : held < 0 || ::fstat(held, &moved) != 0 || moved.st_uid != ::geteuid()) {
      m_error = detail::kNewFileTaken;
      return false;
    }
    detail::Placing how = detail::place(from, moving.c_str(), m_parent, placed.c_str(), m_hadTarget);
    if (how == detail::Placing::kUnsupported) {
      if (m_hadTarget)
        how = detail::exchangeByRenames(from, moving.c_str(), m_parent, placed.c_str()) ? detail::Placing::kExchanged
                                                                                          : detail::Placing::kNot;
      else
        how = ::renameat(from, moving.c_str(), m_parent, placed.c_str()) == 0 ? detail::Placing::kMoved
                                                                               : detail::Placing::kNot;
    }
    if (how == detail::Placing::kNot) {
      m_error = errno;
      return false;
    }
    detail::seam(SaveStep::kExchanged, parentName(), m_name, m_target);
    struct stat now {};
    if (::fstatat(m_parent, placed.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !detail::sameFile(now, moved)) {
      if (!detail::unplace(from, moving.c_str(), m_parent, placed.c_str(), how) && how == detail::Placing::kExchanged &&
          (errno == EINVAL || errno == ENOSYS))
        detail::exchangeByRenames(from, moving.c_str(), m_parent, placed.c_str());
      if (held >= 0)
        detail::emptyFolder(held);
      m_error = detail::kNewFileTaken;
      return false;
    }
    m_committed = true;
    m_removeAside = !inner.empty();
    struct stat earlier {};
    if (how != detail::Placing::kExchanged ||
        ::fstatat(from, moving.c_str(), &earlier, AT_SYMLINK_NOFOLLOW) != 0)
      return true;
    if (S_ISDIR(earlier.st_mode) && detail::sameFile(earlier, m_previous)) {
      if (inner.empty())
        m_earlierLeft = !removeTree(from, moving, m_previous);
    } else if (!S_ISDIR(earlier.st_mode)) {
      ::unlinkat(from, moving.c_str(), 0);
    } else {
      // Put in the target's place by someone else meanwhile: not this
      // save's to remove.
      m_earlierLeft = true;
      m_removeAside = false;
    }
    return true;
  }

 private:
  std::string parentName() const {
    const std::filesystem::path folder = m_target.parent_path();
    return folder.empty() ? std::string(".") : folder.native();
  }
  bool stillMade() const {
    struct stat info {};
    return !m_name.empty() && ::fstatat(m_parent, m_name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           detail::sameFile(info, m_made);
  }

  std::filesystem::path m_target;
  std::string m_name;
  int m_parent = -1;
  int m_descriptor = -1;
  struct stat m_made {};
  struct stat m_previous {};
  bool m_hadTarget = false;
  bool m_committed = false;
  bool m_removeAside = true;
  bool m_earlierLeft = false;
  int m_error = 0;
};

// How a save of bytes ended: written (kNone, no error), refused, or failed
// with the system's error number.
struct Saved {
  Replacement::Refusal refusal = Replacement::kNone;
  int error = 0;
  bool written() const { return refusal == Replacement::kNone && error == 0; }
};

// The text of a Replacement's error number.
inline std::string errorText(int error) {
  if (error == detail::kNewFileTaken)
    return "the new file was taken from its name by another before it could take its place";
  if (error == detail::kTargetChanged)
    return "the name no longer holds the file chosen for the save: another changed it meanwhile";
  return std::strerror(error);
}

// Why a save wrote nothing, as its user is told; empty for one that wrote.
inline std::string whyNotSaved(const Saved& saved) {
  if (saved.refusal == Replacement::kNotAFile)
    return "not a regular file, not replaced by a save";
  if (saved.refusal == Replacement::kNotWritable)
    return "no permission to write the file";
  if (saved.refusal == Replacement::kSharedLink)
    return "a link of another user in a folder everyone may write, not followed by a save";
  return saved.written() ? std::string() : errorText(saved.error);
}

// Whether a save of the name may go ahead, asked of the save target
// without making or removing anything.
inline Saved savable(const std::filesystem::path& name) {
  int error = 0;
  const Replacement::Refusal refusal = Replacement::check(name, error);
  return {refusal, refusal == Replacement::kNone ? 0 : error};
}

// Why a save of the name is refused at its first step, as its user is
// told: the save target's reason, else the system's error number `error`
// of a check of the caller's; empty when neither says anything.
inline std::string whyNotSavable(const std::filesystem::path& name, int error = 0) {
  const std::string why = whyNotSaved(savable(name));
  return why.empty() && error != 0 ? errorText(error) : why;
}

// Writes all the bytes to the descriptor: 0, or the system's error number.
inline int writeAll(int file, std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t put = ::write(file, bytes.data() + at, bytes.size() - at);
    if (put > 0)
      at += static_cast<std::size_t>(put);
    else if (put == 0)
      return EIO;
    else if (errno != EINTR)
      return errno;
  }
  return 0;
}

// Copies what is left to read of the descriptor `from` to `into`: 0, or
// the system's error number.
inline int copyAll(int from, int into) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got == 0)
      return 0;
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return errno;
    if (const int error = writeAll(into, std::string_view(buffer, static_cast<std::size_t>(got))))
      return error;
  }
}

// Writes the bytes into the replacement's new file and commits it.
inline Saved saveBytes(Replacement& replacement, std::string_view bytes) {
  if (replacement.refusal() != Replacement::kNone)
    return {replacement.refusal(), replacement.error()};
  int error = writeAll(replacement.descriptor(), bytes);
  if (error == 0 && !replacement.commit())
    error = replacement.error();
  return {Replacement::kNone, error};
}

// Saves the bytes under the name as Replacement does: the file the name
// leads to holds them whole afterwards, or is left as it was.
inline Saved saveBytes(const std::filesystem::path& name, std::string_view bytes) {
  Replacement replacement(name);
  return saveBytes(replacement, bytes);
}

// A name a writer takes for a file of its own, never replacing what another
// puts there: an empty file made at the name itself (O_EXCL, O_NOFOLLOW:
// not over anything there, not through a link), given the owner, group and
// mode of `like` as a save would give a file replacing it, or the mode of a
// new file. A Replacement of that very file (made()) then writes it. The
// seam is told of it as of a new file, under the name itself. Unless kept,
// the empty file goes when the claim ends, while the name still leads to it.
class Claim {
 public:
  explicit Claim(const std::filesystem::path& name, const struct stat* like = nullptr) : m_name(name) {
    const std::filesystem::path folder = name.parent_path();
    m_folder = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0 || name.filename().empty()) {
      m_error = m_folder < 0 ? errno : EINVAL;
      return;
    }
    const int file = ::openat(m_folder, name.filename().c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
      m_error = errno;
      return;
    }
    if (like != nullptr) {
      if (::fchown(file, like->st_uid, like->st_gid) != 0)
        static_cast<void>(::fchown(file, static_cast<uid_t>(-1), like->st_gid));
      struct stat now {};
      ::fstat(file, &now);
      const bool ownerInGroup = now.st_uid == ::geteuid() && detail::inGroup(like->st_gid);
      ::fchmod(file, keptMode(*like, now.st_uid, now.st_gid, ownerInGroup));
    } else {
      ::fchmod(file, detail::newFileMode());
    }
    ::fstat(file, &m_made);
    ::close(file);
    m_claimed = true;
    detail::seam(SaveStep::kMade, folder.empty() ? std::filesystem::path(".") : folder, name.filename().native(),
                 name);
  }
  Claim(const Claim&) = delete;
  Claim& operator=(const Claim&) = delete;
  ~Claim() {
    struct stat info {};
    if (m_claimed && !m_kept &&
        ::fstatat(m_folder, m_name.filename().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        detail::sameFile(info, m_made))
      ::unlinkat(m_folder, m_name.filename().c_str(), 0);
    if (m_folder >= 0)
      ::close(m_folder);
  }

  bool claimed() const { return m_claimed; }
  // The system's error number when nothing was claimed (EEXIST: the name
  // holds something).
  int error() const { return m_error; }
  // The empty file made.
  const struct stat& made() const { return m_made; }
  // The file stays when the claim ends.
  void keep() { m_kept = true; }

 private:
  std::filesystem::path m_name;
  int m_folder = -1;
  struct stat m_made {};
  bool m_claimed = false;
  bool m_kept = false;
  int m_error = 0;
};

}  // namespace QVFileName
