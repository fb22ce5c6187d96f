#include <QV/Wrapper/OdDbPageController.h>

#include "FacadeBoundary.h"

int OdDbPageController::pagingType() const { facade::notImplemented(); }
