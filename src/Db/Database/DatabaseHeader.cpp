/*
 * Packs eight drawing settings into one 32-bit word and unpacks them again, and builds the three
 * colours that serve as member defaults. Both directions go through the same masks and shifts, so
 * a bit is moved by changing its constant alone. The header walk files the word as one integer
 * from version 22 on.
 */
#include "Database/DatabaseHeader.h"

#include <QV/Db/DbUtils.h>

namespace {

// The lineweight flags word: the lineweight's index, then the end caps and
// joins, then single-bit switches. LWDISPLAY and XEDIT are stored inverted.
constexpr std::uint32_t kWeightIndexMask = 0x1F;
constexpr unsigned kEndCapsShift = 5;
constexpr unsigned kJoinStyleShift = 7;
constexpr std::uint32_t kTwoBits = 0x3;
constexpr std::uint32_t kLwDisplayOff = 1u << 9;
constexpr std::uint32_t kXEditOff = 1u << 10;
constexpr std::uint32_t kExtNames = 1u << 11;
constexpr std::uint32_t kPStyleMode = 1u << 13;
constexpr std::uint32_t kOleStartup = 1u << 14;

}  // namespace

QVCmColor QVDbDatabaseHeader::byLayerColor() { return QVCmColor(QVCmEntityColor(QVCmEntityColor::kByLayer)); }

QVCmColor QVDbDatabaseHeader::byBlockColor() { return QVCmColor(QVCmEntityColor(QVCmEntityColor::kByBlock)); }

QVCmColor QVDbDatabaseHeader::noColor() { return QVCmColor(QVCmEntityColor(QVCmEntityColor::kNone)); }

// With a new record's defaults, LWDISPLAY off gives 0x200, EXTNAMES 0x800 and PSTYLEMODE 0x2000,
// so the word is 0x2A00 plus the lineweight index.
std::uint32_t QVDbDatabaseHeader::lineweightFlags() const {
  std::uint32_t flags = static_cast<std::uint8_t>(QVDbUtils::lineWeightIndex(m_CELWEIGHT)) & kWeightIndexMask;
  flags |= (static_cast<std::uint32_t>(m_ENDCAPS) & kTwoBits) << kEndCapsShift;
  flags |= (static_cast<std::uint32_t>(m_JOINSTYLE) & kTwoBits) << kJoinStyleShift;
  if (!m_LWDISPLAY)
    flags |= kLwDisplayOff;
  if (!m_XEDIT)
    flags |= kXEditOff;
  if (m_EXTNAMES)
    flags |= kExtNames;
  if (m_PSTYLEMODE)
    flags |= kPStyleMode;
  if (m_OLESTARTUP)
    flags |= kOleStartup;
  return flags;
}

void QVDbDatabaseHeader::setLineweightFlags(std::uint32_t flags) {
  // Five bits give an index of 0 to 31, so the signed cast never makes it negative.
  m_CELWEIGHT = QVDbUtils::lineWeightByIndex(static_cast<signed char>(flags & kWeightIndexMask));
  m_ENDCAPS = static_cast<int>((flags >> kEndCapsShift) & kTwoBits);
  m_JOINSTYLE = static_cast<int>((flags >> kJoinStyleShift) & kTwoBits);
  m_LWDISPLAY = (flags & kLwDisplayOff) == 0;
  m_XEDIT = (flags & kXEditOff) == 0;
  m_EXTNAMES = (flags & kExtNames) != 0;
  m_PSTYLEMODE = (flags & kPStyleMode) != 0;
  m_OLESTARTUP = (flags & kOleStartup) != 0;
}
