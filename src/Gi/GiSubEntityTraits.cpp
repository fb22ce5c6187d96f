/*
 * Gives the drawing traits neutral defaults: setters discard their argument and getters return
 * fixed values. Nothing is stored, so reading a trait after setting it gives the default again. A
 * derived class that keeps a trait has to supply both its setter and its getter.
 */
#include <QV/Gi/GiSubEntityTraits.h>

void QVGiSubEntityTraits::setLineWeight(QVDB::LineWeight, char) {}
void QVGiSubEntityTraits::setVisualStyle(QVDbObjectId) {}
void QVGiSubEntityTraits::setPlotStyleName(QVDB::PlotStyleNameType, const QVDbObjectId&) {}
void QVGiSubEntityTraits::setMaterial(QVDbObjectId) {}
void QVGiSubEntityTraits::setMapper(const QVGiMapper*) {}
void QVGiSubEntityTraits::setSectionable(bool) {}
// Returns 0 whatever is passed, the same value that drawFlags reports.
unsigned int QVGiSubEntityTraits::setDrawFlags(unsigned int) { return 0; }
unsigned int QVGiSubEntityTraits::setShadowFlags(ShadowFlags) { return 0; }
void QVGiSubEntityTraits::setSelectionGeom(bool) {}
void QVGiSubEntityTraits::setTransparency(const QVCmTransparency&) {}
void QVGiSubEntityTraits::setFill(const QVGiFill*) {}
QVDbObjectId QVGiSubEntityTraits::visualStyle() const { return QVDbObjectId(); }
// Leaves the id argument untouched, so a caller must not expect it to be filled in.
QVDB::PlotStyleNameType QVGiSubEntityTraits::getPlotStyleNameId(QVDbObjectId&) const {
  return QVDB::kPlotStyleNameByLayer;
}
QVDbObjectId QVGiSubEntityTraits::materialId() const { return QVDbObjectId(); }
// Null means no mapper, so callers have to test the result before using it. The same goes for fill
// and context.
const QVGiMapper* QVGiSubEntityTraits::mapper() const { return nullptr; }
bool QVGiSubEntityTraits::sectionable() const { return false; }
unsigned int QVGiSubEntityTraits::drawFlags() const { return 0; }
// Differs from QVGiSubEntityTraitsData, whose shadow flags start as cast and receive.
QVGiSubEntityTraits::ShadowFlags QVGiSubEntityTraits::shadowFlags() const { return kShadowsIgnore; }
bool QVGiSubEntityTraits::selectionGeom() const { return false; }
QVCmTransparency QVGiSubEntityTraits::transparency() const { return QVCmTransparency(0); }
const QVGiFill* QVGiSubEntityTraits::fill() const { return nullptr; }
unsigned int QVGiSubEntityTraits::setupForEntity() const { return 3; }
void QVGiSubEntityTraits::addLight(const QVDbObjectId&) {}
void QVGiSubEntityTraits::setLinePattern(QvGiLineType) {}
QvGiLineType QVGiSubEntityTraits::linePattern() const { return kQVGiLineSolid; }
// The result is the fixed default, not the flags just passed.
QVGiSubEntityTraits::SelectionFlags QVGiSubEntityTraits::setSelectionFlags(SelectionFlags) {
  return kNoSelectionFlags;
}
QVGiSubEntityTraits::SelectionFlags QVGiSubEntityTraits::selectionFlags() const { return kNoSelectionFlags; }
QVGiContext* QVGiSubEntityTraits::context() const { return nullptr; }
void QVGiSubEntityTraits::setLayerFlags(unsigned char) {}
