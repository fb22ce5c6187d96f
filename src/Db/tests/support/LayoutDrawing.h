// A database holding what layouts work with: the named-objects dictionary
// with its layout dictionary, the view table, the viewport table with an
// "*Active" record, and two objects that stand for the model and the paper
// space block, named so by the header. With known blocks (the default) the
// drawing tells layouts which entities each block holds, as block records
// will; without, layouts see blocks as a drawing read from a file shows them
// today. The drawing registers the viewport class while it lives.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbObjectIdArray.h>
#include <QV/Db/DbDatabase.h>

#include "SymbolTables/LayoutBlocks.h"

#include <map>

class QVDbDictionary;
class QVDbLayout;
class QVDbViewTable;
class QVDbViewport;
class QVDbViewportTable;

namespace qvtest {

// Blocks whose entities a test names (a block it does not name does not
// open), and which keep the layout they are bound to as block records do.
class FakeLayoutBlocks : public QVDbLayoutBlocks {
 public:
  bool entityIds(const QVDbObjectId& block, QVDbObjectIdArray& ids) const override;
  // The bound layout; else the built-in answer.
  QVDbObjectId layoutId(const QVDbObjectId& block) const override;
  void setLayoutId(const QVDbObjectId& block, const QVDbObjectId& layout) const override;

  std::map<QVDbObjectId, QVDbObjectIdArray> entities;
  mutable std::map<QVDbObjectId, QVDbObjectId> bound;
};

class LayoutDrawing {
  // The classes first: the database makes its collections through them.
  bool m_classesRegistered;

 public:
  explicit LayoutDrawing(bool knownBlocks = true);
  ~LayoutDrawing();
  LayoutDrawing(const LayoutDrawing&) = delete;
  LayoutDrawing& operator=(const LayoutDrawing&) = delete;

  QVDbDictionary* layouts() const;
  QVDbViewTable* views() const;
  QVDbViewportTable* viewports() const;
  // Another object standing for a block, with no entities yet.
  QVDbObjectId addBlock();
  // A new layout of the name and block, in the layout dictionary.
  QVDbLayout* addLayout(const wchar_t* name, const QVDbObjectId& block);
  // A viewport owned by `block`, appended to its entities, with the DXF
  // number and status given.
  QVDbViewport* addViewport(const QVDbObjectId& block, short number = -1, short status = -1);
  // An entity that is no viewport, appended to the block's entities.
  QVDbObjectId addEntity(const QVDbObjectId& block);
  // An id of the database without an object (as records of types without a
  // class are read), appended to the block's entities.
  QVDbObjectId addClasslessEntity(const QVDbObjectId& block);

  QVDbDatabase db{false, false};
  FakeLayoutBlocks blocks;
  QVDbObjectId modelSpace;
  QVDbObjectId paperSpace;
  QVDbObjectId activeViewport;

 private:
  bool m_knownBlocks;
  // The viewport class is registered for the drawing's life only: the
  // engine does not read viewports from files yet.
  bool m_registeredViewports = false;
};

}  // namespace qvtest
