/*
 * Embeds a U3D or PRC model in a PDF as a 3D stream and builds the views a reader can offer on it.
 * The file and memory loaders put their input in a temporary stream and pass it to
 * PDFW_U3D_LoadU3D, which checks the leading tag and copies the bytes. Views are plain
 * dictionaries that PDFW_U3D_Add3DView collects in the model's VA array. The view setters check
 * their arguments first, then build a sub-dictionary or array and attach it once it is complete.
 * View and model setters return a status, while creators and loaders return null on failure.
 */
#include "QV/PDFW/pdfw_u3d.h"

#include "QV/PDFW/pdfw_doc.h"
#include "QV/PDFW/pdfw_utils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>

namespace {

// Just long enough for the longer of the two tags, "U3D" with its zero byte; "PRC" needs three.
constexpr PDFW_UINT kHeaderBytes = 4;

// These strings go into the PDF as names unchanged, so the comparison is exact: "Day" passes,
// "day" is refused.
const char* const kLightingSchemes[] = {"Artwork", "None",    "White", "Day",  "Night", "Hard",
                                        "Primary", "Blue",    "Red",   "Cube", "CAD",   "Headlamp"};
const char* const kOrthoStrategies[] = {"W", "H", "Min", "Max", "Absolute"};

// Frees the temporary input stream on whichever path a loader returns. The model has its own
// stream by then, so the input is not needed after the copy.
struct StreamGuard {
  PDFW_Stream stream;
  ~StreamGuard() { PDFW_Stream_Free(stream); }
};

template <size_t N>
bool InList(const char* value, const char* const (&names)[N]) {
  for (const char* name : names)
    if (PDFW_StrCmp(value, name) == 0)
      return true;
  return false;
}

bool Empty(const char* s) {
  return !s || !*s;
}

// A sub-dictionary is filled before it replaces the view's entry, so that a
// failure leaves the earlier entry in place.
PDFW_STATUS SetSub(PDFW_Dict view, const char* key, PDFW_Dict sub, PDFW_STATUS filled) {
  // Callers fill the dictionary while evaluating the arguments, so `filled` already holds the
  // outcome here. On failure the dictionary is freed at this point, and a caller must not touch it
  // again.
  if (filled != PDFW_OK) {
    PDFW_Dict_Free(sub);
    return filled;
  }
  return PDFW_Dict_Add(view, key, sub);
}

// A null `type` leaves the Type entry out, as the projection setters want. A null result stands
// for a failed allocation or a failed Type entry alike, and callers then take the code from the
// view's error.
PDFW_Dict NewSub(PDFW_Dict view, const char* type) {
  PDFW_Dict sub = PDFW_Dict_New(view->mmgr);
  if (sub && type && PDFW_Dict_AddName(sub, "Type", type) != PDFW_OK) {
    PDFW_Dict_Free(sub);
    return nullptr;
  }
  return sub;
}

// Builds the whole array before attaching it, so a failed number never leaves a shortened array in
// the dictionary. After the first failure the loop adds nothing more and the first status is kept.
PDFW_STATUS AddRealArray(PDFW_Dict dict, const char* key, std::initializer_list<PDFW_REAL> values) {
  PDFW_Array array = PDFW_Array_New(dict->mmgr);
  if (!array)
    return PDFW_Error_GetCode(dict->error);
  PDFW_STATUS ret = PDFW_OK;
  for (PDFW_REAL v : values)
    if (ret == PDFW_OK)
      ret = PDFW_Array_AddReal(array, v);
  if (ret != PDFW_OK) {
    PDFW_Array_Free(array);
    return ret;
  }
  return PDFW_Dict_Add(dict, key, array);
}

// MS with the value M tells the reader that the camera position comes from the C2W matrix, so the
// two entries belong together. C2W takes twelve numbers: three axes, then the position.
PDFW_STATUS SetMatrix(PDFW_Dict view, std::initializer_list<PDFW_REAL> c2w) {
  PDFW_STATUS ret = PDFW_Dict_AddName(view, "MS", "M");
  return ret != PDFW_OK ? ret : AddRealArray(view, "C2W", c2w);
}

// The element list of `key`, made on first use.
PDFW_Array ArrayOf(PDFW_Dict dict, const char* key) {
  auto array = static_cast<PDFW_Array>(PDFW_Dict_GetItem(dict, key, PDFW_OCLASS_ARRAY));
  if (array)
    return array;
  array = PDFW_Array_New(dict->mmgr);
  // Null covers both a failed allocation and a failed attachment; callers read the cause from the
  // dictionary's error.
  if (!array || PDFW_Dict_Add(dict, key, array) != PDFW_OK)
    return nullptr;
  return array;
}

// XN is the name shown to the user and IN the one used to refer to the view. Both get the same
// text, so PDFW_U3D_SetDefault3DView can be given the name the view was made with.
PDFW_STATUS FillView(PDFW_Dict view, const char* name) {
  PDFW_STATUS ret = PDFW_Dict_AddName(view, "Type", "3DView");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(view, "XN", PDFW_String_New(view->mmgr, name, nullptr));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(view, "IN", PDFW_String_New(view->mmgr, name, nullptr));
  return ret;
}

// Common exit of both loaders: the error check runs only if there is no model and a code was
// recorded, and the result passes through unchanged.
PDFW_U3D Loaded(PDFW_Doc pdf, PDFW_U3D u3d) {
  if (!u3d && PDFW_Error_GetCode(&pdf->error) != PDFW_OK)
    PDFW_CheckError(&pdf->error);
  return u3d;
}

}  // namespace

