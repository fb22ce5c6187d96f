// QVIdViewArc: an arc of a documentation view (ACIDVIEWARC), bound to the
// paper-space viewport that shows it.
#pragma once

#include <QV/Db/DbArc.h>
#include <QV/Db/IdViewMembers.h>

class QVIdViewArcImpl;

class QVIdViewArc : public QVDbArc {
  QV_ID_VIEW_MEMBERS(QVIdViewArc, QVIdViewArcImpl)
};
