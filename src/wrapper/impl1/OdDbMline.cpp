#include <QV/Wrapper/OdDbMline.h>

#include <QV/Db/DbMline.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbMline, QVDbMline)

namespace {

QVDbMline* engineOf(const OdDbMline* mline) { return facade::engineAs<QVDbMline>(mline->engineObject()); }

}  // namespace

int OdDbMline::numVertices() const { return engineOf(this)->numVertices(); }
QVGePoint3d OdDbMline::vertexAt(int index) const {
  return facade::engineCall([&] { return engineOf(this)->vertexAt(index); });
}
QVGeVector3d OdDbMline::axisAt(int index) const {
  return facade::engineCall([&] { return engineOf(this)->axisAt(index); });
}
QVGeVector3d OdDbMline::miterAt(int index) const {
  return facade::engineCall([&] { return engineOf(this)->miterAt(index); });
}
bool OdDbMline::closedMline() const { return engineOf(this)->closedMline(); }
QVGeVector3d OdDbMline::normal() const { return engineOf(this)->normal(); }
unsigned char OdDbMline::justification() const { return engineOf(this)->justification(); }
double OdDbMline::scale() const { return engineOf(this)->scale(); }
OdDbObjectId OdDbMline::style() const { return WrapHelper::ToOd(engineOf(this)->style()); }

void OdDbMline::getParametersAt(int index, OdArray<OdMLSegment>& segments) const {
  QVMLSegmentArray engine;
  facade::engineCall([&] { return engineOf(this)->getParametersAt(index, engine); });
  segments.resize(engine.size());
  for (unsigned i = 0; i < engine.size(); ++i) {
    segments[i].m_SegParams.resize(0);
    for (double value : engine[i].m_segParams)
      segments[i].m_SegParams.push_back(value);
    segments[i].m_AreaFillParams.resize(0);
    for (double value : engine[i].m_areaFillParams)
      segments[i].m_AreaFillParams.push_back(value);
  }
}
