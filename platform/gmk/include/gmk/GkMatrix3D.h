// GkMatrix3D: a space transform of the kernel, four rows of four doubles
// with a flags byte.
#pragma once

class GkMatrix3D {
 public:
  // The identity.
  GkMatrix3D();

  double Get(int row, int column) const { return m_values[row][column]; }
  void Set(int row, int column, double value);
  // Rows 0 to 2 of the column: an axis (columns 0 to 2) or the origin (3).
  void SetColumn(int column, double x, double y, double z);
  // Scales the axes and the origin alike by `factor`.
  void Scale(double factor);
  bool IsIdentity() const;
  unsigned char Flags() const { return m_flags; }

 private:
  double m_values[4][4];
  unsigned char m_flags;
};
