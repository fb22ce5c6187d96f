// QVIdViewCircle: a circle of a documentation view (ACIDVIEWCIRCLE), bound
// to the paper-space viewport that shows it.
#pragma once

#include <QV/Db/DbCircle.h>
#include <QV/Db/IdViewMembers.h>

class QVIdViewCircleImpl;

class QVIdViewCircle : public QVDbCircle {
  QV_ID_VIEW_MEMBERS(QVIdViewCircle, QVIdViewCircleImpl)
};
