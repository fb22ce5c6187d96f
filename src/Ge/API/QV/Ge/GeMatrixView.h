// QVGeMatrixView: a non-owning view of a matrix stored row after row.
#pragma once

template <class T>
class QVGeMatrixView {
 public:
  QVGeMatrixView() = default;
  QVGeMatrixView(T* data, int rows, int cols)
      : m_pData(data), m_rows(rows > 0 ? rows : 0), m_cols(cols > 0 ? cols : 0) {}

  T* data() const { return m_pData; }
  int rows() const { return m_rows; }
  int cols() const { return m_cols; }
  T* row(int r) const { return m_pData + r * m_cols; }
  T& operator()(int r, int c) const { return m_pData[r * m_cols + c]; }

 private:
  T* m_pData = nullptr;
  int m_rows = 0;
  int m_cols = 0;
};
