/*
 * Reads and writes a block properties table in DWG and DXF and reports its current row as a
 * dynamic property. Both formats keep the same order: base class fields, header, columns, rows,
 * trailer. Rows do not file their own cell count, so the columns must be known before a row can be
 * read or written. Cell and column values go through the readValue and writeValue pairs, which
 * file a type code ahead of the value and use a special code for an absent one. A value that
 * cannot be filed is written as absent, and the writer reports the loss once the record is
 * complete.
 */
#include "Blocks/DbBlockPropertiesTableImpl.h"

#include <QV/Base/DxfCode.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockElement.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEvalGraph.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include "Blocks/DynBlockClasses.h"

namespace {

constexpr wchar_t kSubclass[] = L"AcDbBlockPropertiesTable";
constexpr wchar_t kNodeIdApp[] = L"AcadBPTGraphNodeId";
// A value that is absent.
constexpr int kNoValue = -9999;
// The group that carries a value's type code in DXF.
constexpr int kTypeGroup = 170;
// Older writers put 32-bit values under this group, which has no value
// kind of its own.
constexpr int kOldInt32Group = 190;
// A column is some twenty numbers and strings of two bits at least; a row
// its number and a type code per column.
constexpr std::uint64_t kMinColumnBits = 20;
constexpr std::uint64_t kMinCellBits = 2;
constexpr char kUnfiledValuesLog[] = "Block properties table %llX holds values that cannot be filed; they are left out";

// The DXF group of a value of each kind that can be filed; 0 for none.
int valueGroupOf(int kind) {
  // This also serves as the test of whether a kind can be filed: the readers and writers below
  // refuse a kind that gives 0. A kind added here needs its own case in both DWG switches, or it
  // falls into their default branch and is handled as a string.
  switch (kind) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
      return 300;
    case QVDxfCode::Bool:
      return 290;
    case QVDxfCode::Integer8:
      return 280;
    case QVDxfCode::Integer16:
      return 170;
    case QVDxfCode::Integer32:
      return 90;
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
      return 140;
    case QVDxfCode::Point:
      return 10;
    case QVDxfCode::Integer64:
      return 160;
    default:
      return 0;
  }
}

// Kinds that hold the same value: the text kinds, the double kinds.
int familyOf(int kind) {
  // The DXF reader compares families because several kinds share one group on output. An angle,
  // for example, is written under 140, the group used for doubles, and must still match its own
  // type code when read back. Kinds outside the two families match only themselves.
  switch (kind) {
    case QVDxfCode::Name:
    case QVDxfCode::LayerName:
      return QVDxfCode::String;
    case QVDxfCode::Angle:
      return QVDxfCode::Double;
    default:
      return kind;
  }
}

// Absence has two forms, a null pointer and a buffer carrying the absent code. The pointer is
// tested first because the second test dereferences it.
bool isAbsent(const QVSharedPtr<resbuf>& value) { return value.get() == nullptr || value->restype == kNoValue; }

// --- DWG values: the type code as 16 bits, then the value by its kind.

bool readValue(QVDbDwgFiler* filer, QVSharedPtr<resbuf>& value) {
  // Cleared first, so that an absent value and a failed read both leave null. The result tells
  // them apart: true with null means absent, false means the record cannot be read further, since
  // the size of an unknown value is not known.
  value.reset();
  const int type = filer->ReadInt16();
  if (type == kNoValue)
    return true;
  const int kind = QVDxfCode::GetType(type);
  if (valueGroupOf(kind) == 0)
    return false;
  // The holder owns the new buffer from the start, and the caller's pointer is set only after the
  // buffer is filled.
  QVSharedPtr<resbuf> held = ResBufHelper::getHolder(newRb(type));
  resbuf* rb = held.get();
  switch (kind) {
    case QVDxfCode::Bool:
      ResBufHelper::setBool(rb, filer->ReadBool());
      break;
    case QVDxfCode::Integer8:
      ResBufHelper::setInt8(rb, filer->ReadInt8());
      break;
    case QVDxfCode::Integer16:
      ResBufHelper::setInt16(rb, filer->ReadInt16());
      break;
    case QVDxfCode::Integer32:
      ResBufHelper::setInt32(rb, filer->ReadInt32());
      break;
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
      ResBufHelper::setDouble(rb, filer->ReadDouble());
      break;
    case QVDxfCode::Point:
      ResBufHelper::set3DPoint(rb, filer->ReadPoint3d());
      break;
    case QVDxfCode::Integer64:
      ResBufHelper::setInt64(rb, static_cast<long>(filer->ReadInt64()));
      break;
    default:
      // The text kinds end here; kinds that cannot be filed were turned away above.
      ResBufHelper::setString(rb, filer->ReadString());
      break;
  }
  value = held;
  return true;
}

