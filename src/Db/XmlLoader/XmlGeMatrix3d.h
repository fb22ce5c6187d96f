// The processor of a 4x4 matrix element: sixteen "Mat" values, row by row,
// copied into the matrix when the element ends. Entries the element does not
// give stay as they were; values beyond the sixteenth are ignored.
#pragma once

#include "XmlLoader/XmlDbObject.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Ge/GeMatrix3d.h>

#include <memory>
#include <vector>

namespace XmlProcessor {

class GeMatrix3d : public DbObject {
 public:
  static constexpr unsigned kMatrixValues = 16;

  explicit GeMatrix3d(QVGeMatrix3d* matrix) : m_pMatrix(matrix) { m_values.reserve(kMatrixValues); }

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (is(name, "Mat") && m_values.size() < kMatrixValues)
      m_values.push_back(readTemporary<double>(handler, attributeCount, attributes));
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler*, const char*) override {
    for (unsigned k = 0; k < m_values.size(); ++k)
      m_pMatrix->entry[k / 4][k % 4] = m_values[k];
  }

 private:
  QVGeMatrix3d* m_pMatrix;
  std::vector<double> m_values;
};

}  // namespace XmlProcessor
