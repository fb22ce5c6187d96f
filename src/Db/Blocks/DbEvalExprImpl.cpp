#include "Blocks/DbEvalExprImpl.h"

#include "Database/DatabaseImpl.h"

#include <QV/Base/DxfCode.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEvalExpr.h>
#include <QV/Db/DbEvalGraph.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbEvalExpr";
// The value codes of the DWG form, by value kind.
constexpr int kStringCode = 1;
constexpr int kPoint2dCode = 10;
constexpr int kPoint3dCode = 11;
constexpr int kDoubleCode = 40;
constexpr int kInt16Code = 70;
constexpr int kInt32Code = 90;
constexpr int kHandleCode = 91;
// A string value is kept under a code of string kind, a double under one of
// double kind.
constexpr int kStringKeptCode = 300;
constexpr int kDoubleKeptCode = 140;
// File versions up to AC1014 know no graphs.
constexpr int kLastVersionWithoutGraphs = 21;

// The DWG and DXF code of a value's kind; kNoValue for a kind that neither
// form carries.
int valueCodeOf(int type) {
  switch (QVDxfCode::GetType(type)) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
      return kStringCode;
    case QVDxfCode::Bool:
    case QVDxfCode::Integer8:
    case QVDxfCode::Integer16:
      return kInt16Code;
    case QVDxfCode::Integer32:
      return kInt32Code;
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
      return kDoubleCode;
    case QVDxfCode::Point:
      return kPoint3dCode;
    case QVDxfCode::Handle:
    case QVDxfCode::ObjectId:
    case QVDxfCode::SoftPointerId:
    case QVDxfCode::HardPointerId:
    case QVDxfCode::SoftOwnershipId:
    case QVDxfCode::HardOwnershipId:
      return kHandleCode;
    default:
      return QVDbEvalExprImpl::kNoValue;
  }
}

// A 16-bit value of a bool, 8-bit or 16-bit node.
short shortOf(const resbuf* rb) {
  switch (QVDxfCode::GetType(rb->restype)) {
    case QVDxfCode::Bool:
      return ResBufHelper::getBool(rb) ? 1 : 0;
    case QVDxfCode::Integer8:
      return ResBufHelper::getInt8(rb);
    default:
      return ResBufHelper::getInt16(rb);
  }
}

}  // namespace

QVDbEvalExprImpl::~QVDbEvalExprImpl() = default;

QVDbEvalExprImpl* QVDbEvalExprImpl::getImpl(const QVDbObject* node) {
  return dynamic_cast<QVDbEvalExprImpl*>(QVDbObjectImpl::getImpl(node));
}

QVDB::ErrorStatus QVDbEvalExprImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_parentMarker = filer->ReadInt32();
  m_majorVersion = filer->ReadInt32();
  m_minorVersion = filer->ReadInt32();
  const int code = filer->ReadInt16();
  m_value.reset();
  if (code != kNoValue) {
    QVSharedPtr<resbuf> value = ResBufHelper::getHolder(newRb(code));
    resbuf* rb = value.get();
    switch (code) {
      case kStringCode:
        rb->restype = kStringKeptCode;
        ResBufHelper::setString(rb, filer->ReadString());
        break;
      case kPoint2dCode: {
        const QVGePoint2d point = filer->ReadPoint2d();
        ResBufHelper::set2DPoint(rb, point);
        break;
      }
      case kPoint3dCode:
        ResBufHelper::set3DPoint(rb, filer->ReadPoint3d());
        break;
      case kDoubleCode:
        rb->restype = kDoubleKeptCode;
        ResBufHelper::setDouble(rb, filer->ReadDouble());
        break;
      case kInt16Code:
        ResBufHelper::setInt16(rb, filer->ReadInt16());
        break;
      case kInt32Code:
        ResBufHelper::setInt32(rb, filer->ReadInt32());
        break;
      case kHandleCode:
        ResBufHelper::setInt32(rb, static_cast<std::int32_t>(static_cast<std::uint64_t>(filer->ReadDbHandle())));
        break;
      default:
        break;
    }
    m_value = value;
  }
  m_nodeId = static_cast<std::uint64_t>(static_cast<std::int64_t>(filer->ReadInt32()));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEvalExprImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt32(m_parentMarker);
  filer->WriteInt32(m_majorVersion);
  filer->WriteInt32(m_minorVersion);
  const resbuf* rb = m_value.get();
  const int code = rb == nullptr ? kNoValue : valueCodeOf(rb->restype);
  filer->WriteInt16(static_cast<short>(code));
  switch (code) {
    case kStringCode: {
      const QVDB::String* text = ResBufHelper::getString(rb);
      filer->WriteString(text != nullptr ? *text : QVDB::String());
      break;
    }
    case kInt16Code:
      filer->WriteInt16(shortOf(rb));
      break;
    case kInt32Code:
      filer->WriteInt32(ResBufHelper::getInt32(rb));
      break;
    case kDoubleCode:
      filer->WriteDouble(ResBufHelper::getDouble(rb));
      break;
    case kPoint3dCode:
      filer->WritePoint3d(ResBufHelper::get3DPoint(rb));
      break;
    case kHandleCode:
      filer->WriteDbHandle(ResBufHelper::getHandle(rb));
      break;
    default:
      break;
  }
  filer->WriteInt32(static_cast<std::int32_t>(m_nodeId & 0xFFFFFFFFu));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEvalExprImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eBadDxfSequence;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 90:
        m_nodeId = filer->ReadUInt32();
        break;
      case 98:
        m_majorVersion = filer->ReadInt32();
        break;
      case 99:
        m_minorVersion = filer->ReadInt32();
        break;
      case 1: {
        filer->ReadString();
        if (filer->nextItem() != 70)
          return QVDB::eBadDxfSequence;
        if (filer->ReadInt16() == kNoValue) {
          m_value.reset();
          break;
        }
        QVSharedPtr<resbuf> value = ResBufHelper::getHolder(newRb(0));
        const QVDB::ErrorStatus read = filer->nextRb(value.get());
        if (read != QVDB::eOk)
          return read;
        m_value = value;
        break;
      }
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEvalExprImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteUInt32(90, static_cast<unsigned>(m_nodeId & 0xFFFFFFFFu));
  filer->WriteInt32(98, m_majorVersion);
  filer->WriteInt32(99, m_minorVersion);
  if (const resbuf* rb = m_value.get()) {
    filer->WriteString(1, QVDB::String());
    filer->WriteInt16(70, static_cast<short>(valueCodeOf(rb->restype)));
    filer->WriteRb(rb);
  }
  return QVDB::eOk;
}

void QVDbEvalExprImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  QVRxClass* cls = isA();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : L"QvDbEvalExpr", L"SubclassMarker", 100, false);
  filer.WriteInt32(m_parentMarker, L"ParentMarker", -1, false);
  filer.WriteInt32(m_majorVersion, L"MajorVersion", -1, false);
  filer.WriteInt32(m_minorVersion, L"MinorVersion", -1, false);
  // The value under its own code, in the attributes its kind has.
  if (const resbuf* rb = m_value.get()) {
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"NodeValue")) {
      std::int32_t code = rb->restype;
      child->WriteInt32(code, L"code", -1, true);
      switch (QVDxfCode::GetType(rb->restype)) {
        case QVDxfCode::Name:
        case QVDxfCode::String:
        case QVDxfCode::LayerName: {
          const QVDB::String* text = ResBufHelper::getString(rb);
          child->WriteString(text != nullptr ? std::wstring(text->c_str()) : std::wstring(), L"value", -1, true);
          break;
        }
        case QVDxfCode::Bool:
        case QVDxfCode::Integer8:
        case QVDxfCode::Integer16: {
          std::int16_t value = shortOf(rb);
          child->WriteInt16(value, L"value", -1, true);
          break;
        }
        case QVDxfCode::Integer32: {
          std::int32_t value = ResBufHelper::getInt32(rb);
          child->WriteInt32(value, L"value", -1, true);
          break;
        }
        case QVDxfCode::Double:
        case QVDxfCode::Angle: {
          double value = ResBufHelper::getDouble(rb);
          child->WriteDouble(value, L"value", -1, true);
          break;
        }
        case QVDxfCode::Point: {
          QVGePoint3d point = ResBufHelper::get3DPoint(rb);
          child->WriteDouble(point.x, L"x", -1, true);
          child->WriteDouble(point.y, L"y", -1, true);
          child->WriteDouble(point.z, L"z", -1, true);
          break;
        }
        case QVDxfCode::Handle:
        case QVDxfCode::ObjectId:
        case QVDxfCode::SoftPointerId:
        case QVDxfCode::HardPointerId:
        case QVDxfCode::SoftOwnershipId:
        case QVDxfCode::HardOwnershipId: {
          std::uint64_t handle = static_cast<std::uint64_t>(ResBufHelper::getHandle(rb));
          child->WriteDbHandle(handle, L"handle", -1, true);
          break;
        }
        default:
          break;
      }
    }
  }
  filer.WriteUInt32(static_cast<std::uint32_t>(m_nodeId & 0xFFFFFFFFu), L"NodeId", -1, false);
}

void QVDbEvalExprImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnSave(object, type, version);
  // The file leaves the node out; the drawing keeps it, as it was before
  // the save, which an erase for good would not let it.
  if (version <= kLastVersionWithoutGraphs && object != nullptr && !objectId().isNull()) {
    setErased(true);
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  }
}

QVDbEvalGraph* QVDbEvalExprImpl::getGraph(QVDB::OpenMode mode) const {
  if (objectId().isNull())
    return nullptr;
  return ownerId().safeOpenObject<QVDbEvalGraph>(mode);
}
