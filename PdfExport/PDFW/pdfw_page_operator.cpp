/*
 * Implements the drawing operators of a page. An operator checks that the page's graphics mode
 * allows it, writes its text to the current content stream and then brings the page attributes up
 * to date, so that the mode, current point and graphics state follow what the stream says. Path
 * construction moves the mode from page description to path, clipping to the clipping mode, and
 * painting back again; text runs between its own begin and end. The last part switches content
 * streams, which redirects all later operators, and sets page transitions.
 */
#include "QV/PDFW/pdfw_page_operator.h"

#include "QV/PDFW/pdfw_ext_gstate.h"
#include "QV/PDFW/pdfw_utils.h"
#include "pdfw_content_line.h"

#include <cmath>
#include <initializer_list>

namespace {

// These are ORed together to list the modes in which an operator is allowed, while a page is in
// one mode at a time.
constexpr PDFW_UINT16 kPage = PDFW_GMODE_PAGE_DESCRIPTION;
constexpr PDFW_UINT16 kPath = PDFW_GMODE_PATH_OBJECT;
constexpr PDFW_UINT16 kText = PDFW_GMODE_TEXT_OBJECT;
constexpr PDFW_UINT16 kClip = PDFW_GMODE_CLIPPING_PATH;

constexpr PDFW_UINT16 kXObjectClass = PDFW_OSUBCLASS_XOBJECT | PDFW_OCLASS_DICT;
constexpr PDFW_UINT16 kReadOnlyExtGStateClass = PDFW_OSUBCLASS_EXT_GSTATE_R | PDFW_OCLASS_DICT;

// Control-point factor of a quarter circle drawn as one cubic curve.
constexpr PDFW_REAL kBezierCircle = 0.552f;
constexpr double kPi = static_cast<double>(3.14159f);

// Dash elements a viewer accepts.
constexpr PDFW_UINT16 kMaxDashElement = 100;
// How close an arc's end must come to stop adding quarters.
constexpr double kArcEndTolerance = 0.1;

using pdfw_content::AttrOf;
using pdfw_content::Line;
using pdfw_content::WriteFailed;

PDFW_STATUS WriteOp(PDFW_Page page, const char* op) {
  const PDFW_STATUS ret = PDFW_Stream_WriteStr(AttrOf(page)->stream, op);
  return ret == PDFW_OK ? PDFW_OK : WriteFailed(page);
}

// Nothing separates the number from the operator, so op must begin with a blank: 2.5 and " w\n"
// give "2.5 w".
PDFW_STATUS WriteRealOp(PDFW_Page page, PDFW_REAL value, const char* op) {
  PDFW_STATUS ret = PDFW_Stream_WriteReal(AttrOf(page)->stream, value);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteStr(AttrOf(page)->stream, op);
  return ret == PDFW_OK ? PDFW_OK : WriteFailed(page);
}

PDFW_STATUS WriteIntOp(PDFW_Page page, PDFW_INT value, const char* op) {
  PDFW_STATUS ret = PDFW_Stream_WriteInt(AttrOf(page)->stream, value);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteStr(AttrOf(page)->stream, op);
  return ret == PDFW_OK ? PDFW_OK : WriteFailed(page);
}

PDFW_STATUS OutOfRange(PDFW_Page page, PDFW_STATUS detail = 0) {
  return PDFW_RaiseError(page->error, PDFW_ERR_PAGE_OUT_OF_RANGE, detail);
}

// A state operator of one real operand: checked, written, kept.
PDFW_STATUS SetReal(PDFW_Page page, PDFW_REAL value, bool in_range, const char* op,
                    PDFW_REAL _PDFW_GState_Rec::*field) {
  // The mode is checked before the value, so a call at the wrong time is reported as such whatever
  // its operand.
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kText);
  if (ret != PDFW_OK)
    return ret;
  if (!in_range)
    return OutOfRange(page);
  ret = WriteRealOp(page, value, op);
  // The field is chosen by the caller through a member pointer and changes only once the operator
  // is in the stream.
  if (ret == PDFW_OK)
    AttrOf(page)->gstate->*field = value;
  return ret;
}

// The same for a style of a small table (line cap, line join).
template <typename Style>
PDFW_STATUS SetStyle(PDFW_Page page, Style value, Style eof, const char* op, Style _PDFW_GState_Rec::*field) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kText);
  if (ret != PDFW_OK)
    return ret;
  // The unsigned cast turns a negative value into a very large one, so one comparison covers both
  // ends of the table.
  if (static_cast<PDFW_UINT>(value) >= static_cast<PDFW_UINT>(eof))
    return OutOfRange(page, static_cast<PDFW_STATUS>(value));
  ret = WriteIntOp(page, value, op);
  if (ret == PDFW_OK)
    AttrOf(page)->gstate->*field = value;
  return ret;
}

// Both ends are allowed; NaN fails the comparisons and is refused.
bool Unit(PDFW_REAL v) {
  return v >= 0 && v <= 1;
}

