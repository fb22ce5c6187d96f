#include <QV/Wrapper/OdDbHandle.h>

#include <QV/Wrapper/Memory.h>

#include <cstdint>

OdDbHandle::OdDbHandle() { Memory::ensure(); }

OdDbHandle::OdDbHandle(unsigned long value) : m_handle(static_cast<std::uint64_t>(value)) { Memory::require(); }

OdDbHandle::~OdDbHandle() = default;

OdDbHandle::operator unsigned long() const {
  return static_cast<unsigned long>(static_cast<std::uint64_t>(m_handle));
}

void OdDbHandle::bytes(unsigned char* out) const {
  std::uint64_t value = static_cast<unsigned long>(*this);
  for (int i = 0; i < 8; ++i, value >>= 8)
    out[i] = static_cast<unsigned char>(value & 0xFF);
}
