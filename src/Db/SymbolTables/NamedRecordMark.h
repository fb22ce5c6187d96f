// A record a DXF file names where a DWG file holds a hard pointer to it (an
// entity's layer, linetype or text style, a reference's or a dimension's
// block, a layer's linetype) is marked as that pointer marks it: the end of a
// read without VISRETAIN keeps the records of external references that
// objects use.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbFiler.h>
#include <QV/Db/DbFilerController.h>

namespace QVDB {

inline void markNamedRecord(QVDbFilerController* controller, const QVDbObjectId& id) {
  if (controller != nullptr && !id.isNull())
    controller->addReference(id, QVDB::kHardPointerRef);
}

inline void markNamedRecord(QVDbFiler* filer, const QVDbObjectId& id) {
  if (filer != nullptr && filer->filerType() == QVDB::kFileFiler)
    markNamedRecord(filer->controller(), id);
}

}  // namespace QVDB