// False when the value is of a kind that cannot be filed: it is written as
// absent, so that the record stays readable.
bool writeValue(QVDbDwgFiler* filer, const QVSharedPtr<resbuf>& value) {
  // Absence is settled before restype is read, because the pointer may be null. Kind 0 is only a
  // placeholder here, as the next test checks for absence again.
  const int kind = isAbsent(value) ? 0 : QVDxfCode::GetType(value->restype);
  if (isAbsent(value) || valueGroupOf(kind) == 0) {
    filer->WriteInt16(static_cast<short>(kNoValue));
    // An absent value is a success, as nothing is lost; only a real value that was dropped gives
    // false.
    return isAbsent(value);
  }
  const resbuf* rb = value.get();
  filer->WriteInt16(static_cast<short>(rb->restype));
  switch (kind) {
    case QVDxfCode::Bool:
      filer->WriteBool(ResBufHelper::getBool(rb));
      break;
    case QVDxfCode::Integer8:
      filer->WriteInt8(ResBufHelper::getInt8(rb));
      break;
    case QVDxfCode::Integer16:
      filer->WriteInt16(ResBufHelper::getInt16(rb));
      break;
    case QVDxfCode::Integer32:
      filer->WriteInt32(ResBufHelper::getInt32(rb));
      break;
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
      filer->WriteDouble(ResBufHelper::getDouble(rb));
      break;
    case QVDxfCode::Point:
      filer->WritePoint3d(ResBufHelper::get3DPoint(rb));
      break;
    case QVDxfCode::Integer64:
      filer->WriteInt64(ResBufHelper::getInt64(rb));
      break;
    default: {
      const QVDB::String* text = ResBufHelper::getString(rb);
      // A buffer without text still writes an empty string, because the reader expects a value
      // after the type code it has already been given.
      filer->WriteString(text != nullptr ? *text : QVDB::String());
      break;
    }
  }
  return true;
}

// --- DXF values: group 170 with the type code, then one group of the
// kind's value.

bool readValue(QVDbDxfFiler* filer, QVSharedPtr<resbuf>& value) {
  value.reset();
  // Unlike the DWG form, a DXF value shows its group codes, so a misplaced group is detected here
  // instead of being read as something else.
  if (filer->atEOF() || filer->nextItem() != kTypeGroup)
    return false;
  const int type = filer->ReadInt16();
  if (type == kNoValue)
    return true;
  const int kind = QVDxfCode::GetType(type);
  if (valueGroupOf(kind) == 0 || filer->atEOF())
    return false;
  const int group = filer->nextItem();
  QVSharedPtr<resbuf> held = ResBufHelper::getHolder(newRb(type));
  resbuf* rb = held.get();
  // The old group is read directly as a 32-bit integer. It has to be handled before the family
  // comparison, which relies on the group having a value kind, and it is accepted only when the
  // type code announced a 32-bit integer.
  if (group == kOldInt32Group) {
    if (kind != QVDxfCode::Integer32)
      return false;
    ResBufHelper::setInt32(rb, filer->ReadInt32());
  } else {
    // The type code and the group that follows must agree on the family. A string type followed by
    // a double group is refused, whereas a layer name type followed by a string group passes.
    if (familyOf(QVDxfCode::GetType(group)) != familyOf(kind))
      return false;
    // The value takes the kind of its own group; the cell keeps the type
    // code of the 170 group.
    filer->pushBackItem();
    // nextRb() takes a whole item, group code included, which is why the group already taken was
    // pushed back first.
    if (filer->nextRb(rb) != QVDB::eOk)
      return false;
    rb->restype = type;
  }
  value = held;
  return true;
}

