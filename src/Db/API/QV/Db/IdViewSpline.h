// QVIdViewSpline: a spline of a documentation view (ACIDVIEWSPLINE), bound
// to the paper-space viewport that shows it.
#pragma once

#include <QV/Db/DbSpline.h>
#include <QV/Db/IdViewMembers.h>

class QVIdViewSplineImpl;

class QVIdViewSpline : public QVDbSpline {
  QV_ID_VIEW_MEMBERS(QVIdViewSpline, QVIdViewSplineImpl)
};
