#include "Table/DbTableImpl.h"

#include <cmath>

namespace {

// The rotations that are whole quarter turns compare within this.
constexpr double kAngleTolerance = 1e-10;
constexpr double kQuarterTurn = 1.57079632679489661923;

// The index of the lowest set bit of `bits` below `count`; -1 for none.
int lowestBit(std::uint32_t bits, unsigned count) {
  for (unsigned n = 0; n < count; ++n)
    if ((bits & (1u << n)) != 0)
      return static_cast<int>(n);
  return -1;
}

// Table values take bits 0 to 25; the border masks and a cell's mask 0 to 17.
constexpr unsigned kTableValueBits = 26;
constexpr unsigned kBorderBits = 18;
constexpr unsigned kFiledCellBits = 18;

}  // namespace

// ============================================================ override list

void QVOverrideList::set(std::uint32_t key, const QVOverrideValue& value) {
  for (Entry& entry : m_entries) {
    if (entry.key == key) {
      entry.value = value;
      return;
    }
  }
  m_entries.push_back(Entry{key, value});
}

bool QVOverrideList::get(std::uint32_t key, QVOverrideValue& out) const {
  for (const Entry& entry : m_entries) {
    if (entry.key == key) {
      out = entry.value;
      return true;
    }
  }
  return false;
}

void QVOverrideList::remove(std::uint32_t key) {
  QVArray<Entry> kept;
  for (const Entry& entry : m_entries)
    if (entry.key != key)
      kept.push_back(entry);
  m_entries = std::move(kept);
}

bool QVOverrideList::has(std::uint32_t key) const {
  for (const Entry& entry : m_entries)
    if (entry.key == key)
      return true;
  return false;
}

// ================================================================ keys

namespace QVTableKeys {

unsigned tableKeyBit(std::uint32_t key) {
  if (key < kGridColorBase)
    return key - 1;
  if (key < kGridLineWeightBase)
    return key - kGridColorBase;
  if (key < kGridVisibilityBase)
    return key - kGridLineWeightBase;
  return key - kGridVisibilityBase;
}

unsigned cellKeyBit(std::uint32_t key) { return key - kCellAlignment; }

std::uint32_t tableValueKey(std::uint32_t bits) {
  const int n = lowestBit(bits, kTableValueBits);
  return n < 0 ? 0 : 1 + static_cast<std::uint32_t>(n);
}

std::uint32_t borderKey(std::uint32_t base, std::uint32_t bits) {
  const int n = lowestBit(bits, kBorderBits);
  return n < 0 ? 0 : base + static_cast<std::uint32_t>(n);
}

std::uint32_t cellKey(std::uint32_t bits) {
  const int n = lowestBit(bits, kFiledCellBits);
  return n < 0 ? 0 : kCellAlignment + static_cast<std::uint32_t>(n);
}

std::uint32_t filingMask(std::uint32_t mask, std::uint32_t edgeMask, std::uint8_t virtualMask) {
  if (edgeMask == 0 && virtualMask == 0)
    return mask & ~kAllEdgeBits;
  const std::uint32_t hidden = (~edgeMask | virtualMask) & 0xF;
  for (unsigned edge = 0; edge < 4; ++edge)
    if ((hidden & (1u << edge)) != 0)
      mask &= ~kEdgeBits[edge];
  return mask;
}

}  // namespace QVTableKeys

QVDB::RotationAngle rotationAngle(double radians) {
  for (int turns = 1; turns <= 3; ++turns)
    if (std::fabs(radians - turns * kQuarterTurn) <= kAngleTolerance)
      return static_cast<QVDB::RotationAngle>(turns);
  return QVDB::kDegrees000;
}

// ================================================================== cell

QVDB::String QVInternalCell::getText() const {
  const wchar_t* text = m_value.format();
  return text != nullptr ? QVDB::String(text) : QVDB::String();
}

void QVInternalCell::setText(const QVDB::String& text) { m_value.set(text); }

void QVInternalCell::updateFlagOverrides() {
  for (const QVOverrideList::Entry& entry : m_overrides.entries()) {
    if (entry.key < QVTableKeys::kCellAlignment || entry.key >= QVTableKeys::kCellDataType)
      continue;
    m_flagOverrides |= 1u << QVTableKeys::cellKeyBit(entry.key);
  }
}