bool writeValue(QVDbDxfFiler* filer, const QVSharedPtr<resbuf>& value) {
  // Kind 0 stands for an absent value and is expected to give group 0, so absent values and values
  // of unfilable kinds share the branch below.
  const int kind = isAbsent(value) ? 0 : QVDxfCode::GetType(value->restype);
  const int group = valueGroupOf(kind);
  if (group == 0) {
    filer->WriteInt16(kTypeGroup, static_cast<short>(kNoValue));
    return isAbsent(value);
  }
  filer->WriteInt16(kTypeGroup, static_cast<short>(value->restype));
  // The group is set on a copy because the buffer may be shared by other columns or rows, and its
  // restype is the type code they rely on. A value of type 40 goes out as group 170 holding 40,
  // then group 140 holding the number. The copy is shallow and serves only for this write.
  resbuf written = *value;
  written.restype = group;
  written.next = nullptr;
  filer->WriteRb(&written);
  return true;
}

}  // namespace

QVDbBlockPropertiesTableImpl::Column::Column(const QVDbObjectId& source, const QVDB::String& connection)
    : m_sourceId(source), m_sConnection(connection) {
  // A null source, or one that does not open, leaves the defaults in place. The file readers build
  // their columns this way and then fill in the fields from the record.
  if (source.isNull())
    return;
  auto* object = source.openObject<QVDbObject>(QVDB::kForRead);
  if (object == nullptr)
    return;
  if (auto* parameter = dynamic_cast<QVDbBlockParameter*>(object)) {
    m_nodeId = parameter->nodeId();
    QVArray<QVDbBlkParamPropertyDescriptor> descriptors;
    parameter->getPropertyDescription(descriptors);
    // The first descriptor with the same connection name decides the flag. If none matches, the
    // flag keeps its default of false.
    for (const QVDbBlkParamPropertyDescriptor& descriptor : descriptors) {
      if (descriptor.m_connection == m_sConnection) {
        m_bFlag4 = descriptor.m_long == 1;
        break;
      }
    }
  } else if (auto* definition = dynamic_cast<QVDbAttributeDefinition*>(object)) {
    m_bAttribute = true;
    m_bConstant = definition->isConstant();
  }
}

QVDbBlockPropertiesTableImpl::~QVDbBlockPropertiesTableImpl() = default;

QVDbBlockPropertiesTableImpl* QVDbBlockPropertiesTableImpl::getImpl(const QVDbObject* table) {
  return dynamic_cast<QVDbBlockPropertiesTableImpl*>(QVDbObjectImpl::getImpl(table));
}

std::uint64_t QVDbBlockPropertiesTableImpl::bptNodeId(const QVDbEvalGraph* graph) {
  if (graph == nullptr)
    return 0;
  // The first item of the extended data is the application name, so the id is looked for in the
  // second, which must be a 32-bit integer of group 1071. Anything else gives 0. The step through
  // an unsigned 32-bit type prevents sign extension: a stored -1 becomes 4294967295.
  const ResBufChain data(graph->xData(kNodeIdApp));
  std::uint64_t id = 0;
  if (data && data->next != nullptr && data->next->restype == 1071)
    id = static_cast<std::uint64_t>(static_cast<std::uint32_t>(data->next->resval.rint32));
  return id;
}

// --- DWG: header, name, description, the columns, the rows, the trailer.

