// The U3D SDK's base of every object: counted references, interfaces asked
// by id, components made by class id, and the SDK's value types.
#pragma once

#include <u3d/IFXCOM.h>

#include <cstdint>
#include <string>

using U8 = uint8_t;
using U16 = uint16_t;
using U32 = uint32_t;
using U64 = uint64_t;
using I32 = int32_t;
using F32 = float;
using F64 = double;
using BOOL = int;
using IFXCHAR = wchar_t;

constexpr IFXRESULT IFX_E_UNDEFINED = -1;
constexpr IFXRESULT IFX_E_INVALID_POINTER = -3;
constexpr IFXRESULT IFX_E_INVALID_RANGE = -4;
constexpr IFXRESULT IFX_E_UNSUPPORTED = -5;
constexpr IFXRESULT IFX_E_NOT_INITIALIZED = -6;
constexpr IFXRESULT IFX_E_WRITE_FAILED = -7;
constexpr IFXRESULT IFX_E_CANNOT_FIND = -8;

inline bool IFXSUCCESS(IFXRESULT r) { return r >= 0; }
inline bool IFXFAILURE(IFXRESULT r) { return r < 0; }

// Class and interface ids; equal when they are the same constant.
struct IFXGUID {
  const char* name;
};
using IFXCID = IFXGUID;
using IFXIID = IFXGUID;
inline bool operator==(const IFXGUID& a, const IFXGUID& b) { return a.name == b.name; }

#define IFX_DECLARE_ID(id) inline constexpr char id##_name[] = #id; inline constexpr IFXGUID id{id##_name};
IFX_DECLARE_ID(CID_IFXCoreServices)
IFX_DECLARE_ID(CID_IFXView)
IFX_DECLARE_ID(CID_IFXViewResource)
IFX_DECLARE_ID(CID_IFXModel)
IFX_DECLARE_ID(CID_IFXAuthorMesh)
IFX_DECLARE_ID(CID_IFXAuthorGeomCompiler)
IFX_DECLARE_ID(CID_IFXMaterialResource)
IFX_DECLARE_ID(CID_IFXShaderLitTexture)
IFX_DECLARE_ID(CID_IFXShaderList)
IFX_DECLARE_ID(CID_IFXShadingModifier)
IFX_DECLARE_ID(CID_IFXMotionResource)
IFX_DECLARE_ID(CID_IFXMixerConstruct)
IFX_DECLARE_ID(CID_IFXAnimationModifier)
IFX_DECLARE_ID(CID_IFXWriteManager)
IFX_DECLARE_ID(CID_IFXStdioWriteBuffer)
IFX_DECLARE_ID(IID_IFXUnknown)
IFX_DECLARE_ID(IID_IFXCoreServices)
IFX_DECLARE_ID(IID_IFXSceneGraph)
IFX_DECLARE_ID(IID_IFXPalette)
IFX_DECLARE_ID(IID_IFXNode)
IFX_DECLARE_ID(IID_IFXView)
IFX_DECLARE_ID(IID_IFXViewResource)
IFX_DECLARE_ID(IID_IFXModel)
IFX_DECLARE_ID(IID_IFXAuthorCLODMesh)
IFX_DECLARE_ID(IID_IFXAuthorGeomCompiler)
IFX_DECLARE_ID(IID_IFXAuthorCLODResource)
IFX_DECLARE_ID(IID_IFXMaterialResource)
IFX_DECLARE_ID(IID_IFXShaderLitTexture)
IFX_DECLARE_ID(IID_IFXShaderList)
IFX_DECLARE_ID(IID_IFXModifier)
IFX_DECLARE_ID(IID_IFXShadingModifier)
IFX_DECLARE_ID(IID_IFXMotionResource)
IFX_DECLARE_ID(IID_IFXMixerConstruct)
IFX_DECLARE_ID(IID_IFXAnimationModifier)
IFX_DECLARE_ID(IID_IFXModifierChain)
IFX_DECLARE_ID(IID_IFXWriteManager)
IFX_DECLARE_ID(IID_IFXWriteBuffer)
IFX_DECLARE_ID(IID_IFXStdio)
#undef IFX_DECLARE_ID

class IFXUnknown {
 public:
  virtual ~IFXUnknown() = default;
  U32 AddRef() { return ++m_count; }
  // Deletes the object when the count reaches 0.
  U32 Release();
  // The object as the interface asked, with a reference added; IFX_E_UNSUPPORTED otherwise.
  IFXRESULT QueryInterface(const IFXIID& iid, void** out);

 protected:
  // Whether the object offers the interface.
  virtual bool Offers(const IFXIID& iid) const = 0;

 private:
  U32 m_count = 1;
};

// A new component of the class, as the interface asked, with one reference.
IFXRESULT IFXCreateComponent(const IFXCID& cid, const IFXIID& iid, void** out);

using IFXString = std::wstring;

struct IFXVector3 {
  F32 x = 0, y = 0, z = 0;
};
struct IFXVector4 {
  F32 r = 0, g = 0, b = 0, a = 0;
};
struct IFXQuaternion {
  F32 w = 1, x = 0, y = 0, z = 0;
};
// Column-major: elements 12 to 14 hold the position.
struct IFXMatrix4x4 {
  F32 m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
