#include <QV/Wrapper/OdDbSubDMesh.h>

#include <QV/Db/DbSubDMesh.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbFace.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbSubDMesh, QVDbSubDMesh)

OdResult OdDbSubDMesh::subExplode(OdArray<OdSmartPtr<OdRxObject>>& pieces) const {
  auto* mesh = facade::engineAs<QVDbSubDMesh>(engineObject());
  QVArray<QVRxObject*> engine;
  for (const OdSmartPtr<OdRxObject>& piece : pieces)
    engine.push_back(piece.isNull() ? nullptr : piece->engineObject());
  const unsigned held = engine.size();
  const QVDB::ErrorStatus status = facade::engineCall([&] { return mesh->subExplode(engine); });
  OdResult result = eOk;
  try {
    result = WrapHelper::ToOd(status);
  } catch (...) {
    // The caller's array stays as it was; the faces made are nobody's.
    for (unsigned i = held; i < engine.size(); ++i)
      delete engine[i];
    throw;
  }
  pieces.resize(engine.size());
  for (unsigned i = 0; i < engine.size(); ++i)
    pieces[i] = OdSmartPtr<OdRxObject>(Memory::alloc<OdDbFace>(engine[i]));
  return result;
}
