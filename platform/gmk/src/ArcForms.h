// Arcs given by conjugate half-diameters, as affine maps make them.
#pragma once

#include <gmk/GkArc.h>

namespace gmk::detail {

// The arc centre + u·cos(t) + v·sin(t), t in [t1, t2], as a GkArc on its
// principal axes (its parameter shifted to match); null when it is flat.
GkArc* arcFromConjugate(const GkCartPoint& centre, const GkVector& u, const GkVector& v, double t1, double t2);

// The angle by which a parameter grows from direction `from` to direction
// `to` running in `sense`; in (0, 2π], a full turn when they agree.
double sweepBetween(double from, double to, int sense);

}  // namespace gmk::detail
