/*
 * Makes the reader's shape container at the first request and passes shape lookups by index on to
 * the one it holds.
 */
#include "ACADRead/Acadstr.h"
#include "ACADRead/RdxfutilShapes.h"

RU_ShapeContainer& ACAD_Reading::Shapes() {
  if (!m_shapes)
    m_shapes = std::make_shared<RU_ShapeContainer>();
  return *m_shapes;
}

tvapi::IInsertionDefinitionPtr ACAD_Reading::GetShapeFragmentByIndex(std::wstring& filePath, const WsStyleId& id,
                                                                      int index) {
  return Shapes().GetShapeFragmentByIndex(filePath, id, index);
}
