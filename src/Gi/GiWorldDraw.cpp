/*
 * Supplies the fallback answers of the draw interfaces, a world draw that keeps its traits in one
 * record, and a guard for draw flags. Queries with a harmless default return it, while those
 * without one go through QV_NOT_IMPLEMENTED under their own name and have to be overridden before
 * use. QVGiWorldDrawImpl passes its trait setters and getters straight to m_traits, so a value set
 * through the interface is read back from that record. The guard changes the flags in its
 * constructor and puts the old word back in its destructor.
 */
#include <QV/Gi/GiWorldDraw.h>

#include <QV/Base/Hooks.h>
#include <QV/Gi/GiMessages.h>

#include <stdexcept>

bool QVGiCommonDraw::secondaryCall() { return false; }

QVGiContext* QVGiWorldDraw::context() { QV_NOT_IMPLEMENTED("context"); }
double QVGiWorldDraw::deviation(QVGiDeviationType, const QVGePoint3d&) const { return 0.0; }
bool QVGiWorldDraw::isDragging() const { return false; }
unsigned QVGiWorldDraw::numberOfIsolines() const { QV_NOT_IMPLEMENTED("numberOfIsolines"); }
bool QVGiWorldDraw::rawGeometry() const { QV_NOT_IMPLEMENTED("rawGeometry"); }
bool QVGiWorldDraw::regenAbort() const { return false; }
QVGiRegenType QVGiWorldDraw::regenType() const { return kQVGiStandardDisplay; }
QVGiSubEntityTraits& QVGiWorldDraw::subEntityTraits() const { QV_NOT_IMPLEMENTED("subEntityTraits"); }

// The default draws nothing, ignores its arguments and reports that with false.
bool QVGiViewportGeometry::rasterImageDcUsingRawPointer(const QVGePoint3d&, const QVGeVector3d&,
                                                        const QVGeVector3d&, const QVGeMatrix2d&, QVDbRasterImage*,
                                                        QVGiImageOrg, unsigned, unsigned, short, bool, ImageSource,
                                                        const QVGeVector3d&, QVGiImageOrg, const QVGeMatrix2d&,
                                                        unsigned, unsigned) const {
  return false;
}

// --- world draw with one traits record

QVGiWorldDrawImpl::QVGiWorldDrawImpl() = default;
QVGiWorldDrawImpl::~QVGiWorldDrawImpl() = default;

// Null is refused before the assignment, so a failed call leaves the earlier context in place.
void QVGiWorldDrawImpl::setContext(QVGiContext* context) {
  if (!context)
    throw std::logic_error(QVDB::GiMessages::kNoValidContext);
  m_context = context;
}

