// QVDbXrecordIterator: walks the values of an xrecord: start, done, next,
// the current group code and a result buffer of the current value. It owns
// its implementation, which knows the layout of the xrecord's bytes; an
// iterator sees the xrecord's data live, and any change to the values makes
// it invalid.
#pragma once

#include <QV/Base/RxObject.h>

struct resbuf;
class QVDbDatabase;
class QVDbXrecord;
class QVDbXrecordIteratorImpl;

class QVDbXrecordIterator : public QVRxObject {
 public:
  // Over no data: done at once.
  QVDbXrecordIterator();
  // At the first value of the xrecord.
  explicit QVDbXrecordIterator(const QVDbXrecord* xrecord);
  // Takes ownership of `impl`.
  explicit QVDbXrecordIterator(QVDbXrecordIteratorImpl* impl);
  QVDbXrecordIterator(const QVDbXrecordIterator&) = delete;
  QVDbXrecordIterator& operator=(const QVDbXrecordIterator&) = delete;
  ~QVDbXrecordIterator() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  void start();
  bool done() const;
  // True while a value follows.
  bool next();
  // out_of_range "Out of range" past the end.
  int curRestype() const;
  // A new resbuf that the caller releases with relRb; null for a value
  // whose code has no type. The database is not used.
  resbuf* getCurResbuf(QVDbDatabase* database = nullptr) const;

  static QVRxClass* desc();
  // Throws runtime_error: iterators come from their xrecord.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();

 private:
  QVDbXrecordIteratorImpl* m_pImpl;
};
