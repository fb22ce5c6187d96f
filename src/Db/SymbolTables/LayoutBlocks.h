// What layouts need of their blocks: the entities a block holds, in block
// order, and the block's link back to its layout. The built-in answers know
// no block: its entities are not known (a layout then keeps the viewport
// lists a file gave it) and the link back is the layout of the layout
// dictionary that names the block. The block table records install their
// own answers when their class is registered, and hand the built-in ones
// whatever does not open as a record.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbObjectIdArray.h>

class QVDbLayoutBlocks {
 public:
  virtual ~QVDbLayoutBlocks() = default;

  // False when `block` does not open as a block; otherwise `ids` holds the
  // ids of its entities, erased ones included.
  virtual bool entityIds(const QVDbObjectId& block, QVDbObjectIdArray& ids) const;
  // The layout the block belongs to; null for none.
  virtual QVDbObjectId layoutId(const QVDbObjectId& block) const;
  // Binds the block to the layout; logic_error "File needs recovery." when
  // the block does not open.
  virtual void setLayoutId(const QVDbObjectId& block, const QVDbObjectId& layout) const;

  // The answers in use.
  static const QVDbLayoutBlocks& current();
  // Replaces them; null brings back the built-in ones. Not owned.
  static void install(const QVDbLayoutBlocks* blocks);
};
