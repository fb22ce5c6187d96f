// QVIdComplexEntity: a piece of a documentation view's geometry
// (ACIDCOMPLEXENTITY) as lists of line, circle and arc records, which only
// a DWG file gives it.
#pragma once

#include <QV/Db/DbEntity.h>
#include <QV/Db/IdViewMembers.h>

class QVIdComplexEntityImpl;

class QVIdComplexEntity : public QVDbEntity {
  QV_ID_VIEW_MEMBERS(QVIdComplexEntity, QVIdComplexEntityImpl)
};
