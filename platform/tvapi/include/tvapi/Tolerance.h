// A tolerance frame: a table of compartments placed at its branches' origin,
// horizontal or vertical, with at most one branch ending in an arrow. Its
// faces: ITolerance, IToleranceParam, IBranchs and ITable (a new frame's
// grid is one row of four cells).
#pragma once

#include <tvapi/Objects.h>

namespace tvapi {

class ITolerance : public IDrawingObject {
 public:
  TVAPI_INTERFACE(ITolerance)
  // What Tarven draws of the branch (a code of its own) and its arrow
  // (a tvArrowEnum); 0 until set.
  virtual void SetBranchKind(int branch, int kind) = 0;
  virtual int GetBranchKind(int branch) = 0;
  virtual void SetBranchArrowType(int branch, int arrow) = 0;
  virtual int GetBranchArrowType(int branch) = 0;
  // Lays the cells out once their texts are written; false when the grid
  // has no cell.
  virtual bool CompleteTable() = 0;
};
TVAPI_POINTER(ITolerance)

class IToleranceParam : public IAPIObject {
 public:
  TVAPI_INTERFACE(IToleranceParam)
  // False for a frame along the X axis.
  virtual void SetVertical(bool vertical) = 0;
  virtual bool GetVertical() = 0;
  // Tarven's frame kind; 0 until set.
  virtual void SetFrameKind(int kind) = 0;
  virtual int GetFrameKind() = 0;
};
TVAPI_POINTER(IToleranceParam)

}  // namespace tvapi
