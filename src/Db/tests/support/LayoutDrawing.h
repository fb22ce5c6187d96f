// A database holding what layouts work with: the named-objects dictionary
// with its layout dictionary, the view table, the viewport table with an
// "*Active" record, and two blocks for the model and the paper space, named
// so by the header. How layouts learn of the blocks is the drawing's mode:
// the test names each block's entities (the default), the block records
// answer for themselves, or the blocks are objects of no block class, whose
// entities are not known. The drawing registers the viewport class while it
// lives.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbObjectIdArray.h>
#include <QV/Db/DbDatabase.h>

#include "SymbolTables/LayoutBlocks.h"

#include <map>

class QVDbDictionary;
class QVDbEntity;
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
  enum Blocks {
    // Block records whose entities `blocks` names.
    kNamedBlocks,
    // Block records that answer with their own entity lists.
    kRecordBlocks,
    // Objects of no block class.
    kUnknownBlocks,
  };

  explicit LayoutDrawing(Blocks mode = kNamedBlocks);
  ~LayoutDrawing();
  LayoutDrawing(const LayoutDrawing&) = delete;
  LayoutDrawing& operator=(const LayoutDrawing&) = delete;

  QVDbDictionary* layouts() const;
  QVDbViewTable* views() const;
  QVDbViewportTable* viewports() const;
  // Another block, with no entities yet.
  QVDbObjectId addBlock();
  // A new layout of the name and block, in the layout dictionary.
  QVDbLayout* addLayout(const wchar_t* name, const QVDbObjectId& block);
  // A viewport owned by `block`, appended to its entities (a record of its
  // own blocks appends it to its list), with the DXF number and status given.
  QVDbViewport* addViewport(const QVDbObjectId& block, short number = -1, short status = -1);
  // An entity that is no viewport, appended to the block's entities.
  QVDbObjectId addEntity(const QVDbObjectId& block);
  // An id of the database without an object (as records of types without a
  // class are read), appended to the block's entities; not with record
  // blocks.
  QVDbObjectId addClasslessEntity(const QVDbObjectId& block);

  QVDbDatabase db{false, false};
  FakeLayoutBlocks blocks;
  QVDbObjectId modelSpace;
  QVDbObjectId paperSpace;
  QVDbObjectId activeViewport;

 private:
  // Appends the entity to the block as the mode says.
  QVDbObjectId append(const QVDbObjectId& block, QVDbEntity* entity);

  Blocks m_mode;
  const QVDbLayoutBlocks* m_previousBlocks = nullptr;
  // The viewport class is registered for the drawing's life only: the
  // engine does not read viewports from files yet.
  bool m_registeredViewports = false;
};

}  // namespace qvtest
