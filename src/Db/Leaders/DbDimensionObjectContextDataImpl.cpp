/*
 * Moves the per-scale data of a dimension between memory and the DWG, DXF and XML filers in
 * layers: the annotation scale part, the dimension part, then the points of one kind. The DWG and
 * XML methods call their base first, so one call files all layers. The DXF methods handle just
 * their own subclass sections, so the dimension part and the points need separate calls, in that
 * order. The concrete kinds add only a constructor, whose class name and point names steer the
 * shared loops.
 */
#include "Leaders/DbDimensionObjectContextDataImpl.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <stdexcept>

namespace {

constexpr wchar_t kDimensionMarker[] = L"AcDbDimensionObjectContextData";
constexpr wchar_t kDimensionXmlName[] = L"QvDbDimensionObjectContextData";
// Shared by the radial kind and the large radial kind, which files its first point in a section
// under this same name.
constexpr wchar_t kRadialClass[] = L"AcDbRadialDimensionObjectContextData";
constexpr wchar_t kRadialXmlName[] = L"QvDbRadialDimensionObjectContextData";
constexpr int kFirstPointCode = 11;

// Gives 0 for a null id, so that the warning about a lacking block can be logged for an object
// without an id too. The outer cast fixes the type as unsigned long long even where std::uint64_t
// is a different integer type.
unsigned long long handleOf(const QVDbObjectId& id) {
  return id.isNull() ? 0ull : static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle()));
}

// Gives null for a class that is not registered; the test comes first so that the class map is
// asked just for names it holds.
QVRxClass* classNamed(const wchar_t* name) {
  return QVDbCoreModule::isRegistered(name) ? QVDbCoreModule::classMapDesc(QVDB::String(name)) : nullptr;
}

}  // namespace

// ============================================================ dimension part

QVDbDimensionObjectContextDataImpl::QVDbDimensionObjectContextDataImpl() = default;

QVDbDimensionObjectContextDataImpl::~QVDbDimensionObjectContextDataImpl() = default;

// The cast is unchecked: the caller must know that the impl behind the data is of this class or
// one derived from it. The points class has a getImpl that tests the type.
QVDbDimensionObjectContextDataImpl* QVDbDimensionObjectContextDataImpl::getImpl(
    const QVDbDimensionObjectContextData* data) {
  return static_cast<QVDbDimensionObjectContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}

