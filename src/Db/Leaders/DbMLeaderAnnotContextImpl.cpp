/*
 * Holds the annotation data of a multileader, its leader roots with their lines and one text or
 * block content, and carries it between memory, DWG, DXF and an XML dump. The record owns its
 * content object, and two flags plus a type tag say which kind it is; the readers and writers
 * reach it through textContent and blockContent, which check the tags. The DWG reader and writer
 * must keep the same field order, while DXF is parsed by a state machine over group codes. Both
 * readers rebuild the plane from the base point and axes. Separate fixes adjust records from older
 * DWG files, and the per-scale object adds its base class data around the same fields.
 */
#include "Leaders/DbMLeaderAnnotContextImpl.h"

#include <QV/Base/CmTransparency.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMLeaderObjectContextData.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbXrecordIterator.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Ge/GeContext.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Leaders/DbMLeaderStyleImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// Thrown by the DWG, DXF and XML writers when the text flag is set but no text content stands
// behind it.
constexpr char kIllegalEntityType[] = "Illegal entity type";
constexpr wchar_t kXmlElement[] = L"QvDbMLeaderAnnotContext";
constexpr wchar_t kXmlName[] = L"QvDbMLeaderObjectContextData";
// Multileader records add their R2010 fields above this version.
constexpr int kLastR2007Version = 27;
// The block content's transformation, and the groups its DXF form counts.
constexpr int kMatrixEntries = 16;
// Six single groups (341, 14, 15, 16, 46, 93) plus sixteen groups 47 for the matrix make 22.
// dxfInBlock stops after that many, so this must change together with the block part of
// dxfOutFields.
constexpr int kBlockGroups = 22;
// The largest single-precision value: a background scale beyond it is junk.
constexpr double kLargestFloat = 3.4028234663852886e38;

// Least bits of what a count in a DWG record counts: a point, a pair of
// points, a root (two flags, a point, a vector and four numbers), a line
// (three numbers), a break entry (two numbers), a double.
constexpr std::uint64_t kPointBits = 6;
// Two points of 6 bits each.
constexpr std::uint64_t kPairBits = 12;
// 2 flag bits, 6 for the point, 6 for the vector and 4 x 2 for the numbers give 22. The four
// numbers are the break count, leader index, landing distance and line count; an empty root has
// nothing else in older versions, so a larger value here would refuse valid files.
constexpr std::uint64_t kRootBits = 22;
// The three numbers, at 2 bits each, are the point count, the break entry count and the line
// index. The newer per-line fields are left out because older records lack them.
constexpr std::uint64_t kLineBits = 6;
// The segment number and the pair count, 2 bits each; the pairs themselves may be absent.
constexpr std::uint64_t kBreakBits = 4;
constexpr std::uint64_t kDoubleBits = 2;

// Sets just the colour method, so the remaining parts of the colour stay as QVCmColor constructs
// them.
QVCmColor byBlock() {
  QVCmColor color;
  color.setColorMethod(QVCmEntityColor::kByBlock);
  return color;
}

// Start and end points live in two separate lists, and the DXF reader fills each from its own
// group code, so their lengths can differ. Taking the smaller keeps indexing valid in both: 3
// starts and 2 ends give 2 pairs, and the third start is not written.
unsigned pairCount(const QVArray<QVGePoint3d>& starts, const QVArray<QVGePoint3d>& ends) {
  return std::min(starts.size(), ends.size());
}

// The colour travels as one packed 32-bit value. It is read signed, as the writer emits it, and
// cast to unsigned so that the bit pattern survives when the top bit is set.
void readColor(QVDbDxfFiler* filer, QVCmColor& color) {
  QVDbMLeaderStyleImpl::setColorFromDxf(static_cast<unsigned>(filer->ReadInt32()), color);
}

// Reads the group as unsigned and keeps its 16 bits in a short, so 65535 is held as -1.
// WriteXmlDump casts such fields back to unsigned for the style and attachment values.
short readUnsigned16(QVDbDxfFiler* filer) { return static_cast<short>(filer->ReadUInt16()); }

QVGePoint3d readPoint(QVDbDxfFiler* filer) {
  QVGePoint3d point;
  filer->ReadPoint3d(point);
  return point;
}

QVGeVector3d readVector(QVDbDxfFiler* filer) {
  QVGeVector3d vector;
  filer->ReadVector3d(vector);
  return vector;
}

}  // namespace

// Gives code outside the unnamed namespace access to the same colour; dxfOutFields passes it as
// the default for group 92.
QVCmColor ML_Leader::byBlockColor() { return byBlock(); }

// ============================================================ contents

void CMLContent::copyFrom(CMLContent* source) {
  // A null source or a self copy leaves the content as it is. The derived versions repeat this
  // test before they touch their own fields.
  if (source == nullptr || source == this)
    return;
  // The type tag is copied too, so source and target have to be of the same derived class;
  // otherwise the tag would no longer match the object and the casts in textContent and
  // blockContent would be wrong.
  m_contentType = source->m_contentType;
  m_location = source->m_location;
  m_normal = source->m_normal;
  m_rotation = source->m_rotation;
}

// The record deletes its content through a CMLContent pointer, which requires this destructor to
// be virtual as long as text and block contents derive from it.
CMLContent::~CMLContent() = default;

// The tag set here is what getContent compares before a caller may treat the object as text.
MLContent_Text::MLContent_Text() : CMLContent(QVDbMLeaderStyle::kMTextContent) {}

MLContent_Text::~MLContent_Text() = default;

// Takes a derived pointer, so this hides the base copyFrom and does not override it. A call
// through a CMLContent pointer copies the shared fields alone; newContent therefore casts by type
// tag first.
void MLContent_Text::copyFrom(MLContent_Text* source) {
  if (source == nullptr || source == this)
    return;
  // The shared placement fields and the tag come from the base copy. A field added to the class
  // has to be added to the list below as well, or copies of a record will lose it.
  CMLContent::copyFrom(source);
  m_text = source->m_text;
  m_textStyleId = source->m_textStyleId;
  m_direction = source->m_direction;
  m_boundaryWidth = source->m_boundaryWidth;
  m_boundaryHeight = source->m_boundaryHeight;
  m_lineSpacingFactor = source->m_lineSpacingFactor;
  m_lineSpacingStyle = source->m_lineSpacingStyle;
  m_textColor = source->m_textColor;
  m_alignment = source->m_alignment;
  m_flowDirection = source->m_flowDirection;
  m_backgroundColor = source->m_backgroundColor;
  m_backgroundScaleFactor = source->m_backgroundScaleFactor;
  m_backgroundTransparency = source->m_backgroundTransparency;
  m_backgroundFillEnabled = source->m_backgroundFillEnabled;
  m_backgroundMaskFillOn = source->m_backgroundMaskFillOn;
  m_columnType = source->m_columnType;
  m_textHeightAutomatic = source->m_textHeightAutomatic;
  m_columnWidth = source->m_columnWidth;
  m_columnGutter = source->m_columnGutter;
  m_columnFlowReversed = source->m_columnFlowReversed;
  m_columnSizes = source->m_columnSizes;
  m_wordBreak = source->m_wordBreak;
  m_flag4 = source->m_flag4;
}

// Tags the object as a block for getContent, as the text constructor does for text.
MLContent_Block::MLContent_Block() : CMLContent(QVDbMLeaderStyle::kBlockContent) {}

MLContent_Block::~MLContent_Block() = default;

// Works like the text version and needs a real block as its source, since the block fields are
// read directly from it.
void MLContent_Block::copyFrom(MLContent_Block* source) {
  if (source == nullptr || source == this)
    return;
  CMLContent::copyFrom(source);
  m_blockRecordId = source->m_blockRecordId;
  m_scale = source->m_scale;
  m_blockColor = source->m_blockColor;
  m_transformation = source->m_transformation;
}

// ============================================================ record

QVDbMLeaderAnnotContextImpl::QVDbMLeaderAnnotContextImpl() = default;

// The record is the sole owner of its content, so pointers handed out by newContent or getContent
// end with it.
QVDbMLeaderAnnotContextImpl::~QVDbMLeaderAnnotContextImpl() { delete m_pContent; }

// Takes ownership of the given content and deletes the previous one. Passing the current pointer
// again is harmless and passing null drops the content. The type tag and the two flags are not
// touched, so the caller has to bring them in line.
void QVDbMLeaderAnnotContextImpl::replaceContent(CMLContent* content) {
  if (content != m_pContent)
    delete m_pContent;
  m_pContent = content;
}

