#include "Table/DbTableImpl.h"

#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbTable.h>

#include "Table/DbLinkedDataImpl.h"
#include "Text/CorrectMTextCoding.h"

#include <cmath>
#include <exception>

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
  // Formatted on a copy: formatting caches the text in the value and marks
  // its flags, and a save that asks for the text must leave the value as read.
  QVValue value(m_value);
  const wchar_t* text = value.format();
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

// ================================================================= table

QVDbTableImpl::QVDbTableImpl() {
  m_columnWidths.push_back(0.0);
  m_rowHeights.push_back(0.0);
  m_cells.push_back(QVArray<QVInternalCell>(1, QVInternalCell()));
  // The embedded content has no object header of its own, in any form.
  if (auto* linked = dynamic_cast<QVDbLinkedDataImpl*>(QVDbObjectImpl::getImpl(&m_content)))
    linked->m_readObjectHeader = false;
}

QVDbTableImpl::~QVDbTableImpl() { freeEntity(m_generatedBlock); }

QVDbTableImpl* QVDbTableImpl::getImpl(const QVDbTable* table) {
  return static_cast<QVDbTableImpl*>(QVDbObjectImpl::getImpl(table));
}

QVInternalCell* QVDbTableImpl::getCell(unsigned row, unsigned column) {
  return const_cast<QVInternalCell*>(static_cast<const QVDbTableImpl*>(this)->getCell(row, column));
}

const QVInternalCell* QVDbTableImpl::getCell(unsigned row, unsigned column) const {
  if (row >= m_cells.size() || column >= m_cells[row].size())
    return nullptr;
  return &m_cells[row][column];
}

QVDbObjectId QVDbTableImpl::textStyle(unsigned row, unsigned column) const {
  return m_content.textStyle(static_cast<int>(row), static_cast<int>(column));
}

void QVDbTableImpl::correctTextCoding() {
  QVDbDatabase* db = database();
  const unsigned columns = m_cells.empty() ? 0 : m_cells[0].size();
  for (unsigned r = 0; r < m_cells.size(); ++r) {
    for (unsigned c = 0; c < columns; ++c) {
      // A row shorter than the first has no such cell.
      QVInternalCell* cell = getCell(r, c);
      if (cell == nullptr || cell->m_type != QVDB::kTextCell || !cell->m_id.isNull())
        continue;
      try {
        const QVDB::String text = correctMTextCoding(cell->getText(), db, textStyle(r, c));
        cell->m_value.set(text);
      } catch (const std::exception&) {
        // The cell keeps its value; the others are still corrected.
      }
    }
  }
}
