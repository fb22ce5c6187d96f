// The two-point parameter and the linear parameter built on it.
#include "Blocks/DbBlockParametersImpl.h"

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kTwoPointSubclass[] = L"AcDbBlock2PtParameter";
constexpr wchar_t kLinearSubclass[] = L"AcDbBlockLinearParameter";
constexpr short kNodeIdCount = 4;
// The DXF codes of the four connection lists: count, node id, name.
constexpr int kListCodes[4][3] = {{171, 92, 301}, {172, 93, 302}, {173, 94, 303}, {174, 95, 304}};
// The value set's codes: flags, first double, count, leading string.
constexpr short kSetFlagsCode = 96;
constexpr short kSetDoubleCode = 141;
constexpr short kSetCountCode = 175;
constexpr short kSetStringCode = 307;

// A negative number survives the 64-bit form: -2 becomes 0xFFFFFFFFFFFFFFFE, and low32 turns that
// back into -2.
std::uint64_t signExtended(int value) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(value)); }
std::int32_t low32(std::uint64_t value) { return static_cast<std::int32_t>(value & 0xFFFFFFFFu); }

}  // namespace

// ====================================================== two-point parameter

QVDbBlock2PtParameterImpl::~QVDbBlock2PtParameterImpl() = default;

// A linear parameter passes this cast too, as its class derives from this one; other kinds give
// null.
QVDbBlock2PtParameterImpl* QVDbBlock2PtParameterImpl::getImpl(const QVDbObject* parameter) {
  return dynamic_cast<QVDbBlock2PtParameterImpl*>(QVDbObjectImpl::getImpl(parameter));
}

// Fills the four runtime points in pairs: slots 0 and 1 take the first point, 2 and 3 the second.
// Neither writer stores them, so both readers call this last, once the two points are final.
void QVDbBlock2PtParameterImpl::setRuntimePoints() {
  m_runtimePoints[0] = m_firstPoint;
  m_runtimePoints[1] = m_firstPoint;
  m_runtimePoints[2] = m_secondPoint;
  m_runtimePoints[3] = m_secondPoint;
}

// The field order is fixed by dwgOutFields: two points, four lists, the node ids, one short. It is
// the same for every filer kind, so there is no test of filerType here.
QVDB::ErrorStatus QVDbBlock2PtParameterImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbBlockParameterImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_firstPoint = filer->ReadPoint3d();
  m_secondPoint = filer->ReadPoint3d();
  // A list that fails ends the read with the two points already replaced and the runtime points
  // not yet renewed from them.
  for (PropertyInfo& list : m_connections)
    if (!list.dwgIn(filer, *this))
      return QVDB::eDwgObjectImproperlyRead;
  for (std::uint64_t& id : m_nodeIds)
    id = signExtended(filer->ReadInt32());
  m_point2Value = filer->ReadInt16();
  setRuntimePoints();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlock2PtParameterImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbBlockParameterImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(m_firstPoint);
  filer->WritePoint3d(m_secondPoint);
  for (const PropertyInfo& list : m_connections)
    list.dwgOut(filer);
  for (std::uint64_t id : m_nodeIds)
    filer->WriteInt32(low32(id));
  filer->WriteInt16(m_point2Value);
  return QVDB::eOk;
}

// Takes groups by their code and skips the ones it does not know. Fields whose groups are absent
// keep their former values, but a missing subclass marker is an error.
QVDB::ErrorStatus QVDbBlock2PtParameterImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbBlockParameterImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kTwoPointSubclass))
    return QVDB::eBadDxfSequence;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 1010:
        filer->ReadPoint3d(m_firstPoint);
        break;
      case 1011:
        filer->ReadPoint3d(m_secondPoint);
        break;
      case 170: {
        // With a count of 2, ids 0 and 1 are set and the others keep their values; with 6, four
        // are read and the two left over fall to the default case. A count of zero is refused, and
        // a negative one reads no id.
        const short count = filer->ReadInt16();
        if (count == 0)
          return QVDB::eBadDxfSequence;
        // Room for four ids: the values fill them in order, and the first
        // group that is no id goes back to the loop.
        for (short i = 0; i < count && i < kNodeIdCount && !filer->atEOF(); ++i) {
          if (filer->nextItem() != 91) {
            filer->pushBackItem();
            break;
          }
          m_nodeIds[i] = signExtended(filer->ReadInt32());
        }
        break;
      }
      case 171:
        // The first list's count group starts all four lists, which are read one after another in
        // the order of kListCodes; 172, 173 and 174 have no case of their own. Putting 171 back
        // lets the first list read its own count.
        filer->pushBackItem();
        for (int i = 0; i < 4; ++i)
          m_connections[i].dxfIn(filer, kListCodes[i][0], kListCodes[i][1], kListCodes[i][2]);
        break;
      case 177:
        m_point2Value = filer->ReadInt16();
        break;
      default:
        break;
    }
  }
  // Has to wait for the end of the loop, since 1010 and 1011 may come in either order and after
  // other groups.
  setRuntimePoints();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlock2PtParameterImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbBlockParameterImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kTwoPointSubclass);
  filer->WritePoint3d(1010, m_firstPoint);
  filer->WritePoint3d(1011, m_secondPoint);
  // The count has to be written before the ids, as the reader looks for 91 only inside its case
  // 170.
  filer->WriteInt16(170, kNodeIdCount);
  for (std::uint64_t id : m_nodeIds)
    filer->WriteInt32(91, low32(id));
  for (int i = 0; i < 4; ++i)
    m_connections[i].dxfOut(filer, kListCodes[i][0], kListCodes[i][1], kListCodes[i][2]);
  filer->WriteInt16(177, m_point2Value);
  return QVDB::eOk;
}