// The dictionary is entered in the xref before the input is examined, so the error returns below
// do not free it.
PDFW_U3D PDFW_U3D_LoadU3D(PDFW_MMgr mmgr, PDFW_Stream u3d_data, PDFW_Xref xref) {
  PDFW_U3D u3d = PDFW_DictStream_New(mmgr, xref);
  if (!u3d)
    return nullptr;
  // Registered: a failed load leaves the stream to the table.
  u3d->header.obj_class |= PDFW_OSUBCLASS_XOBJECT;
  u3d->filter = PDFW_STREAM_FILTER_NONE;
  if (PDFW_Dict_AddName(u3d, "Type", "3D") != PDFW_OK)
    return nullptr;

  PDFW_BYTE tag[kHeaderBytes] = {};
  // Goes in as the number of bytes wanted and comes back as the number read, which the tag tests
  // rely on.
  PDFW_UINT n = kHeaderBytes;
  const PDFW_STATUS r = PDFW_Stream_Read(u3d_data, tag, &n);
  // End of data is accepted because a short input may still hold a tag; `n` decides. Three bytes
  // "PRC" are enough, but "U3D" without its zero byte is refused.
  if (r != PDFW_OK && r != PDFW_STREAM_EOF)
    return nullptr;
  const char* subtype = nullptr;
  if (n == 4 && tag[0] == 'U' && tag[1] == '3' && tag[2] == 'D' && tag[3] == 0)
    subtype = "U3D";
  else if (n >= 3 && tag[0] == 'P' && tag[1] == 'R' && tag[2] == 'C')
    subtype = "PRC";
  if (!subtype)
    return nullptr;
  if (PDFW_Dict_AddName(u3d, "Subtype", subtype) != PDFW_OK)
    return nullptr;
  // The whole model, from its start.
  if (PDFW_Stream_WriteToStream(u3d_data, u3d->stream, PDFW_STREAM_FILTER_NONE, nullptr) != PDFW_OK)
    return nullptr;
  return u3d;
}

PDFW_U3D PDFW_LoadU3DFromFile(PDFW_Doc pdf, const char* filename) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  PDFW_Stream reader = PDFW_FileReader_New(pdf->mmgr, filename);
  if (!reader)
    return Loaded(pdf, nullptr);
  StreamGuard guard{reader};
  return Loaded(pdf, PDFW_U3D_LoadU3D(pdf->mmgr, reader, pdf->xref));
}

// The buffer goes through a temporary stream so that memory input gets the same tag check and copy
// as a file.
PDFW_U3D PDFW_LoadU3DFromMem(PDFW_Doc pdf, const PDFW_BYTE* buffer, PDFW_UINT size) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  PDFW_Stream stream = PDFW_MemStream_New(pdf->mmgr, size);
  if (!PDFW_Stream_Validate(stream)) {
    PDFW_RaiseError(&pdf->error, PDFW_ERR_INVALID_STREAM, 0);
    return nullptr;
  }
  StreamGuard guard{stream};
  if (PDFW_Stream_Write(stream, buffer, size) != PDFW_OK)
    return Loaded(pdf, nullptr);
  return Loaded(pdf, PDFW_U3D_LoadU3D(pdf->mmgr, stream, pdf->xref));
}

