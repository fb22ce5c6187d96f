// Pieces an engine explode hands its caller to own: the pool takes them all
// before any is wrapped, so that a piece without a wrapper leaks nothing.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Wrapper/OdArray.h>
#include <QV/Wrapper/OdRxObject.h>

namespace facade {

// The engine objects of the wrappers in `pieces`, in order.
QVArray<QVRxObject*> engineObjectsOf(const OdArray<OdSmartPtr<OdRxObject>>& pieces);

// Entries from `first` on are the engine's new pieces: each is stored in
// the pool, then wrapped under its most derived wrapper behind `pieces`.
void adoptPieces(const QVArray<QVRxObject*>& engine, unsigned first, OdArray<OdSmartPtr<OdRxObject>>& pieces);

}  // namespace facade
