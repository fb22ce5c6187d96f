/*
 * Sets the starting values of a multileader style and stores single changes to it. The constructor
 * relies on the member initialisers in the class, while init overwrites the fields of an existing
 * style with defaults and picks one of three size sets. Two setters aside, the setters run through
 * one helper, store, which assigns the field and, where asked, sets the recompute mark that the
 * filing code also sets after a read. Values are taken as passed, so the only setter here that can
 * fail is the one that picks an attachment by its direction.
 */
#include "Leaders/DbMLeaderStyleImpl.h"

namespace {

QVCmColor colorOf(QVCmEntityColor::ColorMethod method) {
  QVCmColor color;
  color.setColorMethod(method);
  return color;
}

// The six sizes of a style: as constructed, or the defaults of a drawing's
// units.
struct Sizes {
  // The brace lists below fill these by position, so a field moved or inserted here needs the same
  // change in all three lists.
  double landingGap;
  double doglegLength;
  double arrowSize;
  double textHeight;
  double alignSpace;
  double breakSize;
};
// Repeats the size initialisers of the class; a changed initialiser has to be changed here too, or
// init with keepConstructionSizes no longer gives the sizes of a newly constructed style.
constexpr Sizes kConstructionSizes = {0.4, 2.0, 0.18, 0.2, 5.0, 0.125};
constexpr Sizes kImperialSizes = {0.09, 0.36, 0.18, 0.18, 0.18, 0.125};
constexpr Sizes kMetricSizes = {2.0, 8.0, 4.0, 4.0, 4.0, 3.75};

}  // namespace

// Written into new records and compared for equality on reading: with 3 here, a DWG or DXF record
// that carries 2 would become a proxy.
short QVDbMLeaderStyleImpl::m_Version = 2;

// The block colour is the one member whose start value differs from its in-class initialiser; the
// other colours begin as a default QVCmColor until init or a read sets them.
QVDbMLeaderStyleImpl::QVDbMLeaderStyleImpl() : m_blockColor(colorOf(QVCmEntityColor::kByBlock)) {}

QVDbMLeaderStyleImpl::~QVDbMLeaderStyleImpl() = default;

// The cast is unchecked, so the caller must know that the object is a multileader style.
QVDbMLeaderStyleImpl* QVDbMLeaderStyleImpl::getImpl(const QVDbObject* style) {
  return static_cast<QVDbMLeaderStyleImpl*>(QVDbObjectImpl::getImpl(style));
}

void QVDbMLeaderStyleImpl::init(QVDB::MeasurementValue measurement, bool keepConstructionSizes) {
  m_contentType = 2;
  m_drawMLeaderOrderType = 1;
  m_drawLeaderOrderType = 0;
  m_textAngleType = 1;
  m_textAlignmentType = 0;
  m_blockConnectionType = 0;
  m_maxLeaderSegmentsPoints = 2;
  m_firstSegmentAngleConstraint = 0.0;
  m_secondSegmentAngleConstraint = 0.0;
  m_leaderLineType = 1;
  m_leaderLineColor = colorOf(QVCmEntityColor::kByLayer);
  m_leaderLineWeight = QVDB::kLnWtByBlock;
  m_enableLanding = true;
  m_enableDogleg = true;
  m_leftAttachment = 7;
  m_rightAttachment = 6;
  m_textColor = colorOf(QVCmEntityColor::kByLayer);
  m_enableFrameText = false;
  m_textAlignAlwaysLeft = false;
  m_blockColor = colorOf(QVCmEntityColor::kByBlock);
  m_blockScale = QVGeScale3d(1.0, 1.0, 1.0);
  m_blockScaleEnabled = true;
  m_blockRotation = 0.0;
  m_blockRotationEnabled = true;
  m_scale = 1.0;
  m_overwritePropChanged = false;
  m_annotative = false;
  m_textAttachmentDirection = 0;
  m_topAttachment = 9;
  m_bottomAttachment = 9;
  m_extendLeaderToText = false;
  m_arrowSymbolId = QVDbObjectId();
  m_blockId = QVDbObjectId();
  // Construction sizes win over the measurement, and any measurement other than kEnglish counts as
  // metric. The landing gap, for example, becomes 0.4 with keepConstructionSizes, else 0.09 for
  // kEnglish and 2.0 otherwise.
  const Sizes& sizes = keepConstructionSizes            ? kConstructionSizes
                       : measurement == QVDB::kEnglish ? kImperialSizes
                                                        : kMetricSizes;
  m_landingGap = sizes.landingGap;
  m_doglegLength = sizes.doglegLength;
  m_arrowSize = sizes.arrowSize;
  m_textHeight = sizes.textHeight;
  m_alignSpace = sizes.alignSpace;
  m_breakSize = sizes.breakSize;
}

