// Entities that belong to no drawing (what an explode makes, a copy in world
// coordinates): the facade frees nothing, so whoever made them deletes their
// engine objects.
#pragma once

#include <QV/Wrapper/OdArray.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbHatch.h>
#include <QV/Wrapper/OdRxObject.h>
#include <QV/Wrapper/OdSmartPtr.h>

#include <exception>

// The engine hands the pieces of a hatch that lies in a drawing to that
// drawing, which deletes them when it closes; any other explode leaves its
// pieces to the caller.
inline bool PiecesBelongToTheDrawing(const OdDbEntity& exploded) {
  return exploded.isKindOf(OdDbHatch::desc()) && !exploded.database().isNull();
}

class LoosePieces {
 public:
  LoosePieces() = default;
  LoosePieces(const LoosePieces&) = delete;
  LoosePieces& operator=(const LoosePieces&) = delete;
  ~LoosePieces() {
    if (m_drawingOwns)
      return;
    for (unsigned i = 0; i < m_pieces.size(); ++i)
      if (!m_pieces[i].isNull())
        delete m_pieces[i]->engineObject();
  }
  // False when the entity does not explode.
  bool Explode(const OdDbEntity& ent) {
    m_drawingOwns = PiecesBelongToTheDrawing(ent);
    try {
      return ent.explode(m_pieces) == eOk;
    } catch (const std::exception&) {
      return false;
    }
  }
  // Filled by the caller's own explode.
  OdArray<OdSmartPtr<OdRxObject>>& pieces() { return m_pieces; }
  unsigned size() const { return m_pieces.size(); }
  OdRxObject* at(unsigned i) const { return m_pieces[i].get(); }

 private:
  OdArray<OdSmartPtr<OdRxObject>> m_pieces;
  bool m_drawingOwns = false;
};

// One entity of no drawing, deleted with the holder.
class LooseCopy {
 public:
  explicit LooseCopy(OdDbEntity* copy) : m_copy(copy) {}
  LooseCopy(const LooseCopy&) = delete;
  LooseCopy& operator=(const LooseCopy&) = delete;
  ~LooseCopy() {
    if (m_copy)
      delete m_copy->engineObject();
  }
  OdDbEntity* get() const { return m_copy; }

 private:
  OdDbEntity* m_copy;
};
