// The offset of a wire frame, in space along a vector or across the faces of
// a solid: the parameters of both forms and CreateOffsetWireFrame, which
// computes the offset (platform/gmk/README.md, Constructions); once a test
// asks for it, every call is recorded, and a test's script, once set,
// answers any code and result instead.
#pragma once

#include <gmk/GkAxis3D.h>
#include <gmk/GkNames.h>
#include <gmk/GkSolid.h>
#include <gmk/GkWireFrame.h>

#include <functional>
#include <optional>
#include <vector>

class GkOffsetWireFrameParams {
 public:
  enum class Form { Space, Face };
  // The space form: the wire frame is offset by `offset`, the vector at its chosen end.
  GkOffsetWireFrameParams(const GkVector3D& offset, bool cut, bool keepRadius, bool flag, bool fromBegin,
                          GkSNameMaker* names, bool flag2, const GkSurface* surface);
  // The face form: across the faces of the solid (one reference held), the
  // distance measured from the axis.
  GkOffsetWireFrameParams(GkSolid* solid, const std::vector<int>& faces, const GkAxis3D& axis, double distance,
                          int method, bool flag, bool flag2, GkSNameMaker* names);
  GkOffsetWireFrameParams(const GkOffsetWireFrameParams& other);
  GkOffsetWireFrameParams& operator=(const GkOffsetWireFrameParams&) = delete;
  ~GkOffsetWireFrameParams();

  Form form;
  GkVector3D offset;
  bool cut = false;
  bool keepRadius = false;
  bool fromBegin = true;
  bool flag = false;
  bool flag2 = false;
  const GkSurface* surface = nullptr;
  GkSolid* solid = nullptr;
  std::vector<int> faces;
  GkAxis3D axis;
  double distance = 0;
  int method = 0;
  GkSNameMaker* names = nullptr;
};

struct OffsetWireFrameCall {
  int copyMode;
  std::size_t edges;  // of the wire frame offset
  GkOffsetWireFrameParams params;
  // How the wire frame was normalised before, if it was.
  std::optional<GkCreatePartsParams> normalized;
};

class OffsetWireFrameDouble {
 public:
  // Sets the result (a new wire frame, for the caller, or null) and gives the code.
  using Script = std::function<int(const GkWireFrame& wire, const OffsetWireFrameCall& call, GkWireFrame*& result)>;
  // Also starts recording.
  static void SetScript(Script script);
  static void RecordCalls();
  // Forgets the script and the calls, and stops recording.
  static void Reset();
  static const std::vector<OffsetWireFrameCall>& Calls();
};

// `result` receives a new wire frame holding one reference for the caller, or null.
int CreateOffsetWireFrame(const GkWireFrame& wire, int copyMode, const GkOffsetWireFrameParams& params,
                          GkWireFrame*& result);
