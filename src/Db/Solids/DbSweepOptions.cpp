/*
 * Gives callers value-like access to the options of a sweep. The values live in a
 * QVDbSweepOptionsImpl that each object allocates for itself and deletes again, so copies are
 * independent of each other. Getters and setters go straight to that object's fields, with no
 * checks and no order of calls between them. The two entity transforms are read together with a
 * flag that tells whether the matrix was computed.
 */
#include <QV/Db/DbSweepOptions.h>

#include "Solids/DbSweepOptionsImpl.h"

QVDbSweepOptions::QVDbSweepOptions() : m_pImpl(new QVDbSweepOptionsImpl) {}

// Copies the implementation object, not the pointer; with a shared pointer both destructors would
// delete the same object.
QVDbSweepOptions::QVDbSweepOptions(const QVDbSweepOptions& other)
    : m_pImpl(new QVDbSweepOptionsImpl(*other.m_pImpl)) {}

QVDbSweepOptions::~QVDbSweepOptions() { delete m_pImpl; }

// Assigns the values into the implementation already owned, so nothing is allocated or freed, and
// assigning an object to itself changes nothing.
QVDbSweepOptions& QVDbSweepOptions::operator=(const QVDbSweepOptions& other) {
  *m_pImpl = *other.m_pImpl;
  return *this;
}

double QVDbSweepOptions::draftAngle() const { return m_pImpl->draftAngle; }
// Stored as given, like the values of the other setters: no range is enforced and no other option
// is adjusted.
void QVDbSweepOptions::setDraftAngle(double angle) { m_pImpl->draftAngle = angle; }
double QVDbSweepOptions::startDraftDist() const { return m_pImpl->startDraftDist; }
void QVDbSweepOptions::setStartDraftDist(double distance) { m_pImpl->startDraftDist = distance; }
double QVDbSweepOptions::endDraftDist() const { return m_pImpl->endDraftDist; }
void QVDbSweepOptions::setEndDraftDist(double distance) { m_pImpl->endDraftDist = distance; }
double QVDbSweepOptions::twistAngle() const { return m_pImpl->twistAngle; }
void QVDbSweepOptions::setTwistAngle(double angle) { m_pImpl->twistAngle = angle; }
double QVDbSweepOptions::scaleFactor() const { return m_pImpl->scaleFactor; }
void QVDbSweepOptions::setScaleFactor(double factor) { m_pImpl->scaleFactor = factor; }
double QVDbSweepOptions::alignAngle() const { return m_pImpl->alignAngle; }
void QVDbSweepOptions::setAlignAngle(double angle) { m_pImpl->alignAngle = angle; }
QVDbSweepOptions::AlignOption QVDbSweepOptions::align() const { return m_pImpl->align; }
void QVDbSweepOptions::setAlign(AlignOption option) { m_pImpl->align = option; }
QVDbSweepOptions::MiterOption QVDbSweepOptions::miterOption() const { return m_pImpl->miterOption; }
void QVDbSweepOptions::setMiterOption(MiterOption option) { m_pImpl->miterOption = option; }
bool QVDbSweepOptions::alignStart() const { return m_pImpl->alignStart; }
void QVDbSweepOptions::setAlignStart(bool value) { m_pImpl->alignStart = value; }
bool QVDbSweepOptions::bank() const { return m_pImpl->bank; }
void QVDbSweepOptions::setBank(bool value) { m_pImpl->bank = value; }
bool QVDbSweepOptions::solid() const { return m_pImpl->solid; }
void QVDbSweepOptions::setSolid(bool value) { m_pImpl->solid = value; }
bool QVDbSweepOptions::checkIntersections() const { return m_pImpl->checkIntersections; }
void QVDbSweepOptions::setCheckIntersections(bool value) { m_pImpl->checkIntersections = value; }
QVGePoint3d QVDbSweepOptions::basePoint() const { return m_pImpl->basePoint; }
void QVDbSweepOptions::setBasePoint(QVGePoint3d& point) { m_pImpl->basePoint = point; }
QVGeVector3d QVDbSweepOptions::twistRefVec() const { return m_pImpl->twistRefVec; }
void QVDbSweepOptions::setTwistRefVec(const QVGeVector3d& vector) { m_pImpl->twistRefVec = vector; }

// `matrix` is overwritten even when the result is false, so a caller that wants to keep its own
// matrix in that case must pass a copy.
bool QVDbSweepOptions::getSweepEntityTransform(QVGeMatrix3d& matrix) const {
  matrix = m_pImpl->sweepEntityTransform;
  return m_pImpl->sweepTransformComputed;
}

bool QVDbSweepOptions::getPathEntityTransform(QVGeMatrix3d& matrix) const {
  matrix = m_pImpl->pathEntityTransform;
  return m_pImpl->pathTransformComputed;
}

void QVDbSweepOptions::setSweepEntityTransform(QVGeMatrix3d& matrix) { m_pImpl->sweepEntityTransform = matrix; }

void QVDbSweepOptions::setPathEntityTransform(QVGeMatrix3d& matrix) { m_pImpl->pathEntityTransform = matrix; }
