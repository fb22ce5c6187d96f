// The 3D scene of a model document as U3D: one camera, one model node per
// grid position with its mesh, material, shader and dismantling motion.
#pragma once

#include "Utils/Convert/GridModel.h"

#include <u3d/IFXNode.h>
#include <u3d/IFXPalette.h>

#include <gmk/GkRect.h>

#include <string>

// The kernel's three floats compared with its region tolerance; `<` orders
// points descending.
bool operator==(const GkFloatPoint3D& a, const GkFloatPoint3D& b);
inline bool operator!=(const GkFloatPoint3D& a, const GkFloatPoint3D& b) { return !(a == b); }
bool operator<(const GkFloatPoint3D& a, const GkFloatPoint3D& b);

IFXRESULT CreateScene(const std::wstring& tmpFile, const D3Document& d3Doc, GkCube& cubeGabarit, double& vpScaler,
                      GkCartPoint3D& vpShift);
// Builds the scene of the grid model and writes it to the file; the model
// is freed on the way.
IFXRESULT WriteScene(const std::wstring& tmpFile, grid_model_t& model);
IFXRESULT CameraInitialization(IFXPalette** pNodePalette, IFXNode** pWorldNode, U32 index);
IFXRESULT SolidToPDF(IFXPalette*& pNodePalette, IFXNode*& pWorldNode, const GridPos& gridPos, U32& indexGrid,
                     const GkMatrix3D& matrix);
std::size_t AddGridFaces(const GkGrid& grid, U32* positionNum, U32* normalsNum, std::size_t facesNum,
                         std::size_t pointsInd, std::size_t normalsInd, bool invert);
void MakeNumberName(IFXString& name, U32 number);

namespace U3DScene {
// The scale divisor of a model box: 1, or the first power of ten that
// brings its diagonal to 32767 or less.
double ScaleDivisor(double diagonal);
}  // namespace U3DScene
