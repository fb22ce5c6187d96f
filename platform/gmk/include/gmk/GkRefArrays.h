// Arrays of counted kernel items (IFC_Array: one reference per element) and
// of pointers owned elsewhere (FDPArray).
#pragma once

#include <gmk/GkArrays.h>
#include <gmk/GkItem.h>

#include <cstddef>
#include <vector>

template <class T>
using FDPArray = RPArray<T>;

template <class T>
class IFC_Array {
 public:
  IFC_Array() = default;
  explicit IFC_Array(std::size_t growth) { (void)growth; }
  IFC_Array(const IFC_Array& other) : m_items(other.m_items) {
    for (T* item : m_items)
      if (item)
        item->AddRef();
  }
  IFC_Array& operator=(const IFC_Array& other) {
    if (this != &other) {
      IFC_Array copy(other);
      std::swap(m_items, copy.m_items);
    }
    return *this;
  }
  ~IFC_Array() { Clear(); }

  std::size_t Count() const { return m_items.size(); }
  bool IsEmpty() const { return m_items.empty(); }
  T* operator[](std::size_t i) const { return m_items[i]; }
  // Takes one reference of the item (null is kept as an entry).
  void Add(T* item) {
    m_items.push_back(item);
    if (item)
      item->AddRef();
  }
  // Gives up the reference of that entry; the later ones move up.
  void RemoveAt(std::size_t at) {
    if (at >= m_items.size())
      return;
    T* item = m_items[at];
    m_items.erase(m_items.begin() + std::ptrdiff_t(at));
    if (item)
      item->Release();
  }
  std::ptrdiff_t IndexOf(const T* item) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
      if (m_items[i] == item)
        return std::ptrdiff_t(i);
    return -1;
  }
  // Gives up the array's references.
  void Clear() {
    std::vector<T*> items;
    std::swap(items, m_items);
    for (T* item : items)
      if (item)
        item->Release();
  }
  typename std::vector<T*>::const_iterator begin() const { return m_items.begin(); }
  typename std::vector<T*>::const_iterator end() const { return m_items.end(); }

 private:
  std::vector<T*> m_items;
};