// Makes an image XObject, not a 3D stream: the bytes are written as given, with no tag check, and
// the entries differ from those of PDFW_U3D_LoadU3D.
PDFW_Dict PDFW_U3D_LoadU3DFromMem(PDFW_MMgr mmgr, const PDFW_BYTE* buf, PDFW_UINT size,
                                  PDFW_Xref xref) {
  PDFW_Dict image = PDFW_DictStream_New(mmgr, xref);
  if (!image)
    return nullptr;
  image->header.obj_class |= PDFW_OSUBCLASS_XOBJECT;
  if (PDFW_Dict_AddName(image, "Type", "XObject") != PDFW_OK ||
      PDFW_Dict_AddName(image, "Subtype", "Image") != PDFW_OK)
    return nullptr;
  if (PDFW_Stream_Write(image->stream, buf, size) != PDFW_OK)
    return nullptr;
  return image;
}

PDFW_JavaScript PDFW_CreateJavaScript(PDFW_Doc pdf, const char* code) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  PDFW_JavaScript js = PDFW_DictStream_New(pdf->mmgr, pdf->xref);
  // Null code counts as length 0 and gives a script with no text; -1 asks for the length without a
  // limit.
  const PDFW_UINT len = code ? static_cast<PDFW_UINT>(PDFW_StrLen(code, -1)) : 0;
  if (!js || PDFW_Stream_Write(js->stream, reinterpret_cast<const PDFW_BYTE*>(code), len) != PDFW_OK) {
    PDFW_CheckError(&pdf->error);
    return nullptr;
  }
  return js;
}

// Views.

PDFW_Dict PDFW_Create3DView(PDFW_MMgr mmgr, const char* name) {
  if (Empty(name))
    return nullptr;
  PDFW_Dict view = PDFW_Dict_New(mmgr);
  if (!view)
    return nullptr;
  // This view is not in any xref, so it has to be freed here. PDFW_3DView_New registers its view
  // first and therefore does not free it on later failures.
  if (FillView(view, name) != PDFW_OK) {
    PDFW_Dict_Free(view);
    return nullptr;
  }
  return view;
}

PDFW_Dict PDFW_3DView_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_U3D u3d, const char* name) {
  if (Empty(name) || !u3d)
    return nullptr;
  PDFW_Dict view = PDFW_Dict_New(mmgr);
  if (!view || PDFW_Xref_Add(xref, view) != PDFW_OK)
    return nullptr;
  if (FillView(view, name) != PDFW_OK || PDFW_U3D_Add3DView(u3d, view) != PDFW_OK)
    return nullptr;
  return view;
}

PDFW_STATUS PDFW_U3D_Add3DView(PDFW_U3D u3d, PDFW_Dict view) {
  if (!u3d || !view)
    return PDFW_ERR_INVALID_U3D_DATA;
  // DV is written only together with a new VA array, so the first view becomes the default and
  // later additions leave the choice alone.
  auto views = static_cast<PDFW_Array>(PDFW_Dict_GetItem(u3d, "VA", PDFW_OCLASS_ARRAY));
  if (!views) {
    views = ArrayOf(u3d, "VA");
    if (!views)
      return PDFW_Error_GetCode(u3d->error);
    const PDFW_STATUS ret = PDFW_Dict_AddNumber(u3d, "DV", 0);
    if (ret != PDFW_OK)
      return ret;
  }
  return PDFW_Array_Add(views, view);
}

// Replaces the index in DV by a view's name. Call it after the first view has been added, because
// that addition sets DV to 0 and would undo the choice.
PDFW_STATUS PDFW_U3D_SetDefault3DView(PDFW_U3D u3d, const char* name) {
  if (!u3d || Empty(name))
    return PDFW_ERR_INVALID_U3D_DATA;
  return PDFW_Dict_Add(u3d, "DV", PDFW_String_New(u3d->mmgr, name, nullptr));
}

// The script stream is stored under OnInstantiate, which a reader runs when it creates an instance
// of the model.
PDFW_STATUS PDFW_U3D_AddOnInstanciate(PDFW_U3D u3d, PDFW_JavaScript javascript) {
  if (!u3d || !javascript)
    return PDFW_ERR_INVALID_U3D_DATA;
  return PDFW_Dict_Add(u3d, "OnInstantiate", javascript);
}

