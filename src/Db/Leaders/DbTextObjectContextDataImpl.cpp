/*
 * Stores the per-scale data of single-line text, multi-line text and multi-line attributes and
 * files it as DWG, DXF and XML. Each DWG method handles the base fields first and then its own in
 * a fixed order, so every read must mirror its write. DXF reads go by group code until the filer
 * reports the end. The attribute adds to the single-line fields an embedded multi-line object that
 * it owns, files as a nested record and supplies with its own scale id and context. Column heights
 * need most care, since their number depends on the column type, the auto height flag and the
 * column count.
 */
#include "Leaders/DbTextObjectContextDataImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbObjectContextData.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbTextObjectContextData.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <memory>

namespace {

// A double of the bit stream takes two bits at the least.
constexpr std::uint64_t kLeastDoubleBits = 2;
// Keeps the low byte of a wider file value: 0x0105 becomes 5.
constexpr std::uint8_t kAttachmentMask = 0xFF;

// The column count of a DWG record keeps its low 16 bits, sign extended.
int lowSixteenBits(int value) { return static_cast<short>(value & 0xFFFF); }

// Decides for the DWG read, the DWG write and the XML dump whether heights are present. The two
// DWG sides must agree, or everything after the heights would be read from the wrong place.
bool dynamicWithHeights(const QVColumnsData& columns) {
  return columns.ColumnType == QVDbMText::kDynamicColumns && !columns.AutoHeight;
}

}  // namespace

// ============================================================ single-line text

QVDbTextObjectContextDataImpl::QVDbTextObjectContextDataImpl() = default;

QVDbTextObjectContextDataImpl::~QVDbTextObjectContextDataImpl() = default;

QVDbTextObjectContextDataImpl* QVDbTextObjectContextDataImpl::getImpl(const QVDbTextObjectContextData* data) {
  return static_cast<QVDbTextObjectContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}