// DWG fields carry no tags and are taken by position, so each read here must stay in step with the
// matching write in dwgOutContextData. When the base part fails, its status is returned and the
// dimension fields keep their values.
QVDB::ErrorStatus QVDbDimensionObjectContextDataImpl::dwgInContextData(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbAnnotScaleObjectContextDataImpl::dwgInContextData(filer);
  if (status != QVDB::eOk)
    return status;
  m_textLocation = filer->ReadPoint2d();
  m_defTextLocation = filer->ReadBool();
  m_textRotation = filer->ReadDouble();
  m_blockRecordId = filer->ReadHardPointerId();
  m_bool1 = filer->ReadBool();
  m_dimtofl = filer->ReadBool();
  m_dimsoxd = filer->ReadBool();
  // DWG holds a single flag here, so a DIMATFIT of 3 that is written and read again comes back as
  // 1. DIMTMOVE is treated the same way below.
  m_dimatfit = filer->ReadBool() ? 1 : 0;
  m_dimtix = filer->ReadBool();
  m_dimtmove = filer->ReadBool() ? 1 : 0;
  m_flags = filer->ReadUInt8();
  m_bool6 = filer->ReadBool();
  // Undoes the writer's inversion, for which m_bool6 must already have been read. With m_bool6
  // true, a filed true gives a flip of false; with m_bool6 false, the filed value is the flip
  // itself.
  m_flipSecondArrow = filer->ReadBool() != m_bool6;
  m_flipFirstArrow = filer->ReadBool();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimensionObjectContextDataImpl::dwgOutContextData(QVDbDwgFiler* filer) const {
  QVDbAnnotScaleObjectContextDataImpl::dwgOutContextData(filer);
  filer->WritePoint2d(m_textLocation);
  filer->WriteBool(m_defTextLocation);
  filer->WriteDouble(m_textRotation);
  filer->WriteHardPointerId(m_blockRecordId);
  filer->WriteBool(m_bool1);
  filer->WriteBool(m_dimtofl);
  filer->WriteBool(m_dimsoxd);
  filer->WriteBool(m_dimatfit != 0);
  filer->WriteBool(m_dimtix);
  filer->WriteBool(m_dimtmove != 0);
  filer->WriteUInt8(m_flags);
  filer->WriteBool(m_bool6);
  // The comparison acts as an exclusive or, so doing it again with the same m_bool6 restores the
  // flip: flip true with m_bool6 true files false, and the reader computes false != true, which is
  // true.
  filer->WriteBool(m_flipSecondArrow != m_bool6);
  filer->WriteBool(m_flipFirstArrow);
  return QVDB::eOk;
}

// Writes the values as they stand in memory: the second arrow's flip is not combined with m_bool6,
// and m_dimatfit and m_dimtmove keep their full numbers.
void QVDbDimensionObjectContextDataImpl::xmlOutContextData(IQVXmlDBFiler& filer) {
  QVDbAnnotScaleObjectContextDataImpl::xmlOutContextData(filer);
  QVDB::writeContextMarker(filer, QVDbDimensionObjectContextData::desc(), kDimensionXmlName);
  QVDB::WriteXmlDump(filer, m_textLocation, L"TextLocation", -1);
  filer.WriteBool(m_defTextLocation, L"DefTextLocation", -1, false);
  filer.WriteDouble(m_textRotation, L"TextRotation", -1, false);
  QVDbObjectId block = m_blockRecordId;
  QVDB::WriteXmlDump(filer, block, L"BlockRecordId", -1);
  filer.WriteBool(m_bool1, L"Bool1", -1, false);
  filer.WriteBool(m_dimtofl, L"Dimtofl", -1, false);
  filer.WriteBool(m_dimsoxd, L"Dimsoxd", -1, false);
  filer.WriteInt16(m_dimatfit, L"Dimatfit", -1, false);
  filer.WriteBool(m_dimtix, L"Dimtix", -1, false);
  filer.WriteInt16(m_dimtmove, L"Dimtmove", -1, false);
  filer.WriteUInt8(m_flags, L"Flags", -1, false);
  filer.WriteBool(m_bool6, L"Bool6", -1, false);
  filer.WriteBool(m_flipFirstArrow, L"FlipFirstArrow", -1, false);
  filer.WriteBool(m_flipSecondArrow, L"FlipSecondArrow", -1, false);
}

// Groups are recognised by code, not by position, until the filer reports the end, and unknown
// codes are passed over. A field whose group is absent keeps its earlier value, and when the
// marker is not found nothing changes and eOk is returned.
QVDB::ErrorStatus QVDbDimensionObjectContextDataImpl::dxfInFieldsEx(QVDbDxfFiler* filer) {
  if (!filer->atSubclassData(kDimensionMarker))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 2: {
        // Read before the database is tested, so the group's value is taken in either case.
        // Without a database there is nowhere to look the name up, and the id becomes null.
        const QVDB::String name = filer->ReadString();
        const QVDbDatabase* db = filer->database();
        if (db == nullptr) {
          m_blockRecordId = QVDbObjectId();
          break;
        }
        // The lookup reports a failure by throwing; catching it here keeps one bad name from
        // costing the groups that follow.
        try {
          m_blockRecordId = QVSymbolUtilities::getBlockId(name, db);
          m_ndbrBlock = nullptr;
        } catch (const std::logic_error&) {
          m_blockRecordId = QVDbObjectId();
          Log::Get("core")->warn(QVDB::DbMessages::kDimContextMissingBlockLog, handleOf(objectId()), name.c_str());
        }
        break;
      }
      case 10: filer->ReadPoint2d(m_textLocation); break;
      // DXF carries the whole number in 70 and 71, so a 3 stays a 3 here, unlike in DWG.
      case 70: m_dimatfit = filer->ReadInt16(); break;
      case 71: m_dimtmove = filer->ReadInt16(); break;
      case 140: m_textRotation = filer->ReadDouble(); break;
      case 280: m_flags = filer->ReadUInt8(); break;
      case 291: m_dimsoxd = filer->ReadBool(); break;
      case 292: m_dimtix = filer->ReadBool(); break;
      case 293: m_bool1 = filer->ReadBool(); break;
      case 294: m_defTextLocation = filer->ReadBool(); break;
      case 295: m_bool6 = filer->ReadBool(); break;
      // Uses m_bool6 as it is at this moment, so group 295 has to come before 296, which is the
      // order dxfOutFieldsEx writes them in.
      case 296: m_flipSecondArrow = filer->ReadBool() != m_bool6; break;
      case 297: m_flipFirstArrow = filer->ReadBool(); break;
      case 298: m_dimtofl = filer->ReadBool(); break;
      default: break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimensionObjectContextDataImpl::dxfOutFieldsEx(QVDbDxfFiler* filer) const {
  filer->WriteSubclassMarker(kDimensionMarker);
  // A null or erased block gets no group 2. On reading, the absence of that group leaves the block
  // id untouched.
  if (!m_blockRecordId.isNull() && !m_blockRecordId.isErased())
    filer->WriteName(2, QVSymbolUtilities::getSymbolName(m_blockRecordId));
  filer->WriteBool(293, m_bool1);
  filer->WritePoint2d(10, m_textLocation);
  filer->WriteBool(294, m_defTextLocation);
  filer->WriteDouble(140, m_textRotation);
  filer->WriteBool(298, m_dimtofl);
  filer->WriteBool(291, m_dimsoxd);
  filer->WriteInt16(70, m_dimatfit);
  filer->WriteBool(292, m_dimtix);
  filer->WriteInt16(71, m_dimtmove);
  filer->WriteUInt8(280, m_flags);
  filer->WriteBool(295, m_bool6);
  filer->WriteBool(296, m_flipSecondArrow != m_bool6);
  filer->WriteBool(297, m_flipFirstArrow);
  return QVDB::eOk;
}

// ============================================================ kinds

QVDbDimensionPointsContextDataImpl::QVDbDimensionPointsContextDataImpl(
    const wchar_t* className, const wchar_t* xmlName, std::initializer_list<const wchar_t*> pointNames)
    : m_className(className), m_xmlName(xmlName) {
  // The names are kept as pointers, so the strings must outlive the object, as the literals passed
  // below do. Names past kMaxPoints are dropped. A kind needs at least one name, because the DXF
  // and XML code takes m_count - 1 as its last index and an unsigned 0 would wrap.
  for (const wchar_t* name : pointNames)
    if (m_count < kMaxPoints)
      m_pointNames[m_count++] = name;
}

QVDbDimensionPointsContextDataImpl::~QVDbDimensionPointsContextDataImpl() = default;

// Gives null when the impl is of another class, so a caller can use it to ask whether the data has
// points at all.
QVDbDimensionPointsContextDataImpl* QVDbDimensionPointsContextDataImpl::getImpl(
    const QVDbDimensionObjectContextData* data) {
  return dynamic_cast<QVDbDimensionPointsContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}

QVDB::ErrorStatus QVDbDimensionPointsContextDataImpl::dwgInContextData(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionObjectContextDataImpl::dwgInContextData(filer);
  if (status != QVDB::eOk)
    return status;
  // The number of points comes from the constructor, not from the file, so the object must already
  // be of the right kind before it is read; a wrong count would shift the fields read after it.
  for (unsigned i = 0; i < m_count; ++i)
    m_points[i] = filer->ReadPoint3d();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimensionPointsContextDataImpl::dwgOutContextData(QVDbDwgFiler* filer) const {
  QVDbDimensionObjectContextDataImpl::dwgOutContextData(filer);
  for (unsigned i = 0; i < m_count; ++i)
    filer->WritePoint3d(m_points[i]);
  return QVDB::eOk;
}

// Reads one subclass section into a slice of m_points. Groups outside the slice are passed over,
// and a missing section leaves the points as they were.
QVDB::ErrorStatus QVDbDimensionPointsContextDataImpl::dxfInLevel(QVDbDxfFiler* filer, const wchar_t* className,
                                                                 unsigned first, unsigned last) {
  if (!filer->atSubclassData(className))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    // The index counts from the start of m_points in each level. In the large radial kind's own
    // level, first is 1 and last is 2, so code 12 gives index 1 and code 13 gives index 2, while
    // code 11 gives 0 and is ignored. Code 10 gives -1, which fails the signed comparison.
    const int index = code - kFirstPointCode;
    if (index >= static_cast<int>(first) && index <= static_cast<int>(last))
      filer->ReadPoint3d(m_points[index]);
  }
  return QVDB::eOk;
}

// Both bounds are inclusive and must lie below kMaxPoints. The codes match dxfInLevel: a level
// from 1 to 2 is written at 12 and 13.
void QVDbDimensionPointsContextDataImpl::dxfOutLevel(QVDbDxfFiler* filer, const wchar_t* className, unsigned first,
                                                     unsigned last) const {
  filer->WriteSubclassMarker(className);
  for (unsigned i = first; i <= last; ++i)
    filer->WritePoint3d(kFirstPointCode + static_cast<int>(i), m_points[i]);
}

void QVDbDimensionPointsContextDataImpl::xmlOutLevel(IQVXmlDBFiler& filer, const wchar_t* className,
                                                     const wchar_t* xmlName, unsigned first, unsigned last) {
  // The class is looked up by name because the large radial kind also writes a marker for the
  // radial class, which is not its own.
  QVDB::writeContextMarker(filer, classNamed(className), xmlName);
  for (unsigned i = first; i <= last; ++i)
    QVDB::WriteXmlDump(filer, m_points[i], m_pointNames[i], -1);
}

// Reads the points alone; unlike dwgInContextData it does not call the dimension part.
QVDB::ErrorStatus QVDbDimensionPointsContextDataImpl::dxfInFieldsEx(QVDbDxfFiler* filer) {
  // A full array is what marks the large radial kind. Another kind given three points would be
  // split in the same way and have its first point filed under the radial class.
  if (m_count == kMaxPoints) {
    dxfInLevel(filer, kRadialClass, 0, 0);
    return dxfInLevel(filer, m_className, 1, kMaxPoints - 1);
  }
  return dxfInLevel(filer, m_className, 0, m_count - 1);
}

QVDB::ErrorStatus QVDbDimensionPointsContextDataImpl::dxfOutFieldsEx(QVDbDxfFiler* filer) const {
  if (m_count == kMaxPoints) {
    dxfOutLevel(filer, kRadialClass, 0, 0);
    dxfOutLevel(filer, m_className, 1, kMaxPoints - 1);
  } else {
    dxfOutLevel(filer, m_className, 0, m_count - 1);
  }
  return QVDB::eOk;
}

void QVDbDimensionPointsContextDataImpl::xmlOutContextData(IQVXmlDBFiler& filer) {
  QVDbDimensionObjectContextDataImpl::xmlOutContextData(filer);
  // The same split as in DXF: a full array gives a radial level with point 0, then the kind's own
  // level with points 1 and 2.
  if (m_count == kMaxPoints) {
    xmlOutLevel(filer, kRadialClass, kRadialXmlName, 0, 0);
    xmlOutLevel(filer, m_className, m_xmlName, 1, kMaxPoints - 1);
  } else {
    xmlOutLevel(filer, m_className, m_xmlName, 0, m_count - 1);
  }
}

QVDbAlignedDimensionObjectContextDataImpl::QVDbAlignedDimensionObjectContextDataImpl()
    : QVDbDimensionPointsContextDataImpl(L"AcDbAlignedDimensionObjectContextData",
                                         L"QvDbAlignedDimensionObjectContextData", {L"Point"}) {}

QVDbAngularDimensionObjectContextDataImpl::QVDbAngularDimensionObjectContextDataImpl()
    : QVDbDimensionPointsContextDataImpl(L"AcDbAngularDimensionObjectContextData",
                                         L"QvDbAngularDimensionObjectContextData", {L"Point"}) {}

// The order of the names fixes the filing: ChordPoint is m_points[0] at code 11 and FarChordPoint
// is m_points[1] at code 12.
QVDbDiametricDimensionObjectContextDataImpl::QVDbDiametricDimensionObjectContextDataImpl()
    : QVDbDimensionPointsContextDataImpl(L"AcDbDiametricDimensionObjectContextData",
                                         L"QvDbDiametricDimensionObjectContextData",
                                         {L"ChordPoint", L"FarChordPoint"}) {}

QVDbOrdinateDimensionObjectContextDataImpl::QVDbOrdinateDimensionObjectContextDataImpl()
    : QVDbDimensionPointsContextDataImpl(L"AcDbOrdinateDimensionObjectContextData",
                                         L"QvDbOrdinateDimensionObjectContextData", {L"Origin", L"LeaderEndPoint"}) {}

QVDbRadialDimensionObjectContextDataImpl::QVDbRadialDimensionObjectContextDataImpl()
    : QVDbDimensionPointsContextDataImpl(kRadialClass, kRadialXmlName, {L"ChordPoint"}) {}

// Goes through the constructor that the radial kind inherits as protected. Its three names fill
// the array, so ChordPoint goes to the radial section and the other two to its own.
QVDbRadialDimensionLargeObjectContextDataImpl::QVDbRadialDimensionLargeObjectContextDataImpl()
    : QVDbRadialDimensionObjectContextDataImpl(L"AcDbRadialDimensionLargeObjectContextData",
                                               L"QvDbRadialDimensionLargeObjectContextData",
                                               {L"ChordPoint", L"OverrideCenter", L"JogPoint"}) {}
