#include "ZipArchiveEditor.h"

#include "QV/TLibCore/Converters.h"

#include <boost/iostreams/stream_buffer.hpp>
#include <pugixml.hpp>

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
  explicit Utf16LeDecoder(std::streambuf* bytes) : m_bytes(bytes) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr())
      return traits_type::to_int_type(*gptr());
    std::size_t produced = 0;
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
          if (i + 3 < m_rawLength) {
            const std::uint32_t low = Unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
              cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
              used = 4;
            } else {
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
        if (m_first) {
          m_first = false;
          if (cp == 0xFEFF)
            continue;
        }
        m_out[produced++] = static_cast<wchar_t>(cp);
      }
      std::memmove(m_raw, m_raw + i, m_rawLength - i);
      m_rawLength -= i;
      if (m_end) {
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
  wchar_t m_out[sizeof(m_raw) / 2 + 1];
  bool m_first = true;
  bool m_end = false;
};

class BinaryEntryStream : public std::istream {
 public:
  explicit BinaryEntryStream(const FileInZipAsBoostSource& source)
      : std::istream(nullptr), m_bytes(source) {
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
  EntryBuffer m_bytes;
  Utf16LeDecoder m_decoder;
};

}  // namespace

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
  return got == 0 ? -1 : static_cast<std::streamsize>(got);
}

void FileInZipAsBoostSource::CloseEntry() {
  if (m_entry && m_entry->m_file) {
    zip_fclose(m_entry->m_file);
    m_entry->m_file = nullptr;
  }
  m_entry.reset();
}

ZipArchiveEditor::~ZipArchiveEditor() {
  m_zipFileSource.CloseEntry();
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
      return ZIP_CREATE | ZIP_EXCL;
    case omOpenOrCreate:
      return ZIP_CREATE | ZIP_TRUNCATE;
  }
  return 0;
}

bool ZipArchiveEditor::Open(const std::wstring& archivePath, OpenMode mode) {
  if (m_archive && !Close(false))
    Close(true);
  int error = 0;
  m_archive = zip_open(Converters::ToUtf8(archivePath).c_str(), OpenFlags(mode), &error);
  return m_archive != nullptr;
}

bool ZipArchiveEditor::Close(bool discard) {
  m_zipFileSource.CloseEntry();
  if (!m_archive)
    return false;
  if (discard) {
    zip_discard(m_archive);
  } else if (zip_close(m_archive) != 0) {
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
  if (!copy)
    return false;
  std::memcpy(copy, data.data(), data.size());
  zip_source_t* source = zip_source_buffer(m_archive, copy, data.size(), 1);
  if (!source) {
    std::free(copy);
    return false;
  }
  return AddSource(source, internalName);
}

bool ZipArchiveEditor::AddSource(zip_source_t* source, const std::filesystem::path& internalName) {
  const zip_int64_t index = zip_file_add(m_archive, internalName.c_str(), source,
                                         ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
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
    if (text->bad())
      result = XmlEntryRead::ReadFailed;
    else
      result = parsed ? XmlEntryRead::Read : XmlEntryRead::NotWellFormed;
  }
  if (outcome)
    *outcome = result;
  return result != XmlEntryRead::Absent;
}
