// The review model of a Tarven 2D document. So far: the factory of its marks.
#pragma once

#include "Objects/Object.h"

namespace reviewer {

// A mark of the kind (4 circle, 5 ellipse, 6 rectangle, 8 rounded
// rectangle) with that id and a new 2D geometry part; null for other kinds.
IObject* CreateObject2D(unsigned kind, SimpleName id);

}  // namespace reviewer
