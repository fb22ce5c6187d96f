// An array of object ids.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>

using QVDbObjectIdArray = QVArray<QVDbObjectId>;
