// QVArray: the engine's growable array. Deep copies, doubling growth, and
// insertion/assignment that leave the capacity equal to the new size.
#pragma once

#include <QV/Base/Hooks.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Keeps the elements in one contiguous raw buffer whose first m_size places hold constructed
// objects. Operations that need a larger buffer copy into a second array, add to it there and swap
// it in, so the old elements stay intact if a copy throws and are destroyed with the temporary.
// Insertion appends at the end and rotates the new block into place; erasure swaps the tail
// forward and pops what is left over. A change of buffer makes earlier pointers and iterators
// invalid. operator[] does not test its index, while at, first and last throw out_of_range.
template <class T>
class QVArray {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;
  using size_type = unsigned;

  QVArray() noexcept = default;

  // The capacity must be at least other.size(), because copyFrom does not test it.
  QVArray(const QVArray& other, unsigned capacity) { copyFrom(other, capacity); }

  QVArray(const QVArray& other) { copyFrom(other, other.m_size); }

  QVArray(QVArray&& other) noexcept { swap(other); }

  QVArray(unsigned count, const T& value) {
    allocate(count);
    try {
      while (m_size < count)
        push_unchecked(value);
    } catch (...) {
      // The destructor does not run for a constructor that throws, so the elements built so far
      // and the buffer are released here.
      release();
      throw;
    }
  }

  ~QVArray() { release(); }

  QVArray& operator=(const QVArray& other) {
    if (this != &other) {
      // The copy is made before anything changes, so a throwing copy leaves this array as it was;
      // the old elements go with the temporary.
      QVArray copy(other);
      swap(copy);
    }
    return *this;
  }

  QVArray& operator=(QVArray&& other) noexcept {
    if (this != &other) {
      // Going through a temporary leaves the source empty and destroys the old elements here,
      // instead of handing them to the source.
      QVArray gone(std::move(other));
      swap(gone);
    }
    return *this;
  }

  void swap(QVArray& other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
  }

  // --- size and storage
  unsigned length() const noexcept { return m_size; }
  unsigned size() const noexcept { return m_size; }
  unsigned capacity() const noexcept { return m_capacity; }
  bool empty() const noexcept { return m_size == 0; }
  bool isEmpty() const noexcept { return m_size == 0; }
  T* data() noexcept { return m_data; }
  const T* data() const noexcept { return m_data; }
  T* begin() noexcept { return m_data; }
  T* end() noexcept { return m_data + m_size; }
  const T* begin() const noexcept { return m_data; }
  const T* end() const noexcept { return m_data + m_size; }

  // --- access
  T& operator[](unsigned i) noexcept { return m_data[i]; }
  const T& operator[](unsigned i) const noexcept { return m_data[i]; }

  T& at(unsigned i) {
    checkIndex(i);
    return m_data[i];
  }
  const T& at(unsigned i) const {
    checkIndex(i);
    return m_data[i];
  }
  T& first() {
    checkIndex(0);
    return m_data[0];
  }
  const T& first() const {
    checkIndex(0);
    return m_data[0];
  }
  T& last() {
    // Index 0 fails only when the array is empty, which is the case where m_size - 1 would wrap.
    checkIndex(0);
    return m_data[m_size - 1];
  }
  const T& last() const {
    checkIndex(0);
    return m_data[m_size - 1];
  }

  // --- growth
  void push_back(const T& value) {
    if (m_size < m_capacity) {
      push_unchecked(value);
      return;
    }
    // Copy into the bigger buffer before the old one goes: `value` may live in it.
    QVArray grown(*this, m_size == 0 ? 1u : 2u * m_size);
    grown.push_unchecked(value);
    swap(grown);
  }
  void push_back(T& value) { push_back(static_cast<const T&>(value)); }
  void push_back(T&& value) {
    if (m_size < m_capacity) {
      ::new (static_cast<void*>(m_data + m_size)) T(std::move(value));
      ++m_size;
      return;
    }
    // The elements are copied before value is moved from, so a value that lives in this array is
    // still copied whole at its old place.
    QVArray grown(*this, m_size == 0 ? 1u : 2u * m_size);
    ::new (static_cast<void*>(grown.m_data + grown.m_size)) T(std::move(value));
    ++grown.m_size;
    swap(grown);
  }

  T* append() {
    push_back(T());
    return m_data + m_size - 1;
  }

  // Appends `count` copies of `value` at once. The capacity grows as that
  // many push_back calls would grow it, doubling, and ends the same.
  void append(unsigned count, const T& value) {
    if (count == 0)
      return;
    // growFor may free the buffer that value refers to, so a copy is taken first.
    const T copy(value);
    growFor(count);
    fillTo(m_size + count, copy);
  }

  // Appends the elements of [first, last), which must not lie in this
  // array, growing as push_back of each would.
  void append(const T* first, const T* last) {
    const unsigned count = static_cast<unsigned>(last - first);
    if (count == 0)
      return;
    growFor(count);
    if constexpr (std::is_trivially_copyable_v<T>) {
      std::memcpy(static_cast<void*>(m_data + m_size), first, sizeof(T) * count);
      m_size += count;
    } else {
      for (const T* it = first; it != last; ++it)
        push_unchecked(*it);
    }
  }

  void pop_back() {
    // There is no test for an empty array; the caller must know that an element exists.
    --m_size;
    m_data[m_size].~T();
  }

  void resize(unsigned count, const T& value = T()) {
    if (count <= m_size) {
      erase(m_data + count, m_data + m_size);
      return;
    }
    // Growing builds a new buffer even when the capacity suffices, so value may refer to an
    // element of this array. The capacity never shrinks.
    QVArray grown(*this, m_capacity > count ? m_capacity : count);
    grown.fillTo(count, value);
    swap(grown);
  }

