#include <QV/Db/IdViewLine.h>

#include "Rendering/IdViewClass.h"
#include "Rendering/IdViewLineImpl.h"

QV_ID_VIEW_CLASS(QVIdViewLine, QVDbLine, QVIdViewLineImpl, QVDbLine, L"AcIdViewLine", L"ACIDVIEWLINE")