PDFW_STATUS PDFW_3DView_AddNode(PDFW_Dict view, const char* name, PDFW_REAL opacity,
                                PDFW_BOOL visible) {
  // The range test is written as a negation so that NaN, for which both comparisons are false, is
  // refused too.
  if (!view || Empty(name) || !(opacity >= 0 && opacity <= 1))
    return PDFW_ERR_INVALID_U3D_DATA;
  PDFW_Dict node = NewSub(view, "3DNode");
  if (!node)
    return PDFW_Error_GetCode(view->error);
  PDFW_STATUS ret = PDFW_Dict_Add(node, "N", PDFW_String_New(view->mmgr, name, nullptr));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddReal(node, "O", opacity);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddBoolean(node, "V", visible);
  // The NA list is fetched only once the node is complete, so a failed node does not leave a new,
  // empty list in the view.
  PDFW_Array nodes = ret == PDFW_OK ? ArrayOf(view, "NA") : nullptr;
  if (!nodes) {
    PDFW_Dict_Free(node);
    return ret != PDFW_OK ? ret : PDFW_Error_GetCode(view->error);
  }
  return PDFW_Array_Add(nodes, node);
}

PDFW_STATUS PDFW_3DView_SetLighting(PDFW_Dict view, const char* scheme) {
  if (!view || !scheme || !InList(scheme, kLightingSchemes))
    return PDFW_ERR_INVALID_U3D_DATA;
  PDFW_Dict ls = NewSub(view, "3DLightingScheme");
  if (!ls)
    return PDFW_Error_GetCode(view->error);
  return SetSub(view, "LS", ls, PDFW_Dict_AddName(ls, "Subtype", scheme));
}

PDFW_STATUS PDFW_3DView_SetBackgroundColor(PDFW_Dict view, PDFW_REAL r, PDFW_REAL g, PDFW_REAL b) {
  // Components run from 0 to 1, not to 255; NaN fails the test as well.
  for (PDFW_REAL c : {r, g, b})
    if (!(c >= 0 && c <= 1))
      return PDFW_ERR_INVALID_U3D_DATA;
  if (!view)
    return PDFW_ERR_INVALID_U3D_DATA;
  PDFW_Dict bg = NewSub(view, "3DBG");
  if (!bg)
    return PDFW_Error_GetCode(view->error);
  return SetSub(view, "BG", bg, AddRealArray(bg, "C", {r, g, b}));
}

PDFW_STATUS PDFW_3DView_SetPerspectiveProjection(PDFW_Dict view, PDFW_REAL fov) {
  if (!view || !(fov >= 0 && fov <= 180))
    return PDFW_ERR_INVALID_U3D_DATA;
  PDFW_Dict p = NewSub(view, nullptr);
  if (!p)
    return PDFW_Error_GetCode(view->error);
  PDFW_STATUS ret = PDFW_Dict_AddName(p, "Subtype", "P");
  // Min applies the field of view to the smaller side of the window, so the angle holds for wide
  // and tall windows alike.
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(p, "PS", "Min");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddReal(p, "FOV", fov);
  // Both projection setters write P, so the last successful call decides which projection the view
  // has.
  return SetSub(view, "P", p, ret);
}

PDFW_STATUS PDFW_3DView_SetOrthogonalProjection(PDFW_Dict view, PDFW_REAL mag,
                                                const char* strategy) {
  // Zero, negative and NaN scales are refused. A null strategy is allowed and leaves OB out, so
  // the reader's default applies.
  if (!view || !(mag > 0) || (strategy && !InList(strategy, kOrthoStrategies)))
    return PDFW_ERR_INVALID_U3D_DATA;
  PDFW_Dict p = NewSub(view, nullptr);
  if (!p)
    return PDFW_Error_GetCode(view->error);
  PDFW_STATUS ret = PDFW_Dict_AddName(p, "Subtype", "O");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddReal(p, "OS", mag);
  if (ret == PDFW_OK && strategy)
    ret = PDFW_Dict_AddName(p, "OB", strategy);
  return SetSub(view, "P", p, ret);
}