// Path painting: the mode goes back to page description, the point to the origin.
PDFW_STATUS Paint(PDFW_Page page, const char* op) {
  // The clipping mode is accepted too, because a clip operator must be followed by one that ends
  // the path.
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPath | kClip);
  if (ret == PDFW_OK)
    ret = WriteOp(page, op);
  if (ret != PDFW_OK)
    return ret;
  PDFW_PageAttr attr = AttrOf(page);
  attr->gmode = kPage;
  attr->cur_pos = PDFW_Point{0, 0};
  return PDFW_OK;
}

PDFW_STATUS ClipWith(PDFW_Page page, const char* op) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPath);
  if (ret == PDFW_OK)
    ret = WriteOp(page, op);
  // In this mode path construction is refused and only Paint is still possible, which gives the
  // order PDF asks for: path, clip operator, painting operator.
  if (ret == PDFW_OK)
    AttrOf(page)->gmode = kClip;
  return ret;
}

// Ends a curve's line and moves the current point.
PDFW_STATUS Curve(PDFW_Page page, Line& line, PDFW_REAL x, PDFW_REAL y) {
  const PDFW_STATUS ret = line.Text("c\n").WriteTo(page);
  if (ret == PDFW_OK)
    AttrOf(page)->cur_pos = PDFW_Point{x, y};
  return ret;
}

PDFW_STATUS Colour(PDFW_Page page, std::initializer_list<PDFW_REAL> components, const char* op) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kText);
  if (ret != PDFW_OK)
    return ret;
  // All components are checked before anything is written. The callers store the colour
  // afterwards, as each keeps it in a different field.
  for (PDFW_REAL v : components)
    if (!Unit(v))
      return OutOfRange(page);
  Line line;
  return line.Reals(components).Text(op).WriteTo(page);
}

// The ellipse of the circle and ellipse operators: four quarters, clockwise
// from the leftmost point over the top.
PDFW_STATUS EllipsePath(PDFW_Page page, PDFW_REAL x, PDFW_REAL y, PDFW_REAL xr, PDFW_REAL yr) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kPath);
  if (ret != PDFW_OK)
    return ret;
  // Distance of the control points from the ends of each quarter. With a radius of 50 it is 27.6.
  const PDFW_REAL kx = kBezierCircle * xr;
  const PDFW_REAL ky = kBezierCircle * yr;
  const PDFW_REAL left = x - xr, right = x + xr, top = y + yr, bottom = y - yr;
  {
    Line line;
    ret = line.Reals({left, y}).Text("m\n").WriteTo(page);
  }
  // Two control points and an end point per row, each row starting where the one before ended. For
  // centre (100, 100) and radius 50 the first goes from (50, 100) by (50, 127.6) and (72.4, 150)
  // to (100, 150).
  const PDFW_REAL quarters[4][6] = {
      {left, y + ky, x - kx, top, x, top},
      {x + kx, top, right, y + ky, right, y},
      {right, y - ky, x + kx, bottom, x, bottom},
      {x - kx, bottom, left, y - ky, left, y},
  };
  for (const auto& q : quarters) {
    // Checks the write before this quarter, the opening move included, so nothing follows a failed
    // line.
    if (ret != PDFW_OK)
      return ret;
    Line line;
    ret = line.Reals({q[0], q[1], q[2], q[3], q[4], q[5]}).Text("c\n").WriteTo(page);
  }
  if (ret != PDFW_OK)
    return ret;
  PDFW_PageAttr attr = AttrOf(page);
  // The last quarter ends where the first began, so the current point is the leftmost one. No
  // closing operator is written.
  attr->cur_pos = PDFW_Point{left, y};
  attr->str_pos = attr->cur_pos;
  attr->gmode = kPath;
  return PDFW_OK;
}

// One arc segment of at most 90 degrees; `first` starts (or continues) the
// subpath at its start point.
PDFW_STATUS ArcSegment(PDFW_Page page, double x, double y, double ray, double a1, double a2,
                       bool first) {
  // Angles are in degrees, clockwise from the top. The segment is first worked out symmetrically
  // about the x axis with half-angle beta, then turned by delta into place. From 0 to 90 both are
  // 45 degrees.
  const double delta = (90 - (a1 + a2) / 2) / 180 * kPi;
  const double beta = (a2 - a1) / 2 / 180 * kPi;
  const double rx0 = ray * std::cos(beta);
  const double ry0 = ray * std::sin(beta);
  // Control point that makes the cubic follow the circle. For ray 1 and 0 to 90 degrees, rx2 is
  // about 1.098 and ry2 about -0.317, which after the turn puts the first control point near
  // (0.552, 1).
  const double rx2 = (ray * 4 - rx0) / 3;
  const double ry2 = ((ray - rx0) * (rx0 - ray * 3)) / (ry0 * 3);
  // Start, two control points and end. The start lies above the axis and the end below it, hence
  // the clockwise run; in the example they turn into (0, 1) and (1, 0).
  const double rx[4] = {rx0, rx2, rx2, rx0};
  const double ry[4] = {ry0, -ry2, ry2, -ry0};
  PDFW_REAL px[4], py[4];
  const double cd = std::cos(delta), sd = std::sin(delta);
  for (int i = 0; i < 4; ++i) {
    px[i] = static_cast<PDFW_REAL>(rx[i] * cd - ry[i] * sd + x);
    py[i] = static_cast<PDFW_REAL>(rx[i] * sd + ry[i] * cd + y);
  }
  PDFW_PageAttr attr = AttrOf(page);
  PDFW_STATUS ret = PDFW_OK;
  if (first) {
    Line line;
    // With a path already open the arc is joined to it by a straight line; otherwise it begins a
    // new path. Later segments skip this, as the current point is already at their start.
    ret = line.Reals({px[0], py[0]}).Text(attr->gmode == kPath ? "l\n" : "m\n").WriteTo(page);
    if (ret != PDFW_OK)
      return ret;
    // The arc now belongs to an open path, even if a later write fails.
    attr->gmode = kPath;
  }
  Line line;
  ret = line.Reals({px[1], py[1], px[2], py[2], px[3], py[3]}).Text("c\n").WriteTo(page);
  if (ret != PDFW_OK)
    return ret;
  attr->cur_pos = PDFW_Point{px[3], py[3]};
  attr->str_pos = attr->cur_pos;
  return PDFW_OK;
}

