#include <QV/Wrapper/OdDbMlineStyle.h>

#include <QV/Db/DbMlineStyle.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbMlineStyle, QVDbMlineStyle)

namespace {

QVDbMlineStyle* engineOf(const OdDbMlineStyle* style) {
  return facade::engineAs<QVDbMlineStyle>(style->engineObject());
}

}  // namespace

bool OdDbMlineStyle::showMiters() const { return engineOf(this)->showMiters(); }
bool OdDbMlineStyle::startInnerArcs() const { return engineOf(this)->startInnerArcs(); }
bool OdDbMlineStyle::endInnerArcs() const { return engineOf(this)->endInnerArcs(); }
bool OdDbMlineStyle::startRoundCap() const { return engineOf(this)->startRoundCap(); }
bool OdDbMlineStyle::endRoundCap() const { return engineOf(this)->endRoundCap(); }
bool OdDbMlineStyle::startSquareCap() const { return engineOf(this)->startSquareCap(); }
bool OdDbMlineStyle::endSquareCap() const { return engineOf(this)->endSquareCap(); }
double OdDbMlineStyle::startAngle() const { return engineOf(this)->startAngle(); }
double OdDbMlineStyle::endAngle() const { return engineOf(this)->endAngle(); }
int OdDbMlineStyle::numElements() const { return engineOf(this)->numElements(); }
bool OdDbMlineStyle::filled() const { return engineOf(this)->filled(); }
QVCmColor OdDbMlineStyle::fillColor() const { return engineOf(this)->fillColor(); }

void OdDbMlineStyle::getElementAt(int index, double& offset, QVCmColor& color, OdDbObjectId& linetype) const {
  facade::engineCall([&] { return engineOf(this)->getElementAt(index, offset, color, *linetype.engineId()); });
}
