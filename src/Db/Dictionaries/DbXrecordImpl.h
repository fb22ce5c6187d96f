// QVDbXrecordImpl: the data of an xrecord. The values are not kept as a
// result-buffer chain but packed back to back in one byte array, in the wide
// layout (texts as 16-bit units): each a 16-bit group code, then the value as
// the code's type gives it. Chains are made from it on demand.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DuplicateRecordCloning.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

struct resbuf;

class QVDbXrecordImpl : public QVDbObjectImpl {
 public:
  // Bits 0-3 the merge style, bit 7 translate references.
  static constexpr std::uint8_t kMergeStyleMask = 0x0F;
  static constexpr std::uint8_t kXlateReferences = 0x80;

  QVDbXrecordImpl() = default;
  ~QVDbXrecordImpl() override = default;

  QVDB::DuplicateRecordCloning mergeStyle() const {
    return static_cast<QVDB::DuplicateRecordCloning>(m_flag & kMergeStyleMask);
  }
  void setMergeStyle(QVDB::DuplicateRecordCloning style) {
    m_flag = static_cast<std::uint8_t>(static_cast<unsigned>(style) | (m_flag & kXlateReferences));
  }
  std::uint8_t flag() const { return m_flag; }

  // Replaces the values with those of the chain (null: none).
  QVDB::ErrorStatus setFromRbChain(const resbuf* chain);
  // Appends the chain's values, items of code 5000 left out. eOk, or the
  // status of the last item that was not: 78 for a code outside 1 to 4999
  // (stored all the same), eInvalidInput for a text or byte chunk too long
  // for its length field (not stored). logic_error "Error in Xrecord
  // getRbSize" for an item without value type, before anything is added.
  QVDB::ErrorStatus appendRbChain(const resbuf* chain);
  // A new chain of the values, owned by the caller; null for none. Values
  // that the data does not hold whole end the chain, with eInvalidInput.
  resbuf* rbChain(QVDB::ErrorStatus& status) const;
  const QVDB::BinaryData& binaryData() const { return m_binData; }

 private:
  std::uint8_t m_flag = 0x81;
  QVDB::BinaryData m_binData;
};