// Derives the plane from the base point and the two base axes, so it has to run after those three
// are read. The axes are normalized as copies; the stored vectors keep their length and are
// written back as they were read.
void QVDbMLeaderAnnotContextImpl::updatePlane() {
  QVGeVector3d u = m_baseDirection;
  QVGeVector3d v = m_baseVertical;
  QVGe::ErrorCondition uFailed = QVGe::kOk;
  QVGe::ErrorCondition vFailed = QVGe::kOk;
  u.normalize(QVGeContext::gTol, uFailed);
  v.normalize(QVGeContext::gTol, vFailed);
  // A vector too short to normalize is replaced. With both unusable the world X and Y axes serve;
  // with just one unusable, a perpendicular of the other takes its place. For a zero direction and
  // a vertical of (0, 2, 0), v becomes (0, 1, 0) and u is a perpendicular of it.
  if (uFailed != QVGe::kOk && vFailed != QVGe::kOk) {
    u = QVGeVector3d(1.0, 0.0, 0.0);
    v = QVGeVector3d(0.0, 1.0, 0.0);
  } else if (uFailed != QVGe::kOk) {
    u = v.perpVector();
  } else if (vFailed != QVGe::kOk) {
    v = u.perpVector();
  }
  m_plane = QVGePlane(m_basePoint, u, v);
}

// Brings pointer, tag and flags back to the empty state together. The DWG reader calls this before
// newContent, so that newContent cannot hand back the old object with its old values.
void QVDbMLeaderAnnotContextImpl::clearContent() {
  replaceContent(nullptr);
  m_contentType = QVDbMLeaderStyle::kNoneContent;
  m_hasTextContent = false;
  m_hasBlockContent = false;
}

// Returns the content of the asked type, still owned by the record. An existing content of that
// type is returned unchanged, with its values and with the flags as they stand; otherwise the old
// one is deleted and a fresh one made. The result is null for no content, tolerance and unknown
// types.
CMLContent* QVDbMLeaderAnnotContextImpl::newContent(ContentType type) {
  if (m_contentType == type && m_pContent != nullptr)
    return m_pContent;
  replaceContent(nullptr);
  m_hasTextContent = false;
  m_hasBlockContent = false;
  switch (type) {
    case QVDbMLeaderStyle::kBlockContent:
      m_pContent = new MLContent_Block;
      m_hasBlockContent = true;
      m_contentType = type;
      return m_pContent;
    case QVDbMLeaderStyle::kMTextContent: {
      auto* text = new MLContent_Text;
      // A new text starts along the record's base direction as it is at this moment. DXF input
      // without a group 13 keeps this value, since the base axes are written after the content.
      text->m_direction = m_baseDirection;
      m_pContent = text;
      m_hasTextContent = true;
      m_contentType = type;
      return m_pContent;
    }
    case QVDbMLeaderStyle::kNoneContent:
    case QVDbMLeaderStyle::kToleranceContent:
      // Tolerance is remembered as the type although no content object exists for it, so
      // hasContent still answers false.
      m_contentType = type;
      return nullptr;
    default:
      // An unknown type is stored as none, which keeps the tag within the values handled here.
      m_contentType = QVDbMLeaderStyle::kNoneContent;
      return nullptr;
  }
}

// Replaces the content with a deep copy of the source, chosen by the source's own tag. The source
// stays with its owner, and null empties the record.
CMLContent* QVDbMLeaderAnnotContextImpl::newContent(CMLContent* source) {
  m_hasTextContent = false;
  m_hasBlockContent = false;
  CMLContent* copy = nullptr;
  // The tag decides which derived class the casts below assume. Kinds other than block and text
  // produce no copy, but their tag is still stored in the record.
  const short kind = source != nullptr ? source->m_contentType : static_cast<short>(QVDbMLeaderStyle::kNoneContent);
  if (kind == QVDbMLeaderStyle::kBlockContent) {
    auto* block = new MLContent_Block;
    block->copyFrom(static_cast<MLContent_Block*>(source));
    copy = block;
    m_hasBlockContent = true;
  } else if (kind == QVDbMLeaderStyle::kMTextContent) {
    auto* text = new MLContent_Text;
    text->copyFrom(static_cast<MLContent_Text*>(source));
    copy = text;
    m_hasTextContent = true;
  }
  // The old content goes after the copy is complete, so the record's own content can be passed as
  // the source.
  replaceContent(copy);
  m_contentType = kind;
  return copy;
}

// Answers with the content when the record's tag and the object's own tag both equal the asked
// type. This double check is what makes the static casts in textContent and blockContent valid.
CMLContent* QVDbMLeaderAnnotContextImpl::getContent(ContentType type) const {
  if (m_pContent == nullptr || m_contentType != type || m_pContent->m_contentType != type)
    return nullptr;
  return m_pContent;
}

// Null when the record holds no text. The text flag is not consulted here, which is why callers
// combine it with m_hasTextContent.
MLContent_Text* QVDbMLeaderAnnotContextImpl::textContent() const {
  return static_cast<MLContent_Text*>(getContent(QVDbMLeaderStyle::kMTextContent));
}

// The block counterpart; dxfInBlock uses a null result as the sign that a new block must be made.
MLContent_Block* QVDbMLeaderAnnotContextImpl::blockContent() const {
  return static_cast<MLContent_Block*>(getContent(QVDbMLeaderStyle::kBlockContent));
}

// Text counts by its flag, but a block counts only when it refers to a block record: a block
// content with a null id gives false. The writers do not use this test; they go by the flags and
// would write such a block.
bool QVDbMLeaderAnnotContextImpl::hasContent() const {
  if (m_pContent == nullptr || m_contentType == QVDbMLeaderStyle::kNoneContent)
    return false;
  if (m_pContent->m_contentType == QVDbMLeaderStyle::kMTextContent)
    return m_hasTextContent;
  if (m_pContent->m_contentType == QVDbMLeaderStyle::kBlockContent)
    return !static_cast<MLContent_Block*>(m_pContent)->m_blockRecordId.isNull();
  return false;
}

void QVDbMLeaderAnnotContextImpl::setScale(const QVDbObject*, QVDbMLeaderImpl*, double, bool) {
  QV_NOT_IMPLEMENTED("setScale");
}

