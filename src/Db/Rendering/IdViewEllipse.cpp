#include <QV/Db/IdViewEllipse.h>

#include "Rendering/IdViewClass.h"
#include "Rendering/IdViewEllipseImpl.h"

QV_ID_VIEW_CLASS(QVIdViewEllipse, QVDbEllipse, QVIdViewEllipseImpl, QVDbEllipse, L"AcIdViewEllipse",
                 L"ACIDVIEWELLIPSE")
