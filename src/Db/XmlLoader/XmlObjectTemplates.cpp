/*
 * Tests a class against five entity classes by derivation, so that subclasses match as well; a
 * null class, or a listed class whose descriptor is null, gives no match.
 */
#include "XmlLoader/XmlObjectTemplates.h"

#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbFaceRecord.h>
#include <QV/Db/DbPolyFaceMeshVertex.h>
#include <QV/Db/DbSequenceEnd.h>

namespace XmlProcessor {

bool attachedByOwner(const QVRxClass* cls) {
  if (cls == nullptr)
    return false;
  for (QVRxClass* owned : {QVDbBlockBegin::desc(), QVDbBlockEnd::desc(), QVDbSequenceEnd::desc(),
                                 QVDbFaceRecord::desc(), QVDbPolyFaceMeshVertex::desc()})
    if (owned != nullptr && cls->isDerivedFrom(owned))
      return true;
  return false;
}

}  // namespace XmlProcessor
