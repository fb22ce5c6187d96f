#include <QV/Wrapper/OdDbPolyline.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbPolyline, QVDbPolyline)

namespace {

QVDbPolyline* engineOf(const OdDbPolyline* pline) { return facade::engineAs<QVDbPolyline>(pline->engineObject()); }

}  // namespace

bool OdDbPolyline::isPlanar() const { return engineOf(this)->isPlanar(); }
unsigned int OdDbPolyline::numVerts() const { return engineOf(this)->numVerts(); }
bool OdDbPolyline::isOnlyLines() const { return engineOf(this)->isOnlyLines(); }
bool OdDbPolyline::hasWidth() const { return engineOf(this)->hasWidth(); }
double OdDbPolyline::elevation() const { return engineOf(this)->elevation(); }
double OdDbPolyline::thickness() const { return engineOf(this)->thickness(); }
QVGeVector3d OdDbPolyline::normal() const { return engineOf(this)->normal(); }

OdDbPolyline::SegType OdDbPolyline::segType(unsigned int index) const {
  return facade::engineCall([&] { return engineOf(this)->segType(index); });
}

double OdDbPolyline::getBulgeAt(unsigned int index) const {
  return facade::engineCall([&] { return engineOf(this)->getBulgeAt(index); });
}

int OdDbPolyline::getPointAt(unsigned int index, QVGePoint3d& point) const {
  return facade::engineCall([&] { return engineOf(this)->getPointAt(index, point); });
}
int OdDbPolyline::getLineSegAt(unsigned int index, QVGeLineSeg2d& line) const {
  return facade::engineCall([&] { return engineOf(this)->getLineSegAt(index, line); });
}
int OdDbPolyline::getLineSegAt(unsigned int index, QVGeLineSeg3d& line) const {
  return facade::engineCall([&] { return engineOf(this)->getLineSegAt(index, line); });
}
int OdDbPolyline::getArcSegAt(unsigned int index, QVGeCircArc2d& arc) const {
  return facade::engineCall([&] { return engineOf(this)->getArcSegAt(index, arc); });
}
int OdDbPolyline::getArcSegAt(unsigned int index, QVGeCircArc3d& arc) const {
  return facade::engineCall([&] { return engineOf(this)->getArcSegAt(index, arc); });
}
int OdDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
  return facade::engineCall([&] { return engineOf(this)->getWidthsAt(index, startWidth, endWidth); });
}

double OdDbPolyline::getConstantWidth() const {
  double width = 0.0;
  facade::engineCall([&] { return engineOf(this)->getConstantWidth(width); });
  return width;
}

int OdDbPolyline::setConstantWidth(double width) {
  return facade::engineCall([&] { return engineOf(this)->setConstantWidth(width); });
}
int OdDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  return facade::engineCall([&] { return engineOf(this)->setBulgeAt(index, bulge); });
}
void OdDbPolyline::setClosed(bool closed) {
  facade::engineCall([&] { engineOf(this)->setClosed(closed); });
}
int OdDbPolyline::addVertexAt(unsigned int index, const QVGePoint2d& point, double bulge, double startWidth,
                              double endWidth, int vertexIdentifier) {
  return facade::engineCall(
      [&] { return engineOf(this)->addVertexAt(index, point, bulge, startWidth, endWidth, vertexIdentifier); });
}
