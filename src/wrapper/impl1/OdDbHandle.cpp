#include <QV/Wrapper/OdDbHandle.h>

#include <QV/Wrapper/Memory.h>

#include <cstdint>

namespace {

// Handles made from nothing or copied go to the pool too, so that none of
// them outlives a conversion.
QVDbHandle* pooledHandle(std::uint64_t value) {
  Memory::ensure();
  return Memory::alloc<QVDbHandle>(value);
}

}  // namespace

OdDbHandle::OdDbHandle() : m_handle(pooledHandle(0)) {}

OdDbHandle::OdDbHandle(const OdDbHandle& other) : m_handle(pooledHandle(other)) {}

OdDbHandle::OdDbHandle(unsigned long value) : m_handle(Memory::alloc<QVDbHandle>(static_cast<std::uint64_t>(value))) {}

OdDbHandle::~OdDbHandle() { m_handle = nullptr; }

OdDbHandle& OdDbHandle::operator=(const OdDbHandle& other) {
  if (this != &other)
    m_handle = pooledHandle(other);
  return *this;
}

OdDbHandle::operator unsigned long() const {
  return m_handle == nullptr ? 0ul : static_cast<unsigned long>(static_cast<std::uint64_t>(*m_handle));
}

void OdDbHandle::bytes(unsigned char* out) const {
  std::uint64_t value = static_cast<unsigned long>(*this);
  for (int i = 0; i < 8; ++i, value >>= 8)
    out[i] = static_cast<unsigned char>(value & 0xFF);
}
