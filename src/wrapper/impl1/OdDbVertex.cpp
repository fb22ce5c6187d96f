/*
 * Constructs the wrapper around a newly created QVDbVertex, passed to the base class as a
 * QVRxObject pointer.
 */
#include <QV/Wrapper/OdDbVertex.h>

#include <QV/Db/DbVertex.h>

#include "FacadeBoundary.h"

OdDbVertex::OdDbVertex() : OdDbEntity(facade::engineCall([] { return static_cast<QVRxObject*>(new QVDbVertex); })) {}
