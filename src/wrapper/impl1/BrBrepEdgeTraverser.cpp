#include <QV/Wrapper/BrBrepEdgeTraverser.h>

#include "FacadeBoundary.h"

BrBrepEdgeTraverser::BrBrepEdgeTraverser() { facade::notImplemented(); }
