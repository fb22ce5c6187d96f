#include <gmk/GkOffsetWireFrameParams.h>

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
  std::vector<OffsetWireFrameCall> calls;
};

OffsetState& state() {
  static auto* s = new OffsetState;
  return *s;
}

}  // namespace

void OffsetWireFrameDouble::SetScript(Script script) { state().script = std::move(script); }

void OffsetWireFrameDouble::Reset() {
  state().script = nullptr;
  state().calls.clear();
}

const std::vector<OffsetWireFrameCall>& OffsetWireFrameDouble::Calls() { return state().calls; }

int CreateOffsetWireFrame(const GkWireFrame& wire, int copyMode, const GkOffsetWireFrameParams& params,
                          GkWireFrame*& result) {
  result = nullptr;
  std::optional<GkCreatePartsParams> normalized;
  if (wire.LastNormalize())
    normalized = *wire.LastNormalize();
  state().calls.push_back(OffsetWireFrameCall{copyMode, wire.EdgeCount(), params, normalized});
  if (state().script)
    return state().script(wire, state().calls.back(), result);
  GkMatrix3D move;
  move.Move(params.form == GkOffsetWireFrameParams::Form::Space ? params.offset
                                                                : params.axis.GetDirection() * params.distance);
  result = wire.Duplicate();
  result->Transform(move);
  result->AddRef();
  return 0;
}
