/*
 * Holds a set of drawing traits and derives geometry visibility from its selection word. The low
 * byte of that word belongs to the selection flags, while higher bits are kept apart from them.
 */
#include <QV/Gi/GiSubEntityTraitsData.h>

namespace {

constexpr std::uint16_t kSelectionFlagsMask = 0x00FF;
// Selection word bits that limit which geometry is visible.
constexpr std::uint16_t kVisibilityBits = 0x107;

}  // namespace

// With the selection word at 0, geomVisibilityFlags gives 15 for a new object.
QVGiSubEntityTraitsData::QVGiSubEntityTraitsData()
    : m_flags(0),
      m_selFlags(0),
      m_trueColor(QVCmEntityColor::kForeground),
      m_fillType(kQVGiFillNever),
      m_lineWeight(static_cast<QVDB::LineWeight>(0)),
      m_lineTypeScale(1.0),
      m_thickness(0.0),
      m_plotStyleNameType(QVDB::kPlotStyleNameIsDictDefault),
      m_mapper(nullptr),
      m_transparency(0x020000FF),
      m_drawFlags(0),
      m_lockFlags(0),
      m_shadowFlags(QVGiSubEntityTraits::kShadowsCastAndReceive),
      m_secondaryTrueColor(QVCmEntityColor::kForeground),
      m_fill(nullptr) {}

QVGiSubEntityTraitsData::~QVGiSubEntityTraitsData() = default;

QVGiSubEntityTraits::SelectionFlags QVGiSubEntityTraitsData::selectionFlags() const {
  return static_cast<QVGiSubEntityTraits::SelectionFlags>(m_selFlags & kSelectionFlagsMask);
}

void QVGiSubEntityTraitsData::setSelectionFlags(QVGiSubEntityTraits::SelectionFlags flags) {
  // Replaces the low byte and keeps the high one: 0x0102 with flags 0x04 becomes 0x0104.
  m_selFlags = static_cast<std::uint16_t>((m_selFlags & ~kSelectionFlagsMask) | (flags & kSelectionFlagsMask));
}

// Starts from a full or reduced mask and narrows it. Bit 0x1 alone gives 5, 0x2 alone gives 14,
// and both give 4. With kSelectionGeom and 0x1, 10 & 5 leaves 0.
unsigned int QVGiSubEntityTraitsData::geomVisibilityFlags() const {
  const unsigned w = m_selFlags;
  if ((w & kVisibilityBits) == 0)
    return 15;
  unsigned v = (w & kSelectionGeom) ? 10 : 15;
  if (w & 0x1)
    v &= 0x5;
  if (w & 0x2)
    v &= 0xE;
  // Must stay last, as it overrides every result above with 1.
  if (w & 0x4)
    v = 1;
  return v;
}

unsigned int QVGiSubEntityTraitsData::geomVisibilityFlags(bool upper) const {
  const unsigned v = geomVisibilityFlags();
  // Shifting drops the low two bits, so 14 becomes 3. Without upper, all four bits are returned.
  return upper ? v >> 2 : v;
}