// Copies the record by value and gives it its own content object, so the two can be changed or
// destroyed independently. Fields added to the record need a line here.
void QVDbMLeaderAnnotContextImpl::copyFrom(const QVDbMLeaderAnnotContextImpl* source) {
  if (source == nullptr || source == this)
    return;
  m_version = source->m_version;
  m_inMemory = source->m_inMemory;
  m_isDefault = source->m_isDefault;
  m_leaderRoots = source->m_leaderRoots;
  m_overallScale = source->m_overallScale;
  m_contentBasePoint = source->m_contentBasePoint;
  m_textHeight = source->m_textHeight;
  m_arrowHeadSize = source->m_arrowHeadSize;
  m_landingGap = source->m_landingGap;
  m_textLeftAttachment = source->m_textLeftAttachment;
  m_textRightAttachment = source->m_textRightAttachment;
  m_textAlignType = source->m_textAlignType;
  m_attachmentType = source->m_attachmentType;
  // The plane is taken over as it is and not recomputed, which keeps it equal to the source's
  // plane.
  m_plane = source->m_plane;
  m_basePoint = source->m_basePoint;
  m_baseDirection = source->m_baseDirection;
  m_baseVertical = source->m_baseVertical;
  m_normalReversed = source->m_normalReversed;
  m_textTopAttachment = source->m_textTopAttachment;
  m_textBottomAttachment = source->m_textBottomAttachment;
  // Starts from an empty state; newContent then sets tag and flags from the copied object. A
  // source without content leaves this record with no content and type none.
  clearContent();
  if (source->m_pContent != nullptr)
    newContent(source->m_pContent);
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbMLeaderAnnotContextImpl::dwgInRoot(QVDbDwgFiler* filer, ML_LeaderRoot& root, bool r2010) {
  // The order of reads here is the format and must match the root loop of dwgOutFields step by
  // step. The root is already part of m_leaderRoots, so on an error the record keeps what was read
  // so far, and the caller has to act on the returned status.
  root.m_lastLeaderPoint = filer->ReadBool();
  root.m_baseVector = filer->ReadBool();
  root.m_connectionPoint = filer->ReadPoint3d();
  root.m_direction = filer->ReadVector3d();
  const int breaks = filer->ReadInt32();
  // Each count is checked against the least size of its items before a loop or a reserve uses it,
  // so that a damaged count ends the read instead of driving a huge loop.
  QVDB::ErrorStatus status = QVDB::checkDwgCount(*this, filer, breaks, kPairBits, "multileader root breaks");
  if (status != QVDB::eOk)
    return status;
  for (int i = 0; i < breaks; ++i) {
    root.m_breakStartPoints.push_back(filer->ReadPoint3d());
    root.m_breakEndPoints.push_back(filer->ReadPoint3d());
  }
  // Has to be read before the lines, because each line copies it as its root index.
  root.m_leaderIndex = filer->ReadInt32();
  root.m_landingDistance = filer->ReadDouble();
  const int lines = filer->ReadInt32();
  status = QVDB::checkDwgCount(*this, filer, lines, kLineBits, "multileader lines");
  if (status != QVDB::eOk)
    return status;
  for (int l = 0; l < lines; ++l) {
    // The reference points into the array. It stays valid for this pass because the next append to
    // m_leaders happens in the next one.
    ML_Leader& line = *root.m_leaders.append();
    const int points = filer->ReadInt32();
    status = QVDB::checkDwgCount(*this, filer, points, kPointBits, "multileader line points");
    if (status != QVDB::eOk)
      return status;
    for (int p = 0; p < points; ++p)
      line.m_points.push_back(filer->ReadPoint3d());
    const int entries = filer->ReadInt32();
    status = QVDB::checkDwgCount(*this, filer, entries, kBreakBits, "multileader line breaks");
    if (status != QVDB::eOk)
      return status;
    // Reserving comes after the check, since a negative or damaged count cast to unsigned would
    // ask for an enormous block of memory.
    line.m_breaks.reserve(static_cast<unsigned>(entries));
    for (int k = 0; k < entries; ++k) {
      QvDbMLeaderBreaks::BreakInfo& entry = *line.m_breaks.append();
      // Each entry holds a segment number and its own list of point pairs.
      entry.m_segment = filer->ReadInt32();
      const int pairs = filer->ReadInt32();
      status = QVDB::checkDwgCount(*this, filer, pairs, kPairBits, "multileader break points");
      if (status != QVDB::eOk)
        return status;
      for (int n = 0; n < pairs; ++n) {
        entry.m_startPoints.push_back(filer->ReadPoint3d());
        entry.m_endPoints.push_back(filer->ReadPoint3d());
      }
    }
    line.m_leaderLineIndex = filer->ReadInt32();
    // Not stored per line in the record; it is derived from the enclosing root.
    line.m_leaderRootIndex = root.m_leaderIndex;
    // Versions up to 27 have none of these seven fields. Reading them anyway would shift each
    // following value, so a line from such a record keeps the values it was constructed with.
    if (r2010) {
      line.m_leaderType = filer->ReadInt16();
      line.m_lineColor.dwgIn(filer);
      line.m_linetypeId = filer->ReadHardPointerId();
      line.m_lineWeight = filer->ReadInt32();
      line.m_arrowSize = filer->ReadDouble();
      line.m_arrowSymbolId = filer->ReadHardPointerId();
      line.m_overrideFlags = static_cast<std::uint32_t>(filer->ReadInt32());
    }
  }
  // Follows the last line of the root and not the other root fields, so it can be read just here.
  if (r2010)
    root.m_attachmentDirection = filer->ReadInt16();
  return QVDB::eOk;
}

// Called once the flag that announces a text has been read. Replaces any present content, then
// reads fields in the order in which dwgOutFields writes them.
QVDB::ErrorStatus QVDbMLeaderAnnotContextImpl::dwgInText(QVDbDwgFiler* filer) {
  // Without this, newContent could return an existing text; clearing forces a new object and also
  // sets the text flag through newContent.
  clearContent();
  auto* text = static_cast<MLContent_Text*>(newContent(QVDbMLeaderStyle::kMTextContent));
  filer->ReadString(text->m_text);
  text->m_normal = filer->ReadVector3d();
  text->m_textStyleId = filer->ReadHardPointerId();
  text->m_location = filer->ReadPoint3d();
  text->m_direction = filer->ReadVector3d();
  text->m_rotation = filer->ReadDouble();
  text->m_boundaryWidth = filer->ReadDouble();
  text->m_boundaryHeight = filer->ReadDouble();
  text->m_lineSpacingFactor = filer->ReadDouble();
  text->m_lineSpacingStyle = filer->ReadInt16();
  text->m_textColor.dwgIn(filer);
  text->m_alignment = filer->ReadInt16();
  text->m_flowDirection = filer->ReadInt16();
  text->m_backgroundColor.dwgIn(filer);
  text->m_backgroundScaleFactor = filer->ReadDouble();
  // Kept as a raw 32-bit value; WriteXmlDump wraps it in QVCmTransparency when it needs the
  // meaning.
  text->m_backgroundTransparency = static_cast<std::uint32_t>(filer->ReadInt32());
  text->m_backgroundFillEnabled = filer->ReadBool();
  text->m_backgroundMaskFillOn = filer->ReadBool();
  text->m_columnType = filer->ReadInt16();
  text->m_textHeightAutomatic = filer->ReadBool();
  text->m_columnWidth = filer->ReadDouble();
  text->m_columnGutter = filer->ReadDouble();
  text->m_columnFlowReversed = filer->ReadBool();
  const int columns = filer->ReadInt32();
  // On failure the text stays in the record with the fields read up to here, and the status passes
  // up through dwgInFields.
  const QVDB::ErrorStatus status = QVDB::checkDwgCount(*this, filer, columns, kDoubleBits, "multileader columns");
  if (status != QVDB::eOk)
    return status;
  text->m_columnSizes.clear();
  for (int i = 0; i < columns; ++i)
    text->m_columnSizes.push_back(filer->ReadDouble());
  text->m_wordBreak = filer->ReadBool();
  text->m_flag4 = filer->ReadBool();
  return QVDB::eOk;
}

// Reads the whole record in the order of dwgOutFields. Roots from an earlier read are dropped
// first, and an error status leaves the record partly filled.
QVDB::ErrorStatus QVDbMLeaderAnnotContextImpl::dwgInFields(QVDbDwgFiler* filer) {
  m_leaderRoots.clear();
  m_hasTextContent = false;
  m_hasBlockContent = false;
  // Decided once from the filer's version and handed down, so that roots, lines and the trailing
  // attachments agree about the layout.
  const bool r2010 = filer->DwgVersion() > kLastR2007Version;
  const int roots = filer->ReadInt32();
  QVDB::ErrorStatus status = QVDB::checkDwgCount(*this, filer, roots, kRootBits, "multileader roots");
  if (status != QVDB::eOk)
    return status;
  for (int r = 0; r < roots; ++r) {
    // The root is appended first and filled in place, which avoids copying its nested lists.
    status = dwgInRoot(filer, *m_leaderRoots.append(), r2010);
    if (status != QVDB::eOk)
      return status;
  }
  m_overallScale = filer->ReadDouble();
  m_contentBasePoint = filer->ReadPoint3d();
  m_textHeight = filer->ReadDouble();
  m_arrowHeadSize = filer->ReadDouble();
  m_landingGap = filer->ReadDouble();
  m_textLeftAttachment = filer->ReadInt16();
  m_textRightAttachment = filer->ReadInt16();
  m_textAlignType = filer->ReadInt16();
  m_attachmentType = filer->ReadInt16();
  // The second flag exists in the stream only when the first one is false. A text record goes
  // straight from the text fields to the base point, so reading both flags up front would lose the
  // position.
  if (filer->ReadBool()) {
    status = dwgInText(filer);
    if (status != QVDB::eOk)
      return status;
  } else if (filer->ReadBool()) {
    // As with text, clearing first makes newContent build a new block with its flag set.
    clearContent();
    auto* block = static_cast<MLContent_Block*>(newContent(QVDbMLeaderStyle::kBlockContent));
    block->m_blockRecordId = filer->ReadSoftPointerId();
    block->m_normal = filer->ReadVector3d();
    block->m_location = filer->ReadPoint3d();
    // Read into separate variables because C++ does not fix the order in which function arguments
    // are evaluated; reading inside the constructor call could swap the axes.
    const double sx = filer->ReadDouble();
    const double sy = filer->ReadDouble();
    const double sz = filer->ReadDouble();
    block->m_scale = QVGeScale3d(sx, sy, sz);
    block->m_rotation = filer->ReadDouble();
    block->m_blockColor.dwgIn(filer);
    // Sixteen values row by row: index 6 lands in row 6 / 4 = 1, column 6 % 4 = 2.
    for (int i = 0; i < kMatrixEntries; ++i)
      block->m_transformation.entry[i / 4][i % 4] = filer->ReadDouble();
  } else {
    clearContent();
  }
  m_basePoint = filer->ReadPoint3d();
  m_baseDirection = filer->ReadVector3d();
  m_baseVertical = filer->ReadVector3d();
  // Needs the base point and both axes just read; the plane itself is not part of the stream.
  updatePlane();
  m_normalReversed = filer->ReadBool();
  // Top comes before bottom here, whereas the DXF writer puts bottom first.
  if (r2010) {
    m_textTopAttachment = filer->ReadInt16();
    m_textBottomAttachment = filer->ReadInt16();
  }
  return QVDB::eOk;
}

// Counterpart of dwgInFields; any change of order or type here needs the same change there. The
// version test must use the same limit, because the stream carries no marker for the extra fields.
QVDB::ErrorStatus QVDbMLeaderAnnotContextImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const MLContent_Text* text = m_hasTextContent ? textContent() : nullptr;
  // Checked before the first write, so an inconsistent record throws without leaving half a record
  // in the stream.
  if (m_hasTextContent && text == nullptr)
    throw std::runtime_error(kIllegalEntityType);
  const bool r2010 = filer->DwgVersion() > kLastR2007Version;
  filer->WriteInt32(static_cast<int>(m_leaderRoots.size()));
  for (const ML_LeaderRoot& root : m_leaderRoots) {
    filer->WriteBool(root.m_lastLeaderPoint);
    filer->WriteBool(root.m_baseVector);
    filer->WritePoint3d(root.m_connectionPoint);
    filer->WriteVector3d(root.m_direction);
    // Lists of unequal length pair up as far as both go.
    const unsigned breaks = pairCount(root.m_breakStartPoints, root.m_breakEndPoints);
    // Writes the number of pairs and not the size of either list, since the reader expects exactly
    // this many start and end points.
    filer->WriteInt32(static_cast<int>(breaks));
    for (unsigned i = 0; i < breaks; ++i) {
      filer->WritePoint3d(root.m_breakStartPoints[i]);
      filer->WritePoint3d(root.m_breakEndPoints[i]);
    }
    filer->WriteInt32(root.m_leaderIndex);
    filer->WriteDouble(root.m_landingDistance);
    filer->WriteInt32(static_cast<int>(root.m_leaders.size()));
    for (const ML_Leader& line : root.m_leaders) {
      filer->WriteInt32(static_cast<int>(line.m_points.size()));
      for (const QVGePoint3d& point : line.m_points)
        filer->WritePoint3d(point);
      filer->WriteInt32(static_cast<int>(line.m_breaks.size()));
      for (const QvDbMLeaderBreaks::BreakInfo& entry : line.m_breaks) {
        filer->WriteInt32(entry.m_segment);
        const unsigned pairs = pairCount(entry.m_startPoints, entry.m_endPoints);
        filer->WriteInt32(static_cast<int>(pairs));
        for (unsigned n = 0; n < pairs; ++n) {
          filer->WritePoint3d(entry.m_startPoints[n]);
          filer->WritePoint3d(entry.m_endPoints[n]);
        }
      }
      filer->WriteInt32(line.m_leaderLineIndex);
      // The line's root index is not written; dwgInRoot restores it from the root.
      if (r2010) {
        filer->WriteInt16(line.m_leaderType);
        line.m_lineColor.dwgOut(filer);
        filer->WriteHardPointerId(line.m_linetypeId);
        filer->WriteInt32(line.m_lineWeight);
        filer->WriteDouble(line.m_arrowSize);
        filer->WriteHardPointerId(line.m_arrowSymbolId);
        filer->WriteInt32(static_cast<int>(line.m_overrideFlags));
      }
    }
    if (r2010)
      filer->WriteInt16(root.m_attachmentDirection);
  }
  filer->WriteDouble(m_overallScale);
  filer->WritePoint3d(m_contentBasePoint);
  filer->WriteDouble(m_textHeight);
  filer->WriteDouble(m_arrowHeadSize);
  filer->WriteDouble(m_landingGap);
  filer->WriteInt16(m_textLeftAttachment);
  filer->WriteInt16(m_textRightAttachment);
  filer->WriteInt16(m_textAlignType);
  filer->WriteInt16(m_attachmentType);
  // When this is true the block flag must not follow. The else branch below writes it, matching
  // the nested test in dwgInFields.
  filer->WriteBool(m_hasTextContent);
  if (text != nullptr) {
    filer->WriteString(text->m_text);
    filer->WriteVector3d(text->m_normal);
    filer->WriteHardPointerId(text->m_textStyleId);
    filer->WritePoint3d(text->m_location);
    filer->WriteVector3d(text->m_direction);
    filer->WriteDouble(text->m_rotation);
    filer->WriteDouble(text->m_boundaryWidth);
    filer->WriteDouble(text->m_boundaryHeight);
    filer->WriteDouble(text->m_lineSpacingFactor);
    filer->WriteInt16(text->m_lineSpacingStyle);
    text->m_textColor.dwgOut(filer);
    filer->WriteInt16(text->m_alignment);
    filer->WriteInt16(text->m_flowDirection);
    text->m_backgroundColor.dwgOut(filer);
    filer->WriteDouble(text->m_backgroundScaleFactor);
    filer->WriteInt32(static_cast<int>(text->m_backgroundTransparency));
    filer->WriteBool(text->m_backgroundFillEnabled);
    filer->WriteBool(text->m_backgroundMaskFillOn);
    filer->WriteInt16(text->m_columnType);
    filer->WriteBool(text->m_textHeightAutomatic);
    filer->WriteDouble(text->m_columnWidth);
    filer->WriteDouble(text->m_columnGutter);
    filer->WriteBool(text->m_columnFlowReversed);
    filer->WriteInt32(static_cast<int>(text->m_columnSizes.size()));
    for (double size : text->m_columnSizes)
      filer->WriteDouble(size);
    filer->WriteBool(text->m_wordBreak);
    filer->WriteBool(text->m_flag4);
  } else {
    // A block flag without a block object is written as false, so unlike the text case it does not
    // throw.
    const MLContent_Block* block = m_hasBlockContent ? blockContent() : nullptr;
    filer->WriteBool(block != nullptr);
    if (block != nullptr) {
      filer->WriteSoftPointerId(block->m_blockRecordId);
      filer->WriteVector3d(block->m_normal);
      filer->WritePoint3d(block->m_location);
      filer->WriteDouble(block->m_scale.sx);
      filer->WriteDouble(block->m_scale.sy);
      filer->WriteDouble(block->m_scale.sz);
      filer->WriteDouble(block->m_rotation);
      block->m_blockColor.dwgOut(filer);
      // The same row by row order as in the reader.
      for (int i = 0; i < kMatrixEntries; ++i)
        filer->WriteDouble(block->m_transformation.entry[i / 4][i % 4]);
    }
  }
  filer->WritePoint3d(m_basePoint);
  filer->WriteVector3d(m_baseDirection);
  filer->WriteVector3d(m_baseVertical);
  filer->WriteBool(m_normalReversed);
  if (r2010) {
    filer->WriteInt16(m_textTopAttachment);
    filer->WriteInt16(m_textBottomAttachment);
  }
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbMLeaderAnnotContextImpl::dxfOutFields(QVDbDxfFiler* filer, bool unframed) const {
  // Same consistency check as for DWG, again ahead of any output.
  const MLContent_Text* text = m_hasTextContent ? textContent() : nullptr;
  if (m_hasTextContent && text == nullptr)
    throw std::runtime_error(kIllegalEntityType);
  const bool r2010 = filer->DwgVersion() > kLastR2007Version;
  // Unframed output leaves out the opening group 300 and the closing 301. The reader must be given
  // the same setting, because it expects a frame or a group 40 at the start otherwise.
  if (!unframed)
    filer->WriteString(300, L"CONTEXT_DATA{");
  filer->WriteDouble(40, m_overallScale);
  filer->WritePoint3d(10, m_contentBasePoint);
  filer->WriteDouble(41, m_textHeight);
  filer->WriteDouble(140, m_arrowHeadSize);
  filer->WriteDouble(145, m_landingGap);
  filer->WriteInt16(174, m_textLeftAttachment);
  filer->WriteInt16(175, m_textRightAttachment);
  filer->WriteInt16(176, m_textAlignType);
  filer->WriteInt16(177, m_attachmentType);
  // Opens the text part. The reader hands over to dxfInText at this group, which then takes codes
  // such as 304 and 11 in their text meaning.
  filer->WriteBool(290, m_hasTextContent);
  if (text != nullptr) {
    filer->WriteString(304, text->m_text);
    filer->WriteVector3d(11, text->m_normal);
    filer->WriteObjectId(340, text->m_textStyleId);
    filer->WritePoint3d(12, text->m_location);
    filer->WriteVector3d(13, text->m_direction);
    filer->WriteDouble(42, text->m_rotation);
    filer->WriteDouble(43, text->m_boundaryWidth);
    filer->WriteDouble(44, text->m_boundaryHeight);
    filer->WriteDouble(45, text->m_lineSpacingFactor);
    filer->WriteInt16(170, text->m_lineSpacingStyle);
    filer->WriteInt32(90, static_cast<int>(text->m_textColor.color()));
    filer->WriteInt16(171, text->m_alignment);
    filer->WriteInt16(172, text->m_flowDirection);
    filer->WriteInt32(91, static_cast<int>(text->m_backgroundColor.color()));
    filer->WriteDouble(141, text->m_backgroundScaleFactor);
    filer->WriteInt32(92, static_cast<int>(text->m_backgroundTransparency));
    filer->WriteBool(291, text->m_backgroundFillEnabled);
    filer->WriteBool(292, text->m_backgroundMaskFillOn);
    filer->WriteInt16(173, text->m_columnType);
    filer->WriteBool(293, text->m_textHeightAutomatic);
    filer->WriteDouble(142, text->m_columnWidth);
    filer->WriteDouble(143, text->m_columnGutter);
    filer->WriteBool(294, text->m_columnFlowReversed);
    // One group per size with no count before them; the reader collects them in the order they
    // come.
    for (double size : text->m_columnSizes)
      filer->WriteDouble(144, size);
    // m_flag4 has no group in this form, so it does not survive a trip through DXF.
    filer->WriteBool(295, text->m_wordBreak);
  }
  const MLContent_Block* block = m_hasBlockContent ? blockContent() : nullptr;
  // Written even when there is a text, because dxfInText reads on until it meets group 296.
  // Without it the reader would swallow the base point and the roots as part of the text.
  filer->WriteBool(296, block != nullptr);
  if (block != nullptr) {
    filer->WriteObjectId(341, block->m_blockRecordId);
    filer->WriteVector3d(14, block->m_normal);
    filer->WritePoint3d(15, block->m_location);
    filer->WriteScale3d(16, block->m_scale);
    filer->WriteDouble(46, block->m_rotation);
    filer->WriteInt32(93, static_cast<int>(block->m_blockColor.color()));
    // All sixteen entries are needed, since dxfInBlock finds the end of the block by counting
    // groups.
    for (int i = 0; i < kMatrixEntries; ++i)
      filer->WriteDouble(47, block->m_transformation.entry[i / 4][i % 4]);
  }
  filer->WritePoint3d(110, m_basePoint);
  filer->WriteVector3d(111, m_baseDirection);
  filer->WriteVector3d(112, m_baseVertical);
  filer->WriteBool(297, m_normalReversed);
  // A reader without group 92 takes a line's colour by block.
  const int defaultLineColor = static_cast<int>(ML_Leader::byBlockColor().color());
  for (const ML_LeaderRoot& root : m_leaderRoots) {
    // Codes such as 10, 11, 40, 90, 290 and 291 mean something else inside a root than outside it.
    // The framing texts are what lets the reader tell them apart.
    filer->WriteString(302, L"LEADER{");
    filer->WriteBool(290, root.m_lastLeaderPoint);
    filer->WriteBool(291, root.m_baseVector);
    filer->WritePoint3d(10, root.m_connectionPoint);
    filer->WriteVector3d(11, root.m_direction);
    const unsigned breaks = pairCount(root.m_breakStartPoints, root.m_breakEndPoints);
    for (unsigned i = 0; i < breaks; ++i) {
      filer->WritePoint3d(12, root.m_breakStartPoints[i]);
      filer->WritePoint3d(13, root.m_breakEndPoints[i]);
    }
    // Goes out before the lines, because the reader copies it into each line when the line opens.
    filer->WriteInt32(90, root.m_leaderIndex);
    filer->WriteDouble(40, root.m_landingDistance);
    for (const ML_Leader& line : root.m_leaders) {
      filer->WriteString(304, L"LEADER_LINE{");
      for (const QVGePoint3d& point : line.m_points)
        filer->WritePoint3d(10, point);
      for (const QvDbMLeaderBreaks::BreakInfo& entry : line.m_breaks) {
        // The segment group opens a break entry on reading, so it has to precede the 11 and 12
        // groups of its points.
        filer->WriteInt32(90, entry.m_segment);
        const unsigned pairs = pairCount(entry.m_startPoints, entry.m_endPoints);
        for (unsigned n = 0; n < pairs; ++n) {
          filer->WritePoint3d(11, entry.m_startPoints[n]);
          filer->WritePoint3d(12, entry.m_endPoints[n]);
        }
      }
      filer->WriteInt32(91, line.m_leaderLineIndex);
      if (r2010) {
        // The last argument is the default for a value that may be omitted. It has to agree with
        // what a new ML_Leader holds, because the reader leaves a field alone when its group is
        // absent.
        filer->WriteInt16Opt(170, line.m_leaderType, 1);
        filer->WriteInt32Opt(92, static_cast<int>(line.m_lineColor.color()), defaultLineColor);
        filer->WriteObjectIdOpt(340, line.m_linetypeId);
        filer->WriteInt16Opt(171, static_cast<short>(line.m_lineWeight), -2);
        filer->WriteDoubleOpt(40, line.m_arrowSize, 0.0);
        filer->WriteObjectIdOpt(341, line.m_arrowSymbolId);
        filer->WriteInt32Opt(93, static_cast<int>(line.m_overrideFlags), 0);
      }
      filer->WriteString(305, L"}");
    }
    // Comes after the lines. The reader therefore meets it in state kAfterLine, or in kRoot when
    // the root has no lines.
    if (r2010)
      filer->WriteInt16(271, root.m_attachmentDirection);
    filer->WriteString(303, L"}");
  }
  // These follow the roots, so they are read in state kAfterRoot, or in kContext when the record
  // has no roots.
  if (r2010) {
    filer->WriteInt16(272, m_textBottomAttachment);
    filer->WriteInt16(273, m_textTopAttachment);
  }
  if (!unframed)
    filer->WriteString(301, L"}");
  return QVDB::eOk;
}

// Called with the reader standing on group 290, whose value says whether a text follows. It then
// consumes groups itself, past the state machine in dxfInFields, until group 296 or the end of
// input.
void QVDbMLeaderAnnotContextImpl::dxfInText(QVDbDxfFiler* filer) {
  m_hasTextContent = filer->ReadBool();
  // A false value clears the flag but leaves any present content object in place.
  if (!m_hasTextContent)
    return;
  // May return the text the record already has. Fields whose groups are missing then keep their
  // earlier values. The flag was set above, as newContent does not touch it in that case.
  auto* text = static_cast<MLContent_Text*>(newContent(QVDbMLeaderStyle::kMTextContent));
  bool firstColumn = true;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      // Here 304 is the text itself, not the start of a leader line; this loop sees it before the
      // framing test of the caller could.
      case 304: text->m_text = filer->ReadString(); break;
      case 11: text->m_normal = readVector(filer); break;
      case 340: text->m_textStyleId = filer->ReadObjectId(); break;
      case 12: text->m_location = readPoint(filer); break;
      case 13: text->m_direction = readVector(filer); break;
      case 42: text->m_rotation = filer->ReadDouble(); break;
      case 43: text->m_boundaryWidth = filer->ReadDouble(); break;
      case 44: text->m_boundaryHeight = filer->ReadDouble(); break;
      case 45: text->m_lineSpacingFactor = filer->ReadDouble(); break;
      case 170: text->m_lineSpacingStyle = readUnsigned16(filer); break;
      case 90: readColor(filer, text->m_textColor); break;
      case 91: readColor(filer, text->m_backgroundColor); break;
      case 171: text->m_alignment = readUnsigned16(filer); break;
      case 172: text->m_flowDirection = readUnsigned16(filer); break;
      case 141: {
        const double factor = filer->ReadDouble();
        // For example, 1e39 is stored as 0.0, while 1.5 is kept.
        text->m_backgroundScaleFactor = factor > kLargestFloat ? 0.0 : factor;
        break;
      }
      case 92: text->m_backgroundTransparency = static_cast<std::uint32_t>(filer->ReadInt32()); break;
      case 291: text->m_backgroundFillEnabled = filer->ReadBool(); break;
      case 292: text->m_backgroundMaskFillOn = filer->ReadBool(); break;
      case 173: text->m_columnType = readUnsigned16(filer); break;
      case 293: text->m_textHeightAutomatic = filer->ReadBool(); break;
      case 142: text->m_columnWidth = filer->ReadDouble(); break;
      case 143: text->m_columnGutter = filer->ReadDouble(); break;
      case 294: text->m_columnFlowReversed = filer->ReadBool(); break;
      case 144:
        // A text read again gets the sizes of this read only.
        if (firstColumn)
          text->m_columnSizes.clear();
        firstColumn = false;
        text->m_columnSizes.push_back(filer->ReadDouble());
        break;
      case 295: text->m_wordBreak = filer->ReadBool(); break;
      // Group 296 belongs to the block part, so it is put back for the caller's loop, which passes
      // it to dxfInBlock.
      case 296: filer->pushBackItem(); return;
      default: break;
    }
  }
}

