/*
 * Edits and reads an array of hyperlinks by zero-based index. Positions outside the array are
 * ignored, or give null from item(), and the head and tail removals rely on those checks.
 */
#include "Objects/DbHyperlinkCollectionImpl.h"

#include <QV/Base/Hooks.h>

QVDbHyperlinkCollectionImpl::~QVDbHyperlinkCollectionImpl() = default;

void QVDbHyperlinkCollectionImpl::addAt(int, const QVDbHyperlink*) { QV_NOT_IMPLEMENTED("addAt"); }

void QVDbHyperlinkCollectionImpl::addAt(int index, const QVDB::String& name, const QVDB::String& description,
                                        const QVDB::String& subLocation) {
  // An index equal to the count is valid and appends: with 3 links, 3 inserts at the end and 4
  // does nothing.
  if (index < 0 || index > count())
    return;
  m_links.insert(m_links.begin() + index, QVDbHyperlinkImpl(name, description, subLocation));
}

void QVDbHyperlinkCollectionImpl::addHead(const QVDB::String& name, const QVDB::String& description,
                                          const QVDB::String& subLocation) {
  addAt(0, name, description, subLocation);
}

void QVDbHyperlinkCollectionImpl::addTail(const QVDB::String& name, const QVDB::String& description,
                                          const QVDB::String& subLocation) {
  m_links.push_back(QVDbHyperlinkImpl(name, description, subLocation));
}

QVDbHyperlink* QVDbHyperlinkCollectionImpl::item(int index) const {
  if (index < 0 || index >= count())
    return nullptr;
  // Points into the array, so the collection keeps ownership, and a later insertion or removal can
  // leave the pointer stale or on another link.
  return const_cast<QVDbHyperlinkImpl*>(m_links.data() + index);
}

void QVDbHyperlinkCollectionImpl::removeAt(int index) {
  if (index < 0 || index >= count())
    return;
  m_links.erase(m_links.begin() + index);
}

void QVDbHyperlinkCollectionImpl::removeHead() { removeAt(0); }

// On an empty collection this passes -1, which removeAt() ignores.
void QVDbHyperlinkCollectionImpl::removeTail() { removeAt(count() - 1); }
