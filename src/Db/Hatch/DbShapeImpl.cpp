/*
 * Holds a shape's data and moves it through the DWG, DXF and XML filers. Each filing method lets
 * QVDbEntityImpl handle the common entity data first; the DWG and DXF ones stop with its status if
 * that fails. A shape is known by a name or by a number, and the setters keep the two from being
 * set together. DXF and XML can carry the name, while DWG carries the number alone, which is why
 * convertOnSave looks at the name before a DWG save.
 */
#include "Hatch/DbShapeImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbShape.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"

namespace {

constexpr wchar_t kSubclass[] = L"AcDbShape";
constexpr wchar_t kXmlName[] = L"QvDbShape";
constexpr int kNormalPrecision = 16;

const QVGeVector3d kZAxis(0.0, 0.0, 1.0);

}  // namespace

QVDbShapeImpl::QVDbShapeImpl() = default;

QVDbShapeImpl::~QVDbShapeImpl() = default;

// The cast yields null when the object's implementation is of another class, so callers must be
// ready for that.
QVDbShapeImpl* QVDbShapeImpl::getImpl(const QVDbShape* shape) {
  return dynamic_cast<QVDbShapeImpl*>(QVDbObjectImpl::getImpl(shape));
}

QVDB::ErrorStatus QVDbShapeImpl::setName(const QVDB::String& name) {
  m_shapeNumber = 0;
  m_name = name;
  return m_shapeNumber == 0 ? QVDB::eRecordNotInTable : QVDB::eOk;
}

// Clearing the name is what makes dxfOutFields write group 70: it prefers a name whenever one is
// held.
QVDB::ErrorStatus QVDbShapeImpl::setShapeNumber(short number) {
  m_shapeNumber = number;
  m_name = QVDB::String();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbShapeImpl::setThickness(double thickness) {
  m_thickness = thickness;
  return QVDB::eOk;
}

// A source of another class passes on its entity data alone. The planar base is a second base
// class, so its part needs its own call. Name and number are copied straight into the members,
// since going through the setters would clear one of them.
void QVDbShapeImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbEntityImpl::deepCopy(source);
  if (const auto* shape = dynamic_cast<const QVDbShapeImpl*>(source)) {
    QVDb2dEntityImpl::deepCopy(shape);
    m_position = shape->m_position;
    m_size = shape->m_size;
    m_rotation = shape->m_rotation;
    m_widthFactor = shape->m_widthFactor;
    m_oblique = shape->m_oblique;
    m_shapeNumber = shape->m_shapeNumber;
    m_styleId = shape->m_styleId;
    m_name = shape->m_name;
  }
}

// The same save to DXF needs no such call, because the name goes out there as group 2. The base
// conversion runs in either case.
void QVDbShapeImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (type == QVDB::kDwg && !m_name.isEmpty())
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbEntityImpl::convertOnSave(object, type, version);
}

// ============================================================ filing

QVDB::ErrorStatus QVDbShapeImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // DWG fields carry no tags, so this order and these types must match dwgOutFields exactly; a
  // change to one needs the same change in the other.
  m_position = filer->ReadPoint3d();
  m_size = filer->ReadDouble();
  m_rotation = filer->ReadDouble();
  m_widthFactor = filer->ReadDouble();
  m_oblique = filer->ReadDouble();
  setThickness(filer->ReadDouble());
  m_shapeNumber = filer->ReadInt16();
  m_normal = checkNormal(filer->ReadR13Extrusion());
  m_styleId = filer->ReadHardPointerId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbShapeImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(m_position);
  filer->WriteDouble(m_size);
  filer->WriteDouble(m_rotation);
  filer->WriteDouble(m_widthFactor);
  filer->WriteDouble(m_oblique);
  filer->WriteDouble(thickness());
  filer->WriteInt16(m_shapeNumber);
  filer->WriteR13Extrusion(m_normal);
  filer->WriteHardPointerId(m_styleId);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbShapeImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the subclass marker the read still succeeds and the shape keeps the values it had.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  // Groups 2 and 70 go through the setters, so if a file holds both, the later one wins: name "A"
  // followed by number 5 leaves number 5 and no name.
  readGroups(filer, [&](int code) {
    switch (code) {
      case 2:
        // No shape font is read, so the name finds no number.
        if (setName(filer->ReadString()) != QVDB::eOk)
          Log::Get("core")->error(QVDB::DbMessages::kShapeSetNameLog);
        return true;
      case 10:
        filer->ReadPoint3d(m_position);
        return true;
      case 40:
        m_size = filer->ReadDouble();
        return true;
      case 41:
        m_widthFactor = filer->ReadDouble();
        return true;
      case 50:
        m_rotation = filer->ReadAngle();
        return true;
      case 51:
        m_oblique = filer->ReadAngle();
        return true;
      case 70:
        setShapeNumber(filer->ReadInt16());
        return true;
      // Groups not listed here go to the planar base, among them 39 and 210, which dxfOutFields
      // writes for thickness and normal.
      default:
        return readDxfPlaneGroup(filer, code);
    }
  });
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbShapeImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  if (filer->filerType() == QVDB::kBagFiler)
    QV_NOT_IMPLEMENTED("dxfOutFields");
  filer->WriteDoubleOpt(39, thickness(), 0.0, QVDbDxfFiler::kDefaultPrecision);
  filer->WritePoint3d(10, m_position, QVDbDxfFiler::kDefaultPrecision);
  filer->WriteDouble(40, m_size);
  // One of the two groups is written, never both, in keeping with the rule that name and number
  // exclude each other.
  if (!m_name.isEmpty())
    filer->WriteString(2, m_name);
  else
    filer->WriteInt16(70, m_shapeNumber);
  // The defaults given for groups 50, 41 and 51 equal the members' initial values, so a group left
  // out reads back as the same value in a new shape. Change them together.
  filer->WriteAngleOpt(50, m_rotation, 0.0);
  filer->WriteDoubleOpt(41, m_widthFactor, 1.0);
  filer->WriteAngleOpt(51, m_oblique, 0.0);
  filer->WriteVector3dOpt(210, m_normal, kZAxis, kNormalPrecision);
  return QVDB::eOk;
}

void QVDbShapeImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_position, L"InsertionPoint", -1);
  filer.WriteDouble(m_size, L"Scale", -1, false);
  filer.WriteDouble(m_rotation, L"Angle", -1, false);
  filer.WriteDouble(m_widthFactor, L"WidthFactor", -1, false);
  filer.WriteDouble(m_oblique, L"Oblique", -1, false);
  filer.WriteDouble(m_thickness, L"Thickness", -1, false);
  // The dump takes an unsigned number, so a negative one appears wrapped: -1 is written as 65535.
  auto number = static_cast<std::uint16_t>(m_shapeNumber);
  filer.WriteUInt16(number, L"ShapeNumber", -1, false);
  QVDB::WriteXmlDumpR13Extrusion(filer, m_normal, L"Normal");
  QVDB::WriteXmlDumpDefault(filer, m_styleId, L"StyleId", -1, QVDbObjectId());
  // The name a DXF read keeps for a shape its file names but no style holds.
  if (!m_name.isEmpty())
    QVDB::WriteXmlDump(filer, m_name, L"ShapeName", -1);
}
