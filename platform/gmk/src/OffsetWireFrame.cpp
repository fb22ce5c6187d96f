/*
 * Builds a new wire frame offset from a given one, either by a vector in space or by a distance
 * across a face of a solid. Each main constructor of the parameters sets the form on which
 * CreateOffsetWireFrame branches to OffsetInSpace or OffsetOnFace. One process-wide state lets
 * OffsetWireFrameDouble record calls and, when a script is set, answer them before the geometry
 * runs.
 */
#include <gmk/GkOffsetWireFrameParams.h>

#include "CallRecord.h"
#include "OffsetCurve.h"

#include <memory>

GkOffsetWireFrameParams::GkOffsetWireFrameParams(const GkVector3D& offset_, bool cut_, bool keepRadius_, bool flag_,
                                                 bool fromBegin_, GkSNameMaker* names_, bool flag2_,
                                                 const GkSurface* surface_)
    : form(Form::Space),
      offset(offset_),
      cut(cut_),
      keepRadius(keepRadius_),
      fromBegin(fromBegin_),
      flag(flag_),
      flag2(flag2_),
      surface(surface_),
      names(names_) {}

GkOffsetWireFrameParams::GkOffsetWireFrameParams(GkSolid* solid_, const std::vector<int>& faces_,
                                                 const GkAxis3D& axis_, double distance_, int method_, bool flag_,
                                                 bool flag2_, GkSNameMaker* names_)
    : form(Form::Face),
      flag(flag_),
      flag2(flag2_),
      solid(solid_),
      faces(faces_),
      axis(axis_),
      distance(distance_),
      method(method_),
      names(names_) {
  // The parameters hold one counted reference to the solid, given back by the destructor; a null
  // solid is allowed.
  if (solid)
    solid->AddRef();
}

GkOffsetWireFrameParams::GkOffsetWireFrameParams(const GkOffsetWireFrameParams& other)
    : form(other.form),
      offset(other.offset),
      cut(other.cut),
      keepRadius(other.keepRadius),
      fromBegin(other.fromBegin),
      flag(other.flag),
      flag2(other.flag2),
      surface(other.surface),
      solid(other.solid),
      faces(other.faces),
      axis(other.axis),
      distance(other.distance),
      method(other.method),
      names(other.names) {
  // The copy takes its own reference, since both objects release the solid when they are
  // destroyed.
  if (solid)
    solid->AddRef();
}

GkOffsetWireFrameParams::~GkOffsetWireFrameParams() {
  if (solid)
    solid->Release();
}

namespace {

struct OffsetState {
  OffsetWireFrameDouble::Script script;
  gmk::build::CallRecord<OffsetWireFrameCall> calls;
};

OffsetState& state() {
  // Allocated on first use and never deleted, so it stays usable while other static objects are
  // being destroyed.
  static auto* s = new OffsetState;
  return *s;
}

}  // namespace

void OffsetWireFrameDouble::SetScript(Script script) {
  state().script = std::move(script);
  state().calls.Start();
}

void OffsetWireFrameDouble::RecordCalls() { state().calls.Start(); }

void OffsetWireFrameDouble::Reset() {
  state().script = nullptr;
  state().calls.Reset();
}

const std::vector<OffsetWireFrameCall>& OffsetWireFrameDouble::Calls() { return state().calls.Calls(); }

int CreateOffsetWireFrame(const GkWireFrame& wire, int copyMode, const GkOffsetWireFrameParams& params,
                          GkWireFrame*& result) {
  result = nullptr;
  if (state().calls.On()) {
    std::optional<GkCreatePartsParams> normalized;
    if (wire.LastNormalize())
      normalized = *wire.LastNormalize();
    // Recorded before the script runs, because the script is handed this very record. With
    // recording on but no script, the real computation follows.
    state().calls.Add(OffsetWireFrameCall{copyMode, wire.EdgeCount(), params, normalized});
    if (state().script)
      return state().script(wire, state().calls.Calls().back(), result);
  }
  auto* made = new GkWireFrame;
  made->AddRef();
  int code = 1;
  if (params.form == GkOffsetWireFrameParams::Form::Space) {
    code = gmk::build::OffsetInSpace(wire, params.offset, params.fromBegin, params.cut, params.keepRadius, *made);
  } else if (params.solid) {
    RPArray<GkFace> faces;
    params.solid->GetFaces(faces);
    // Only the first listed face counts: an empty list or a negative number means face 0, so {-2}
    // asks for 0 and {3, 5} for 3. An index past the end, or a null face, leaves the code at 1.
    const std::size_t index = params.faces.empty() ? 0 : std::size_t(std::max(params.faces.front(), 0));
    if (index < faces.Count() && faces[index])
      code = gmk::build::OffsetOnFace(wire, *faces[index], params.axis, params.distance, *made);
  }
  if (code != 0) {
    made->Release();
    return code;
  }
  // The reference taken at creation passes to the caller here; on failure it was released and
  // result stayed null.
  result = made;
  return 0;
}
