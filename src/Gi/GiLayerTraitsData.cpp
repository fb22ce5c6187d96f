/*
 * Gives traits a default true colour of kByColor, and resets layer data by assigning a freshly
 * constructed object over it.
 */
#include <QV/Gi/GiLayerTraitsData.h>

#include <QV/Base/Hooks.h>

QVCmEntityColor QVGiLayerTraits_::trueColor() const {
  QVCmEntityColor color(QVCmEntityColor::kByColor);
  return color;
}

QVCmEntityColor QVGiSubEntityTraits_::trueColor() const { return QVCmEntityColor(QVCmEntityColor::kByColor); }

void QVGiLayerTraitsData::reset() { *this = QVGiLayerTraitsData(); }

QVDbObjectId QVGiLayerTraitsTake::materialId() const { QV_NOT_IMPLEMENTED("materialId"); }