QVDB::ErrorStatus QVDbBlockPropertiesTableImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The base class fields come first in the record, and DWG fields have no codes to find them by.
  // The reads below must therefore match dwgOutFields() in order and width.
  const QVDB::ErrorStatus status = QVDbBlock1PtParameterImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_nHeaderValue = filer->ReadInt32();
  filer->ReadString(m_sPropertyName);
  filer->ReadString(m_sPropertyDescription);
  // Columns and rows are appended below, so a table that is read again must start empty.
  m_columns.clear();
  m_rows.clear();
  const int columns = filer->ReadInt32();
  // The count comes from the file, so it is checked against the least size a column can take
  // before the loop relies on it.
  if (!qvdynblock::countFits(filer, *this, columns, kMinColumnBits, "block properties table"))
    return QVDB::eDwgObjectImproperlyRead;
  for (int i = 0; i < columns; ++i) {
    Column column;
    column.m_sourceId = filer->ReadHardPointerId();
    column.m_nShortA = filer->ReadInt16();
    column.m_nShortB = filer->ReadInt16();
    filer->ReadString(column.m_sTextA);
    filer->ReadString(column.m_sConnection);
    // The filed 32-bit id is widened with its sign, so -1 becomes a value with all 64 bits set.
    // The writer masks the low 32 bits, which gives -1 again.
    column.m_nodeId = static_cast<std::uint64_t>(static_cast<std::int64_t>(filer->ReadInt32()));
    // An unreadable value ends the whole read, as the position of the next field is then unknown.
    // The columns already appended stay in the table.
    if (!readValue(filer, column.m_value1) || !readValue(filer, column.m_value2))
      return QVDB::eDwgObjectImproperlyRead;
    column.m_bConstant = filer->ReadBool();
    column.m_bFlag2 = filer->ReadBool();
    column.m_bFlag3 = filer->ReadBool();
    column.m_bFlag4 = filer->ReadBool();
    column.m_bAttribute = filer->ReadBool();
    filer->ReadString(column.m_sTextB);
    column.m_ownedId = filer->ReadHardOwnershipId();
    m_columns.push_back(column);
  }
  const int rows = filer->ReadInt32();
  // The least size of a row grows with the columns just read: with three columns it is 2 * (1 + 3)
  // = 8 bits.
  if (!qvdynblock::countFits(filer, *this, rows, kMinCellBits * (1 + m_columns.size()), "block properties table"))
    return QVDB::eDwgObjectImproperlyRead;
  for (int i = 0; i < rows; ++i) {
    Row row;
    row.m_nRowValue = filer->ReadInt32();
    // The number of cells is not in the record; it is taken from the columns. Resizing first gives
    // null cells, and an absent value leaves its cell null.
    row.m_cells.resize(m_columns.size());
    for (QVSharedPtr<resbuf>& cell : row.m_cells)
      if (!readValue(filer, cell))
        return QVDB::eDwgObjectImproperlyRead;
    m_rows.push_back(row);
  }
  m_nTrailerValue = filer->ReadInt32();
  m_bTrailerFlag1 = filer->ReadBool();
  m_bTrailerFlag2 = filer->ReadBool();
  m_bTrailerFlag3 = filer->ReadBool();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockPropertiesTableImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDbBlock1PtParameterImpl::dwgOutFields(filer);
  // Collects whether all the values could be filed. The &= does not short-circuit, so writeValue()
  // still runs after an earlier failure and the remaining values reach the record.
  bool filed = true;
  filer->WriteInt32(m_nHeaderValue);
  filer->WriteString(m_sPropertyName);
  filer->WriteString(m_sPropertyDescription);
  filer->WriteInt32(static_cast<int>(m_columns.size()));
  for (const Column& column : m_columns) {
    filer->WriteHardPointerId(column.m_sourceId);
    filer->WriteInt16(column.m_nShortA);
    filer->WriteInt16(column.m_nShortB);
    filer->WriteString(column.m_sTextA);
    filer->WriteString(column.m_sConnection);
    filer->WriteInt32(static_cast<std::int32_t>(column.m_nodeId & 0xFFFFFFFFu));
    filed &= writeValue(filer, column.m_value1);
    filed &= writeValue(filer, column.m_value2);
    filer->WriteBool(column.m_bConstant);
    filer->WriteBool(column.m_bFlag2);
    filer->WriteBool(column.m_bFlag3);
    filer->WriteBool(column.m_bFlag4);
    filer->WriteBool(column.m_bAttribute);
    filer->WriteString(column.m_sTextB);
    filer->WriteHardOwnershipId(column.m_ownedId);
  }
  filer->WriteInt32(static_cast<int>(m_rows.size()));
  for (const Row& row : m_rows) {
    filer->WriteInt32(row.m_nRowValue);
    // The reader takes exactly one cell per column, so a shorter row is filled up with absent
    // values and surplus cells are not written.
    for (unsigned c = 0; c < m_columns.size(); ++c)
      filed &= writeValue(filer, c < row.m_cells.size() ? row.m_cells[c] : QVSharedPtr<resbuf>());
  }
  filer->WriteInt32(m_nTrailerValue);
  filer->WriteBool(m_bTrailerFlag1);
  filer->WriteBool(m_bTrailerFlag2);
  filer->WriteBool(m_bTrailerFlag3);
  // Reported only now, after the trailer, so that the record is complete and readable even though
  // the status is an error.
  if (!filed) {
    Log::Get("core")->error(kUnfiledValuesLog, static_cast<unsigned long long>(objectId().handle()));
    return QVDB::eInvalidInput;
  }
  return QVDB::eOk;
}

