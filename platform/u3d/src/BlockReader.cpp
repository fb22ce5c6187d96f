/*
 * Parses a U3D file into a flat list of blocks and checks its shape on the way. ReadBlocks loads
 * the whole file into memory, hands the byte range to readRange, then compares the sizes in the
 * file header with what it read. readRange walks the blocks side by side and calls itself for
 * those inside a modifier chain, so a chain stands just before its contents in the list.
 * FieldReader does the bounds-checked reads of single fields for both.
 */
#include <u3d/U3DBlocks.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace u3d {

bool FieldReader::take(void* to, std::size_t n) {
  // Skip moves m_at without a check, so a position past the end is tested first; the unsigned
  // subtraction would otherwise wrap to a huge remainder. A refused read leaves m_at where it was.
  if (m_at > m_data.size() || m_data.size() - m_at < n)
    return false;
  std::memcpy(to, m_data.data() + m_at, n);
  m_at += n;
  return true;
}

bool FieldReader::U8(uint8_t& v) { return take(&v, 1); }
bool FieldReader::U16(uint16_t& v) { return take(&v, 2); }
bool FieldReader::U32(uint32_t& v) { return take(&v, 4); }
bool FieldReader::U64(uint64_t& v) { return take(&v, 8); }
bool FieldReader::F32(float& v) { return take(&v, 4); }

bool FieldReader::String(std::string& v) {
  uint16_t n = 0;
  if (!U16(n) || m_at > m_data.size() || m_data.size() - m_at < n)
    return false;
  v.assign(reinterpret_cast<const char*>(m_data.data() + m_at), n);
  m_at += n;
  return true;
}

namespace {

// Rounds up to a multiple of four: 5 gives 8, and 8 stays 8.
std::size_t padded(std::size_t n) { return (n + 3) & ~std::size_t(3); }

// Blocks of bytes[from, to) at `depth`; false with the reason on damage.
bool readRange(const std::vector<uint8_t>& bytes, std::size_t from, std::size_t to, int depth,
               std::vector<Block>& blocks, std::string& error) {
  std::size_t at = from;
  while (at < to) {
    if (to - at < 12) {
      error = "cut block header at " + std::to_string(at);
      return false;
    }
    Block b;
    std::memcpy(&b.type, &bytes[at], 4);
    std::memcpy(&b.dataSize, &bytes[at + 4], 4);
    std::memcpy(&b.metaSize, &bytes[at + 8], 4);
    b.depth = depth;
    const std::size_t data = at + 12;
    // The stored sizes leave out the padding: with dataSize 5 and metaSize 0 the next block starts
    // at data + 8, while b.data gets 5 bytes.
    const std::size_t end = data + padded(b.dataSize) + padded(b.metaSize);
    if (end > to || end < data) {
      error = "block at " + std::to_string(at) + " runs past its end";
      return false;
    }
    b.data.assign(bytes.begin() + std::ptrdiff_t(data), bytes.begin() + std::ptrdiff_t(data + b.dataSize));
    if (b.type != kFileHeader) {
      FieldReader fields(b.data);
      if (!fields.String(b.name)) {
        error = "block at " + std::to_string(at) + " has no name";
        return false;
      }
    }
    blocks.push_back(b);
    if (b.type == kModifierChain) {
      FieldReader fields(b.data);
      std::string name;
      uint32_t chainType = 0, attributes = 0, count = 0;
      if (!fields.String(name) || !fields.U32(chainType) || !fields.U32(attributes)) {
        error = "cut modifier chain " + name;
        return false;
      }
      if (attributes & 1)
        fields.Skip(16);
      if (attributes & 2)
        fields.Skip(24);
      // The count is aligned from the start of the chain's data. A 5-byte name without bounds ends
      // the attributes at 2 + 5 + 4 + 4 = 15, so one byte is skipped.
      fields.Skip(padded(fields.Offset()) - fields.Offset());
      if (!fields.U32(count)) {
        error = "cut modifier chain " + name;
        return false;
      }
      const std::size_t before = blocks.size();
      if (!readRange(bytes, data + fields.Offset(), data + b.dataSize, depth + 1, blocks, error))
        return false;
      if (blocks.size() - before < count) {
        error = "modifier chain " + name + " holds fewer blocks than it says";
        return false;
      }
    }
    at = end;
  }
  return true;
}

}  // namespace

// On failure the list may still hold the blocks read before the damage.
bool ReadBlocks(const std::string& path, std::vector<Block>& blocks, std::string& error) {
  blocks.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!readRange(bytes, 0, bytes.size(), 0, blocks, error))
    return false;
  if (blocks.empty() || blocks.front().type != kFileHeader) {
    error = "no file header first";
    return false;
  }
  FieldReader header(blocks.front().data);
  uint16_t major = 0, minor = 0;
  uint32_t profile = 0, declaration = 0, encoding = 0;
  uint64_t size = 0;
  if (!header.U16(major) || !header.U16(minor) || !header.U32(profile) || !header.U32(declaration) ||
      !header.U64(size) || !header.U32(encoding)) {
    error = "cut file header";
    return false;
  }
  if (size != bytes.size()) {
    error = "file size " + std::to_string(size) + " in the header, " + std::to_string(bytes.size()) + " in the file";
    return false;
  }
  if (declaration > size) {
    error = "declaration size past the file";
    return false;
  }
  return true;
}

}  // namespace u3d