// Called on group 296. Since the block has no closing group, its end is found by counting the
// groups that belong to it.
void QVDbMLeaderAnnotContextImpl::dxfInBlock(QVDbDxfFiler* filer) {
  m_hasBlockContent = filer->ReadBool();
  // The usual case after a text: the value is false and the text content stays untouched.
  if (!m_hasBlockContent)
    return;
  // A block already in the record is reused and overwritten group by group. Any other content is
  // deleted and replaced by a new block.
  MLContent_Block* block = blockContent();
  if (block == nullptr) {
    replaceContent(nullptr);
    block = new MLContent_Block;
    m_pContent = block;
    m_contentType = QVDbMLeaderStyle::kBlockContent;
  }
  // A record holds one content, so a block that follows a text in the input takes its place and
  // the text flag has to go.
  m_hasTextContent = false;
  m_hasBlockContent = true;
  int counted = 0;
  int entries = 0;
  // Stops right after the 22nd counted group, which leaves the base point group 110 for the
  // caller.
  while (counted < kBlockGroups && !filer->atEOF()) {
    switch (filer->nextItem()) {
      case 341: block->m_blockRecordId = filer->ReadObjectId(); break;
      case 14: block->m_normal = readVector(filer); break;
      case 15: block->m_location = readPoint(filer); break;
      case 16: filer->ReadScale3d(block->m_scale); break;
      case 46: block->m_rotation = filer->ReadDouble(); break;
      case 93: readColor(filer, block->m_blockColor); break;
      case 47: {
        const double value = filer->ReadDouble();
        // The matrix has sixteen entries; further ones are counted and
        // dropped.
        if (entries < kMatrixEntries)
          block->m_transformation.entry[entries / 4][entries % 4] = value;
        ++entries;
        break;
      }
      // Continues the while loop and so skips the increment below: a foreign group does not use up
      // one of the 22.
      default: continue;
    }
    ++counted;
  }
}

