// QVDbViewportImpl: what a paper-space viewport keeps so far: the view
// parameters it shares with the view records, its status flags, and the two
// values a DXF file gives it that order it in its layout.
#pragma once

#include <QV/Base/DbObjectId.h>

#include "Dictionaries/ViInfo.h"
#include "Entity/EntityImpl.h"

#include <cstdint>

class QVDbViewport;

class QVDbViewportImpl : public QVDbEntityImpl, public QVViInfo {
 public:
  // Bit of the status flags: the viewport is switched off.
  static constexpr std::int32_t kOff = 0x20000;
  // The flags of a new viewport: UCS icon visible and at its origin, and
  // the bits 0x8000 and 0x80000.
  static constexpr std::int32_t kNewStatusFlags = 0x88060;

  QVDbViewportImpl();
  ~QVDbViewportImpl() override;

  static QVDbViewportImpl* getImpl(const QVDbViewport* viewport);

  // The viewport's number in its layout's list (QVDbLayoutImpl::vpNumber);
  // without `skipErased`, a viewport that is off and not the first is -1.
  static std::int16_t number(const QVDbViewport* viewport, bool skipErased);
  static std::int16_t statusField(const QVDbViewport* viewport);
  // The layout of the block that owns the viewport; null when there is
  // none.
  QVDbObjectId layoutId() const;

  bool isOff() const { return (m_statusFlags & kOff) != 0; }
  void setOff(bool off) { m_statusFlags = off ? (m_statusFlags | kOff) : (m_statusFlags & ~kOff); }

  std::int32_t m_statusFlags = kNewStatusFlags;
  // DXF groups 68 and 69 as a file gives them; -1 otherwise. A layout
  // orders an old file's viewports by them.
  std::int16_t m_statusField = -1;
  std::int16_t m_viewportId = -1;
};
