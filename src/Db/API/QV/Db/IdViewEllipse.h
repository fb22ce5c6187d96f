// QVIdViewEllipse: an ellipse of a documentation view (ACIDVIEWELLIPSE),
// bound to the paper-space viewport that shows it.
#pragma once

#include <QV/Db/DbEllipse.h>
#include <QV/Db/IdViewMembers.h>

class QVIdViewEllipseImpl;

class QVIdViewEllipse : public QVDbEllipse {
  QV_ID_VIEW_MEMBERS(QVIdViewEllipse, QVIdViewEllipseImpl)
};
