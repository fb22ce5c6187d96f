#include <QV/Wrapper/OdDbLayerTableRecord.h>

#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbLayerTableRecord, QVDbLayerTableRecord)

namespace {

QVDbLayerTableRecord* engineOf(const OdDbLayerTableRecord* record) {
  return facade::engineAs<QVDbLayerTableRecord>(record->engineObject());
}

}  // namespace

void OdDbLayerTableRecord::setColor(const QVCmColor& color) { engineOf(this)->setColor(color); }
void OdDbLayerTableRecord::setIsLocked(bool locked) { engineOf(this)->setIsLocked(locked); }
void OdDbLayerTableRecord::setIsOff(bool off) { engineOf(this)->setIsOff(off); }
QVCmColor OdDbLayerTableRecord::color() const { return engineOf(this)->color(); }
short OdDbLayerTableRecord::colorIndex() const { return engineOf(this)->color().colorIndex(); }
bool OdDbLayerTableRecord::isFrozen() const { return engineOf(this)->isFrozen(); }
bool OdDbLayerTableRecord::isOff() const { return engineOf(this)->isOff(); }
bool OdDbLayerTableRecord::isPlottable() const { return engineOf(this)->isPlottable(); }
OdDb::LineWeight OdDbLayerTableRecord::lineWeight() const { return engineOf(this)->lineWeight(); }
OdDbObjectId OdDbLayerTableRecord::linetypeObjectId() const {
  return WrapHelper::ToOd(engineOf(this)->linetypeObjectId());
}

OdString OdDbLayerTableRecord::description() const {
  QVDB::String text;
  facade::engineCall([&] { return engineOf(this)->description(text); });
  return OdString(text);
}