// Parses the groups with a small state machine, as the meaning of a code depends on whether it
// stands in the context, a root or a line. Roots are cleared first, while other fields keep their
// values when their group is missing.
QVDB::ErrorStatus QVDbMLeaderAnnotContextImpl::dxfInFields(QVDbDxfFiler* filer, bool unframed) {
  m_hasTextContent = false;
  m_hasBlockContent = false;
  m_leaderRoots.clear();
  // A framed record may open with group 300, whose text is read and dropped, or start directly
  // with the overall scale in group 40, which is put back for the loop. Any other first group is
  // refused; an empty input is accepted and changes nothing more.
  if (!unframed) {
    if (filer->atEOF())
      return QVDB::eOk;
    const int first = filer->nextItem();
    if (first == 40)
      filer->pushBackItem();
    else if (first == 300)
      filer->ReadString();
    else
      return QVDB::eInvalidInput;
  }
  // Leaving kContext requires an appended root, and kLine an appended line. The calls to last()
  // below depend on this, so a new transition must append before it changes the state.
  enum State { kContext, kRoot, kLine, kAfterLine, kAfterRoot };
  State state = kContext;
  // Looks up the last root at each use, because appending a root may move the array's elements and
  // leave an older reference dangling.
  auto currentRoot = [this]() -> ML_LeaderRoot& { return m_leaderRoots.last(); };
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    // The framing groups hold texts.
    QVDB::String text;
    // The text is read before the state is considered, so the value of such a group is consumed
    // even where the group is then ignored.
    const bool framing = code >= 301 && code <= 305;
    if (framing)
      text = filer->ReadString();
    // A new root may start in any state, including after a root that was never closed.
    if (code == 302 && text == L"LEADER{") {
      m_leaderRoots.append();
      state = kRoot;
      continue;
    }
    if (state != kContext) {
      // Not accepted in kContext, where no root exists to take the line.
      if (code == 304 && text == L"LEADER_LINE{") {
        ML_Leader& line = *currentRoot().m_leaders.append();
        // Works because group 90 of the root precedes its lines; a root index arriving later would
        // not reach this line.
        line.m_leaderRootIndex = currentRoot().m_leaderIndex;
        state = kLine;
        continue;
      }
      // A 305 with another text is skipped and the line stays open.
      if (state == kLine && code == 305) {
        if (text == L"}")
          state = kAfterLine;
        continue;
      }
      // Closes a root that has lines. A root without lines is closed by the 303 case under kRoot.
      if (state == kAfterLine && code == 303) {
        if (text == L"}")
          state = kAfterRoot;
        continue;
      }
      // The closing brace of the frame after at least one root. The plane is rebuilt here as well
      // as at the other ends of the parse, since the base axes arrived earlier in the context
      // part.
      if (state == kAfterRoot && code == 301 && text == L"}") {
        updatePlane();
        return QVDB::eOk;
      }
    }
    switch (state) {
      case kContext:
        switch (code) {
          case 10: m_contentBasePoint = readPoint(filer); break;
          case 40: m_overallScale = filer->ReadDouble(); break;
          case 41: m_textHeight = filer->ReadDouble(); break;
          case 110: m_basePoint = readPoint(filer); break;
          case 111: m_baseDirection = readVector(filer); break;
          case 112: m_baseVertical = readVector(filer); break;
          case 140: m_arrowHeadSize = filer->ReadDouble(); break;
          case 145: m_landingGap = filer->ReadDouble(); break;
          case 174: m_textLeftAttachment = readUnsigned16(filer); break;
          case 175: m_textRightAttachment = readUnsigned16(filer); break;
          case 176: m_textAlignType = readUnsigned16(filer); break;
          case 177: m_attachmentType = readUnsigned16(filer); break;
          case 272: m_textBottomAttachment = readUnsigned16(filer); break;
          case 273: m_textTopAttachment = readUnsigned16(filer); break;
          case 297: m_normalReversed = filer->ReadBool(); break;
          case 301:
            // The closing brace of a record without roots.
            if (text == L"}") {
              updatePlane();
              return QVDB::eOk;
            }
            break;
          // Both calls consume several groups, not just this one, and return with the reader
          // placed at the next group of the context.
          case 290: dxfInText(filer); break;
          case 296: dxfInBlock(filer); break;
          default: break;
        }
        break;
      case kRoot: {
        ML_LeaderRoot& root = currentRoot();
        switch (code) {
          case 10: root.m_connectionPoint = readPoint(filer); break;
          case 11: root.m_direction = readVector(filer); break;
          case 12: root.m_breakStartPoints.push_back(readPoint(filer)); break;
          case 13: root.m_breakEndPoints.push_back(readPoint(filer)); break;
          case 40: root.m_landingDistance = filer->ReadDouble(); break;
          case 90: root.m_leaderIndex = static_cast<int>(filer->ReadUInt32()); break;
          case 290: root.m_lastLeaderPoint = filer->ReadBool(); break;
          case 291: root.m_baseVector = filer->ReadBool(); break;
          case 271: root.m_attachmentDirection = readUnsigned16(filer); break;
          case 303:
            if (text == L"}")
              state = kAfterRoot;
            break;
          // A 302 whose text is not LEADER{ also begins a new root, and the state remains kRoot.
          case 302:
            m_leaderRoots.append();
            break;
          default: break;
        }
        break;
      }
      case kLine: {
        ML_Leader& line = currentRoot().m_leaders.last();
        switch (code) {
          case 10: line.m_points.push_back(readPoint(filer)); break;
          // Opens a new break entry; the 11 and 12 groups that follow are added to it until the
          // next 90.
          case 90: line.m_breaks.append()->m_segment = filer->ReadInt32(); break;
          // Break points before any break entry have nowhere to go.
          case 11:
          case 12: {
            const QVGePoint3d point = readPoint(filer);
            if (line.m_breaks.empty())
              break;
            (code == 11 ? line.m_breaks.last().m_startPoints : line.m_breaks.last().m_endPoints).push_back(point);
            break;
          }
          case 91: line.m_leaderLineIndex = static_cast<int>(filer->ReadUInt32()); break;
          case 170: line.m_leaderType = readUnsigned16(filer); break;
          case 92: readColor(filer, line.m_lineColor); break;
          case 340: line.m_linetypeId = filer->ReadObjectId(); break;
          case 171: line.m_lineWeight = filer->ReadInt16(); break;
          case 40: line.m_arrowSize = filer->ReadDouble(); break;
          case 341: line.m_arrowSymbolId = filer->ReadObjectId(); break;
          case 93: line.m_overrideFlags = filer->ReadUInt32(); break;
          // A 304 with a text other than LEADER_LINE{ starts another line in the same root, again
          // with the root's index.
          case 304: {
            ML_Leader& next = *currentRoot().m_leaders.append();
            next.m_leaderRootIndex = currentRoot().m_leaderIndex;
            break;
          }
          default: break;
        }
        break;
      }
      case kAfterLine:
        // The lines are done and the root is not yet closed, which is where the writer puts this
        // group.
        if (code == 271)
          currentRoot().m_attachmentDirection = readUnsigned16(filer);
        break;
      case kAfterRoot:
        if (code == 273)
          m_textTopAttachment = readUnsigned16(filer);
        else if (code == 272)
          m_textBottomAttachment = readUnsigned16(filer);
        break;
    }
  }
  // Input that ends without a closing brace is accepted, as is normal for unframed data, so the
  // plane has to be rebuilt here too.
  updatePlane();
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbMLeaderAnnotContextImpl::WriteXmlDump(IQVXmlDBFiler& parent) {
  // The text is checked before the child element is created, so a throw leaves no empty element in
  // the dump.
  MLContent_Text* text = m_hasTextContent ? textContent() : nullptr;
  if (m_hasTextContent && text == nullptr)
    throw std::runtime_error(kIllegalEntityType);
  IQVXmlDBFiler* filer = parent.AddChildFiler(kXmlElement);
  if (filer == nullptr)
    return;
  filer->WriteComment(kXmlElement);
  filer->WriteUInt32(m_leaderRoots.size(), L"LeaderRootLength", -1, false);
  for (ML_LeaderRoot& root : m_leaderRoots) {
    IQVXmlDBFiler* rootFiler = filer->AddChildFiler(L"LeaderRoot");
    // Skips a root whose element could not be created. The length written above is that of the
    // whole list, and the lines below are handled the same way.
    if (rootFiler == nullptr)
      continue;
    rootFiler->WriteBool(root.m_lastLeaderPoint, L"LastLeaderPoint", -1, false);
    rootFiler->WriteBool(root.m_baseVector, L"BaseVector", -1, false);
    QVDB::WriteXmlDump(*rootFiler, root.m_connectionPoint, L"ConnectionPoint", -1);
    QVDB::WriteXmlDump(*rootFiler, root.m_direction, L"Direction", -1);
    const unsigned breaks = pairCount(root.m_breakStartPoints, root.m_breakEndPoints);
    rootFiler->WriteUInt32(breaks, L"BreakStartPointsSize", -1, false);
    for (unsigned i = 0; i < breaks; ++i) {
      QVDB::WriteXmlDump(*rootFiler, root.m_breakStartPoints[i], L"BreakStartPoint", -1);
      QVDB::WriteXmlDump(*rootFiler, root.m_breakEndPoints[i], L"BreakEndPoint", -1);
    }
    rootFiler->WriteInt32(root.m_leaderIndex, L"LeaderIndex", -1, false);
    rootFiler->WriteDouble(root.m_landingDistance, L"LandingDistance", -1, false);
    rootFiler->WriteUInt32(root.m_leaders.size(), L"LeaderLinesLength", -1, false);
    for (ML_Leader& line : root.m_leaders) {
      IQVXmlDBFiler* lineFiler = rootFiler->AddChildFiler(L"LeaderLine");
      if (lineFiler == nullptr)
        continue;
      lineFiler->WriteUInt32(line.m_points.size(), L"PointsLength", -1, false);
      for (QVGePoint3d& point : line.m_points)
        QVDB::WriteXmlDump(*lineFiler, point, L"Point", -1);
      lineFiler->WriteUInt32(line.m_breaks.size(), L"BreakInfoSize", -1, false);
      for (QvDbMLeaderBreaks::BreakInfo& entry : line.m_breaks) {
        lineFiler->WriteInt32(entry.m_segment, L"Segment", -1, false);
        const unsigned pairs = pairCount(entry.m_startPoints, entry.m_endPoints);
        lineFiler->WriteUInt32(pairs, L"StartPointsSize", -1, false);
        for (unsigned n = 0; n < pairs; ++n) {
          QVDB::WriteXmlDump(*lineFiler, entry.m_startPoints[n], L"StartPoint", -1);
          QVDB::WriteXmlDump(*lineFiler, entry.m_endPoints[n], L"EndPoint", -1);
        }
      }
      lineFiler->WriteInt32(line.m_leaderLineIndex, L"LeaderLineIndex", -1, false);
      // The dump has no version test: the fields that DWG and DXF limit to newer versions are
      // written here in any case.
      lineFiler->WriteInt16(line.m_leaderType, L"LeaderType", -1, false);
      line.m_lineColor.xmlOut(*lineFiler, 0, L"LineColor");
      QVDB::WriteXmlDump(*lineFiler, line.m_linetypeId, L"LineTypeId", -1);
      lineFiler->WriteInt32(line.m_lineWeight, L"LineWeight", -1, false);
      lineFiler->WriteDouble(line.m_arrowSize, L"ArrowSize", -1, false);
      QVDB::WriteXmlDump(*lineFiler, line.m_arrowSymbolId, L"ArrowSymbolId", -1);
      lineFiler->WriteUInt32(line.m_overrideFlags, L"OverrideFlag", -1, false);
    }
    rootFiler->WriteInt16(root.m_attachmentDirection, L"AttachmentDirection", -1, false);
  }
  // Turns a stored short back into its unsigned form, so -1 appears as 65535.
  auto unsigned16 = [](short value) { return static_cast<std::uint16_t>(value); };
  filer->WriteDouble(m_overallScale, L"ScaleOverall", -1, false);
  QVDB::WriteXmlDump(*filer, m_contentBasePoint, L"ContentBasePoint", -1);
  filer->WriteDouble(m_textHeight, L"TextHeight", -1, false);
  filer->WriteDouble(m_arrowHeadSize, L"ArrowHeadSize", -1, false);
  filer->WriteDouble(m_landingGap, L"LandingGap", -1, false);
  std::uint16_t left = unsigned16(m_textLeftAttachment);
  filer->WriteUInt16(left, L"StyleLeftAttachment", -1, false);
  std::uint16_t right = unsigned16(m_textRightAttachment);
  filer->WriteUInt16(right, L"StyleRightAttachment", -1, false);
  std::uint16_t align = unsigned16(m_textAlignType);
  filer->WriteUInt16(align, L"TextAlignType", -1, false);
  std::uint16_t attachment = unsigned16(m_attachmentType);
  filer->WriteUInt16(attachment, L"AttachmentType", -1, false);
  filer->WriteBool(m_hasTextContent, L"ContentsText", -1, false);
  if (text != nullptr) {
    QVDB::WriteXmlDump(*filer, text->m_text, L"TextLabel", -1);
    QVDB::WriteXmlDump(*filer, text->m_normal, L"Normal", -1);
    QVDB::WriteXmlDump(*filer, text->m_textStyleId, L"TextStyleId", -1);
    QVDB::WriteXmlDump(*filer, text->m_location, L"Location", -1);
    QVDB::WriteXmlDump(*filer, text->m_direction, L"Direction", -1);
    filer->WriteDouble(text->m_rotation, L"Rotation", -1, false);
    filer->WriteDouble(text->m_boundaryWidth, L"BoundaryWidth", -1, false);
    filer->WriteDouble(text->m_boundaryHeight, L"BoundaryHeight", -1, false);
    filer->WriteDouble(text->m_lineSpacingFactor, L"LineSpacingFactor", -1, false);
    std::uint16_t spacing = unsigned16(text->m_lineSpacingStyle);
    filer->WriteUInt16(spacing, L"LineSpacingStyle", -1, false);
    text->m_textColor.xmlOut(*filer, 0, L"TextColor");
    std::uint16_t alignment = unsigned16(text->m_alignment);
    filer->WriteUInt16(alignment, L"AlignmentType", -1, false);
    std::uint16_t flow = unsigned16(text->m_flowDirection);
    filer->WriteUInt16(flow, L"FlowDirection", -1, false);
    text->m_backgroundColor.xmlOut(*filer, 0, L"BGFillColor");
    filer->WriteDouble(text->m_backgroundScaleFactor, L"BGScaleFactor", -1, false);
    // Wraps the raw value so that the dump shows it as a transparency.
    QVCmTransparency(text->m_backgroundTransparency).xmlOut(*filer, L"BGTransparency");
    filer->WriteBool(text->m_backgroundFillEnabled, L"BGFillEnable", -1, false);
    filer->WriteBool(text->m_backgroundMaskFillOn, L"BGMaskFillOn", -1, false);
    std::uint16_t columns = unsigned16(text->m_columnType);
    filer->WriteUInt16(columns, L"ColumnType", -1, false);
    filer->WriteBool(text->m_textHeightAutomatic, L"TextAutoHeight", -1, false);
    filer->WriteDouble(text->m_columnWidth, L"ColumnWidth", -1, false);
    filer->WriteDouble(text->m_columnGutter, L"ColumnGutter", -1, false);
    filer->WriteBool(text->m_columnFlowReversed, L"ColumnFlowReversed", -1, false);
    filer->WriteUInt32(text->m_columnSizes.size(), L"ColumnSizesSize", -1, false);
    for (double& size : text->m_columnSizes)
      filer->WriteDouble(size, L"ColumnSize", -1, false);
    filer->WriteBool(text->m_wordBreak, L"WordBreak", -1, false);
    // Shown here although the DXF form leaves it out; of the file formats above, DWG alone carries
    // it.
    filer->WriteBool(text->m_flag4, L"UnknownBool_4", -1, false);
  } else {
    // As in DWG, the block flag appears only when there is no text.
    MLContent_Block* block = m_hasBlockContent ? blockContent() : nullptr;
    bool hasBlock = block != nullptr;
    filer->WriteBool(hasBlock, L"ContentsBlock", -1, false);
    if (block != nullptr) {
      QVDB::WriteXmlDump(*filer, block->m_blockRecordId, L"BlockId", -1);
      QVDB::WriteXmlDump(*filer, block->m_normal, L"Normal", -1);
      QVDB::WriteXmlDump(*filer, block->m_location, L"Location", -1);
      QVDB::WriteXmlDump(*filer, block->m_scale, L"Scale", -1);
      filer->WriteDouble(block->m_rotation, L"Rotation", -1, false);
      block->m_blockColor.xmlOut(*filer, 0, L"BlockColor");
      for (int i = 0; i < kMatrixEntries; ++i)
        filer->WriteDouble(block->m_transformation.entry[i / 4][i % 4], L"TmpEntry", -1, false);
    }
  }
  QVDB::WriteXmlDump(*filer, m_basePoint, L"BasePoint", -1);
  QVDB::WriteXmlDump(*filer, m_baseDirection, L"BaseDirection", -1);
  QVDB::WriteXmlDump(*filer, m_baseVertical, L"BaseVertical", -1);
  filer->WriteBool(m_normalReversed, L"NormalReversed", -1, false);
  filer->WriteInt16(m_textTopAttachment, L"StyleTopAttachment", -1, false);
  filer->WriteInt16(m_textBottomAttachment, L"StyleBottomAttachment", -1, false);
}