  void reserve(unsigned count) {
    if (m_capacity >= count)
      return;
    QVArray grown(*this, count);
    swap(grown);
  }

  T* insert(const T* pos, unsigned count, const T& value) {
    // The index is taken first because pos points into the buffer that the swap replaces. For 9
    // inserted at index 1 of {1, 2, 3}, grown becomes {1, 2, 3, 9} and the rotation gives {1, 9,
    // 2, 3}.
    const unsigned index = static_cast<unsigned>(pos - m_data);
    if (count == 0)
      return m_data + index;
    QVArray grown(*this, m_size + count);
    for (unsigned i = 0; i < count; ++i)
      grown.push_unchecked(value);
    const unsigned oldSize = m_size;
    swap(grown);
    return move_to_pos(index, oldSize);
  }

  T* insert(const T* pos, const T& value) { return insert(pos, 1, value); }

  template <class It>
  T* insert_impl(const T* pos, It first, It last) {
    const unsigned index = static_cast<unsigned>(pos - m_data);
    const unsigned count = static_cast<unsigned>(last - first);
    if (count == 0)
      return m_data + index;
    // The range is read while the old buffer is still alive, so it may lie in this array.
    QVArray grown(*this, m_size + count);
    for (It it = first; it != last; ++it)
      grown.push_unchecked(*it);
    const unsigned oldSize = m_size;
    swap(grown);
    return move_to_pos(index, oldSize);
  }

  // Rotates [pos, size) so that the block [from, size) starts at pos and the
  // elements that stood at [pos, from) follow it in their old order.
  T* move_to_pos(unsigned pos, unsigned from) {
    if (pos < from && from < m_size)
      std::rotate(m_data + pos, m_data + from, m_data + m_size);
    return m_data + pos;
  }

  T* erase(const T* first, const T* last) {
    unsigned i = static_cast<unsigned>(first - m_data);
    const unsigned start = i;
    const unsigned n = static_cast<unsigned>(last - first);
    if (n == 0)
      return m_data + start;
    // Erasing indexes 1 and 2 of {a, b, c, d, e} swaps to {a, d, c, b, e}, then {a, d, e, b, c};
    // two pops leave {a, d, e}. The capacity stays.
    for (; i + n < m_size; ++i) {
      using std::swap;
      swap(m_data[i], m_data[i + n]);
    }
    for (unsigned j = 0; j < n; ++j)
      pop_back();
    return m_data + start;
  }

  T* erase(const T* pos) { return erase(pos, pos + 1); }

  void clear() noexcept {
    while (m_size > 0)
      m_data[--m_size].~T();
  }

  // index is written only on a match.
  bool find(const T& value, unsigned& index, unsigned start = 0) const {
    custom_assert(start < length(), __FILE__, __LINE__, "find", "start < length()");
    for (unsigned i = start; i < m_size; ++i) {
      if (m_data[i] == value) {
        index = i;
        return true;
      }
    }
    return false;
  }

  bool contains(const T& value) const {
    unsigned index = 0;
    return find(value, index);
  }

 private:
  // Room for `count` more elements, with the capacity doubled as often as
  // push_back would double it on the way.
  void growFor(unsigned count) {
    const unsigned wanted = m_size + count;
    // An unsigned sum smaller than one of its terms has wrapped.
    if (wanted < m_size)
      throw std::length_error("QVArray too long");
    if (wanted <= m_capacity)
      return;
    unsigned capacity = m_capacity;
    // From capacity 3 with 7 wanted this goes 3, 6, 12. Above 0x7FFFFFFF doubling would wrap, so
    // the exact size is taken.
    while (capacity < wanted)
      capacity = capacity == 0 ? 1u : (capacity > 0x7FFFFFFFu ? wanted : 2u * capacity);
    QVArray grown(*this, capacity);
    swap(grown);
  }

  void checkIndex(unsigned i) const {
    if (i >= m_size)
      throw std::out_of_range("Out of range");
  }

  // Does not free an earlier buffer, so it is for arrays that have none. Capacity 0 leaves m_data
  // null.
  void allocate(unsigned capacity) {
    if (capacity != 0)
      m_data = static_cast<T*>(::operator new(sizeof(T) * static_cast<size_t>(capacity)));
    m_capacity = capacity;
  }

  void copyFrom(const QVArray& other, unsigned capacity) {
    allocate(capacity);
    if constexpr (std::is_trivially_copyable_v<T>) {
      // Bytes, numbers and the like: one copy of the whole block.
      if (other.m_size != 0)
        std::memcpy(static_cast<void*>(m_data), other.m_data, sizeof(T) * other.m_size);
      m_size = other.m_size;
      return;
    }
    try {
      for (unsigned i = 0; i < other.m_size; ++i)
        push_unchecked(other.m_data[i]);
    } catch (...) {
      release();
      throw;
    }
  }

  void push_unchecked(const T& value) {
    ::new (static_cast<void*>(m_data + m_size)) T(value);
    // Counted only after the constructor succeeds, so that release never destroys an unbuilt
    // element.
    ++m_size;
  }

  // Copies of value up to `count` elements, within the capacity.
  void fillTo(unsigned count, const T& value) {
    if constexpr (std::is_trivially_copyable_v<T>) {
      std::uninitialized_fill_n(m_data + m_size, count - m_size, value);
      m_size = count;
    } else {
      while (m_size < count)
        push_unchecked(value);
    }
  }

  // Leaves the state of a default-constructed array; clear has already set the size to 0.
  void release() noexcept {
    clear();
    ::operator delete(m_data);
    m_data = nullptr;
    m_capacity = 0;
  }

  T* m_data = nullptr;
  unsigned m_size = 0;
  unsigned m_capacity = 0;
};