// Compares the basic class only, so subclass bits do not matter; null belongs to no class.
bool IsClass(void* obj, PDFW_UINT16 obj_class) {
  return obj && (PDFW_ObjHeader(obj)->obj_class & PDFW_OCLASS_ANY) == obj_class;
}

// Makes "Contents" an array holding the page's streams (the single stream
// moves into it) and starts a new current stream at its end.
PDFW_STATUS ToContentsArray(PDFW_Page page, PDFW_Array* out) {
  void* contents = PDFW_Dict_GetValue(page, "Contents");
  // Already converted by an earlier call: the same array is used again.
  if (IsClass(contents, PDFW_OCLASS_ARRAY)) {
    *out = static_cast<PDFW_Array>(contents);
    return PDFW_OK;
  }
  PDFW_Array array = PDFW_Array_New(page->mmgr);
  if (!array)
    return PDFW_CheckError(page->error);
  // The old stream must join the array before "Contents" is replaced below, or the page would lose
  // what has been drawn so far. A page without contents starts with an empty array.
  PDFW_STATUS ret = contents ? PDFW_Array_Add(array, contents) : PDFW_OK;
  if (ret != PDFW_OK) {
    // The page does not own the array yet, so it is released here before the error is reported.
    PDFW_Array_Free(array);
    return PDFW_CheckError(page->error);
  }
  if (PDFW_Dict_Add(page, "Contents", array) != PDFW_OK)
    return PDFW_CheckError(page->error);
  *out = array;
  return PDFW_OK;
}

PDFW_STATUS AppendNewStream(PDFW_Page page, PDFW_Array array, PDFW_Dict* new_stream) {
  PDFW_PageAttr attr = AttrOf(page);
  PDFW_Dict stream = PDFW_DictStream_New(page->mmgr, attr->xref);
  if (!stream)
    return PDFW_CheckError(page->error);
  // The new stream takes over the filter of the current one, so a page set to be compressed stays
  // so across streams.
  stream->filter = attr->contents ? attr->contents->filter : PDFW_STREAM_FILTER_NONE;
  if (PDFW_Array_Add(array, stream) != PDFW_OK)
    return PDFW_CheckError(page->error);
  // Switched only after the array has accepted the stream. Both fields must change together:
  // operators write through attr->stream, while the filter is taken from attr->contents.
  attr->contents = stream;
  attr->stream = stream->stream;
  if (new_stream)
    *new_stream = stream;
  return PDFW_OK;
}

// Turns one style into up to four entries. Null strings and a direction of -1 mean that the entry
// is left out, so 0 remains a real direction. PDFW_TS_BARN_DOORS_HORIZONTAL_IN gives S Split, Dm H
// and M I; PDFW_TS_WIPE_UP gives S Wipe and Di 90.
PDFW_STATUS FillTransition(PDFW_Dict trans, PDFW_TransitionStyle type) {
  const char* s = nullptr;
  const char* dm = nullptr;
  const char* m = nullptr;
  PDFW_INT32 di = -1;
  switch (type) {
    case PDFW_TS_WIPE_RIGHT: s = "Wipe"; di = 0; break;
    case PDFW_TS_WIPE_UP: s = "Wipe"; di = 90; break;
    case PDFW_TS_WIPE_LEFT: s = "Wipe"; di = 180; break;
    case PDFW_TS_WIPE_DOWN: s = "Wipe"; di = 270; break;
    case PDFW_TS_BARN_DOORS_HORIZONTAL_OUT: s = "Split"; dm = "H"; m = "O"; break;
    case PDFW_TS_BARN_DOORS_HORIZONTAL_IN: s = "Split"; dm = "H"; m = "I"; break;
    case PDFW_TS_BARN_DOORS_VERTICAL_OUT: s = "Split"; dm = "V"; m = "O"; break;
    case PDFW_TS_BARN_DOORS_VERTICAL_IN: s = "Split"; dm = "V"; m = "I"; break;
    case PDFW_TS_BOX_OUT: s = "Box"; m = "O"; break;
    case PDFW_TS_BOX_IN: s = "Box"; m = "I"; break;
    case PDFW_TS_BLINDS_HORIZONTAL: s = "Blinds"; dm = "H"; break;
    case PDFW_TS_BLINDS_VERTICAL: s = "Blinds"; dm = "V"; break;
    case PDFW_TS_DISSOLVE: s = "Dissolve"; break;
    case PDFW_TS_GLITTER_RIGHT: s = "Glitter"; di = 0; break;
    case PDFW_TS_GLITTER_DOWN: s = "Glitter"; di = 270; break;
    case PDFW_TS_GLITTER_TOP_LEFT_TO_BOTTOM_RIGHT: s = "Glitter"; di = 315; break;
    case PDFW_TS_REPLACE: s = "R"; break;
    default:
      // Nothing has been added at this point; the caller releases the dictionary.
      return PDFW_SetError(trans->error, PDFW_ERR_INVALID_PAGE_SLIDESHOW_TYPE, 0);
  }
  PDFW_STATUS ret = PDFW_Dict_AddName(trans, "S", s);
  if (ret == PDFW_OK && di >= 0)
    ret = PDFW_Dict_AddNumber(trans, "Di", di);
  if (ret == PDFW_OK && dm)
    ret = PDFW_Dict_AddName(trans, "Dm", dm);
  if (ret == PDFW_OK && m)
    ret = PDFW_Dict_AddName(trans, "M", m);
  return ret;
}

}  // namespace