void QVDbBlock2PtParameterImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbBlockParameterImpl::WriteXmlDump(filer);
  QVDB::WriteXmlDump(filer, m_firstPoint, L"FirstPoint", -1);
  QVDB::WriteXmlDump(filer, m_secondPoint, L"SecondPoint", -1);
  for (unsigned i = 0; i < 4; ++i)
    m_connections[i].WriteXmlDump(filer, i);
  // Ids are dumped as unsigned 32-bit numbers, so -1 shows as 4294967295.
  for (std::uint64_t id : m_nodeIds)
    filer.WriteUInt32(static_cast<std::uint32_t>(low32(id)), L"PointNodeId", -1, false);
  filer.WriteInt16(m_point2Value, L"Point2Value", -1, false);
}

// ======================================================= linear parameter

QVDbBlockLinearParameterImpl::~QVDbBlockLinearParameterImpl() = default;

QVDbBlockLinearParameterImpl* QVDbBlockLinearParameterImpl::getImpl(const QVDbObject* parameter) {
  return dynamic_cast<QVDbBlockLinearParameterImpl*>(QVDbObjectImpl::getImpl(parameter));
}

QVDB::ErrorStatus QVDbBlockLinearParameterImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbBlock2PtParameterImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->ReadString(m_firstText);
  filer->ReadString(m_secondText);
  m_value = filer->ReadDouble();
  // The value set comes last and reads itself; its status becomes the result, when the texts and
  // the value are already set.
  return m_valueSet.dwgInFields(filer);
}

QVDB::ErrorStatus QVDbBlockLinearParameterImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbBlock2PtParameterImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteString(m_firstText);
  filer->WriteString(m_secondText);
  filer->WriteDouble(m_value);
  return m_valueSet.dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbBlockLinearParameterImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbBlock2PtParameterImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kLinearSubclass))
    return QVDB::eBadDxfSequence;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 140:
        m_value = filer->ReadDouble();
        break;
      case 305:
        m_firstText = filer->ReadString();
        break;
      case 306:
        m_secondText = filer->ReadString();
        break;
      case kSetStringCode: {
        // 307 is the value set's leading group. It goes back so that the set sees it, and the set
        // is given 96, 141 and 175 to read its other groups by; met on their own in this loop,
        // those codes are ignored.
        filer->pushBackItem();
        const QVDB::ErrorStatus set =
            m_valueSet.dxfInFields(filer, kSetFlagsCode, kSetDoubleCode, kSetCountCode, kSetStringCode);
        if (set != QVDB::eOk)
          return set;
        break;
      }
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockLinearParameterImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbBlock2PtParameterImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kLinearSubclass);
  filer->WriteString(305, m_firstText);
  filer->WriteString(306, m_secondText);
  filer->WriteDouble(140, m_value);
  // The set is given the same codes as in dxfInFields, and it has to begin with 307, the one code
  // that makes the reader start on it.
  return m_valueSet.dxfOutFields(filer, kSetFlagsCode, kSetDoubleCode, kSetCountCode, kSetStringCode);
}

void QVDbBlockLinearParameterImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbBlock2PtParameterImpl::WriteXmlDump(filer);
  QVDB::WriteXmlDump(filer, m_firstText, L"FirstText", -1);
  QVDB::WriteXmlDump(filer, m_secondText, L"SecondText", -1);
  filer.WriteDouble(m_value, L"LinearValue", -1, false);
  // Without a child filer the dump simply ends here, with the linear value as its last entry.
  IQVXmlDBFiler* set = filer.AddChildFiler(L"ValueSet");
  if (set == nullptr)
    return;
  set->WriteUInt32(m_valueSet.flags(), L"Flags", -1, false);
  double minimum = m_valueSet.minimum();
  set->WriteDouble(minimum, L"Minimum", -1, false);
  double maximum = m_valueSet.maximum();
  set->WriteDouble(maximum, L"Maximum", -1, false);
  double increment = m_valueSet.increment();
  set->WriteDouble(increment, L"Increment", -1, false);
  // One local array gives both the size and the values, so the two agree.
  const QVGeDoubleArray values = m_valueSet.valueList();
  set->WriteUInt32(values.size(), L"ValuesSize", -1, false);
  for (double value : values)
    set->WriteDouble(value, L"Value", -1, false);
}
