// QVBaseDictionaryImpl: an ordered and indexed container of keyed items, the
// body of the drawing's dictionaries and of the symbol tables' name index.
//
// The items keep their insertion order and their slot numbers for good: an
// item is appended and never moved, so a slot number stays valid as long as
// the container lives. Beside the items an index holds the slot numbers of
// the live items; while it is sorted (isSorted()) it is in key order, and
// key lookups are binary searches over it. Loading appends without sorting
// and leaves the sort to the first lookup.
//
// An item type provides getKey() (a key, or a value comparable as one) and
// getVal(); Less orders the keys. QVBaseDictItem is the item that stores
// both.
#pragma once

#include <QV/Base/Array.h>

#include <algorithm>

template <class Key, class Value>
class QVBaseDictItem {
 public:
  QVBaseDictItem() = default;
  QVBaseDictItem(const Key& key, const Value& value) : m_key(key), m_val(value) {}

  const Key& getKey() const { return m_key; }
  void setKey(const Key& key) { m_key = key; }
  const Value& getVal() const { return m_val; }
  void setVal(const Value& value) { m_val = value; }

 private:
  Key m_key;
  Value m_val;
};

template <class Key, class Value, class Less, class Item>
class QVBaseDictionaryImpl {
 public:
  using Items = QVArray<Item>;
  using Index = QVArray<unsigned>;

  // Orders slot numbers by the keys of their items. A slot number outside
  // the items throws out_of_range "Out of range": only a damaged index has
  // one.
  class DictPr {
   public:
    explicit DictPr(const Items& items) : m_items(items) {}
    bool operator()(unsigned a, unsigned b) const { return Less()(m_items.at(a).getKey(), m_items.at(b).getKey()); }
    bool operator()(unsigned a, const Key& key) const { return Less()(m_items.at(a).getKey(), key); }
    bool operator()(const Key& key, unsigned b) const { return Less()(key, m_items.at(b).getKey()); }

   private:
    const Items& m_items;
  };

  QVBaseDictionaryImpl() = default;
  QVBaseDictionaryImpl(const QVBaseDictionaryImpl&) = default;
  QVBaseDictionaryImpl& operator=(const QVBaseDictionaryImpl&) = default;
  virtual ~QVBaseDictionaryImpl() = default;

  // Sorts the index once, when it is not sorted. Equal keys may come out in
  // either order.
  virtual void sort() const {
    if (m_sorted)
      return;
    std::sort(m_index.begin(), m_index.end(), DictPr(m_items));
    m_sorted = true;
  }

  // `pos` is set to the first index element whose key is not less than
  // `key` (the end of the index when there is none); true when that
  // element's key equals `key`. Sorts first.
  bool find(const Key& key, unsigned*& pos) const {
    sort();
    const DictPr less(m_items);
    pos = std::lower_bound(m_index.begin(), m_index.end(), key, less);
    return pos != m_index.end() && !less(key, *pos);
  }

  // The first index element, in the index's present order, whose item holds
  // `value`; the end of the index and false when there is none. Does not
  // sort.
  bool find(const Value& value, unsigned*& pos) const {
    for (pos = m_index.begin(); pos != m_index.end(); ++pos)
      if (m_items.at(*pos).getVal() == value)
        return true;
    return false;
  }

  // Appends `item` and enters its slot at `pos` of the index (a position that
  // find gave, so that a sorted index stays sorted); the new slot number.
  unsigned insertAt(unsigned* pos, const Item& item) {
    const unsigned at = static_cast<unsigned>(pos - m_index.begin());
    m_items.push_back(item);
    const unsigned slot = m_items.size() - 1;
    m_index.insert(m_index.begin() + at, slot);
    return slot;
  }

  // Appends `item` with its slot at the end of the index, as loading does;
  // the index stays sorted only while it holds one element.
  unsigned append(const Item& item) {
    m_items.push_back(item);
    const unsigned slot = m_items.size() - 1;
    m_index.push_back(slot);
    if (slot != 0)
      m_sorted = false;
    return slot;
  }

  // Appends `item` as a slot without an index element.
  unsigned appendCleared(const Item& item) {
    m_items.push_back(item);
    return m_items.size() - 1;
  }

  // Takes the index element at `pos` out (later ones move forward) and
  // empties its slot, which stays.
  void remove(unsigned* pos) {
    const unsigned slot = *pos;
    m_index.erase(pos);
    m_items.at(slot) = Item();
  }

  // As remove, and the slot goes too when it is the last one: an item
  // appended and taken out again leaves the container as it was.
  void removeWithSlot(unsigned* pos) {
    const unsigned slot = *pos;
    remove(pos);
    if (slot + 1 == m_items.size())
      m_items.pop_back();
  }

  // Files the item of `oldKey` under `newKey`: false, with nothing changed,
  // when `oldKey` is not there or `newKey` is. The slot stays where it is.
  template <class SetKey>
  bool resetKey(const Key& oldKey, const Key& newKey, SetKey setKey) {
    unsigned* pos = nullptr;
    if (!find(oldKey, pos))
      return false;
    const unsigned at = static_cast<unsigned>(pos - m_index.begin());
    const unsigned slot = *pos;
    m_index.erase(pos);
    unsigned* target = nullptr;
    if (find(newKey, target)) {
      m_index.insert(m_index.begin() + at, slot);
      return false;
    }
    const unsigned targetAt = static_cast<unsigned>(target - m_index.begin());
    setKey(m_items.at(slot), newKey);
    m_index.insert(m_index.begin() + targetAt, slot);
    return true;
  }
  bool resetKey(const Key& oldKey, const Key& newKey) {
    return resetKey(oldKey, newKey, [](Item& item, const Key& key) { item.setKey(key); });
  }

  // Room for `count` items and index elements; nothing where there is room.
  void reserve(unsigned count) {
    m_items.reserve(count);
    m_index.reserve(count);
  }

  // No items, a sorted empty index.
  void clear() {
    m_items.clear();
    m_index.clear();
    m_sorted = true;
  }

  unsigned numEntries() const { return m_index.size(); }
  const Items& items() const { return m_items; }
  Items& items() { return m_items; }
  const Index& index() const { return m_index; }
  bool isSorted() const { return m_sorted; }
  void setSorted(bool sorted) const { m_sorted = sorted; }
  // The index as a copy of the container had it, over the same items; false,
  // nothing changed, when a slot lies outside the items.
  bool setIndex(const Index& index, bool sorted) {
    for (unsigned slot : index)
      if (slot >= m_items.size())
        return false;
    m_index = index;
    m_sorted = sorted;
    return true;
  }

 protected:
  // The index is sorted by const lookups.
  mutable bool m_sorted = true;
  Items m_items;
  mutable Index m_index;
};
