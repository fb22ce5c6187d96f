/*
 * Implements the archive editor on libzip: it opens archives, adds entries and reads them back as
 * binary or decoded text streams. The editor keeps one entry open at a time; opening another or
 * closing the archive ends it, and streams handed out for it fail when they next need data from
 * it. Added entries are only queued: libzip reads their sources and writes the archive when it is
 * closed, so that is where write errors show. ReadPugiDoc runs an entry's text stream through the
 * XML parser.
 */
#include "ZipArchiveEditor.h"

#include "QV/TLibCore/Converters.h"

#include <boost/iostreams/stream_buffer.hpp>
#include <pugixml.hpp>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ios>
#include <streambuf>

namespace {

using EntryBuffer = boost::iostreams::stream_buffer<FileInZipAsBoostSource>;

// The length that makes a file source read to the file's end.
constexpr zip_int64_t kToTheEnd = -1;

// Decodes UTF-16 little-endian bytes into wide characters. A leading
// byte-order mark is dropped; lone surrogates and a dangling last byte become
// U+FFFD. A failing byte source shows as a failing wide stream.
class Utf16LeDecoder : public std::wstreambuf {
 public:
  // The byte buffer is borrowed and must outlive the decoder.
  explicit Utf16LeDecoder(std::streambuf* bytes) : m_bytes(bytes) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr())
      return traits_type::to_int_type(*gptr());
    std::size_t produced = 0;
    // A round may yield nothing, as when only a byte-order mark or half a pair has arrived.
    // Returning then would look like the end, so reading goes on until there is a character or the
    // bytes run out.
    while (produced == 0) {
      if (!m_end) {
        const std::streamsize got = m_bytes->sgetn(
            m_raw + m_rawLength, static_cast<std::streamsize>(sizeof(m_raw) - m_rawLength));
        if (got <= 0)
          m_end = true;
        else
          m_rawLength += static_cast<std::size_t>(got);
      }
      std::size_t i = 0;
      while (i + 1 < m_rawLength) {
        const std::uint32_t unit = Unit(i);
        std::uint32_t cp = unit;
        std::size_t used = 2;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          // A pair takes four bytes, so both halves must be in the buffer before the low one is
          // looked at.
          if (i + 3 < m_rawLength) {
            const std::uint32_t low = Unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
              // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
              cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
              used = 4;
            } else {
              // Only the high half is used up; the unit after it is decoded on its own in the next
              // turn.
              cp = kReplacement;
            }
          } else if (!m_end) {
            break;  // the low half is still to come
          } else {
            cp = kReplacement;
          }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
          cp = kReplacement;
        }
        i += used;
        // Only the very first character can be a byte-order mark; a later U+FEFF is kept as text.
        if (m_first) {
          m_first = false;
          if (cp == 0xFEFF)
            continue;
        }
        // One element holds the whole code point, which relies on a 32-bit wchar_t.
        m_out[produced++] = static_cast<wchar_t>(cp);
      }
      // At most three bytes are left, a high half and one byte of its partner, so the next read
      // has room. They move to the front to be joined by what follows.
      std::memmove(m_raw, m_raw + i, m_rawLength - i);
      m_rawLength -= i;
      if (m_end) {
        // With the end reached, the loop above leaves at most one byte, the dangling one.
        if (m_rawLength > 0) {
          m_out[produced++] = static_cast<wchar_t>(kReplacement);
          m_rawLength = 0;
        }
        if (produced == 0)
          return traits_type::eof();
      }
    }
    setg(m_out, m_out, m_out + produced);
    return traits_type::to_int_type(*gptr());
  }

 private:
  static constexpr std::uint32_t kReplacement = 0xFFFD;

  std::uint32_t Unit(std::size_t at) const {
    return static_cast<unsigned char>(m_raw[at]) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(m_raw[at + 1])) << 8);
  }

  std::streambuf* m_bytes;
  char m_raw[4096];
  std::size_t m_rawLength = 0;
  // Two raw bytes give at most one character; the extra place is for the replacement of a dangling
  // byte.
  wchar_t m_out[sizeof(m_raw) / 2 + 1];
  bool m_first = true;
  bool m_end = false;
};

class BinaryEntryStream : public std::istream {
 public:
  explicit BinaryEntryStream(const FileInZipAsBoostSource& source)
      : std::istream(nullptr), m_bytes(source) {
    // The base is built before m_bytes exists, so it starts with a null buffer, which sets badbit;
    // rdbuf installs the real one and clears that state.
    rdbuf(&m_bytes);
  }

