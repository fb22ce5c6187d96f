// The kernel's arrays: values (SArray), sorted values without duplicates
// (SSArray), pointers not owned (RPArray) and owned (PArray), and a grid of
// values (Array2). Growing reports failure instead of throwing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

template <class T>
class SArray {
 public:
  SArray() = default;
  // The growth step is a hint; storage grows as it needs.
  explicit SArray(std::size_t capacity, std::size_t growth = 0) {
    (void)growth;
    Reserve(capacity);
  }
  SArray(std::initializer_list<T> values) : m_items(values) {}

  std::size_t Count() const { return m_items.size(); }
  std::size_t size() const { return m_items.size(); }
  bool IsEmpty() const { return m_items.empty(); }
  T& operator[](std::size_t i) { return m_items[i]; }
  const T& operator[](std::size_t i) const { return m_items[i]; }
  T* GetAddr() { return m_items.data(); }
  const T* GetAddr() const { return m_items.data(); }
  typename std::vector<T>::iterator begin() { return m_items.begin(); }
  typename std::vector<T>::iterator end() { return m_items.end(); }
  typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
  typename std::vector<T>::const_iterator end() const { return m_items.end(); }

  // False, and the array as it was, when it cannot grow.
  bool Add(const T& value) {
    try {
      m_items.push_back(value);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  bool Insert(std::size_t at, const T& value) {
    try {
      m_items.insert(m_items.begin() + std::ptrdiff_t(std::min(at, m_items.size())), value);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  bool Reserve(std::size_t capacity) {
    try {
      m_items.reserve(capacity);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  // New elements are value-initialised.
  bool SetCount(std::size_t count) {
    try {
      m_items.resize(count);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  void RemoveAt(std::size_t at) {
    if (at < m_items.size())
      m_items.erase(m_items.begin() + std::ptrdiff_t(at));
  }
  // Count 0; the storage stays.
  void Clear() { m_items.clear(); }
  // Count 0 and no storage.
  void Flush() { std::vector<T>().swap(m_items); }
  void Reverse() { std::reverse(m_items.begin(), m_items.end()); }
  T& Last() { return m_items.back(); }
  const T& Last() const { return m_items.back(); }
  std::vector<T>& vector() { return m_items; }
  const std::vector<T>& vector() const { return m_items; }

  friend bool operator==(const SArray& a, const SArray& b) { return a.m_items == b.m_items; }
  friend bool operator!=(const SArray& a, const SArray& b) { return a.m_items != b.m_items; }

 private:
  std::vector<T> m_items;
};

// Kept in ascending order of `<`; a value equal to one held is refused.
template <class T>
class SSArray : public SArray<T> {
 public:
  using SArray<T>::SArray;
  // False for a duplicate (nothing added) and when the array cannot grow.
  bool Add(const T& value) {
    std::vector<T>& items = this->vector();
    const auto at = std::lower_bound(items.begin(), items.end(), value);
    if (at != items.end() && !(value < *at))
      return false;
    return SArray<T>::Insert(std::size_t(at - items.begin()), value);
  }
  // The index of the value, or -1.
  std::ptrdiff_t Find(const T& value) const {
    const std::vector<T>& items = this->vector();
    const auto at = std::lower_bound(items.begin(), items.end(), value);
    return at != items.end() && !(value < *at) ? at - items.begin() : -1;
  }

 private:
  using SArray<T>::Insert;
};

// Pointers the array does not own; entries may be null.
template <class T>
class RPArray {
 public:
  RPArray() = default;
  explicit RPArray(std::size_t capacity, std::size_t growth = 0) {
    (void)growth;
    try {
      m_items.reserve(capacity);
    } catch (const std::bad_alloc&) {
    }
  }
  RPArray(const RPArray&) = default;
  RPArray& operator=(const RPArray&) = default;
  virtual ~RPArray() = default;

  std::size_t Count() const { return m_items.size(); }
  std::size_t size() const { return m_items.size(); }
  bool IsEmpty() const { return m_items.empty(); }
  T* operator[](std::size_t i) const { return m_items[i]; }
  T*& operator[](std::size_t i) { return m_items[i]; }
  typename std::vector<T*>::const_iterator begin() const { return m_items.begin(); }
  typename std::vector<T*>::const_iterator end() const { return m_items.end(); }

  bool Add(T* item) {
    try {
      m_items.push_back(item);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  bool Insert(std::size_t at, T* item) {
    try {
      m_items.insert(m_items.begin() + std::ptrdiff_t(std::min(at, m_items.size())), item);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  // The entry leaves the array; the object stays.
  T* DetachAt(std::size_t at) {
    if (at >= m_items.size())
      return nullptr;
    T* item = m_items[at];
    m_items.erase(m_items.begin() + std::ptrdiff_t(at));
    return item;
  }
  std::ptrdiff_t IndexOf(const T* item) const {
    const auto at = std::find(m_items.begin(), m_items.end(), item);
    return at == m_items.end() ? -1 : at - m_items.begin();
  }
  // The entries leave the array; the objects stay.
  void DetachAll() { m_items.clear(); }
  virtual void Clear() { m_items.clear(); }
  void Reverse() { std::reverse(m_items.begin(), m_items.end()); }

 protected:
  std::vector<T*> m_items;
};

// Owns its entries: removing one or destroying the array deletes it.
template <class T>
class PArray : public RPArray<T> {
 public:
  using RPArray<T>::RPArray;
  PArray() = default;
  PArray(const PArray&) = delete;
  PArray& operator=(const PArray&) = delete;
  PArray(PArray&& other) noexcept { std::swap(this->m_items, other.m_items); }
  PArray& operator=(PArray&& other) noexcept {
    Clear();
    std::swap(this->m_items, other.m_items);
    return *this;
  }
  ~PArray() override { Clear(); }

  void RemoveAt(std::size_t at) { delete this->DetachAt(at); }
  // Puts `item` in place of the entry, deleting the one there.
  void SetAt(std::size_t at, T* item) {
    if (at < this->m_items.size()) {
      delete this->m_items[at];
      this->m_items[at] = item;
    }
  }
  void Clear() override {
    std::vector<T*> items;
    std::swap(items, this->m_items);
    for (T* item : items)
      delete item;
  }
};

// Rows × columns of values, row by row.
template <class T>
class Array2 {
 public:
  Array2() = default;
  Array2(std::size_t rows, std::size_t columns) { SetSize(rows, columns); }
  bool SetSize(std::size_t rows, std::size_t columns) {
    try {
      m_items.assign(rows * columns, T());
    } catch (const std::bad_alloc&) {
      return false;
    }
    m_rows = rows;
    m_columns = columns;
    return true;
  }
  std::size_t Rows() const { return m_rows; }
  std::size_t Columns() const { return m_columns; }
  T& operator()(std::size_t row, std::size_t column) { return m_items[row * m_columns + column]; }
  const T& operator()(std::size_t row, std::size_t column) const { return m_items[row * m_columns + column]; }

 private:
  std::vector<T> m_items;
  std::size_t m_rows = 0;
  std::size_t m_columns = 0;
};
