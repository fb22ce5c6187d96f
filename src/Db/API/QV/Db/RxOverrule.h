// Overrules: objects registered per runtime class that take over one kind of
// behaviour of that class's objects (the transformation of entities, for
// one), asked before the objects' own operation. The registry keeps, per
// class and kind, a list of overrules. Overruling is off unless switched on,
// and registering is not implemented, so every query finds nothing and the
// objects' own operations run.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>

#include <map>

class QVRxClass;

// The kinds of behaviour an overrule may take over.
enum OverrulingType : int {
  kPropertiesOverrule = 0,
  kOsnapOverrule = 1,
  kGripOverrule = 2,
  kSubentityOverrule = 3,
  kHighlightOverrule = 4,
  kDrawableOverrule = 5,
  kGeometryOverrule = 6,
  kTransformOverrule = 7,
  kObjectOverrule = 8,
  kVisibilityOverrule = 9,
  kOverrulingTypeCount = 10,
};

class QVRxOverrule : public QVRxObject {
 public:
  ~QVRxOverrule() override = default;

  // Whether the overrule takes part for `object`.
  virtual bool appliesTo(const QVRxObject* object) const = 0;

  static void setIsOverruling(bool on);
  static bool isOverruling();
  // eInvalidInput for a null class or overrule. Registering is not
  // implemented: the answer is eNotImplementedYet and nothing is kept.
  static QVDB::ErrorStatus addOverrule(QVRxClass* cls, QVRxOverrule* overrule, bool addAtLast = false);
  // eInvalidInput for a null class or overrule, else eOk: nothing is
  // registered, so nothing is left to remove.
  static QVDB::ErrorStatus removeOverrule(QVRxClass* cls, QVRxOverrule* overrule);
  // True.
  static bool hasOverrule(const QVRxObject* object, QVRxClass* overruleClass);

 private:
  static bool s_bIsOverruling;
};

// A node of an overrule list.
struct QVRxOverruleList {
  QVRxOverruleList() = default;
  QVRxOverruleList(QVRxOverrule* overrule, QVRxOverruleList* next, QVRxOverruleList* link)
      : m_overrule(overrule), m_next(next), m_link(link) {}

  QVRxOverrule* m_overrule = nullptr;
  QVRxOverruleList* m_next = nullptr;
  QVRxOverruleList* m_link = nullptr;
};

// The overrules of one class and kind: the nodes from the first up to the
// end node (which is not part of the walk), and a current node that walks
// move.
class QVRxOverruleIterator {
 public:
  QVRxOverruleIterator() = default;
  QVRxOverruleIterator(QVRxOverruleList* first, QVRxOverruleList* end)
      : m_first(first), m_end(end), m_current(first) {}

  bool isEmpty() const { return m_first == nullptr; }
  // From the current node on, the first overrule that applies to `object`;
  // the current node stays on it. Null, with the current node at the end,
  // when none applies.
  QVRxOverrule* getNextOverrule(const QVRxObject* object);

  QVRxOverruleList* first() const { return m_first; }
  QVRxOverruleList* end() const { return m_end; }
  QVRxOverruleList* current() const { return m_current; }
  void setCurrent(QVRxOverruleList* node) { m_current = node; }

  // Not implemented.
  void addAtFirst(QVRxOverrule* overrule);
  void addAtLast(QVRxOverrule* overrule);

 private:
  QVRxOverruleList* m_first = nullptr;
  QVRxOverruleList* m_end = nullptr;
  QVRxOverruleList* m_current = nullptr;
};

// One iterator per kind.
struct QVRxOverrulesArray {
  QVRxOverruleIterator m_iterators[kOverrulingTypeCount];
};

class QVRxOverruleInternals {
 public:
  // The registry, by runtime class.
  static std::map<const QVRxClass*, QVRxOverrulesArray> m_Overrules;

  // The overrules of the kind for the object's class; null while
  // overruling is off, for a null object or kind out of range, or when the
  // class has none of that kind. A class met for the first time while
  // overruling is on gets an empty entry.
  static QVRxOverruleIterator* getOverrulesIterator(const QVRxObject* object, OverrulingType kind);
  // Whether the registry has an entry for the object's class; the class
  // argument is not used.
  static bool hasOverrule(const QVRxObject* object, QVRxClass* unused);

  // Not implemented.
  static QVDB::ErrorStatus addOverrule(QVRxClass* cls, QVRxOverrule* overrule, bool addAtLast);
  static QVDB::ErrorStatus removeOverrule(QVRxClass* cls, QVRxOverrule* overrule);
  static QVDB::ErrorStatus addOverruleDirect(QVRxClass* cls, QVRxOverrule* overrule, bool addAtLast);
  static QVDB::ErrorStatus removeOverruleDirect(QVRxClass* cls, QVRxOverrule* overrule);
  static void clear(QVRxClass* cls);
  static void clear();
};

// Walks the overrules of one kind for an object from the first on, and puts
// the iterator's current node back afterwards, so that an overrule that
// transforms other objects of the class inside its own call leaves the
// outer walk where it was.
class QVRxOverruleWalk {
 public:
  explicit QVRxOverruleWalk(QVRxOverruleIterator& iterator)
      : m_iterator(iterator), m_saved(iterator.current()) {
    iterator.setCurrent(iterator.first());
  }
  ~QVRxOverruleWalk() { m_iterator.setCurrent(m_saved); }
  QVRxOverruleWalk(const QVRxOverruleWalk&) = delete;
  QVRxOverruleWalk& operator=(const QVRxOverruleWalk&) = delete;

 private:
  QVRxOverruleIterator& m_iterator;
  QVRxOverruleList* m_saved;
};

// The overrule after `from` in the walk of `iterator` that applies to
// `object` and is of class T; null when none follows. An overrule that is
// not in the list has no place in the walk and is followed by none.
template <class T>
T* nextOverruleAfter(QVRxOverruleIterator& iterator, const QVRxOverrule* from, const QVRxObject* object) {
  QVRxOverruleList* node = iterator.current();
  if (node == nullptr || node == iterator.end() || node->m_overrule != from) {
    node = iterator.first();
    while (node != nullptr && node != iterator.end() && node->m_overrule != from)
      node = node->m_next;
  }
  if (node == nullptr || node == iterator.end())
    return nullptr;
  for (iterator.setCurrent(node->m_next);;) {
    QVRxOverrule* next = iterator.getNextOverrule(object);
    if (next == nullptr)
      return nullptr;
    if (auto* typed = dynamic_cast<T*>(next))
      return typed;
    iterator.setCurrent(iterator.current()->m_next);
  }
}
