/*
 * Reports the entity type and the stored curve parameter.
 */
#include "GePointOnCurve3dImpl.h"

QVGe::EntityId QVGePointOnCurve3dImpl::type() const { return QVGe::kPointOnCurve3d; }

double QVGePointOnCurve3dImpl::parameter() const { return m_param; }
