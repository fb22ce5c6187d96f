#include <QV/Wrapper/OdDbOle2Frame.h>

#include <QV/Db/DbOle2Frame.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdOleItemHandlerBase.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbOle2Frame, QVDbOle2Frame)

namespace {

QVDbOle2Frame* engineOf(const OdDbOle2Frame* frame) { return facade::engineAs<QVDbOle2Frame>(frame->engineObject()); }

}  // namespace

void OdDbOle2Frame::getLocation(QVGePoint3d& point) const {
  facade::engineCall([&] { engineOf(this)->getLocation(point); });
}
double OdDbOle2Frame::wcsWidth() const { return engineOf(this)->wcsWidth(); }
double OdDbOle2Frame::wcsHeight() const { return engineOf(this)->wcsHeight(); }

OdOleItemHandler* OdDbOle2Frame::itemHandler() const {
  return Memory::alloc<OdOleItemHandlerBase>(engineOf(this)->itemHandler());
}