 private:
  EntryBuffer m_bytes;
};

class TextEntryStream : public std::wistream {
 public:
  explicit TextEntryStream(const FileInZipAsBoostSource& source)
      : std::wistream(nullptr), m_bytes(source), m_decoder(&m_bytes) {
    rdbuf(&m_decoder);
  }

 private:
  // Must stay declared before the decoder, which reads from it and is therefore destroyed first.
  EntryBuffer m_bytes;
  Utf16LeDecoder m_decoder;
};

// The archive's own data in a file open for reading and writing, which the
// archive is written into in place: a writable libzip source.
class DescriptorSource {
 public:
  explicit DescriptorSource(int descriptor) : m_descriptor(descriptor) { zip_error_init(&m_error); }
  ~DescriptorSource() { zip_error_fini(&m_error); }
  DescriptorSource(const DescriptorSource&) = delete;
  DescriptorSource& operator=(const DescriptorSource&) = delete;

  static zip_int64_t Call(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<DescriptorSource*>(self);
    // The source deletes itself when libzip lets go of it, so it has to be made with new and not
    // be touched afterwards.
    if (command == ZIP_SOURCE_FREE) {
      delete source;
      return 0;
    }
    return source->Do(data, length, command);
  }

 private:
  zip_int64_t Do(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
      case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_ACCEPT_EMPTY);
      case ZIP_SOURCE_ACCEPT_EMPTY:
        return 0;  // as a file on disk: an empty file is no archive
      case ZIP_SOURCE_STAT: {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &m_error);
        if (!stat)
          return -1;
        zip_stat_init(stat);
        stat->size = static_cast<zip_uint64_t>(m_end);
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&m_error, data, length);
      case ZIP_SOURCE_OPEN:
        m_readAt = 0;
        return 0;
      case ZIP_SOURCE_READ: {
        // Reads and writes carry their own offsets, so neither moves the other or depends on the
        // descriptor's file position.
        const ssize_t got = ::pread(m_descriptor, data, length, m_readAt);
        if (got < 0)
          return Failed(ZIP_ER_READ);
        m_readAt += got;
        return got;
      }
      case ZIP_SOURCE_CLOSE:
        return 0;
      case ZIP_SOURCE_SEEK:
        return Seek(m_readAt, data, length);
      case ZIP_SOURCE_TELL:
        return m_readAt;
      case ZIP_SOURCE_BEGIN_WRITE:
      case ZIP_SOURCE_ROLLBACK_WRITE:
      case ZIP_SOURCE_REMOVE:
        // Written from its start; what was written goes.
        m_writeAt = m_end = 0;
        return ::ftruncate(m_descriptor, 0) == 0 ? 0 : Failed(ZIP_ER_WRITE);
      case ZIP_SOURCE_WRITE: {
        // pwrite may take only part of the data, so it is repeated for the rest; an interrupted
        // call is simply tried again.
        for (zip_uint64_t done = 0; done < length;) {
          const ssize_t put = ::pwrite(m_descriptor, static_cast<const char*>(data) + done, length - done, m_writeAt);
          if (put < 0 && errno == EINTR)
            continue;
          if (put <= 0)
            return Failed(ZIP_ER_WRITE);
          done += static_cast<zip_uint64_t>(put);
          m_writeAt += put;
        }
        // Writing over earlier bytes after a seek must not shorten the archive: with the end at
        // 100, ten bytes written at 20 leave it at 100.
        m_end = std::max(m_end, m_writeAt);
        return static_cast<zip_int64_t>(length);
      }
      case ZIP_SOURCE_SEEK_WRITE:
        return Seek(m_writeAt, data, length);
      case ZIP_SOURCE_TELL_WRITE:
        return m_writeAt;
      case ZIP_SOURCE_COMMIT_WRITE:
        // What was written is the archive; the caller puts the file in place.
        return ::ftruncate(m_descriptor, m_end) == 0 ? 0 : Failed(ZIP_ER_WRITE);
      default:
        zip_error_set(&m_error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

  zip_int64_t Failed(int code) {
    // Takes errno as it stands, so nothing that could change it may come between the failing call
    // and this.
    zip_error_set(&m_error, code, errno);
    return -1;
  }

  zip_int64_t Seek(off_t& at, void* data, zip_uint64_t length) {
    // Turns the offset and origin in data into an absolute position; one outside 0 to m_end is
    // refused and the old position stays.
    const zip_int64_t to = zip_source_seek_compute_offset(static_cast<zip_uint64_t>(at),
                                                          static_cast<zip_uint64_t>(m_end), data, length, &m_error);
    if (to < 0)
      return -1;
    at = static_cast<off_t>(to);
    return 0;
  }

  // Borrowed: it is not closed here and must stay open until the archive is closed or discarded.
  int m_descriptor;
  zip_error_t m_error;
  off_t m_readAt = 0;
  off_t m_writeAt = 0;
  // Starts at 0 whatever the file holds, so the size reported counts only what was written through
  // this source.
  off_t m_end = 0;
};

}  // namespace

