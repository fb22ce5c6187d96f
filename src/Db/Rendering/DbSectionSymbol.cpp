/*
 * Registers the section symbol class with the runtime and gives its objects their data, a
 * QVDbSectionSymbolImpl. rxInit enters the class under kClassName with pseudoConstructor as its
 * factory, and desc() finds the descriptor again by that same name. isA and queryX rest on that
 * descriptor. rxInit also reads the descriptor of QVDbViewSymbol, so the parent class has to be
 * registered first.
 */
#include <QV/Db/DbSectionSymbol.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>

#include "Leaders/ClassQuery.h"
#include "Rendering/DbSectionSymbolImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbSectionSymbol";
constexpr wchar_t kDxfName[] = L"SECTIONLINE";
constexpr wchar_t kAppName[] = L"AcModelDocObj";
constexpr int kDwgVersion = 25;

}  // namespace

QVDbSectionSymbol::QVDbSectionSymbol() : QVDbViewSymbol(new QVDbSectionSymbolImpl) {}

// Hands the given data object straight to the base, so no QVDbSectionSymbolImpl is made on this
// path.
QVDbSectionSymbol::QVDbSectionSymbol(QVDbObjectImpl* impl) : QVDbViewSymbol(impl) {}

QVDbSectionSymbol::~QVDbSectionSymbol() = default;

QVRxObject* QVDbSectionSymbol::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbViewSymbol>(this, protocol);
}

QVRxClass* QVDbSectionSymbol::isA() const { return desc(); }

bool QVDbSectionSymbol::isViewDirectionLeft() const { QV_NOT_IMPLEMENTED("isViewDirectionLeft"); }
bool QVDbSectionSymbol::isHalfSection() const { QV_NOT_IMPLEMENTED("isHalfSection"); }
int QVDbSectionSymbol::sectionPointsCount() const { QV_NOT_IMPLEMENTED("sectionPointsCount"); }
QVDB::ErrorStatus QVDbSectionSymbol::getSectionPoints(QVGePoint3dArray&) const {
  QV_NOT_IMPLEMENTED("getSectionPoints");
}
QVDB::ErrorStatus QVDbSectionSymbol::getSectionPointAt(int, QVGePoint3d&) const {
  QV_NOT_IMPLEMENTED("getSectionPointAt");
}
QVDB::ErrorStatus QVDbSectionSymbol::getBulgeAt(int, double&) const { QV_NOT_IMPLEMENTED("getBulgeAt"); }
QVDB::ErrorStatus QVDbSectionSymbol::getLabelNameAt(int, QVDB::String&) const {
  QV_NOT_IMPLEMENTED("getLabelNameAt");
}
QVDB::ErrorStatus QVDbSectionSymbol::getLabelOffsetAt(int, QVGeVector3d&) const {
  QV_NOT_IMPLEMENTED("getLabelOffsetAt");
}
QVDB::ErrorStatus QVDbSectionSymbol::getLabelOffsets(QVGePoint3dArray&) const {
  QV_NOT_IMPLEMENTED("getLabelOffsets");
}

// Looked up on each call, not cached, so the answer follows rxInit and rxUninit. The name must
// stay the one that rxInit registers.
QVRxClass* QVDbSectionSymbol::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbSectionSymbol::pseudoConstructor() { return new QVDbSectionSymbol; }

void QVDbSectionSymbol::rxInit() {
  newQVRxClass(kClassName, QVDbViewSymbol::desc(), &QVDbSectionSymbol::pseudoConstructor, kDwgVersion, 0, 0,
               kDxfName, kAppName, 0);
}

// The callback is ignored; this form registers exactly as the plain one does.
void QVDbSectionSymbol::rxInit(void (*)()) { rxInit(); }

void QVDbSectionSymbol::rxUninit() { deleteQVRxClass(desc()); }
