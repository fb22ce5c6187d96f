// Recorded model-transform pushes and pops.
#pragma once

#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiPrimitiveBase.h>

class QVGiTransform : public QVGiPrimitiveBase {
 public:
  // The matrix pushed, not its product with the transforms below it.
  QVGiTransform(std::uint64_t owner, const QVGeMatrix3d& matrix) : QVGiPrimitiveBase(owner), m_matrix(matrix) {}
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  const QVGeMatrix3d& matrix() const { return m_matrix; }

 private:
  QVGeMatrix3d m_matrix;
};

class QVGiPopTransform : public QVGiPrimitiveBase {
 public:
  explicit QVGiPopTransform(std::uint64_t owner) : QVGiPrimitiveBase(owner) {}
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
};
