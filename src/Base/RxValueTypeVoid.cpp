/*
 * Gives the void value type an empty text form and an equality that compares eight raw bytes.
 */
#include <QV/Base/RxValueTypeVoid.h>

#include <cstdint>
#include <cstring>

QVRxValueTypeVoid::QVRxValueTypeVoid(const wchar_t* name, unsigned size)
    : QVRxValueType(name, size, nullptr, nullptr) {}

QVDB::String QVRxValueTypeVoid::subToString(const void*, StringFormat) const { return QVDB::String(); }

bool QVRxValueTypeVoid::subEqualTo(const void* a, const void* b) const {
  // Both pointers must address eight readable bytes; memcpy spares them any alignment demand.
  std::uint64_t left = 0;
  std::uint64_t right = 0;
  std::memcpy(&left, a, sizeof left);
  std::memcpy(&right, b, sizeof right);
  return left == right;
}
