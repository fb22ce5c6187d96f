// The block form of a U3D file (ECMA-363): a block is its type, the sizes of
// its data and metadata, then both, each padded to four bytes. Our writer
// and the reader that checks its files share these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace u3d {

enum BlockType : uint32_t {
  kFileHeader = 0x00443355u,
  kModifierChain = 0xFFFFFF14u,
  kGroupNode = 0xFFFFFF21u,
  kModelNode = 0xFFFFFF22u,
  kViewNode = 0xFFFFFF24u,
  kClodMeshDeclaration = 0xFFFFFF31u,
  kClodBaseMeshContinuation = 0xFFFFFF3Bu,
  kAnimationModifier = 0xFFFFFF43u,
  kShadingModifier = 0xFFFFFF45u,
  kViewResource = 0xFFFFFF52u,
  kLitTextureShader = 0xFFFFFF53u,
  kMaterialResource = 0xFFFFFF54u,
  kMotionResource = 0xFFFFFF56u,
};

// One block as read back; the blocks of a modifier chain follow the chain's
// own entry one level deeper.
struct Block {
  uint32_t type = 0;
  uint32_t dataSize = 0;
  uint32_t metaSize = 0;
  int depth = 0;
  // The block's name (its first field), empty for the file header.
  std::string name;
  std::vector<uint8_t> data;
};

// Little-endian fields of a block's data.
class FieldReader {
 public:
  explicit FieldReader(const std::vector<uint8_t>& data, std::size_t at = 0) : m_data(data), m_at(at) {}
  bool U8(uint8_t& v);
  bool U16(uint16_t& v);
  bool U32(uint32_t& v);
  bool U64(uint64_t& v);
  bool F32(float& v);
  bool String(std::string& v);
  std::size_t Offset() const { return m_at; }
  void Skip(std::size_t n) { m_at += n; }

 private:
  bool take(void* to, std::size_t n);
  const std::vector<uint8_t>& m_data;
  std::size_t m_at;
};

// Reads the file's blocks; false with the reason when the file is not a
// well-formed U3D file (header first, sizes within the file, padding, the
// header's file and declaration sizes).
bool ReadBlocks(const std::string& path, std::vector<Block>& blocks, std::string& error);

}  // namespace u3d