void QVGiWorldDrawImpl::setColor(unsigned short index) { m_traits.setColor(index); }
void QVGiWorldDrawImpl::setTrueColor(const QVCmEntityColor& color) { m_traits.setTrueColor(color); }
void QVGiWorldDrawImpl::setLayer(QVDbObjectId layer) { m_traits.setLayer(layer); }
void QVGiWorldDrawImpl::setLineType(QVDbObjectId linetype) { m_traits.setLineType(linetype); }
void QVGiWorldDrawImpl::setFillType(QVGiFillType type) { m_traits.setFillType(type); }
void QVGiWorldDrawImpl::setLineWeight(QVDB::LineWeight weight) { m_traits.setLineWeight(weight); }
void QVGiWorldDrawImpl::setLineTypeScale(double scale) { m_traits.setLineTypeScale(scale); }
void QVGiWorldDrawImpl::setThickness(double thickness) { m_traits.setThickness(thickness); }
void QVGiWorldDrawImpl::setVisualStyle(QVDbObjectId style) { m_traits.setVisualStyle(style); }
void QVGiWorldDrawImpl::setMaterial(QVDbObjectId material) { m_traits.setMaterial(material); }
void QVGiWorldDrawImpl::setMapper(const QVGiMapper* mapper) { m_traits.setMapper(mapper); }
void QVGiWorldDrawImpl::setSectionable(bool sectionable) { m_traits.setSectionable(sectionable); }
// The result is 0 whatever the flags were, so a caller that wants to restore them must read
// drawFlags() first, as QVGiDrawFlagsHelper does.
unsigned int QVGiWorldDrawImpl::setDrawFlags(unsigned int flags) {
  m_traits.setDrawFlags(flags);
  return 0;
}
unsigned int QVGiWorldDrawImpl::setShadowFlags(ShadowFlags flags) {
  m_traits.setShadowFlags(flags);
  return 0;
}
void QVGiWorldDrawImpl::setSelectionGeom(bool selectionGeom) { m_traits.setSelectionGeom(selectionGeom); }
void QVGiWorldDrawImpl::setTransparency(const QVCmTransparency& transparency) {
  m_traits.setTransparency(transparency);
}
void QVGiWorldDrawImpl::setFill(const QVGiFill* fill) { m_traits.setFill(fill); }
// The record has no part in selection markers here; the value is dropped.
void QVGiWorldDrawImpl::setSelectionMarker(long) {}
unsigned short QVGiWorldDrawImpl::color() const { return m_traits.color(); }
QVCmEntityColor QVGiWorldDrawImpl::trueColor() const { return m_traits.trueColor(); }
QVDbObjectId QVGiWorldDrawImpl::layerId() const { return m_traits.layer(); }
QVDbObjectId QVGiWorldDrawImpl::lineTypeId() const { return m_traits.lineType(); }
QVGiFillType QVGiWorldDrawImpl::fillType() const { return m_traits.fillType(); }
QVDB::LineWeight QVGiWorldDrawImpl::lineWeight() const { return m_traits.lineWeight(); }
double QVGiWorldDrawImpl::lineTypeScale() const { return m_traits.lineTypeScale(); }
double QVGiWorldDrawImpl::thickness() const { return m_traits.thickness(); }
QVDbObjectId QVGiWorldDrawImpl::visualStyle() const { return m_traits.visualStyle(); }
QVDbObjectId QVGiWorldDrawImpl::materialId() const { return m_traits.material(); }
const QVGiMapper* QVGiWorldDrawImpl::mapper() const { return m_traits.mapper(); }
bool QVGiWorldDrawImpl::sectionable() const { return m_traits.sectionable(); }
unsigned int QVGiWorldDrawImpl::drawFlags() const { return m_traits.drawFlags(); }
QVGiSubEntityTraits::ShadowFlags QVGiWorldDrawImpl::shadowFlags() const { return m_traits.shadowFlags(); }
bool QVGiWorldDrawImpl::selectionGeom() const { return m_traits.selectionGeom(); }
QVCmTransparency QVGiWorldDrawImpl::transparency() const { return m_traits.transparency(); }
const QVGiFill* QVGiWorldDrawImpl::fill() const { return m_traits.fill(); }

// --- draw flags guard

QVGiDrawFlagsHelper::QVGiDrawFlagsHelper(QVGiSubEntityTraits& traits, unsigned int flagsToSet,
                                         unsigned int flagsToClear) {
  // With nothing to change, the traits are not even read, and m_traits is not set.
  if (flagsToSet == 0 && flagsToClear == 0)
    return;
  const unsigned int current = traits.drawFlags();
  m_savedFlags = current;
  // Clearing comes before setting, so a bit named in both masks ends up set. With current 6,
  // flagsToClear 2 and flagsToSet 1 the result is 4 | 1 = 5.
  const unsigned int flags = (current & ~flagsToClear) | flagsToSet;
  if (flags != current) {
    traits.setDrawFlags(flags);
    // The pointer doubles as the mark that there is something to restore, so it is stored just
    // when the flags really changed. The traits object must outlive this guard.
    m_traits = &traits;
  }
}

QVGiDrawFlagsHelper::~QVGiDrawFlagsHelper() {
  if (m_traits) {
    try {
      // Writes back the whole saved word, which also undoes flag changes that others made during
      // the guard's lifetime.
      m_traits->setDrawFlags(m_savedFlags);
    } catch (...) {
      // A guard must not throw while the stack unwinds.
    }
  }
}
