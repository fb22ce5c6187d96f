// How dimensions and leaders reach the engine record of a facade
// dimension-style record they fill.
#pragma once

#include <QV/Wrapper/OdDbDimStyleTableRecord.h>
