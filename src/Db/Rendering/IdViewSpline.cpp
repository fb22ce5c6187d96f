#include <QV/Db/IdViewSpline.h>

#include "Rendering/IdViewClass.h"
#include "Rendering/IdViewSplineImpl.h"

QV_ID_VIEW_CLASS(QVIdViewSpline, QVDbSpline, QVIdViewSplineImpl, QVDbSpline, L"AcIdViewSpline", L"ACIDVIEWSPLINE")
