/*
 * Supplies default viewport answers that ignore the object passed in, and registers the abstract
 * runtime class directly below QVRxObject.
 */
#include <QV/Db/DbAbstractViewportData.h>

#include <QV/Base/DbCoreModule.h>

#include "Leaders/ClassQuery.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbAbstractViewportData";

}  // namespace

QVDbAbstractViewportData::~QVDbAbstractViewportData() = default;

QVRxObject* QVDbAbstractViewportData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVRxObject>(this, protocol);
}

QVRxClass* QVDbAbstractViewportData::isA() const { return desc(); }

bool QVDbAbstractViewportData::getUcs(const QVRxObject*, QVGePoint3d& origin, QVGeVector3d& xAxis,
                                      QVGeVector3d& yAxis) const {
  // The outputs are filled even though the result is false: a caller that ignores the result gets
  // the origin (0, 0, 0) with the X and Y unit axes, which agrees with the elevation of 0 below.
  origin = QVGePoint3d(0.0, 0.0, 0.0);
  xAxis = QVGeVector3d(1.0, 0.0, 0.0);
  yAxis = QVGeVector3d(0.0, 1.0, 0.0);
  return false;
}

double QVDbAbstractViewportData::elevation(const QVRxObject*) const { return 0.0; }

QVRxClass* QVDbAbstractViewportData::desc() { return dwgClassMapDesc(kClassName); }

// The call must not return, as no object is handed back after it.
QVRxObject* QVDbAbstractViewportData::pseudoConstructor() {
  QVDB::abstractClassCreated("QVDbAbstractViewportData");
}

void QVDbAbstractViewportData::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &pseudoConstructor, 0, 0, 0, QVDB::String(), QVDB::String(), 0);
}

void QVDbAbstractViewportData::rxInit(void (*)()) { rxInit(); }

void QVDbAbstractViewportData::rxUninit() { deleteQVRxClass(desc()); }