// ============================================================ load conversion

void QVDbMLeaderAnnotContextImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type,
                                                QVDB::AcDbDwgVersion version) {
  // The multileader's fixes of older files come with the multileader; a
  // per-scale object converted on its own finds its scale's context.
  QVDbAnnotScaleObjectContextDataImpl::convertOnLoad(object, type, version);
}

namespace {

// Key of the record looked up in the multileader's extension dictionary, and below it the section
// name searched for inside that record.
constexpr wchar_t kRoundTripKey[] = L"ACAD_XREC_ROUNDTRIP";
constexpr wchar_t kRoundTrip2012[] = L"ACAD_ROUNDTRIP_2012_MLEADER";
// Differences and scales up to this size count as zero in the two fixes below.
constexpr double kNearZero = 1e-10;
// Text contents are corrected up to version 27 and block contents up to 23, so a block record of
// version 25 is left alone.
constexpr int kLastAnnotativeFixVersion = 27;
constexpr int kLastBlockFixVersion = 23;

// Whether the multileader's round-trip record names the 2012 section; items
// of other types are passed over.
bool fromNewerProgram(const QVDbObjectId& extensionDictionary) {
  // The cast yields null for a null object as well as for one that is not a dictionary, so one
  // test covers both. Each missing step on the way to the record gives false.
  auto* extension = dynamic_cast<QVDbDictionary*>(extensionDictionary.openObject(QVDB::kForRead));
  if (extension == nullptr)
    return false;
  QVDbObject* found = nullptr;
  if (extension->getAt(kRoundTripKey, found, QVDB::kForRead) != QVDB::eOk)
    return false;
  auto* xrecord = dynamic_cast<QVDbXrecord*>(found);
  if (xrecord == nullptr)
    return false;
  // The iterator returned by newIterator belongs to the caller; the unique_ptr frees it on the
  // early return too.
  std::unique_ptr<QVDbXrecordIterator> it(xrecord->newIterator());
  for (it->start(); !it->done(); it->next()) {
    // Only items of type 102 can carry the section name.
    if (it->curRestype() != 102)
      continue;
    // The item is held for the length of this pass, so the string obtained from it is still there
    // when it is compared.
    const ResBufChain item(it->getCurResbuf());
    const QVDB::String* name = item ? ResBufHelper::getString(item.get()) : nullptr;
    if (name != nullptr && *name == kRoundTrip2012)
      return true;
  }
  return false;
}

}  // namespace

