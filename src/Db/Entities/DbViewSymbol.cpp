/*
 * Provides the abstract base of the view symbols: it is registered by name so that derived classes
 * can name it as their parent, but it is not meant to be created itself. Derived classes hand
 * their own impl to the constructor. rxInit() needs QVDbEntity registered first.
 */
#include <QV/Db/DbViewSymbol.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>

#include "Leaders/ClassQuery.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbViewSymbol";

}  // namespace

QVDbViewSymbol::QVDbViewSymbol(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbViewSymbol::~QVDbViewSymbol() = default;

QVRxObject* QVDbViewSymbol::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbEntity>(this, protocol);
}

QVRxClass* QVDbViewSymbol::isA() const { return desc(); }

double QVDbViewSymbol::scale() const { QV_NOT_IMPLEMENTED("scale"); }
QVDbObjectId QVDbViewSymbol::symbolStyleId() const { QV_NOT_IMPLEMENTED("symbolStyleId"); }
QVDB::ErrorStatus QVDbViewSymbol::setScale(double) { QV_NOT_IMPLEMENTED("setScale"); }
QVDB::ErrorStatus QVDbViewSymbol::setIdentifier(const QVDB::String&) { QV_NOT_IMPLEMENTED("setIdentifier"); }
QVDB::ErrorStatus QVDbViewSymbol::setSymbolStyleId(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setSymbolStyleId"); }
QVDB::ErrorStatus QVDbViewSymbol::getIdentifier(wchar_t*&) const { QV_NOT_IMPLEMENTED("getIdentifier"); }
QVDB::ErrorStatus QVDbViewSymbol::getIdentifier(QVDB::String&) const { QV_NOT_IMPLEMENTED("getIdentifier"); }

QVRxClass* QVDbViewSymbol::desc() { return dwgClassMapDesc(kClassName); }

// The registry still needs a function to call, so this one reports the attempt; it has no return
// value and relies on abstractClassCreated() not coming back.
QVRxObject* QVDbViewSymbol::pseudoConstructor() { QVDB::abstractClassCreated("QVDbViewSymbol"); }

void QVDbViewSymbol::rxInit() {
  newQVRxClass(kClassName, QVDbEntity::desc(), &QVDbViewSymbol::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

// The argument is not used; registration is the same as without it.
void QVDbViewSymbol::rxInit(void (*)()) { rxInit(); }

void QVDbViewSymbol::rxUninit() { deleteQVRxClass(desc()); }
