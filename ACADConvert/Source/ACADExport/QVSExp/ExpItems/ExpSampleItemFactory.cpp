#include "ExpSampleItemFactory.h"

bool ExpBaseFactory::bExpAsPolyline = true;
