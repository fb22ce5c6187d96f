/*
 * Gives the loft options value semantics over a heap-allocated field block that each object owns
 * alone. Getters and setters pass straight through to that block, without range checks and without
 * one option affecting another.
 */
#include <QV/Db/DbLoftOptions.h>

#include <QV/Base/Hooks.h>

#include "Solids/DbLoftOptionsImpl.h"

// The defaults come from the member initialisers of the block: both draft angles start at pi/2,
// both magnitudes at 0.
QVDbLoftOptions::QVDbLoftOptions() : m_pImpl(new QVDbLoftOptionsImpl) {}

// Copies the block, not the pointer; sharing it would make both destructors delete the same
// memory. Declaring this also means that temporaries are copied, not moved, so the source keeps
// its block.
QVDbLoftOptions::QVDbLoftOptions(const QVDbLoftOptions& other) : m_pImpl(new QVDbLoftOptionsImpl(*other.m_pImpl)) {}

QVDbLoftOptions::~QVDbLoftOptions() { delete m_pImpl; }

// Overwrites the fields inside the existing block, so nothing is allocated or freed and
// self-assignment changes nothing.
QVDbLoftOptions& QVDbLoftOptions::operator=(const QVDbLoftOptions& other) {
  *m_pImpl = *other.m_pImpl;
  return *this;
}

double QVDbLoftOptions::draftStart() const { return m_pImpl->draftStart; }
// Angles are in radians, as the default of 1.5707963267948966 shows; a value in degrees would be
// stored unchanged.
void QVDbLoftOptions::setDraftStart(double angle) { m_pImpl->draftStart = angle; }
double QVDbLoftOptions::draftEnd() const { return m_pImpl->draftEnd; }
void QVDbLoftOptions::setDraftEnd(double angle) { m_pImpl->draftEnd = angle; }
double QVDbLoftOptions::draftStartMag() const { return m_pImpl->draftStartMag; }
void QVDbLoftOptions::setDraftStartMag(double magnitude) { m_pImpl->draftStartMag = magnitude; }
double QVDbLoftOptions::draftEndMag() const { return m_pImpl->draftEndMag; }
void QVDbLoftOptions::setDraftEndMag(double magnitude) { m_pImpl->draftEndMag = magnitude; }
bool QVDbLoftOptions::arcLengthParam() const { return m_pImpl->arcLengthParam; }
void QVDbLoftOptions::setArcLengthParam(bool value) { m_pImpl->arcLengthParam = value; }
bool QVDbLoftOptions::noTwist() const { return m_pImpl->noTwist; }
void QVDbLoftOptions::setNoTwist(bool value) { m_pImpl->noTwist = value; }
bool QVDbLoftOptions::alignDirection() const { return m_pImpl->alignDirection; }
void QVDbLoftOptions::setAlignDirection(bool value) { m_pImpl->alignDirection = value; }
bool QVDbLoftOptions::simplify() const { return m_pImpl->simplify; }
void QVDbLoftOptions::setSimplify(bool value) { m_pImpl->simplify = value; }
bool QVDbLoftOptions::closed() const { return m_pImpl->closed; }
void QVDbLoftOptions::setClosed(bool value) { m_pImpl->closed = value; }
bool QVDbLoftOptions::ruled() const { return m_pImpl->ruled; }
void QVDbLoftOptions::setRuled(bool value) { m_pImpl->ruled = value; }
bool QVDbLoftOptions::virtualGuide() const { return m_pImpl->virtualGuide; }
void QVDbLoftOptions::setVirtualGuide(bool value) { m_pImpl->virtualGuide = value; }
// Starts as the enumerator with value 0 until setNormal is called.
QVDbLoftOptions::NormalOption QVDbLoftOptions::normal() const { return m_pImpl->normal; }
void QVDbLoftOptions::setNormal(NormalOption option) { m_pImpl->normal = option; }

bool QVDbLoftOptions::periodic() const { QV_NOT_IMPLEMENTED("periodic"); }

void QVDbLoftOptions::setPeriodic(bool) { QV_NOT_IMPLEMENTED("setPeriodic"); }
