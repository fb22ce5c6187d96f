// QVDbHyperlinkCollectionImpl: the engine's hyperlink collection, holding its
// hyperlinks by value.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/DbHyperlinkCollection.h>

#include "Objects/DbHyperlinkImpl.h"

// Owns its links outright: adding one builds a new object from the three texts, and removing one
// destroys it.
class QVDbHyperlinkCollectionImpl : public QVDbHyperlinkCollection {
 public:
  QVDbHyperlinkCollectionImpl() = default;
  ~QVDbHyperlinkCollectionImpl() override;

  // Not implemented.
  void addAt(int index, const QVDbHyperlink* link) override;
  void addAt(int index, const QVDB::String& name, const QVDB::String& description,
             const QVDB::String& subLocation) override;
  void addHead(const QVDB::String& name, const QVDB::String& description, const QVDB::String& subLocation) override;
  void addTail(const QVDB::String& name, const QVDB::String& description, const QVDB::String& subLocation) override;
  // Signed on purpose of the range checks: a negative index compares as negative, and the last
  // index of an empty collection comes out as -1.
  int count() const override { return static_cast<int>(m_links.size()); }
  // Null when out of range. The link can be changed through the result although the method is
  // const.
  QVDbHyperlink* item(int index) const override;
  void removeAt(int index) override;
  void removeHead() override;
  void removeTail() override;

 private:
  QVArray<QVDbHyperlinkImpl> m_links;
};
