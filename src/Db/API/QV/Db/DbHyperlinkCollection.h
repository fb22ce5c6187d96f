// QVDbHyperlinkCollection: an ordered list of hyperlinks, which it owns.
#pragma once

#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>

class QVDbHyperlink;

class QVDbHyperlinkCollection : public QVRxObject {
 public:
  QVDbHyperlinkCollection() = default;
  ~QVDbHyperlinkCollection() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  virtual void addAt(int index, const QVDbHyperlink* link) = 0;
  // At 0..count() (count() appends); any other index adds nothing.
  virtual void addAt(int index, const QVDB::String& name, const QVDB::String& description,
                     const QVDB::String& subLocation) = 0;
  virtual void addHead(const QVDB::String& name, const QVDB::String& description,
                       const QVDB::String& subLocation) = 0;
  virtual void addTail(const QVDB::String& name, const QVDB::String& description,
                       const QVDB::String& subLocation) = 0;
  virtual int count() const = 0;
  // Valid until the collection changes; null outside it.
  virtual QVDbHyperlink* item(int index) const = 0;
  virtual void removeAt(int index) = 0;
  virtual void removeHead() = 0;
  virtual void removeTail() = 0;

  static QVRxClass* desc();
  // Throws: collections are made by the hyperlink extension.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