// Graphics state.

PDFW_STATUS PDFW_Page_SetLineWidth(PDFW_Page page, PDFW_REAL line_width) {
  // A width of 0 is allowed and means the thinnest line the device can draw. NaN fails the
  // comparison and is refused.
  return SetReal(page, line_width, line_width >= 0, " w\n", &_PDFW_GState_Rec::line_width);
}

PDFW_STATUS PDFW_Page_SetLineCap(PDFW_Page page, PDFW_LineCap line_cap) {
  return SetStyle(page, line_cap, PDFW_LINECAP_EOF, " J\n", &_PDFW_GState_Rec::line_cap);
}

PDFW_STATUS PDFW_Page_SetLineJoin(PDFW_Page page, PDFW_LineJoin line_join) {
  return SetStyle(page, line_join, PDFW_LINEJOIN_EOF, " j\n", &_PDFW_GState_Rec::line_join);
}

PDFW_STATUS PDFW_Page_SetMiterLimit(PDFW_Page page, PDFW_REAL miter_limit) {
  // The limit is a ratio of miter length to line width, which cannot be less than 1.
  return SetReal(page, miter_limit, miter_limit >= 1, " M\n", &_PDFW_GState_Rec::miter_limit);
}

PDFW_STATUS PDFW_Page_SetDash(PDFW_Page page, const PDFW_UINT16* dash_ptn, PDFW_UINT num_param,
                              PDFW_UINT phase) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kText);
  if (ret != PDFW_OK)
    return ret;
  // The state keeps eight elements: a longer pattern would run past them.
  if ((num_param != 1 && num_param % 2 == 1) || num_param > PDFW_MAX_DASH_PATTERN)
    return PDFW_RaiseError(page->error, PDFW_ERR_INVALID_PARAMETER, num_param);
  // A solid line has no pattern to start within, so a phase is refused without one.
  if (num_param == 0 && phase != 0)
    return OutOfRange(page, phase);
  if (!dash_ptn && num_param > 0)
    return PDFW_RaiseError(page->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, phase);
  // The whole operator is collected first, so an element refused in the loop leaves the stream
  // untouched. Elements 3 and 2 with phase 1 come out as an array of 3 and 2, then 1, then "d".
  Line line;
  line.Text("[");
  for (PDFW_UINT i = 0; i < num_param; ++i) {
    if (dash_ptn[i] == 0 || dash_ptn[i] > kMaxDashElement)
      return OutOfRange(page, dash_ptn[i]);
    line.Int(dash_ptn[i]);
  }
  ret = line.Text("] ").Int(static_cast<PDFW_INT32>(phase)).Text("d\n").WriteTo(page);
  if (ret != PDFW_OK)
    return ret;
  PDFW_DashMode& mode = AttrOf(page)->gstate->dash_mode;
  // Cleared first, so that elements of a longer earlier pattern do not remain behind a shorter
  // one.
  mode = PDFW_DashMode{};
  for (PDFW_UINT i = 0; i < num_param; ++i)
    mode.ptn[i] = dash_ptn[i];
  mode.num_ptn = num_param;
  mode.phase = phase;
  return PDFW_OK;
}

PDFW_STATUS PDFW_Page_SetFlat(PDFW_Page page, PDFW_REAL flatness) {
  return SetReal(page, flatness, flatness >= 0 && flatness <= 100, " i\n", &_PDFW_GState_Rec::flatness);
}

