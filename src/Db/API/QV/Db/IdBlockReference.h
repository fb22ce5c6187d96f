// QVIdBlockReference: a block reference of a documentation view
// (ACIDBLOCKREFERENCE): the view's geometry as a block, bound to the
// paper-space viewport that shows it.
#pragma once

#include <QV/Db/DbBlockReference.h>
#include <QV/Db/IdViewMembers.h>

class QVIdBlockReferenceImpl;

class QVIdBlockReference : public QVDbBlockReference {
  QV_ID_VIEW_MEMBERS(QVIdBlockReference, QVIdBlockReferenceImpl)
};