// --- DXF

QVDB::ErrorStatus QVDbBlockPropertiesTableImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbBlock1PtParameterImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eBadDxfSequence;
  m_columns.clear();
  // The columns announced by group 91; a column record beyond them is
  // refused, and the table keeps the columns it read.
  long long announced = 0;
  // Used for groups whose place is fixed inside a column or row; a false result ends the read as a
  // bad sequence.
  const auto expect = [filer](int code) { return qvdynblock::takeGroup(filer, code); };
  while (!filer->atEOF()) {
    // Several codes are reused, and position decides their meaning. The column and row cases
    // consume their own 90, 170, 290, 300 and 301 groups, as well as the second 340 of a column,
    // so here 90, 300 and 301 belong to the header and 290 to 292 to the trailer.
    switch (filer->nextItem()) {
      case 90:
        m_nHeaderValue = filer->ReadInt32();
        break;
      case 300:
        m_sPropertyName = filer->ReadString();
        break;
      case 301:
        m_sPropertyDescription = filer->ReadString();
        break;
      case 91:
        announced = filer->ReadInt32();
        break;
      case 340: {
        if (static_cast<long long>(m_columns.size()) >= announced)
          return QVDB::eBadDxfSequence;
        Column column;
        column.m_sourceId = filer->ReadObjectId();
        if (!expect(170))
          return QVDB::eBadDxfSequence;
        column.m_nShortA = filer->ReadInt16();
        if (!expect(171))
          return QVDB::eBadDxfSequence;
        column.m_nShortB = filer->ReadInt16();
        if (!expect(300))
          return QVDB::eBadDxfSequence;
        column.m_sTextA = filer->ReadString();
        if (!expect(301))
          return QVDB::eBadDxfSequence;
        column.m_sConnection = filer->ReadString();
        if (!expect(90))
          return QVDB::eBadDxfSequence;
        column.m_nodeId = static_cast<std::uint64_t>(static_cast<std::int64_t>(filer->ReadInt32()));
        if (!readValue(filer, column.m_value1) || !readValue(filer, column.m_value2))
          return QVDB::eBadDxfSequence;
        // The five flags take consecutive groups, 290 for the first to 294 for the last, so the
        // order of this list must match the order in dxfOutFields().
        int code = 290;
        for (bool* flag : {&column.m_bConstant, &column.m_bFlag2, &column.m_bFlag3, &column.m_bFlag4,
                           &column.m_bAttribute}) {
          if (!expect(code++))
            return QVDB::eBadDxfSequence;
          *flag = filer->ReadBool();
        }
        if (!expect(302))
          return QVDB::eBadDxfSequence;
        column.m_sTextB = filer->ReadString();
        if (!expect(340))
          return QVDB::eBadDxfSequence;
        column.m_ownedId = filer->ReadObjectId();
        m_columns.push_back(column);
        break;
      }
      case 92: {
        // Rows use the columns read so far for their cell count, so this group must come after the
        // column records. A zero or negative count leaves the table without rows.
        const int rows = filer->ReadInt32();
        m_rows.clear();
        // Rows come one by one: a count beyond the data ends at the data.
        for (int r = 0; r < rows; ++r) {
          if (!expect(90))
            return QVDB::eBadDxfSequence;
          Row row;
          row.m_nRowValue = filer->ReadInt32();
          row.m_cells.resize(m_columns.size());
          for (QVSharedPtr<resbuf>& cell : row.m_cells)
            if (!readValue(filer, cell))
              return QVDB::eBadDxfSequence;
          m_rows.push_back(row);
        }
        break;
      }
      case 93:
        m_nTrailerValue = filer->ReadInt32();
        break;
      case 290:
        m_bTrailerFlag1 = filer->ReadBool();
        break;
      case 291:
        m_bTrailerFlag2 = filer->ReadBool();
        break;
      case 292:
        m_bTrailerFlag3 = filer->ReadBool();
        break;
      // Groups not listed here are passed over without an error.
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockPropertiesTableImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbBlock1PtParameterImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // As in the DWG writer, a value that cannot be filed does not stop the output; it only changes
  // the status returned at the end.
  bool filed = true;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteUInt32(90, static_cast<unsigned>(m_nHeaderValue));
  filer->WriteString(300, m_sPropertyName);
  filer->WriteString(301, m_sPropertyDescription);
  // The count must precede the columns, because the reader refuses more columns than were
  // announced.
  filer->WriteInt32(91, static_cast<int>(m_columns.size()));
  for (const Column& column : m_columns) {
    filer->WriteObjectId(340, column.m_sourceId);
    filer->WriteInt16(170, column.m_nShortA);
    filer->WriteInt16(171, column.m_nShortB);
    filer->WriteString(300, column.m_sTextA);
    filer->WriteString(301, column.m_sConnection);
    filer->WriteInt32(90, static_cast<std::int32_t>(column.m_nodeId & 0xFFFFFFFFu));
    filed &= writeValue(filer, column.m_value1);
    filed &= writeValue(filer, column.m_value2);
    filer->WriteBool(290, column.m_bConstant);
    filer->WriteBool(291, column.m_bFlag2);
    filer->WriteBool(292, column.m_bFlag3);
    filer->WriteBool(293, column.m_bFlag4);
    filer->WriteBool(294, column.m_bAttribute);
    filer->WriteString(302, column.m_sTextB);
    filer->WriteObjectId(340, column.m_ownedId);
  }
  filer->WriteInt32(92, static_cast<int>(m_rows.size()));
  for (const Row& row : m_rows) {
    filer->WriteInt32(90, row.m_nRowValue);
    // Rows are brought to the column count here too, since the DXF reader also expects one value
    // per column.
    for (unsigned c = 0; c < m_columns.size(); ++c)
      filed &= writeValue(filer, c < row.m_cells.size() ? row.m_cells[c] : QVSharedPtr<resbuf>());
  }
  filer->WriteInt32(93, m_nTrailerValue);
  filer->WriteBool(290, m_bTrailerFlag1);
  filer->WriteBool(291, m_bTrailerFlag2);
  filer->WriteBool(292, m_bTrailerFlag3);
  if (!filed) {
    Log::Get("core")->error(kUnfiledValuesLog, static_cast<unsigned long long>(objectId().handle()));
    return QVDB::eInvalidInput;
  }
  return QVDB::eOk;
}

void QVDbBlockPropertiesTableImpl::getProperties(QVArray<QVDbBlkParamPropertyDescriptor>& descriptors) const {
  // The table offers a single property. Its connection name is the one getPropertyValue() answers
  // to, while the name and description shown are those stored in the table.
  QVDbBlkParamPropertyDescriptor descriptor;
  descriptor.m_name = m_sPropertyName;
  descriptor.m_connection = kCurrentRow;
  descriptor.m_type = 70;
  // The low byte 0, the high byte whether the properties show.
  descriptor.m_short = static_cast<std::int16_t>((showProperties() ? 1 : 0) << 8);
  descriptor.m_description = m_sPropertyDescription;
  descriptors.push_back(descriptor);
}

resbuf* QVDbBlockPropertiesTableImpl::getPropertyValue(const QVDB::String& name, const QVGeMatrix3d&) const {
  // Only the current row is known by name; other names give null. The transform plays no part, as
  // a row number does not depend on placement.
  if (!(name == kCurrentRow))
    return nullptr;
  // A new buffer is made on each call and not kept here, so it passes to the caller. The type 70
  // matches the one announced in getProperties(). The row starts at -1 and is not among the filed
  // fields.
  resbuf* value = newRb(70);
  ResBufHelper::setInt16(value, static_cast<short>(m_nCurrentRow));
  return value;
}