PDFW_STATUS PDFW_Page_SetExtGState(PDFW_Page page, PDFW_ExtGState ext_gstate) {
  // Unlike the single state setters, this one is refused inside a text object.
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage);
  if (ret != PDFW_OK)
    return ret;
  if (!PDFW_ExtGState_Validate(ext_gstate))
    return PDFW_RaiseError(page->error, PDFW_ERR_INVALID_OBJECT, 0);
  // The memory manager identifies the document here: an object from another one could not be
  // referred to from this page.
  if (ext_gstate->mmgr != page->mmgr)
    return PDFW_RaiseError(page->error, PDFW_ERR_EXT_GSTATE_OTHER_DOC, 0);
  // The stream refers to the state by a name belonging to the page, not by object number.
  const char* name = PDFW_Page_GetExtGStateName(page, ext_gstate);
  if (!name)
    return PDFW_CheckError(page->error);
  ret = PDFW_Stream_WriteEscapeName(AttrOf(page)->stream, name);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteStr(AttrOf(page)->stream, " gs\n");
  if (ret != PDFW_OK)
    return WriteFailed(page);
  // Marked read-only once a page uses it, and only after the write, so a failed call leaves the
  // class as it was.
  ext_gstate->header.obj_class = kReadOnlyExtGStateClass;
  return PDFW_OK;
}

PDFW_STATUS PDFW_Page_GSave(PDFW_Page page) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage);
  if (ret != PDFW_OK)
    return ret;
  PDFW_PageAttr attr = AttrOf(page);
  // The copy is made before "q" is written, so running out of memory cannot leave a save in the
  // stream without a state to match.
  PDFW_GState copy = PDFW_GState_New(page->mmgr, attr->gstate);
  if (!copy)
    return PDFW_CheckError(page->error);
  // The copy goes before the failure is reported: a handler may throw.
  if (PDFW_Stream_WriteStr(attr->stream, "q\n") != PDFW_OK) {
    PDFW_GState_Free(page->mmgr, copy);
    return WriteFailed(page);
  }
  // The former state stays linked as prev, where PDFW_Page_GRestore finds it.
  attr->gstate = copy;
  return PDFW_OK;
}

PDFW_STATUS PDFW_Page_GRestore(PDFW_Page page) {
  const PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage);
  if (ret != PDFW_OK)
    return ret;
  PDFW_PageAttr attr = AttrOf(page);
  // The page's first state has no predecessor; refusing here prevents a "Q" without a matching
  // "q".
  if (!attr->gstate->prev)
    return PDFW_RaiseError(page->error, PDFW_ERR_PAGE_CANNOT_RESTORE_GSTATE, 0);
  // Releases the current state and continues with the one the call returns. This comes before the
  // write, so the state is popped even if "Q" cannot be written.
  attr->gstate = PDFW_GState_Free(page->mmgr, attr->gstate);
  return WriteOp(page, "Q\n");
}

PDFW_STATUS PDFW_Page_Concat(PDFW_Page page, PDFW_REAL a, PDFW_REAL b, PDFW_REAL c, PDFW_REAL d,
                             PDFW_REAL x, PDFW_REAL y) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage);
  if (ret != PDFW_OK)
    return ret;
  Line line;
  ret = line.Reals({a, b, c, d, x, y}).Text("cm\n").WriteTo(page);
  if (ret != PDFW_OK)
    return ret;
  PDFW_TransMatrix& m = AttrOf(page)->gstate->trans_matrix;
  // m refers to the state itself, so the old values are copied first: m.b and m.x still need old.a
  // after m.a has been overwritten.
  const PDFW_TransMatrix old = m;
  m.a = old.a * a + old.b * c;
  m.b = old.a * b + old.b * d;
  m.c = old.c * a + old.d * c;
  m.d = old.c * b + old.d * d;
  m.x = old.x + x * old.a + y * old.c;
  m.y = old.y + x * old.b + y * old.d;
  return PDFW_OK;
}

// Path construction and painting.

PDFW_STATUS PDFW_Page_MoveTo(PDFW_Page page, PDFW_REAL x, PDFW_REAL y) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kPath);
  if (ret != PDFW_OK)
    return ret;
  Line line;
  ret = line.Reals({x, y}).Text("m\n").WriteTo(page);
  if (ret != PDFW_OK)
    return ret;
  PDFW_PageAttr attr = AttrOf(page);
  attr->cur_pos = PDFW_Point{x, y};
  // The start of the subpath is remembered for PDFW_Page_ClosePath, which returns to it.
  attr->str_pos = attr->cur_pos;
  attr->gmode = kPath;
  return PDFW_OK;
}

PDFW_STATUS PDFW_Page_LineTo(PDFW_Page page, PDFW_REAL x, PDFW_REAL y) {
  // Only with an open path: a line needs a current point, which a move, rectangle, ellipse or arc
  // must have set.
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPath);
  if (ret != PDFW_OK)
    return ret;
  Line line;
  ret = line.Reals({x, y}).Text("l\n").WriteTo(page);
  if (ret == PDFW_OK)
    AttrOf(page)->cur_pos = PDFW_Point{x, y};
  return ret;
}

PDFW_STATUS PDFW_Page_CurveTo(PDFW_Page page, PDFW_REAL x1, PDFW_REAL y1, PDFW_REAL x2,
                              PDFW_REAL y2, PDFW_REAL x3, PDFW_REAL y3) {
  const PDFW_STATUS ret = PDFW_Page_CheckState(page, kPath);
  if (ret != PDFW_OK)
    return ret;
  Line line;
  // Both control points are given, then the end point. Curve adds the operator and moves the
  // current point to (x3, y3).
  line.Reals({x1, y1, x2, y2, x3, y3});
  return Curve(page, line, x3, y3);
}

