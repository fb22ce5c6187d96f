/*
 * Sets up font folders for a test and joins TrueType files into one collection held in memory.
 * makeCollection loads each font through fileBytes, reserves the header and the table directories,
 * then appends the tables and writes their new offsets back with put32. FontFolder and ScopedHome
 * tie what they change, a folder on disk and the process's HOME variable, to their own lifetime.
 */
#include "support/FontFolders.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace qvtest {
namespace {

// Font numbers are stored highest byte first: 00 00 01 2C reads as 300. A read past the end
// throws, so a cut file stops the build.
std::uint32_t be32(const std::vector<unsigned char>& b, size_t at) {
  if (at + 4 > b.size())
    throw std::runtime_error("font file too short");
  return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

std::uint16_t be16(const std::vector<unsigned char>& b, size_t at) {
  if (at + 2 > b.size())
    throw std::runtime_error("font file too short");
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

// The four bytes from `at` must exist already; makeCollection sizes the header and directories
// before it writes into them.
void put32(std::vector<unsigned char>& b, size_t at, std::uint32_t v) {
  b[at] = static_cast<unsigned char>(v >> 24);
  b[at + 1] = static_cast<unsigned char>(v >> 16);
  b[at + 2] = static_cast<unsigned char>(v >> 8);
  b[at + 3] = static_cast<unsigned char>(v);
}

}  // namespace

fs::path dejavuFont(const std::string& file) { return fs::path("/usr/share/fonts/truetype/dejavu") / file; }

FontFolder::FontFolder(const std::string& purpose) {
  static std::atomic<int> serial{0};
  // The process id keeps test processes running side by side apart, the counter the folders of one
  // process, even for the same purpose.
  m_path = fs::temp_directory_path() /
           ("qv_fonts_" + purpose + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  fs::remove_all(m_path);
  fs::create_directories(m_path);
}

FontFolder::~FontFolder() {
  // With an error code passed, a failed removal is ignored instead of throwing out of the
  // destructor.
  std::error_code ec;
  fs::remove_all(m_path, ec);
}

std::wstring FontFolder::wide() const {
  const std::string narrow = m_path.string();
  return std::wstring(narrow.begin(), narrow.end());
}

fs::path FontFolder::copy(const fs::path& source, const std::string& name) const {
  const fs::path target = m_path / name;
  fs::create_directories(target.parent_path());
  fs::copy_file(source, target, fs::copy_options::overwrite_existing);
  return target;
}

fs::path FontFolder::write(const std::string& name, const std::vector<unsigned char>& bytes) const {
  const fs::path target = m_path / name;
  fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return target;
}

std::vector<unsigned char> fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<unsigned char> makeCollection(const std::vector<fs::path>& fonts) {
  std::vector<std::vector<unsigned char>> files;
  for (const fs::path& font : fonts)
    files.push_back(fileBytes(font));
  // The header, then every font's table directory, then all tables; table
  // offsets in a collection count from the start of the file.
  size_t size = 12 + 4 * files.size();
  std::vector<size_t> directories;
  for (const auto& f : files) {
    directories.push_back(size);
    // Two fonts of 10 and 12 tables give a header of 20 bytes, directories at 20 and 192, and the
    // first table at 396.
    size += 12 + 16 * size_t(be16(f, 4));
  }
  std::vector<unsigned char> out(size, 0);
  out[0] = 't';
  out[1] = 't';
  out[2] = 'c';
  out[3] = 'f';
  put32(out, 4, 0x00010000u);
  put32(out, 8, static_cast<std::uint32_t>(files.size()));
  for (size_t i = 0; i < files.size(); ++i) {
    const auto& f = files[i];
    put32(out, 12 + 4 * i, static_cast<std::uint32_t>(directories[i]));
    const size_t tables = be16(f, 4);
    std::copy(f.begin(), f.begin() + 12, out.begin() + static_cast<std::ptrdiff_t>(directories[i]));
    for (size_t t = 0; t < tables; ++t) {
      const size_t entry = 12 + 16 * t;
      const std::uint32_t offset = be32(f, entry + 8);
      const std::uint32_t length = be32(f, entry + 12);
      if (size_t(offset) + length > f.size())
        throw std::runtime_error("font table out of the file");
      // Each table starts on a multiple of four: after one ending at 397, the next goes to 400.
      while (out.size() % 4 != 0)
        out.push_back(0);
      const size_t placed = out.size();
      out.insert(out.end(), f.begin() + offset, f.begin() + offset + length);
      const size_t target = directories[i] + entry;
      // The 16-byte entry is copied whole, and then only its offset, at byte 8, is replaced; the
      // tag, checksum and length still hold because the table's bytes are unchanged.
      std::copy(f.begin() + static_cast<std::ptrdiff_t>(entry), f.begin() + static_cast<std::ptrdiff_t>(entry + 16),
                out.begin() + static_cast<std::ptrdiff_t>(target));
      put32(out, target + 8, static_cast<std::uint32_t>(placed));
    }
  }
  return out;
}

ScopedHome::ScopedHome(const fs::path& home) {
  // The value is copied before setenv, which may invalidate the pointer getenv gave. The flag
  // tells an unset HOME from an empty one, so that each comes back as it was.
  const char* previous = std::getenv("HOME");
  m_hadHome = previous != nullptr;
  if (m_hadHome)
    m_previous = previous;
  ::setenv("HOME", home.c_str(), 1);
}

ScopedHome::~ScopedHome() {
  if (m_hadHome)
    ::setenv("HOME", m_previous.c_str(), 1);
  else
    ::unsetenv("HOME");
}

}  // namespace qvtest
