/*
 * Carries exploded pieces across the facade in both directions: wrappers to engine pointers, and
 * new engine objects to pooled wrappers.
 */
#include "ExplodedPieces.h"

#include <QV/Wrapper/CastObjectInternal.h>
#include <QV/Wrapper/Memory.h>

namespace facade {

QVArray<QVRxObject*> engineObjectsOf(const OdArray<OdSmartPtr<OdRxObject>>& pieces) {
  QVArray<QVRxObject*> engine;
  // A null piece keeps its place as a null entry, so indices agree on both sides.
  for (const OdSmartPtr<OdRxObject>& piece : pieces)
    engine.push_back(piece.isNull() ? nullptr : piece->engineObject());
  return engine;
}

void adoptPieces(const QVArray<QVRxObject*>& engine, unsigned first, OdArray<OdSmartPtr<OdRxObject>>& pieces) {
  if (Memory::_self == nullptr) {
    // Nothing could keep them: they go now.
    for (unsigned i = first; i < engine.size(); ++i)
      delete engine[i];
    throw OdError(eNoWrapperPool, QVWrapperMessages::kNoPool);
  }
  for (unsigned i = first; i < engine.size(); ++i)
    if (engine[i] != nullptr)
      Memory::store(engine[i]);
  // Null entries are passed over, so `pieces` may grow by fewer than engine.size() - first.
  for (unsigned i = first; i < engine.size(); ++i)
    if (engine[i] != nullptr)
      pieces.push_back(OdSmartPtr<OdRxObject>(castObjectInternal(engine[i])));
}

}  // namespace facade
