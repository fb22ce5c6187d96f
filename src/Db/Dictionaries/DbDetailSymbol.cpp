/*
 * Ties the detail symbol entity to the runtime class system. rxInit() registers a descriptor under
 * kClassName, desc() finds it again by that name, and isA() and rxUninit() both go through desc(),
 * so registration has to come first. The default constructor pairs each new entity with its own
 * data object.
 */
#include <QV/Db/DbDetailSymbol.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Leaders/ClassQuery.h"
#include "Dictionaries/DbDetailSymbolImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbDetailSymbol";
constexpr wchar_t kDxfName[] = L"DETAILBOUNDARY";
constexpr wchar_t kAppName[] = L"AcModelDocObj";
constexpr int kDwgVersion = 25;

}  // namespace

QVDbDetailSymbol::QVDbDetailSymbol() : QVDbViewSymbol(new QVDbDetailSymbolImpl) {}

// Takes a data object supplied by the caller in place of the default one.
QVDbDetailSymbol::QVDbDetailSymbol(QVDbObjectImpl* impl) : QVDbViewSymbol(impl) {}

QVDbDetailSymbol::~QVDbDetailSymbol() = default;

// The template argument names the direct base class, so it has to change together with the parent
// given in rxInit().
QVRxObject* QVDbDetailSymbol::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbViewSymbol>(this, protocol);
}

QVRxClass* QVDbDetailSymbol::isA() const { return desc(); }

double QVDbDetailSymbol::boundarySize() const { QV_NOT_IMPLEMENTED("boundarySize"); }
double QVDbDetailSymbol::detailViewScale() const { QV_NOT_IMPLEMENTED("detailViewScale"); }
QVGeVector3d QVDbDetailSymbol::direction() const { QV_NOT_IMPLEMENTED("direction"); }
bool QVDbDetailSymbol::displayIdentifier() const { QV_NOT_IMPLEMENTED("displayIdentifier"); }
QVGePoint3d QVDbDetailSymbol::identifierPosition() const { QV_NOT_IMPLEMENTED("identifierPosition"); }
QVGeVector3d QVDbDetailSymbol::modelEdgeDirection() const { QV_NOT_IMPLEMENTED("modelEdgeDirection"); }
QVGePoint3d QVDbDetailSymbol::modelEdgeOrigin() const { QV_NOT_IMPLEMENTED("modelEdgeOrigin"); }
QVGePoint3d QVDbDetailSymbol::origin() const { QV_NOT_IMPLEMENTED("origin"); }
double QVDbDetailSymbol::owningViewScale() const { QV_NOT_IMPLEMENTED("owningViewScale"); }

QVRxClass* QVDbDetailSymbol::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbDetailSymbol::pseudoConstructor() { return new QVDbDetailSymbol; }

// The parent's descriptor is fetched at this moment, so QVDbViewSymbol has to be registered before
// this class.
void QVDbDetailSymbol::rxInit() {
  newQVRxClass(kClassName, QVDbViewSymbol::desc(), &QVDbDetailSymbol::pseudoConstructor, kDwgVersion, 0, 0,
               kDxfName, kAppName, 0);
}

void QVDbDetailSymbol::rxInit(void (*)()) { rxInit(); }

void QVDbDetailSymbol::rxUninit() { deleteQVRxClass(desc()); }
