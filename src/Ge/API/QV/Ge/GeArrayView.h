// QVGeArrayView: a non-owning view of consecutive elements.
#pragma once

// Pairs a borrowed pointer with a length; a negative count becomes 0, but indexing is unchecked
// and the elements must outlive the view.
template <class T>
class QVGeArrayView {
 public:
  QVGeArrayView() = default;
  QVGeArrayView(T* data, int count) : m_pData(data), m_count(count > 0 ? count : 0) {}

  T* data() const { return m_pData; }
  int size() const { return m_count; }
  T& operator[](int i) const { return m_pData[i]; }

 private:
  T* m_pData = nullptr;
  int m_count = 0;
};
