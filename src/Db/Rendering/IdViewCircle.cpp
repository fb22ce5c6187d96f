#include <QV/Db/IdViewCircle.h>

#include "Rendering/IdViewCircleImpl.h"
#include "Rendering/IdViewClass.h"

QV_ID_VIEW_CLASS(QVIdViewCircle, QVDbCircle, QVIdViewCircleImpl, QVDbCircle, L"AcIdViewCircle", L"ACIDVIEWCIRCLE")
