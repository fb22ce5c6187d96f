#include <QV/Db/IdViewArc.h>

#include "Rendering/IdViewArcImpl.h"
#include "Rendering/IdViewClass.h"

QV_ID_VIEW_CLASS(QVIdViewArc, QVDbArc, QVIdViewArcImpl, QVDbArc, L"AcIdViewArc", L"ACIDVIEWARC")
