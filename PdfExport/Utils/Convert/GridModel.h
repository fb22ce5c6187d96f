// The grid model of a 3D document: a tree of grid positions, one per visible
// component (and one per face of a colour of its own), each with its
// placement in the scene's frame, its label, its dismantling displacement
// and the triangle grids of its faces. The U3D scene is built from it.
#pragma once

#include <tarven3d/model/D3ModelDocument.h>

#include <gmk/GkGrid.h>
#include <gmk/GkMatrix3D.h>
#include <gmk/GkPoint3D.h>
#include <gmk/GkVisual.h>

#include <cstdint>
#include <string>
#include <vector>

class PrimitvePos {
 public:
  virtual ~PrimitvePos() = default;
  const GkMatrix3D& getMatrix() const { return matrix_; }
  void setMatrix(const GkMatrix3D& matrix) { matrix_ = matrix; }
  const std::wstring& getName() const { return name_; }
  void setName(const std::wstring& name) { name_ = name; }

 protected:
  GkMatrix3D matrix_;
  std::wstring name_;
};

class GridPos : public PrimitvePos {
 public:
  explicit GridPos(const GkMatrix3D& mtr = GkMatrix3D());
  // `init` (one reference handed over) as the only own grid when not null.
  GridPos(GkGrid* init, const GkMatrix3D& mtr, const GkCartPoint3D& dis);
  ~GridPos() override;
  GridPos(const GridPos&) = delete;
  GridPos& operator=(const GridPos&) = delete;

  // The position takes over the grid's reference.
  void addOwnGrid(GkGrid* grid);
  void addGridPos(GridPos* gp);
  // A child position with this position's matrix, the grid and `dis`.
  void addSeparateGrid(GkGrid* grid, const GkCartPoint3D& dis);

  std::size_t getOwnGridCount() const { return ownGrids_.size(); }
  GkGrid* getOwnGrid(std::size_t i) const { return ownGrids_[i]; }
  std::size_t primitiveCount() const { return primitve_.size(); }
  GridPos* getGridPos(std::size_t i) const { return primitve_[i]; }
  void setDis(const GkCartPoint3D& dis) { dis_ = dis; }
  const GkCartPoint3D& getDis() const { return dis_; }
  const GkMatrix3D& getParentMatrix() const { return parenMtr_; }
  // `dis_` moved by `shift`, then scaled by `sc`.
  void gridScale(double sc, const GkCartPoint3D& shift);

 private:
  std::vector<GkGrid*> ownGrids_;
  std::vector<GridPos*> primitve_;
  GkCartPoint3D dis_;
  GkMatrix3D parenMtr_;
};

class grid_model_t {
 public:
  grid_model_t() = default;
  ~grid_model_t() { clean(); }
  grid_model_t(const grid_model_t&) = delete;
  grid_model_t& operator=(const grid_model_t&) = delete;
  void clean();

  std::vector<GridPos*> grid_model_;
  static double scale_;
  static GkCartPoint3D shift_;
  static bool hideLayoutGeom_;
};

// What is known about one face's colour.
struct FaceProps {
  AdvancedColor m_color;
  std::wstring m_Visualname;
};

bool FillGridModelByDocument(const D3Document& d3Doc, grid_model_t& gridModel);
void FillGridModelByComponent(IfComponent& comp, const GkCartPoint3D& p, GridPos& gridPos);
void FillCompI(IfComponent& comp, IfComponent& compI, const GkCartPoint3D& p, GridPos& gridPos);

namespace GridModel {

// The label of an assembly or an instance under the label-rule flags.
std::wstring MakeLabel(int flags, const std::wstring& name, const std::wstring& designation);
// The face's name hash, cached on the face.
int32_t FaceNameHash(const Face3D& face);
// The tessellation sag for a draw quality, before the kernel's correction.
double DrawPrecision(int quality);
// The visual attribute of a face colour (grey when asked).
GkVisual* MakeVisual(const AdvancedColor& color, bool grey);

}  // namespace GridModel
