// QVDbXrecordImpl: the data of an xrecord.
#pragma once

#include <QV/Db/DuplicateRecordCloning.h>

#include "DbObjectImpl.h"

#include <cstdint>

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
  // Bit 7 survives and bits 4 to 6 are cleared: setting style 2 on 0x81 gives 0x82.
  void setMergeStyle(QVDB::DuplicateRecordCloning style) {
    m_flag = static_cast<std::uint8_t>(static_cast<unsigned>(style) | (m_flag & kXlateReferences));
  }
  std::uint8_t flag() const { return m_flag; }

 private:
  // The default 0x81 is merge style 1 with reference translation on, since 0x81 & 0x0F is 1.
  std::uint8_t m_flag = 0x81;
};
