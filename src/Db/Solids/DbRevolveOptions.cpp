/*
 * Keeps the revolve options behind a pointer that each object owns alone: the constructors
 * allocate, the destructor deletes, and copies duplicate the values.
 */
#include <QV/Db/DbRevolveOptions.h>

#include "Solids/DbRevolveOptionsImpl.h"

QVDbRevolveOptions::QVDbRevolveOptions() : m_pImpl(new QVDbRevolveOptionsImpl) {}

QVDbRevolveOptions::QVDbRevolveOptions(const QVDbRevolveOptions& other)
    : m_pImpl(new QVDbRevolveOptionsImpl(*other.m_pImpl)) {}

QVDbRevolveOptions::~QVDbRevolveOptions() { delete m_pImpl; }

// Writes into the object already held, so nothing is allocated or freed; assigning an object to
// itself just stores the same three values again.
QVDbRevolveOptions& QVDbRevolveOptions::operator=(const QVDbRevolveOptions& other) {
  *m_pImpl = *other.m_pImpl;
  return *this;
}

double QVDbRevolveOptions::draftAngle() const { return m_pImpl->draftAngle; }
void QVDbRevolveOptions::setDraftAngle(double angle) { m_pImpl->draftAngle = angle; }
double QVDbRevolveOptions::twistAngle() const { return m_pImpl->twistAngle; }
void QVDbRevolveOptions::setTwistAngle(double angle) { m_pImpl->twistAngle = angle; }
bool QVDbRevolveOptions::closeToAxis() const { return m_pImpl->closeToAxis; }
void QVDbRevolveOptions::setCloseToAxis(bool close) { m_pImpl->closeToAxis = close; }
