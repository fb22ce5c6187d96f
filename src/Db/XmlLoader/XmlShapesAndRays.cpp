// The processors of shapes, rays and construction lines. Values go straight
// into the implementation objects, as read: a direction is not normalised.
#include "Curves/DbRayImpl.h"
#include "Entities/DbXlineImpl.h"
#include "Hatch/DbShapeImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbRay.h>
#include <QV/Db/DbShape.h>
#include <QV/Db/DbXline.h>

namespace XmlProcessor {
namespace {

// Each value of a shape arrives as a child element whose attributes hold it, so onStart does all
// the reading and no child needs a processor of its own.
class DbShape : public DbEntity<QVDbShape, QVDbShapeImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // Children common to entities are tried first; a name entityChild answers with a processor
    // never reaches the chain below.
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbShapeImpl& shape = *m_pImpl;
    if (is(name, "InsertionPoint")) {
      filer.ReadPoint3d(shape.m_position, attributeCount, attributes);
    } else if (is(name, "Scale")) {
      filer.ReadDouble(shape.m_size, attributeCount, attributes);
    } else if (is(name, "Angle")) {
      filer.ReadDouble(shape.m_rotation, attributeCount, attributes);
    } else if (is(name, "WidthFactor")) {
      filer.ReadDouble(shape.m_widthFactor, attributeCount, attributes);
    } else if (is(name, "Oblique")) {
      filer.ReadDouble(shape.m_oblique, attributeCount, attributes);
    } else if (is(name, "Thickness")) {
      shape.setThickness(readOver<double>(handler, shape.thickness(), attributeCount, attributes));
    } else if (is(name, "ShapeNumber")) {
      // The 16 bits as read.
      auto number = static_cast<unsigned short>(shape.m_shapeNumber);
      filer.ReadUInt16(number, attributeCount, attributes);
      // The member is signed, so a number above 32767 is kept as a negative value with the same
      // bits: 40000 becomes -25536, and the cast above turns it back into 40000.
      shape.m_shapeNumber = static_cast<short>(number);
    } else if (is(name, "Normal")) {
      shape.setNormal(readOver<QVGeVector3d>(handler, shape.normal(), attributeCount, attributes));
    } else if (is(name, "StyleId")) {
      shape.m_styleId = handleId(handler, attributeCount, attributes);
    } else if (is(name, "ShapeName")) {
      // The name as kept; the number stays as read.
      const short number = shape.m_shapeNumber;
      shape.setName(readTemporary<QVDB::String>(handler, attributeCount, attributes));
      // Putting the number back undoes any change setName made to it, so ShapeNumber and ShapeName
      // may come in either order.
      shape.m_shapeNumber = number;
    }
    // The value has been taken from the attributes by now; null has the driver skip whatever the
    // child still contains.
    return nullptr;
  }
};

// The base point and direction rays and construction lines share.
template <class T, class TImpl>
class Line : public DbEntity<T, TImpl> {
 public:
  using DbEntity<T, TImpl>::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // The base class depends on the template parameters, so its members are found only through
    // this->.
    if (std::unique_ptr<IBase> child = this->entityChild(handler, name, attributeCount, attributes))
      return child;
    // Binding to the ray's implementation compiles only while TImpl is QVDbRayImpl or derives from
    // it, which lets one body serve both kinds.
    QVDbRayImpl& line = *this->m_pImpl;
    if (is(name, "Point")) {
      // The current point seeds the read, so whatever the filer leaves unwritten goes back through
      // the setter unchanged.
      QVGePoint3d point = line.basePoint();
      handler->filer->ReadPoint3d(point, attributeCount, attributes);
      line.setBasePoint(point);
    } else if (is(name, "UnitVec")) {
      QVGeVector3d direction = line.unitDir();
      handler->filer->ReadVector3d(direction, attributeCount, attributes);
      line.setUnitDir(direction);
    }
    return nullptr;
  }
};

using DbRay = Line<QVDbRay, QVDbRayImpl>;
using DbXline = Line<QVDbXline, QVDbXlineImpl>;

// The initialiser runs for its side effect during static initialisation. The processors above have
// internal linkage, so this table is what makes them reachable by element name.
[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbShape", &entity<DbShape>},
    {"QvDbRay", &entity<DbRay>},
    {"QvDbXline", &entity<DbXline>},
});

}  // namespace
}  // namespace XmlProcessor
