#include <QV/Db/DbAuditInfo.h>

#include "Database/AuditImpl.h"

QVDbAuditInfo::QVDbAuditInfo() : m_pImpl(new QVDbAuditInfoImpl) {}

QVDbAuditInfo::QVDbAuditInfo(QVDbDatabase* database) : m_pImpl(new QVDbAuditInfoImpl(database)) {}

QVDbAuditInfo::~QVDbAuditInfo() { delete m_pImpl; }

QVDbDatabase* QVDbAuditInfo::database() const { return m_pImpl->database(); }
bool QVDbAuditInfo::fixErrors() const { return m_pImpl->fixErrors(); }
void QVDbAuditInfo::fixErrors(bool fix) { m_pImpl->fixErrors(fix); }
int QVDbAuditInfo::numErrors() const { return m_pImpl->numErrors(); }
int QVDbAuditInfo::numFixes() const { return m_pImpl->numFixes(); }
void QVDbAuditInfo::errorsFound(int count) { m_pImpl->errorsFound(count); }
void QVDbAuditInfo::errorsFixed(int count) { m_pImpl->errorsFixed(count); }
int QVDbAuditInfo::auditPass() const { return m_pImpl->auditPass(); }
void QVDbAuditInfo::requestRegen() { m_pImpl->requestRegen(); }
void QVDbAuditInfo::resetNumEntities() { m_pImpl->resetNumEntities(); }
void QVDbAuditInfo::incNumEntities() { m_pImpl->incNumEntities(); }
int QVDbAuditInfo::numEntities() const { return m_pImpl->numEntities(); }

void QVDbAuditInfo::printError(const wchar_t* name, const wchar_t* value, const wchar_t* validation,
                               const wchar_t* defaultValue) {
  m_pImpl->printError(name, value, validation, defaultValue);
}

void QVDbAuditInfo::printError(const QVDbObject* object, const wchar_t* value, const wchar_t* validation,
                               const wchar_t* defaultValue) {
  m_pImpl->printError(object, value, validation, defaultValue);
}

void QVDbAuditInfo::printNumEntities(const wchar_t* text) { m_pImpl->printNumEntities(text); }
