// File names between their wide form and the bytes the file system knows
// them by, and the file a save of a name replaces.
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

#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  };
  std::filesystem::path file;
  Kind kind = kMissing;

  // Whether a save may make or replace the file.
  bool replaceable() const { return !file.empty() && (kind == kMissing || kind == kRegular); }
};

inline SaveTarget saveTarget(const std::filesystem::path& name) {
  SaveTarget target{name, SaveTarget::kMissing};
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

// A new file beside the file a save of a name replaces, for the save to
// write; it takes that file's place, and its permissions, with one rename
// once it is complete, and is taken away when the save ends otherwise.
// What no save replaces is refused before anything is made, and so is a
// file its user may not write: a save that could take its place through
// the folder would otherwise replace a write-protected file. The target
// itself is never opened.
class Replacement {
 public:
  enum Refusal {
    kNone,         // the new file is there, to be written under file()
    kNotAFile,     // a folder, FIFO, device or socket there
    kNotWritable,  // a file its user may not write
    kNotMade,      // no new file beside it; error() says why
  };

  explicit Replacement(const std::filesystem::path& name) {
    const SaveTarget found = saveTarget(name);
    m_target = found.file;
    if (found.kind == SaveTarget::kOther) {
      m_refusal = kNotAFile;
      return;
    }
    if (name.empty() || found.kind == SaveTarget::kUnresolved) {
      m_refusal = kNotMade;
      m_error = name.empty() ? EINVAL : ELOOP;
      return;
    }
    if (found.kind == SaveTarget::kRegular && ::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
      m_refusal = kNotWritable;
      m_error = errno;
      return;
    }
    // O_EXCL makes the file new: never one already there, nor what a link
    // there points to.
    const std::string tag = ".~" + std::to_string(::getpid()) + "-";
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      std::filesystem::path made = besideName(m_target, tag + std::to_string(attempt));
      const int file = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (file >= 0) {
        ::close(file);
        m_file = std::move(made);
        m_refusal = kNone;
        return;
      }
      if (errno != EEXIST)
        break;
    }
    m_refusal = kNotMade;
    m_error = errno;
  }
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  // Runs while an exception passes too: nothing here throws.
  ~Replacement() {
    if (!m_committed && !m_file.empty())
      ::unlink(m_file.c_str());
  }

  Refusal refusal() const { return m_refusal; }
  // The system's error number of a refusal or of a failed commit.
  int error() const { return m_error; }
  // The file replaced, links followed.
  const std::filesystem::path& target() const { return m_target; }
  // The new file; empty when refused.
  const std::filesystem::path& file() const { return m_file; }

  // The complete new file takes the target's place with the target's
  // permissions; false (error() then says why) leaves the target as it was.
  bool commit() {
    if (m_file.empty())
      return false;
    struct stat previous {};
    if (::stat(m_target.c_str(), &previous) == 0 && S_ISREG(previous.st_mode))
      ::chmod(m_file.c_str(), previous.st_mode & 07777);
    if (::rename(m_file.c_str(), m_target.c_str()) != 0) {
      m_error = errno;
      return false;
    }
    m_committed = true;
    return true;
  }

 private:
  std::filesystem::path m_target;
  std::filesystem::path m_file;
  Refusal m_refusal = kNotMade;
  int m_error = 0;
  bool m_committed = false;
};

// How a save of bytes ended: written (kNone, no error), refused, or failed
// with the system's error number.
struct Saved {
  Replacement::Refusal refusal = Replacement::kNone;
  int error = 0;
  bool written() const { return refusal == Replacement::kNone && error == 0; }
};

// Why a save wrote nothing, as its user is told; empty for one that wrote.
inline std::string whyNotSaved(const Saved& saved) {
  if (saved.refusal == Replacement::kNotAFile)
    return "not a regular file, not replaced by a save";
  if (saved.refusal == Replacement::kNotWritable)
    return "no permission to write the file";
  return saved.written() ? std::string() : std::string(std::strerror(saved.error));
}

// Saves the bytes under the name as Replacement does: the file the name
// leads to holds them whole afterwards, or is left as it was.
inline Saved saveBytes(const std::filesystem::path& name, std::string_view bytes) {
  Replacement replacement(name);
  if (replacement.refusal() != Replacement::kNone)
    return {replacement.refusal(), replacement.error()};
  const int file = ::open(replacement.file().c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (file < 0)
    return {Replacement::kNone, errno};
  int error = 0;
  for (std::size_t at = 0; at < bytes.size() && error == 0;) {
    const ssize_t put = ::write(file, bytes.data() + at, bytes.size() - at);
    if (put > 0)
      at += static_cast<std::size_t>(put);
    else if (put == 0)
      error = EIO;
    else if (errno != EINTR)
      error = errno;
  }
  // A full disk may show only when the file is closed.
  if (::close(file) != 0 && error == 0)
    error = errno;
  if (error == 0 && !replacement.commit())
    error = replacement.error();
  return {Replacement::kNone, error};
}

}  // namespace QVFileName
