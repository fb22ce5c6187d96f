/*
 * Gives the audit data class its out-of-line destructor and the bodies of its print methods, which
 * only pass their own names to QV_NOT_IMPLEMENTED.
 */
#include "Database/AuditImpl.h"

#include <QV/Base/Hooks.h>

QVDbAuditInfoImpl::~QVDbAuditInfoImpl() = default;

void QVDbAuditInfoImpl::printError(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*) {
  QV_NOT_IMPLEMENTED("printError");
}

void QVDbAuditInfoImpl::printError(const QVDbObject*, const wchar_t*, const wchar_t*, const wchar_t*) {
  QV_NOT_IMPLEMENTED("printError");
}

void QVDbAuditInfoImpl::printNumEntities(const wchar_t*) { QV_NOT_IMPLEMENTED("printNumEntities"); }