PDFW_STATUS PDFW_Page_CurveTo2(PDFW_Page page, PDFW_REAL x2, PDFW_REAL y2, PDFW_REAL x3,
                               PDFW_REAL y3) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPath);
  if (ret != PDFW_OK)
    return ret;
  Line line;
  // The "v" form leaves out the first control point: the current point takes its place.
  ret = line.Reals({x2, y2, x3, y3}).Text("v\n").WriteTo(page);
  if (ret == PDFW_OK)
    AttrOf(page)->cur_pos = PDFW_Point{x3, y3};
  return ret;
}

PDFW_STATUS PDFW_Page_CurveTo3(PDFW_Page page, PDFW_REAL x1, PDFW_REAL y1, PDFW_REAL x3,
                               PDFW_REAL y3) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPath);
  if (ret != PDFW_OK)
    return ret;
  Line line;
  // The "y" form leaves out the second control point: the end point (x3, y3) takes its place.
  ret = line.Reals({x1, y1, x3, y3}).Text("y\n").WriteTo(page);
  if (ret == PDFW_OK)
    AttrOf(page)->cur_pos = PDFW_Point{x3, y3};
  return ret;
}

PDFW_STATUS PDFW_Page_ClosePath(PDFW_Page page) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPath);
  if (ret == PDFW_OK)
    ret = WriteOp(page, "h\n");
  // The path stays open for further subpaths, so the mode does not change; only the current point
  // goes back to the start.
  if (ret == PDFW_OK)
    AttrOf(page)->cur_pos = AttrOf(page)->str_pos;
  return ret;
}

PDFW_STATUS PDFW_Page_Rectangle(PDFW_Page page, PDFW_REAL x, PDFW_REAL y, PDFW_REAL width,
                                PDFW_REAL height) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kPath);
  if (ret != PDFW_OK)
    return ret;
  Line line;
  ret = line.Reals({x, y, width, height}).Text("re\n").WriteTo(page);
  if (ret != PDFW_OK)
    return ret;
  PDFW_PageAttr attr = AttrOf(page);
  // "re" draws a closed subpath, so the current point ends at the corner it started from.
  attr->cur_pos = PDFW_Point{x, y};
  attr->str_pos = attr->cur_pos;
  attr->gmode = kPath;
  return PDFW_OK;
}

PDFW_STATUS PDFW_Page_Circle(PDFW_Page page, PDFW_REAL x, PDFW_REAL y, PDFW_REAL ray) {
  return EllipsePath(page, x, y, ray, ray);
}

PDFW_STATUS PDFW_Page_Ellipse(PDFW_Page page, PDFW_REAL x, PDFW_REAL y, PDFW_REAL xray,
                              PDFW_REAL yray) {
  return EllipsePath(page, x, y, xray, yray);
}

PDFW_STATUS PDFW_Page_Arc(PDFW_Page page, PDFW_REAL x, PDFW_REAL y, PDFW_REAL ray, PDFW_REAL ang1,
                          PDFW_REAL ang2) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kPath);
  if (ret != PDFW_OK)
    return ret;
  double a1 = ang1, a2 = ang2;
  // Also refuses angles that are not numbers.
  if (!(std::fabs(a2 - a1) < 360))
    return OutOfRange(page);
  // Both angles are shifted together, which keeps the span and the direction: -30 to 60 becomes
  // 330 to 420.
  while (a1 < 0 || a2 < 0) {
    a1 += 360;
    a2 += 360;
  }
  if (std::fabs(a2 - a1) <= 90)
    return ArcSegment(page, x, y, ray, a1, a2, true);
  // One cubic follows the circle closely only over a quarter, so a longer arc is cut into quarters
  // plus a rest, in the direction from ang1 to ang2.
  const double step = a1 < a2 ? 90 : -90;
  double mid = a1 + step;
  ret = ArcSegment(page, x, y, ray, a1, mid, true);
  while (ret == PDFW_OK) {
    // Leaves out a sliver too small to matter: a span of 90.05 stops after the first quarter.
    if (std::fabs(mid - a2) < kArcEndTolerance)
      break;
    // From 0 to 200 the quarters 0 to 90 and 90 to 180 are drawn in full, then this call adds 180
    // to 200 and ends the arc.
    if (std::fabs(a2 - mid) <= 90)
      return ArcSegment(page, x, y, ray, mid, a2, false);
    ret = ArcSegment(page, x, y, ray, mid, mid + step, false);
    mid += step;
  }
  return ret;
}

PDFW_STATUS PDFW_Page_Stroke(PDFW_Page page) {
  return Paint(page, "S\n");
}

PDFW_STATUS PDFW_Page_ClosePathStroke(PDFW_Page page) {
  // Closes the current subpath before stroking, as "h" followed by "S" would.
  return Paint(page, "s\n");
}

PDFW_STATUS PDFW_Page_Fill(PDFW_Page page) {
  // Fills by the nonzero winding rule, where the direction of the subpaths matters.
  return Paint(page, "f\n");
}

PDFW_STATUS PDFW_Page_Eofill(PDFW_Page page) {
  // Fills by the even-odd rule: a shape inside another is left open whatever their directions.
  return Paint(page, "f*\n");
}

