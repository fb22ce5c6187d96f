/*
 * Constructing an ExPageController throws OdError with eNotImplementedYet, so none can exist.
 */
#include <QV/Wrapper/ExPageController.h>

#include "FacadeBoundary.h"

ExPageController::ExPageController() { facade::notImplemented(); }
