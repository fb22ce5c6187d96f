#include <QV/Wrapper/OdDbShape.h>

#include <QV/Db/DbShape.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbShape, QVDbShape)

namespace {

QVDbShape* engineOf(const OdDbShape* shape) { return facade::engineAs<QVDbShape>(shape->engineObject()); }

}  // namespace

QVGeVector3d OdDbShape::normal() const { return engineOf(this)->normal(); }
short OdDbShape::shapeNumber() const { return engineOf(this)->shapeNumber(); }
QVGePoint3d OdDbShape::position() const { return engineOf(this)->position(); }
double OdDbShape::size() const { return engineOf(this)->size(); }
double OdDbShape::rotation() const { return engineOf(this)->rotation(); }
OdDbObjectId OdDbShape::styleId() const { return WrapHelper::ToOd(engineOf(this)->styleId()); }
