// The boundaries of an object that fills an area (a colouring).
#pragma once

#include <tvapi/Objects.h>

#include <vector>

namespace tvapi {

class IBoundariesObject : public IAPIObject {
 public:
  TVAPI_INTERFACE(IBoundariesObject)
  // Takes the objects as its boundaries; false, and the boundaries as they
  // were, when one is missing or of another document. `reserved` is Tarven's.
  virtual bool SetBoundaries(const std::vector<IDrawingObjectPtr>& objects, bool reserved) = 0;
  // Adds the objects to the boundaries it has; false, and nothing added,
  // as for SetBoundaries.
  virtual bool AddBoundaries(const std::vector<IDrawingObjectPtr>& objects, bool reserved) = 0;
  virtual std::size_t GetBoundaryCount() = 0;
  // The boundary objects, in the order taken; those deleted since are left out.
  virtual std::vector<IDrawingObjectPtr> GetBoundaries() = 0;
};
TVAPI_POINTER(IBoundariesObject)

}  // namespace tvapi