void QVDbMLeaderAnnotContextImpl::fixOlderFile(const MLeaderLoadFacts& facts, QVDB::SaveFileType type,
                                               QVDB::AcDbDwgVersion version) {
  // The corrections apply to DWG input with exactly one root. Both fixes use the first root
  // without testing for it again.
  if (type != QVDB::kDwg || m_leaderRoots.size() != 1)
    return;
  // Chooses at most one fix. A text in version 27 or older with the leader extended to it goes to
  // fixAnnotative; a block in version 23 or older goes to fixBlock. A text without that setting
  // reaches the second test and fails it.
  if (version <= kLastAnnotativeFixVersion && m_hasTextContent && facts.extendLeaderToText) {
    // The current context is the reference the others are aligned to, so it is never corrected
    // against itself.
    if (facts.annotationScaling && facts.current != this)
      fixAnnotative(facts);
    return;
  }
  if (version <= kLastBlockFixVersion && !m_hasTextContent && m_hasBlockContent)
    fixBlock(facts);
}

// Aligns this scale's text, base point and leader points with the current context, scaling
// distances from the connection point. It acts only when the round-trip record has the 2012
// section and both records hold a text and a root.
void QVDbMLeaderAnnotContextImpl::fixAnnotative(const MLeaderLoadFacts& facts) {
  const QVDbMLeaderAnnotContextImpl* current = facts.current;
  if (current == nullptr || !fromNewerProgram(facts.extensionDictionary))
    return;
  const MLContent_Text* currentText = current->m_hasTextContent ? current->textContent() : nullptr;
  MLContent_Text* text = textContent();
  if (current->m_leaderRoots.empty() || currentText == nullptr || text == nullptr)
    return;
  ML_LeaderRoot& r = m_leaderRoots[0];
  const ML_LeaderRoot& e = current->m_leaderRoots[0];
  // Nothing to do when the connection points already agree. A current scale near zero is refused
  // because it is the divisor below, and unequal line counts would leave lines without a partner.
  if (r.m_connectionPoint.isEqualTo(e.m_connectionPoint) || std::fabs(current->m_overallScale) <= kNearZero ||
      r.m_leaders.size() != e.m_leaders.size())
    return;
  r.m_connectionPoint = e.m_connectionPoint;
  // The ratio of the two overall scales. With scale 2 here and 1 in the current context it is 2: a
  // connection point at x = 10 and a current text at x = 13 give 10 + 3 * 2 = 16 for this text.
  const double m = m_overallScale / current->m_overallScale;
  text->m_location = e.m_connectionPoint + (currentText->m_location - e.m_connectionPoint) * m;
  m_contentBasePoint = e.m_connectionPoint + (current->m_contentBasePoint - e.m_connectionPoint) * m;
  // Lines are matched by position. A pair with different point counts, or without points, is
  // skipped, so the inner index is valid in both lists.
  for (unsigned i = 0; i < r.m_leaders.size(); ++i) {
    QVArray<QVGePoint3d>& points = r.m_leaders[i].m_points;
    const QVArray<QVGePoint3d>& theirs = e.m_leaders[i].m_points;
    if (points.size() != theirs.size() || points.empty())
      continue;
    // The leader points are taken over unscaled, unlike the text and the base point. Points that
    // already compare equal keep their own coordinates.
    for (unsigned p = 0; p < points.size(); ++p)
      if (!points[p].isEqualTo(theirs[p]))
        points[p] = theirs[p];
  }
}