PDFW_STATUS PDFW_Page_FillStroke(PDFW_Page page) {
  return Paint(page, "B\n");
}

PDFW_STATUS PDFW_Page_EofillStroke(PDFW_Page page) {
  return Paint(page, "B*\n");
}

PDFW_STATUS PDFW_Page_ClosePathFillStroke(PDFW_Page page) {
  return Paint(page, "b\n");
}

PDFW_STATUS PDFW_Page_ClosePathEofillStroke(PDFW_Page page) {
  return Paint(page, "b*\n");
}

PDFW_STATUS PDFW_Page_EndPath(PDFW_Page page) {
  // Ends the path without painting it. After PDFW_Page_Clip this makes the clip take effect with
  // nothing drawn.
  return Paint(page, "n\n");
}

PDFW_STATUS PDFW_Page_Clip(PDFW_Page page) {
  // The clip does not apply until the next painting operator has ended the path.
  return ClipWith(page, "W\n");
}

PDFW_STATUS PDFW_Page_Eoclip(PDFW_Page page) {
  return ClipWith(page, "W*\n");
}

// Text objects.

PDFW_STATUS PDFW_Page_BeginText(PDFW_Page page) {
  // Allowed in page description only, so text objects cannot be nested or begun inside a path.
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage);
  if (ret == PDFW_OK)
    ret = WriteOp(page, "BT\n");
  if (ret != PDFW_OK)
    return ret;
  PDFW_PageAttr attr = AttrOf(page);
  attr->gmode = kText;
  attr->text_pos = PDFW_Point{0, 0};
  // "BT" resets the text matrix to the identity in the viewer, and the kept copy follows it.
  attr->text_matrix = PDFW_TransMatrix{1, 0, 0, 1, 0, 0};
  return PDFW_OK;
}

PDFW_STATUS PDFW_Page_EndText(PDFW_Page page) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kText);
  if (ret == PDFW_OK)
    ret = WriteOp(page, "ET\n");
  if (ret != PDFW_OK)
    return ret;
  PDFW_PageAttr attr = AttrOf(page);
  attr->gmode = kPage;
  attr->text_pos = PDFW_Point{0, 0};
  return PDFW_OK;
}

// Colours.

PDFW_STATUS PDFW_Page_SetGrayFill(PDFW_Page page, PDFW_REAL gray) {
  const PDFW_STATUS ret = Colour(page, {gray}, "g\n");
  if (ret == PDFW_OK) {
    AttrOf(page)->gstate->gray_fill = gray;
    // The colour space tells which of the kept fill colours is in force, as the RGB and CMYK
    // fields retain their former values. Fill and stroke are tracked apart.
    AttrOf(page)->gstate->cs_fill = PDFW_CS_DEVICE_GRAY;
  }
  return ret;
}

PDFW_STATUS PDFW_Page_SetGrayStroke(PDFW_Page page, PDFW_REAL gray) {
  const PDFW_STATUS ret = Colour(page, {gray}, "G\n");
  if (ret == PDFW_OK) {
    AttrOf(page)->gstate->gray_stroke = gray;
    AttrOf(page)->gstate->cs_stroke = PDFW_CS_DEVICE_GRAY;
  }
  return ret;
}

PDFW_STATUS PDFW_Page_SetRGBFill(PDFW_Page page, PDFW_REAL r, PDFW_REAL g, PDFW_REAL b) {
  const PDFW_STATUS ret = Colour(page, {r, g, b}, "rg\n");
  if (ret == PDFW_OK) {
    // Kept only after the write succeeded, so the state does not name a colour that the stream
    // never set.
    AttrOf(page)->gstate->rgb_fill = PDFW_RGBColor{r, g, b};
    AttrOf(page)->gstate->cs_fill = PDFW_CS_DEVICE_RGB;
  }
  return ret;
}

PDFW_STATUS PDFW_Page_SetRGBStroke(PDFW_Page page, PDFW_REAL r, PDFW_REAL g, PDFW_REAL b) {
  const PDFW_STATUS ret = Colour(page, {r, g, b}, "RG\n");
  if (ret == PDFW_OK) {
    AttrOf(page)->gstate->rgb_stroke = PDFW_RGBColor{r, g, b};
    AttrOf(page)->gstate->cs_stroke = PDFW_CS_DEVICE_RGB;
  }
  return ret;
}

PDFW_STATUS PDFW_Page_SetCMYKFill(PDFW_Page page, PDFW_REAL c, PDFW_REAL m, PDFW_REAL y,
                                  PDFW_REAL k) {
  const PDFW_STATUS ret = Colour(page, {c, m, y, k}, "k\n");
  if (ret == PDFW_OK) {
    AttrOf(page)->gstate->cmyk_fill = PDFW_CMYKColor{c, m, y, k};
    AttrOf(page)->gstate->cs_fill = PDFW_CS_DEVICE_CMYK;
  }
  return ret;
}

PDFW_STATUS PDFW_Page_SetCMYKStroke(PDFW_Page page, PDFW_REAL c, PDFW_REAL m, PDFW_REAL y,
                                    PDFW_REAL k) {
  const PDFW_STATUS ret = Colour(page, {c, m, y, k}, "K\n");
  if (ret == PDFW_OK) {
    AttrOf(page)->gstate->cmyk_stroke = PDFW_CMYKColor{c, m, y, k};
    AttrOf(page)->gstate->cs_stroke = PDFW_CS_DEVICE_CMYK;
  }
  return ret;
}