// Places the camera at distance `roo` from the target `coo`, in direction `c2c` as seen from the
// target, and turns it by `roll` degrees. With target (0,0,0), direction (0,-1,0), distance 10 and
// no roll, the view direction is (0,1,0), up is (0,0,1), the first axis is (-1,0,0) and the
// position is (0,-10,0).
PDFW_STATUS PDFW_3DView_SetCamera(PDFW_Dict view, PDFW_REAL coox, PDFW_REAL cooy, PDFW_REAL cooz,
                                  PDFW_REAL c2cx, PDFW_REAL c2cy, PDFW_REAL c2cz, PDFW_REAL roo,
                                  PDFW_REAL roll) {
  if (!view)
    return PDFW_ERR_INVALID_U3D_DATA;
  double vx = -c2cx, vy = -c2cy, vz = -c2cz;
  // A zero direction cannot be normalized, so the camera looks along positive y instead.
  if (vx == 0 && vy == 0 && vz == 0)
    vy = 1;
  double len = std::sqrt(vx * vx + vy * vy + vz * vz);
  if (len == 0)
    len = 1;
  vx /= len;
  vy /= len;
  vz /= len;

  double lx, ly, lz, ux, uy, uz;
  // Any direction off the z axis has a horizon to keep level; looking along
  // it there is none, and a fixed one is taken.
  if (std::fabs(vx) + std::fabs(vy) > 1e-6) {
    // Up is the z axis less its part along the view direction, which makes it perpendicular to
    // that direction; near the z axis it would shrink to nothing, hence the threshold above.
    ux = -vz * vx;
    uy = -vz * vy;
    uz = 1 - vz * vz;
    len = std::sqrt(ux * ux + uy * uy + uz * uz);
    if (len == 0)
      len = 1;
    ux /= len;
    uy /= len;
    uz /= len;
    // Cross product of up and view direction. This order of factors gives the axes their
    // handedness; swapping them would mirror the view.
    lx = vz * uy - vy * uz;
    ly = vx * uz - vz * ux;
    lz = vy * ux - vx * uy;
    len = std::sqrt(lx * lx + ly * ly + lz * lz);
    if (len == 0)
      len = 1;
    lx /= len;
    ly /= len;
    lz /= len;
  } else {
    lx = -1;
    ly = 0;
    lz = 0;
    ux = 0;
    // The sign follows the view direction so that the first axis crossed with up still gives that
    // direction, as in the other branch.
    uy = vz < 0 ? 1 : -1;
    uz = 0;
  }

  // A rotation about the view direction: the two axes stay a right-handed
  // pair, so the view is turned, never mirrored.
  const double angle = roll / 180.0 * static_cast<double>(3.14159f);
  const double s = std::sin(angle), c = std::cos(angle);
  const double rlx = lx * c + ux * s, rly = ly * c + uy * s, rlz = lz * c + uz * s;
  const double rux = ux * c - lx * s, ruy = uy * c - ly * s, ruz = uz * c - lz * s;

  double d = std::fabs(static_cast<double>(roo));
  // A zero distance becomes a tiny positive one, which the integer CO below records as 0.
  if (d == 0)
    d = 1e-18;
  const double tx = coox - d * vx, ty = cooy - d * vy, tz = cooz - d * vz;

  auto f = [](double v) { return static_cast<PDFW_REAL>(v); };
  // The order is fixed by C2W: first axis, up, view direction, then position.
  PDFW_STATUS ret = SetMatrix(view, {f(rlx), f(rly), f(rlz), f(rux), f(ruy), f(ruz), f(vx), f(vy),
                                     f(vz), f(tx), f(ty), f(tz)});
  if (ret != PDFW_OK)
    return ret;
  // Capped before the conversion, since a double beyond the integer range has no defined result;
  // the fraction is dropped.
  const double co = std::min(d, static_cast<double>(INT_MAX));
  return PDFW_Dict_AddNumber(view, "CO", static_cast<PDFW_INT32>(co));
}

// Takes the twelve C2W numbers as they are, without normalizing axes or checking them, and stores
// the distance as a real where PDFW_3DView_SetCamera stores an integer.
PDFW_STATUS PDFW_3DView_SetCameraMatrix(PDFW_Dict view, PDFW_REAL m01, PDFW_REAL m02,
                                        PDFW_REAL m03, PDFW_REAL m04, PDFW_REAL m05,
                                        PDFW_REAL m06, PDFW_REAL m07, PDFW_REAL m08,
                                        PDFW_REAL m09, PDFW_REAL m10, PDFW_REAL m11,
                                        PDFW_REAL m12, PDFW_REAL roo) {
  if (!view)
    return PDFW_ERR_INVALID_U3D_DATA;
  const PDFW_STATUS ret =
      SetMatrix(view, {m01, m02, m03, m04, m05, m06, m07, m08, m09, m10, m11, m12});
  return ret != PDFW_OK ? ret : PDFW_Dict_AddReal(view, "CO", roo);
}

PDFW_STATUS PDFW_3DView_Add3DC3DMeasure(PDFW_Dict view, PDFW_3DMeasure measure) {
  if (!view || !measure)
    return PDFW_ERR_INVALID_U3D_DATA;
  // MA is created with the first measure and extended by later ones.
  PDFW_Array measures = ArrayOf(view, "MA");
  if (!measures)
    return PDFW_Error_GetCode(view->error);
  return PDFW_Array_Add(measures, measure);
}