// After the common fields: mode, rotation, position, alignment point.
QVDB::ErrorStatus QVDbTextObjectContextDataImpl::dwgInContextData(QVDbDwgFiler* filer) {
  // On an error the stream position can no longer be relied on, so none of the fields below is
  // read.
  const QVDB::ErrorStatus status = QVDbAnnotScaleObjectContextDataImpl::dwgInContextData(filer);
  if (status != QVDB::eOk)
    return status;
  m_horizontalMode = filer->ReadInt16();
  m_rotation = filer->ReadDouble();
  m_position = filer->ReadPoint2d();
  m_alignment = filer->ReadPoint2d();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTextObjectContextDataImpl::dwgOutContextData(QVDbDwgFiler* filer) const {
  QVDbAnnotScaleObjectContextDataImpl::dwgOutContextData(filer);
  // The same order as in dwgInContextData; the stream carries no names or codes to tell the fields
  // apart.
  filer->WriteInt16(m_horizontalMode);
  filer->WriteDouble(m_rotation);
  filer->WritePoint2d(m_position);
  filer->WritePoint2d(m_alignment);
  return QVDB::eOk;
}

void QVDbTextObjectContextDataImpl::xmlOutContextData(IQVXmlDBFiler& filer) {
  QVDbAnnotScaleObjectContextDataImpl::xmlOutContextData(filer);
  QVDB::writeContextMarker(filer, QVDbTextObjectContextData::desc(), L"QvDbTextObjectContextData");
  // Dumped without a sign, so a mode of -1 would appear as 65535.
  auto mode = static_cast<std::uint16_t>(m_horizontalMode);
  filer.WriteUInt16(mode, L"HorizontalMode", -1, false);
  filer.WriteDouble(m_rotation, L"Angle", -1, false);
  QVDB::WriteXmlDump(filer, m_position, L"Position", -1);
  QVDB::WriteXmlDump(filer, m_alignment, L"Alignment", -1);
}

// Reads the group if it belongs to the text and tells whether it did. A group it does not know is
// left unread. The attribute's reader shares this method for its text part.
bool QVDbTextObjectContextDataImpl::dxfInTextGroup(QVDbDxfFiler* filer, int code) {
  switch (code) {
    // Codes 10 and 11 are position and alignment here, but direction and location in the
    // multi-line reader.
    case 10: filer->ReadPoint2d(m_position); return true;
    case 11: filer->ReadPoint2d(m_alignment); return true;
    case 50: m_rotation = filer->ReadAngle(); return true;
    case 70: m_horizontalMode = filer->ReadInt16(); return true;
    default: return false;
  }
}

QVDB::ErrorStatus QVDbTextObjectContextDataImpl::dxfInFieldsEx(QVDbDxfFiler* filer) {
  // The answer is dropped on purpose of the loop alone: an unknown group is passed over and the
  // next one fetched.
  while (!filer->atEOF())
    dxfInTextGroup(filer, filer->nextItem());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTextObjectContextDataImpl::dxfOutFieldsEx(QVDbDxfFiler* filer) const {
  filer->WriteInt16(70, m_horizontalMode);
  filer->WriteAngle(50, m_rotation);
  filer->WritePoint2d(10, m_position);
  filer->WritePoint2d(11, m_alignment);
  return QVDB::eOk;
}

// ============================================================ multi-line text

QVDbMTextObjectContextDataImpl::QVDbMTextObjectContextDataImpl() = default;

QVDbMTextObjectContextDataImpl::~QVDbMTextObjectContextDataImpl() = default;

// An unchecked cast, valid for multi-line data; viewOf is the one that tests the type.
QVDbMTextObjectContextDataImpl* QVDbMTextObjectContextDataImpl::getImpl(const QVDbMTextObjectContextData* data) {
  return static_cast<QVDbMTextObjectContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}

// Null for null data and for data whose impl is of another kind, so a caller can use it to ask
// whether the data is multi-line.
MTextContext* QVDbMTextObjectContextDataImpl::viewOf(QVDbObjectContextData* data) {
  return data != nullptr ? dynamic_cast<QVDbMTextObjectContextDataImpl*>(QVDbObjectImpl::getImpl(data)) : nullptr;
}

// After the common fields: attachment, direction, location, the four sizes,
// the column type and, with columns, their values; the heights only for
// dynamic columns without auto height.
QVDB::ErrorStatus QVDbMTextObjectContextDataImpl::dwgInContextData(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDbAnnotScaleObjectContextDataImpl::dwgInContextData(filer);
  if (status != QVDB::eOk)
    return status;
  // The file spends 32 bits on the attachment, of which one byte is kept.
  m_attachment = static_cast<std::uint8_t>(filer->ReadInt32() & kAttachmentMask);
  m_direction = filer->ReadVector3d();
  m_location = filer->ReadPoint3d();
  m_definedWidth = filer->ReadDouble();
  m_definedHeight = filer->ReadDouble();
  m_actualWidth = filer->ReadDouble();
  m_actualHeight = filer->ReadDouble();
  m_columns.ColumnType = filer->ReadInt32();
  // The record ends here without columns. The other column values keep what they held before, so
  // the column type has to be tested before they are used.
  if (m_columns.ColumnType == QVDbMText::kNoColumns)
    return QVDB::eOk;
  // A filed 0x10003 gives 3, and 0xFFFF gives -1.
  const int count = lowSixteenBits(filer->ReadInt32());
  m_columns.ColWidth = filer->ReadDouble();
  m_columns.Gutter = filer->ReadDouble();
  m_columns.AutoHeight = filer->ReadBool();
  m_columns.FlowReversed = filer->ReadBool();
  // The type and the auto height flag are both known by now. The count is checked before it sizes
  // the array: 100 heights, for example, need at least 200 bits of data.
  if (dynamicWithHeights(m_columns)) {
    status = QVDB::checkDwgCount(*this, filer, count, kLeastDoubleBits, "multi-line text context data");
    if (status != QVDB::eOk)
      return status;
  }
  // Set after the check, so a refused count leaves the former one in place.
  m_columns.NumColumns = count;
  if (!dynamicWithHeights(m_columns))
    return QVDB::eOk;
  m_columns.ColHeight.clear();
  // The array was emptied first, so no height of an earlier read remains if the data runs short.
  m_columns.ColHeight.resize(static_cast<unsigned>(count), 0.0);
  for (double& height : m_columns.ColHeight)
    height = filer->ReadDouble();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextObjectContextDataImpl::dwgOutContextData(QVDbDwgFiler* filer) const {
  QVDbAnnotScaleObjectContextDataImpl::dwgOutContextData(filer);
  // Widened back to the 32 bits that dwgInContextData reads.
  filer->WriteInt32(m_attachment);
  filer->WriteVector3d(m_direction);
  filer->WritePoint3d(m_location);
  filer->WriteDouble(m_definedWidth);
  filer->WriteDouble(m_definedHeight);
  filer->WriteDouble(m_actualWidth);
  filer->WriteDouble(m_actualHeight);
  filer->WriteInt32(m_columns.ColumnType);
  if (m_columns.ColumnType == QVDbMText::kNoColumns)
    return QVDB::eOk;
  filer->WriteInt32(m_columns.NumColumns);
  filer->WriteDouble(m_columns.ColWidth);
  filer->WriteDouble(m_columns.Gutter);
  filer->WriteBool(m_columns.AutoHeight);
  filer->WriteBool(m_columns.FlowReversed);
  // Writes exactly as many heights as the count says, since the reader expects that number. With 3
  // columns, stored heights 5 and 4 and a defined height of 10, it writes 5, 4, 10.
  if (dynamicWithHeights(m_columns))
    for (int i = 0; i < m_columns.NumColumns; ++i)
      filer->WriteDouble(filedHeight(i));
  return QVDB::eOk;
}

void QVDbMTextObjectContextDataImpl::xmlOutContextData(IQVXmlDBFiler& filer) {
  QVDbAnnotScaleObjectContextDataImpl::xmlOutContextData(filer);
  QVDB::writeContextMarker(filer, QVDbMTextObjectContextData::desc(), L"QvDbMTextObjectContextData");
  filer.WriteUInt8(m_attachment, L"AttachPt", -1, false);
  QVDB::WriteXmlDump(filer, m_direction, L"XDir", -1);
  QVDB::WriteXmlDump(filer, m_location, L"Location", -1);
  filer.WriteDouble(m_definedWidth, L"RefRectWidth", -1, false);
  filer.WriteDouble(m_definedHeight, L"RefRectHeight", -1, false);
  filer.WriteDouble(m_actualWidth, L"BoxWidth", -1, false);
  filer.WriteDouble(m_actualHeight, L"BoxHeight", -1, false);
  // Narrowed for the dump, while the test below uses the full value.
  auto type = static_cast<std::int16_t>(m_columns.ColumnType);
  filer.WriteInt16(type, L"ColumnsDataType", -1, false);
  if (m_columns.ColumnType == QVDbMText::kNoColumns)
    return;
  filer.WriteInt32(m_columns.NumColumns, L"NumColumns", -1, false);
  filer.WriteDouble(m_columns.ColWidth, L"ColWidth", -1, false);
  filer.WriteDouble(m_columns.Gutter, L"Gutter", -1, false);
  filer.WriteBool(m_columns.AutoHeight, L"AutoHeight", -1, false);
  filer.WriteBool(m_columns.FlowReversed, L"FlowReversed", -1, false);
  // The same number of heights as in the DWG form, with missing ones filled in by filedHeight.
  if (dynamicWithHeights(m_columns))
    for (int i = 0; i < m_columns.NumColumns; ++i) {
      double height = filedHeight(i);
      filer.WriteDouble(height, L"ColHeight", -1, false);
    }
}

QVDB::ErrorStatus QVDbMTextObjectContextDataImpl::dxfInFieldsEx(QVDbDxfFiler* filer) {
  // Group 46 appends a height, so without this a second read into the same object would add to the
  // old ones.
  m_columns.ColHeight.clear();
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 10: filer->ReadVector3d(m_direction); break;
      case 11: filer->ReadPoint3d(m_location); break;
      case 40: m_definedWidth = filer->ReadDouble(); break;
      case 41: m_definedHeight = filer->ReadDouble(); break;
      case 42: m_actualWidth = filer->ReadDouble(); break;
      case 43: m_actualHeight = filer->ReadDouble(); break;
      case 44: m_columns.ColWidth = filer->ReadDouble(); break;
      case 45: m_columns.Gutter = filer->ReadDouble(); break;
      case 46: m_columns.ColHeight.push_back(filer->ReadDouble()); break;
      // Masked to a byte as in the DWG read, though the DXF value has 16 bits.
      case 70: m_attachment = static_cast<std::uint8_t>(filer->ReadInt16() & kAttachmentMask); break;
      case 71: m_columns.ColumnType = filer->ReadInt16(); break;
      case 72: m_columns.NumColumns = filer->ReadInt16(); break;
      // Just 1 turns the flag on; 2 or -1 reads as false.
      case 73: m_columns.AutoHeight = filer->ReadInt16() == 1; break;
      case 74: m_columns.FlowReversed = filer->ReadInt16() == 1; break;
      default: break;
    }
  }
  // A negative count becomes 0. Converted to unsigned directly, -1 would ask for billions of
  // heights.
  const unsigned wanted = m_columns.NumColumns > 0 ? static_cast<unsigned>(m_columns.NumColumns) : 0u;
  // Done after the loop because the groups may come in any order. It fills up or cuts: heights 5
  // and 4 with a defined height of 10 become 5, 4, 10 for three columns and 5 for one. Static
  // columns are included, unlike in the DWG form.
  if (m_columns.ColumnType != QVDbMText::kNoColumns && !m_columns.AutoHeight)
    m_columns.ColHeight.resize(wanted, m_definedHeight);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextObjectContextDataImpl::dxfOutFieldsEx(QVDbDxfFiler* filer) const {
  filer->WriteInt16(70, m_attachment);
  filer->WriteVector3d(10, m_direction);
  filer->WritePoint3d(11, m_location);
  filer->WriteDouble(40, m_definedWidth);
  filer->WriteDouble(41, m_definedHeight);
  filer->WriteDouble(42, m_actualWidth);
  filer->WriteDouble(43, m_actualHeight);
  filer->WriteInt16(71, static_cast<short>(m_columns.ColumnType));
  if (m_columns.ColumnType == QVDbMText::kNoColumns)
    return QVDB::eOk;
  filer->WriteInt16(72, static_cast<short>(m_columns.NumColumns));
  filer->WriteDouble(44, m_columns.ColWidth);
  filer->WriteDouble(45, m_columns.Gutter);
  filer->WriteInt16(73, m_columns.AutoHeight ? 1 : 0);
  filer->WriteInt16(74, m_columns.FlowReversed ? 1 : 0);
  // Writes the heights that are stored, for static columns too and without filling up;
  // dxfInFieldsEx matches their number to the count on reading.
  if (!m_columns.AutoHeight)
    for (double height : m_columns.ColHeight)
      filer->WriteDouble(46, height);
  return QVDB::eOk;
}

// Leaves the argument untouched when no scale can be opened, so the caller has to look at the
// result before using it. A 1:50 scale gives 0.02.
bool QVDbMTextObjectContextDataImpl::getScale(double& scale) const {
  const QVDbScale* held = openScale();
  if (held == nullptr)
    return false;
  scale = held->scale();
  return true;
}

// The height to write for a column, with the defined height for one that has none stored. Unlike
// columnHeight it does not throw. The index must not be negative; the callers here count up from
// 0.
double QVDbMTextObjectContextDataImpl::filedHeight(int index) const {
  return index < columnHeightCount() ? m_columns.ColHeight[static_cast<unsigned>(index)] : m_definedHeight;
}

double QVDbMTextObjectContextDataImpl::columnHeight(int index) const {
  // What is thrown is a status value, not an object derived from std::exception, so a handler for
  // the latter does not catch it.
  if (index < 0 || index >= columnHeightCount())
    throw QVDB::eInvalidIndex;
  return m_columns.ColHeight[static_cast<unsigned>(index)];
}

// Takes over the geometry and columns of laid-out text, while the scale id and the context stay as
// they are. The heights are copied whole, without matching them to the column count; filedHeight
// makes up for missing ones on a DWG or XML write.
void QVDbMTextObjectContextDataImpl::copyFrom(const QVMTextRendererData& data, const QVColumnsData& columns) {
  m_location = data.Location;
  m_direction = data.XDir;
  m_normal = data.TextNormal;
  m_attachment = data.AttachPt;
  m_definedWidth = data.RefRectWidth;
  m_definedHeight = data.RefRectHeight;
  m_actualWidth = data.BoxWidth;
  m_actualHeight = data.BoxHeight;
  m_columns.ColumnType = columns.ColumnType;
  m_columns.NumColumns = columns.NumColumns;
  m_columns.ColWidth = columns.ColWidth;
  m_columns.Gutter = columns.Gutter;
  m_columns.AutoHeight = columns.AutoHeight;
  m_columns.FlowReversed = columns.FlowReversed;
  m_columns.ColHeight = columns.ColHeight;
}

// ============================================================ multi-line attribute

QVDbMTextAttributeObjectContextDataImpl::QVDbMTextAttributeObjectContextDataImpl() = default;

// The embedded object belongs to the attribute and to no other owner.
QVDbMTextAttributeObjectContextDataImpl::~QVDbMTextAttributeObjectContextDataImpl() { delete m_pMText; }

QVDbMTextAttributeObjectContextDataImpl* QVDbMTextAttributeObjectContextDataImpl::getImpl(
    const QVDbMTextAttributeObjectContextData* data) {
  return static_cast<QVDbMTextAttributeObjectContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}

void QVDbMTextAttributeObjectContextDataImpl::setMText(QVDbMTextObjectContextData* data) {
  // Setting the object already held must do nothing: otherwise the delete below would free it and
  // leave a dangling pointer.
  if (data == m_pMText)
    return;
  delete m_pMText;
  m_pMText = data;
}

// An embedded object counts once it has a context. The DWG and XML output follow this test,
// whereas the DXF output asks just whether there is an object.
bool QVDbMTextAttributeObjectContextDataImpl::hasResolvedMText() const {
  return m_pMText != nullptr && m_pMText->context() != nullptr;
}

void QVDbMTextAttributeObjectContextDataImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type,
                                                            QVDB::AcDbDwgVersion version) {
  // The base step comes before the test of m_pContext, so a context that it sets is seen here.
  QVDbAnnotScaleObjectContextDataImpl::convertOnLoad(object, type, version);
  if (m_pContext == nullptr || m_pMText == nullptr)
    return;
  // Brings the embedded text to the attribute's context before its location is read.
  m_pMText->setContext(*m_pContext);
  const QVGePoint3d location = m_pMText->location();
  // The alignment point follows the embedded text and drops z: a location of (3, 4, 5) gives (3,
  // 4).
  m_alignment.set(location.x, location.y);
}

QVDB::ErrorStatus QVDbMTextAttributeObjectContextDataImpl::dwgInContextData(QVDbDwgFiler* filer) {
  // Removes what an earlier read left, so a record without embedded text ends up with none.
  setMText(nullptr);
  QVDB::ErrorStatus status = QVDbTextObjectContextDataImpl::dwgInContextData(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->ReadBool())
    return QVDB::eOk;
  // Made through its class, as a file's records are; the class's own
  // object when the registry makes none of this kind.
  QVRxClass* cls = QVDbMTextObjectContextData::desc();
  // Holds the new object until its kind is known; one of another kind is freed when the method
  // returns.
  std::unique_ptr<QVRxObject> created(cls != nullptr ? cls->create() : nullptr);
  auto* made = dynamic_cast<QVDbMTextObjectContextData*>(created.get());
  if (made != nullptr)
    created.release();
  else
    made = new QVDbMTextObjectContextData;
  // Handed over before the read, so that the early return on an error does not leak it.
  setMText(made);
  // The embedded data is a full record with common fields of its own, hence dwgInFields and not
  // dwgInContextData.
  status = made->dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  QVDbMTextObjectContextDataImpl* embedded = QVDbMTextObjectContextDataImpl::getImpl(made);
  // An embedded record without a scale id takes the attribute's; one that has its own keeps it.
  if (embedded->m_scaleId.isNull())
    embedded->m_scaleId = m_scaleId;
  // The context may still be null at this point; convertOnLoad sets it once the attribute has one.
  embedded->m_pContext = m_pContext;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextAttributeObjectContextDataImpl::dwgOutContextData(QVDbDwgFiler* filer) const {
  QVDbTextObjectContextDataImpl::dwgOutContextData(filer);
  // Tested once and used for both the flag and the body, because a flag without its record would
  // make the reader take the following data for the embedded text.
  const bool withMText = hasResolvedMText();
  filer->WriteBool(withMText);
  if (withMText)
    m_pMText->dwgOutFields(filer);
  return QVDB::eOk;
}

void QVDbMTextAttributeObjectContextDataImpl::xmlOutContextData(IQVXmlDBFiler& filer) {
  QVDbTextObjectContextDataImpl::xmlOutContextData(filer);
  QVDB::writeContextMarker(filer, QVDbMTextAttributeObjectContextData::desc(), L"QvDbMTextAttributeObjectContextData");
  bool withMText = hasResolvedMText();
  filer.WriteBool(withMText, L"TextCD", -1, false);
  if (!withMText)
    return;
  // Without a child filer the content is left out, though the flag above has been written as true.
  if (IQVXmlDBFiler* child = filer.AddChildFiler(L"TextCDContent"))
    m_pMText->WriteXmlDump(*child);
}

QVDB::ErrorStatus QVDbMTextAttributeObjectContextDataImpl::dxfInFieldsEx(QVDbDxfFiler* filer) {
  setMText(nullptr);
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    // The flag is read and dropped. Whether there is embedded text is decided below by the start
    // of an embedded object, not by group 290.
    if (code == 290)
      filer->ReadBool();
    else
      dxfInTextGroup(filer, code);
  }
  // The start of the embedded object is taken with the answer.
  if (!filer->atEmbeddedObjectStart())
    return QVDB::eOk;
  auto* made = new QVDbMTextObjectContextData;
  // The attribute owns the object before its fields are read, as in the DWG read.
  setMText(made);
  made->dxfInFields(filer);
  QVDbMTextObjectContextDataImpl* embedded = QVDbMTextObjectContextDataImpl::getImpl(made);
  // The same fallback as in the DWG read, but no context is copied here; convertOnLoad passes it
  // on later.
  if (embedded->m_scaleId.isNull())
    embedded->m_scaleId = m_scaleId;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMTextAttributeObjectContextDataImpl::dxfOutFieldsEx(QVDbDxfFiler* filer) const {
  // The text groups are already out by now, written through the single-line class by the public
  // dxfOutFields.
  filer->WriteBool(290, m_pMText != nullptr);
  if (m_pMText != nullptr) {
    // This marker is what dxfInFieldsEx looks for, so it has to stand directly before the embedded
    // fields.
    filer->WriteEmbeddedObjectStart();
    m_pMText->dxfOutFields(filer);
  }
  return QVDB::eOk;
}
