#include <QV/Wrapper/OdDbLayout.h>

#include <QV/Db/DbLayout.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbLayout, QVDbLayout)

namespace {

QVDbLayout* engineOf(const OdDbLayout* layout) { return facade::engineAs<QVDbLayout>(layout->engineObject()); }

}  // namespace

OdString OdDbLayout::getLayoutName() const { return OdString(engineOf(this)->getLayoutName()); }
int OdDbLayout::getTabOrder() const { return engineOf(this)->getTabOrder(); }
OdDbObjectId OdDbLayout::overallVportId() const { return WrapHelper::ToOd(engineOf(this)->overallVportId()); }
OdDbObjectId OdDbLayout::getBlockTableRecordId() const {
  return WrapHelper::ToOd(engineOf(this)->getBlockTableRecordId());
}