namespace {

// T is deduced from both the field and the value, so their types must match exactly; this is why
// the enum setters cast to short before the call. The mark is set even if the new value equals the
// old one.
template <class T>
QVDB::ErrorStatus store(T& field, const T& value, QVDbMLeaderStyleImpl* style, bool mark) {
  field = value;
  if (mark)
    style->setModifiedForRecompute();
  return QVDB::eOk;
}

}  // namespace

QVDB::ErrorStatus QVDbMLeaderStyleImpl::setLeaderLineType(Style::LeaderType type) {
  // Passes false, as setContentType does: a change of this value alone leaves the recompute mark
  // as it was.
  return store(m_leaderLineType, static_cast<short>(type), this, false);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setLeaderLineColor(const QVCmColor& color) {
  return store(m_leaderLineColor, color, this, true);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setLeaderLineTypeId(QVDbObjectId id) {
  return store(m_leaderLineTypeId, id, this, true);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setLeaderLineWeight(QVDB::LineWeight weight) {
  return store(m_leaderLineWeight, weight, this, true);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setEnableLanding(bool on) { return store(m_enableLanding, on, this, true); }
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setLandingGap(double gap) { return store(m_landingGap, gap, this, true); }
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setEnableDogleg(bool on) { return store(m_enableDogleg, on, this, true); }
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setDoglegLength(double length) {
  return store(m_doglegLength, length, this, true);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setArrowSymbolId(QVDbObjectId id) {
  return store(m_arrowSymbolId, id, this, true);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setArrowSize(double size) { return store(m_arrowSize, size, this, true); }
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setContentType(Style::ContentType type) {
  return store(m_contentType, static_cast<short>(type), this, false);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setTextStyleId(QVDbObjectId id) { return store(m_textStyleId, id, this, true); }

QVDB::ErrorStatus QVDbMLeaderStyleImpl::setTextAttachmentType(Style::TextAttachmentType type,
                                                              Style::LeaderDirectionType direction) {
  setModifiedForRecompute();
  const auto value = static_cast<short>(type);
  // One call changes one side: with kLeftLeader only m_leftAttachment is replaced and the other
  // three keep their values.
  switch (direction) {
    case Style::kLeftLeader:
      m_leftAttachment = value;
      return QVDB::eOk;
    case Style::kRightLeader:
      m_rightAttachment = value;
      return QVDB::eOk;
    case Style::kTopLeader:
      m_topAttachment = value;
      return QVDB::eOk;
    case Style::kBottomLeader:
      m_bottomAttachment = value;
      return QVDB::eOk;
    default:
      return QVDB::eInvalidInput;
  }
}

QVDB::ErrorStatus QVDbMLeaderStyleImpl::setTextAngleType(Style::TextAngleType type) {
  return store(m_textAngleType, static_cast<short>(type), this, true);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setTextAlignmentType(Style::TextAlignmentType type) {
  return store(m_textAlignmentType, static_cast<short>(type), this, true);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setTextColor(const QVCmColor& color) {
  return store(m_textColor, color, this, true);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setTextHeight(double height) { return store(m_textHeight, height, this, true); }
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setEnableFrameText(bool on) {
  return store(m_enableFrameText, on, this, true);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setBlockId(QVDbObjectId id) { return store(m_blockId, id, this, true); }
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setBlockColor(const QVCmColor& color) {
  return store(m_blockColor, color, this, true);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setBlockScale(const QVGeScale3d& scale) {
  // Same effect as store with the mark on, written out in full.
  m_blockScale = scale;
  setModifiedForRecompute();
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setBlockRotation(double rotation) {
  return store(m_blockRotation, rotation, this, true);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setBlockConnectionType(Style::BlockConnectionType type) {
  return store(m_blockConnectionType, static_cast<short>(type), this, true);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setScale(double scale) { return store(m_scale, scale, this, true); }
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setTextAttachmentDirection(Style::TextAttachmentDirection direction) {
  return store(m_textAttachmentDirection, static_cast<short>(direction), this, true);
}
QVDB::ErrorStatus QVDbMLeaderStyleImpl::setExtendLeaderToText(bool on) {
  return store(m_extendLeaderToText, on, this, true);
}
