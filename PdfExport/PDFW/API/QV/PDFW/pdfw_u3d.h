// 3D streams holding a U3D or PRC model unchanged, their predefined views
// (camera, projection, background, lighting, node visibility, measurements)
// and the JavaScript run when a 3D annotation starts.
#pragma once

#include "QV/PDFW/pdfw_xref.h"

// Loading.
PDFW_U3D PDFW_LoadU3DFromFile(PDFW_Doc pdf, const char* filename);
PDFW_U3D PDFW_LoadU3DFromMem(PDFW_Doc pdf, const PDFW_BYTE* buffer, PDFW_UINT size);
PDFW_U3D PDFW_U3D_LoadU3D(PDFW_MMgr mmgr, PDFW_Stream u3d_data, PDFW_Xref xref);
PDFW_Dict PDFW_U3D_LoadU3DFromMem(PDFW_MMgr mmgr, const PDFW_BYTE* buf, PDFW_UINT size,
                                  PDFW_Xref xref);
PDFW_JavaScript PDFW_CreateJavaScript(PDFW_Doc pdf, const char* code);

// The views of a 3D stream.
PDFW_Dict PDFW_Create3DView(PDFW_MMgr mmgr, const char* name);
PDFW_Dict PDFW_3DView_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_U3D u3d, const char* name);
PDFW_STATUS PDFW_U3D_Add3DView(PDFW_U3D u3d, PDFW_Dict view);
PDFW_STATUS PDFW_U3D_SetDefault3DView(PDFW_U3D u3d, const char* name);
PDFW_STATUS PDFW_U3D_AddOnInstanciate(PDFW_U3D u3d, PDFW_JavaScript javascript);

// View settings: 0x1083 for an argument out of range, returned only.
PDFW_STATUS PDFW_3DView_AddNode(PDFW_Dict view, const char* name, PDFW_REAL opacity,
                                PDFW_BOOL visible);
PDFW_STATUS PDFW_3DView_SetLighting(PDFW_Dict view, const char* scheme);
PDFW_STATUS PDFW_3DView_SetBackgroundColor(PDFW_Dict view, PDFW_REAL r, PDFW_REAL g, PDFW_REAL b);
PDFW_STATUS PDFW_3DView_SetPerspectiveProjection(PDFW_Dict view, PDFW_REAL fov);
PDFW_STATUS PDFW_3DView_SetOrthogonalProjection(PDFW_Dict view, PDFW_REAL mag,
                                                const char* strategy);
PDFW_STATUS PDFW_3DView_SetCamera(PDFW_Dict view, PDFW_REAL coox, PDFW_REAL cooy, PDFW_REAL cooz,
                                  PDFW_REAL c2cx, PDFW_REAL c2cy, PDFW_REAL c2cz, PDFW_REAL roo,
                                  PDFW_REAL roll);
PDFW_STATUS PDFW_3DView_SetCameraMatrix(PDFW_Dict view, PDFW_REAL m01, PDFW_REAL m02,
                                        PDFW_REAL m03, PDFW_REAL m04, PDFW_REAL m05,
                                        PDFW_REAL m06, PDFW_REAL m07, PDFW_REAL m08,
                                        PDFW_REAL m09, PDFW_REAL m10, PDFW_REAL m11,
                                        PDFW_REAL m12, PDFW_REAL roo);
PDFW_STATUS PDFW_3DView_Add3DC3DMeasure(PDFW_Dict view, PDFW_3DMeasure measure);