// Shifts an old block along x by its distance from the content base point, in the direction of the
// root. It applies when there is no dogleg, the leader extends to the content and the root has a
// single line.
void QVDbMLeaderAnnotContextImpl::fixBlock(const MLeaderLoadFacts& facts) {
  MLContent_Block* block = blockContent();
  const ML_LeaderRoot& r = m_leaderRoots[0];
  if (block == nullptr || facts.dogleg || !facts.extendLeaderToText || r.m_leaders.size() != 1)
    return;
  const ML_Leader& line = r.m_leaders[0];
  // Further limited to a line of type 1 whose m_firstValue is practically zero.
  if (line.m_leaderType != 1 || std::fabs(line.m_firstValue) > kNearZero)
    return;
  // With the base point at x = 12 and the block at x = 10 the difference is 2. A root direction
  // with positive x moves the block to 12, one with negative x to 8, and one with x equal to zero
  // leaves it. The y and z coordinates do not change.
  const double d = m_contentBasePoint.x - block->m_location.x;
  if (std::fabs(d) <= kNearZero)
    return;
  if (r.m_direction.x > 0.0)
    block->m_location.x += d;
  else if (r.m_direction.x < 0.0)
    block->m_location.x -= d;
}

// ============================================================ per-scale object

QVDbMLeaderObjectContextDataImpl::QVDbMLeaderObjectContextDataImpl() = default;

QVDbMLeaderObjectContextDataImpl::~QVDbMLeaderObjectContextDataImpl() = default;

// The cast is unchecked, so data has to refer to an object whose implementation really is of this
// class; the parameter type is what ensures it.
QVDbMLeaderObjectContextDataImpl* QVDbMLeaderObjectContextDataImpl::getImpl(
    const QVDbMLeaderObjectContextData* data) {
  return static_cast<QVDbMLeaderObjectContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}

// The base class data stands first in the stream. If it fails, the annotation fields are not read,
// as the position would be unknown.
QVDB::ErrorStatus QVDbMLeaderObjectContextDataImpl::dwgInContextData(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbAnnotScaleObjectContextDataImpl::dwgInContextData(filer);
  if (status != QVDB::eOk)
    return status;
  // The qualified name calls exactly this implementation, with no virtual dispatch; the same holds
  // for the write and dump calls below.
  return QVDbMLeaderAnnotContextImpl::dwgInFields(filer);
}

// Mirrors the read order: base class data first, then the annotation fields, and nothing further
// once the first part fails.
QVDB::ErrorStatus QVDbMLeaderObjectContextDataImpl::dwgOutContextData(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = dwgOutContextDataEx(filer);
  if (status != QVDB::eOk)
    return status;
  return QVDbMLeaderAnnotContextImpl::dwgOutFields(filer);
}

// Writes the base data, then the marker naming this class, then the annotation fields as a child
// element of the same filer.
void QVDbMLeaderObjectContextDataImpl::xmlOutContextData(IQVXmlDBFiler& filer) {
  xmlOutContextDataEx(filer);
  QVDB::writeContextMarker(filer, QVDbMLeaderObjectContextData::desc(), kXmlName);
  QVDbMLeaderAnnotContextImpl::WriteXmlDump(filer);
}