// External objects and images.

PDFW_STATUS PDFW_Page_ExecuteXObject(PDFW_Page page, PDFW_XObject obj) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage);
  if (ret != PDFW_OK)
    return ret;
  if (!obj || obj->header.obj_class != kXObjectClass)
    return PDFW_RaiseError(page->error, PDFW_ERR_INVALID_OBJECT, 0);
  // An object of another document gets no name and is refused with the same error as one for which
  // no name can be had.
  const char* name = obj->mmgr == page->mmgr ? PDFW_Page_GetXObjectName(page, obj) : nullptr;
  if (!name)
    return PDFW_RaiseError(page->error, PDFW_ERR_PAGE_INVALID_XOBJECT, 0);
  ret = PDFW_Stream_WriteEscapeName(AttrOf(page)->stream, name);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteStr(AttrOf(page)->stream, " Do\n");
  return ret == PDFW_OK ? PDFW_OK : WriteFailed(page);
}

PDFW_STATUS PDFW_Page_DrawImage(PDFW_Page page, PDFW_Image image, PDFW_REAL x, PDFW_REAL y,
                                PDFW_REAL width, PDFW_REAL height) {
  PDFW_STATUS ret = PDFW_Page_GSave(page);
  if (ret != PDFW_OK)
    return ret;
  // An image fills the unit square, so the matrix scales that to the wanted size and moves it to
  // (x, y). At 200 by 100 and (50, 60) the corner (1, 1) lands on (250, 160).
  ret = PDFW_Page_Concat(page, width, 0, 0, height, x, y);
  if (ret == PDFW_OK)
    ret = PDFW_Page_ExecuteXObject(page, image);
  // The saved state is restored whatever failed, so that "q" stays balanced.
  const PDFW_STATUS restored = PDFW_Page_GRestore(page);
  // The first failure is the one reported; a failed restore counts only when drawing went well.
  return ret != PDFW_OK ? ret : restored;
}

// Content streams and page transitions.

PDFW_STATUS PDFW_Page_New_Content_Stream(PDFW_Page page, PDFW_Dict* new_stream) {
  // Not allowed within a path, whose operators would otherwise be spread over two streams. An open
  // text object is accepted.
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kText);
  if (ret != PDFW_OK)
    return ret;
  PDFW_Array array = nullptr;
  ret = ToContentsArray(page, &array);
  return ret != PDFW_OK ? ret : AppendNewStream(page, array, new_stream);
}

PDFW_STATUS PDFW_Page_Insert_Shared_Content_Stream(PDFW_Page page, PDFW_Dict shared_stream) {
  PDFW_STATUS ret = PDFW_Page_CheckState(page, kPage | kText);
  if (ret != PDFW_OK)
    return ret;
  PDFW_Array array = nullptr;
  ret = ToContentsArray(page, &array);
  if (ret != PDFW_OK)
    return ret;
  if (PDFW_Array_Add(array, shared_stream) != PDFW_OK)
    return PDFW_CheckError(page->error);
  // A fresh stream follows the shared one, so later operators of this page do not end up in
  // content that other pages may use too.
  return AppendNewStream(page, array, nullptr);
}

PDFW_STATUS PDFW_Page_SetSlideShow(PDFW_Page page, PDFW_TransitionStyle type, PDFW_REAL disp_time,
                                   PDFW_REAL trans_time) {
  // Only a code is returned here: the error object of something that is not a page cannot be used.
  if (!PDFW_Page_Validate(page))
    return PDFW_ERR_INVALID_PAGE;
  if (disp_time < 0)
    return PDFW_RaiseError(page->error, PDFW_ERR_PAGE_INVALID_DISPLAY_TIME,
                           static_cast<PDFW_STATUS>(static_cast<PDFW_INT32>(disp_time)));
  if (trans_time < 0)
    return PDFW_RaiseError(page->error, PDFW_ERR_PAGE_INVALID_TRANSITION_TIME,
                           static_cast<PDFW_STATUS>(static_cast<PDFW_INT32>(trans_time)));
  PDFW_Dict trans = PDFW_Dict_New(page->mmgr);
  if (!trans)
    return PDFW_Error_GetCode(page->error);
  PDFW_STATUS ret = PDFW_Dict_AddName(trans, "Type", "Trans");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddReal(trans, "D", trans_time);
  if (ret == PDFW_OK)
    ret = FillTransition(trans, type);
  // The transition dictionary belongs to this function until the last call hands it to the page,
  // so each failure before that releases it.
  if (ret != PDFW_OK) {
    PDFW_Dict_Free(trans);
    return ret;
  }
  // "Dur" is an entry of the page, while "D" above belongs to the transition. It goes in first, so
  // that trans can still be released here if this fails.
  ret = PDFW_Dict_AddReal(page, "Dur", disp_time);
  if (ret != PDFW_OK) {
    PDFW_Dict_Free(trans);
    return ret;
  }
  return PDFW_Dict_Add(page, "Trans", trans);
}