// Copies of the source share one Entry, so the editor and the stream made from it see the same
// open or closed state.
FileInZipAsBoostSource::FileInZipAsBoostSource(zip_file_t* file)
    : m_entry(std::make_shared<Entry>()) {
  m_entry->m_file = file;
}

std::streamsize FileInZipAsBoostSource::read(char* s, std::streamsize n) {
  if (!m_entry || !m_entry->m_file)
    throw std::ios_base::failure("the archive entry is closed");
  const zip_int64_t got = zip_fread(m_entry->m_file, s, static_cast<zip_uint64_t>(n));
  // libzip answers -1 for a damaged entry (a checksum that does not match):
  // that must not read as the entry's end.
  if (got < 0)
    throw std::ios_base::failure("the archive entry cannot be read");
  // libzip marks the end with 0, Boost with -1.
  return got == 0 ? -1 : static_cast<std::streamsize>(got);
}

void FileInZipAsBoostSource::CloseEntry() {
  if (m_entry && m_entry->m_file) {
    zip_fclose(m_entry->m_file);
    // Cleared in the shared Entry, so that a stream still holding a copy throws on its next read
    // instead of using a freed handle.
    m_entry->m_file = nullptr;
  }
  m_entry.reset();
}

ZipArchiveEditor::~ZipArchiveEditor() {
  m_zipFileSource.CloseEntry();
  // A failed zip_close leaves the archive allocated, so it is discarded to free it.
  if (m_archive && zip_close(m_archive) != 0)
    zip_discard(m_archive);
}

int ZipArchiveEditor::OpenFlags(OpenMode mode) {
  switch (mode) {
    case omOpenOnly:
      return ZIP_CHECKCONS;
    case omOpenAsReadOnly:
      return ZIP_RDONLY | ZIP_CHECKCONS;
    case omCreateOnly:
      // ZIP_EXCL refuses an archive that already exists, while ZIP_TRUNCATE below ignores its old
      // content.
      return ZIP_CREATE | ZIP_EXCL;
    case omOpenOrCreate:
      return ZIP_CREATE | ZIP_TRUNCATE;
  }
  return 0;
}

bool ZipArchiveEditor::Open(const std::wstring& archivePath, OpenMode mode) {
  // An archive still open is written out first; if that fails its changes are dropped, so that the
  // pointer can be reused without a leak.
  if (m_archive && !Close(false))
    Close(true);
  int error = 0;
  m_archive = zip_open(Converters::ToUtf8(archivePath).c_str(), OpenFlags(mode), &error);
  return m_archive != nullptr;
}

bool ZipArchiveEditor::OpenNewInto(int descriptor) {
  if (m_archive && !Close(false))
    Close(true);
  if (descriptor < 0)
    return false;
  zip_error_t error;
  zip_error_init(&error);
  auto* data = new DescriptorSource(descriptor);
  zip_source_t* source = zip_source_function_create(&DescriptorSource::Call, data, &error);
  // Without a source nothing else owns data, so it is deleted here; once there is one, freeing the
  // source does it.
  if (!source) {
    delete data;
    zip_error_fini(&error);
    return false;
  }
  m_archive = zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error);
  // A failed open leaves the source with the caller. Freeing it sends ZIP_SOURCE_FREE, which
  // deletes data too.
  if (!m_archive)
    zip_source_free(source);
  zip_error_fini(&error);
  return m_archive != nullptr;
}

bool ZipArchiveEditor::Close(bool discard) {
  m_zipFileSource.CloseEntry();
  if (!m_archive)
    return false;
  if (discard) {
    zip_discard(m_archive);
  } else if (zip_close(m_archive) != 0) {
    // The archive stays open after a failed write, so the caller can still call Close(true) to let
    // it go.
    return false;
  }
  m_archive = nullptr;
  return true;
}

