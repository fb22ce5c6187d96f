// QVIdViewLine: a line of a documentation view (ACIDVIEWLINE), bound to the
// paper-space viewport that shows it.
#pragma once

#include <QV/Db/DbLine.h>
#include <QV/Db/IdViewMembers.h>

class QVIdViewLineImpl;

class QVIdViewLine : public QVDbLine {
  QV_ID_VIEW_MEMBERS(QVIdViewLine, QVIdViewLineImpl)
};