bool ZipArchiveEditor::IsOpen() const {
  return m_archive != nullptr;
}

std::size_t ZipArchiveEditor::EntriesCount() {
  if (!m_archive)
    return 0;
  const zip_int64_t count = zip_get_num_entries(m_archive, 0);
  return count < 0 ? 0 : static_cast<std::size_t>(count);
}

void ZipArchiveEditor::EntryName(std::size_t index, std::filesystem::path& name) {
  // A null answer, as for an index out of range, turns into an empty path.
  const char* entry = m_archive ? zip_get_name(m_archive, index, 0) : nullptr;
  name = entry ? std::filesystem::path(entry) : std::filesystem::path();
}

bool ZipArchiveEditor::OpenEntry(const std::wstring& entryName) {
  m_zipFileSource.CloseEntry();
  if (!m_archive)
    return false;
  zip_file_t* file = zip_fopen(m_archive, Converters::ToUtf8(entryName).c_str(), 0);
  if (!file)
    return false;
  // The editor keeps this copy to close the entry later; the streams get copies of their own.
  m_zipFileSource = FileInZipAsBoostSource(file);
  return true;
}

std::unique_ptr<std::wistream> ZipArchiveEditor::OpenText(const std::wstring& entryName) {
  if (!OpenEntry(entryName))
    return nullptr;
  return std::make_unique<TextEntryStream>(m_zipFileSource);
}

std::unique_ptr<std::istream> ZipArchiveEditor::OpenBinary(const std::wstring& entryName) {
  if (!OpenEntry(entryName))
    return nullptr;
  return std::make_unique<BinaryEntryStream>(m_zipFileSource);
}

bool ZipArchiveEditor::AddFile(const std::filesystem::path& sourceFile,
                               const std::filesystem::path& internalName) {
  if (!m_archive)
    return false;
  // The file is read when the archive is closed, so it must stay in place until then.
  zip_source_t* source =
      zip_source_file_create(sourceFile.c_str(), 0, kToTheEnd, nullptr);
  return source && AddSource(source, internalName);
}

bool ZipArchiveEditor::AddData(const std::string& data,
                               const std::filesystem::path& internalName) {
  if (!m_archive)
    return false;
  // libzip frees the copy when the archive no longer needs it.
  void* copy = std::malloc(data.empty() ? 1 : data.size());
  // Empty data still asks for one byte, because malloc(0) may return null and would pass for a
  // failure here.
  if (!copy)
    return false;
  std::memcpy(copy, data.data(), data.size());
  // The last argument hands the copy to libzip, which releases it with free; hence malloc and not
  // new.
  zip_source_t* source = zip_source_buffer(m_archive, copy, data.size(), 1);
  if (!source) {
    std::free(copy);
    return false;
  }
  return AddSource(source, internalName);
}

bool ZipArchiveEditor::AddSource(zip_source_t* source, const std::filesystem::path& internalName) {
  // ZIP_FL_OVERWRITE replaces an entry of the same name instead of failing.
  const zip_int64_t index = zip_file_add(m_archive, internalName.c_str(), source,
                                         ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  // The archive owns the source only once it has been added; until then it has to be freed here.
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  return zip_set_file_compression(m_archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE,
                                  0) == 0;
}

std::unique_ptr<IfArchiveEditor> CreateZipArchiveEditor() {
  return std::make_unique<ZipArchiveEditor>();
}

bool ReadPugiDoc(IfArchiveEditor& editor, const std::wstring& entryName,
                 pugi::xml_document& doc, XmlEntryRead* outcome) {
  XmlEntryRead result = XmlEntryRead::Absent;
  if (auto text = editor.OpenText(entryName)) {
    const pugi::xml_parse_result parsed = doc.load(*text);
    // An exception from a damaged entry ends up as badbit in the stream. It is tested before the
    // parse result, so that a read error is not reported as malformed XML.
    if (text->bad())
      result = XmlEntryRead::ReadFailed;
    else
      result = parsed ? XmlEntryRead::Read : XmlEntryRead::NotWellFormed;
  }
  if (outcome)
    *outcome = result;
  // True means only that the entry could be opened; whether its XML was usable is told by outcome.
  return result != XmlEntryRead::Absent;
}
