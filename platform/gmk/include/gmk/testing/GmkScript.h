// The test seam of the kernel stand-in. A test (never file bytes) scripts
// what the next imports read, what they report and answer, and what the
// mesh calculation, silhouettes and projections of solids give; every
// call the drawing of a model makes is recorded in order. Without a script
// the stand-in behaves as its README says: models hold no items.
#pragma once

#include <gmk/GkArrays.h>
#include <gmk/GkCurve3D.h>
#include <gmk/GmkExchange.h>

#include <functional>
#include <string>
#include <vector>

class GkFace;
class GkLump;
class GkMesh;
class GkModel;
class GkPlacement3D;
class GkSolid;
class GkVEFVestiges;
class GkVector3D;

namespace gmk::testing {

// One call into the kernel: the operation, the item it acted on (may be
// null) and its numbers in argument order.
struct Call {
  std::string op;
  const void* subject = nullptr;
  std::vector<double> values;
};

// What one import does instead of reading the bytes: `build` adds items to
// the model, `messages` are reported to the conversion properties and
// `result` is answered (the bytes are kept as usual when it is 0).
struct Import {
  std::function<void(GkModel&)> build;
  std::vector<GkConvMessage> messages;
  int result = 0;
};

using MeshScript = std::function<void(const GkSolid&, GkMesh&)>;
using SilhouetteScript = std::function<int(const GkFace&, const GkVector3D&, RPArray<GkCurve3D>&)>;
using VestigeScript = std::function<void(const GkPlacement3D&, const RPArray<GkLump>&, GkVEFVestiges&)>;

class Script {
 public:
  // Every following import until Reset; a test scripting one body sets it once.
  static void SetImport(Import import);
  static void SetMesh(MeshScript script);
  // The curves are the caller's (created with new); a result other than 0
  // is the kernel's failure.
  static void SetSilhouette(SilhouetteScript script);
  static void SetVestiges(VestigeScript script);
  // Forgets the scripts and the calls.
  static void Reset();
  static const std::vector<Call>& Calls();
  // The calls of one operation, in order.
  static std::vector<Call> Calls(const std::string& op);

  // For the stand-in's own sources.
  static const Import* CurrentImport();
  static const MeshScript& Mesh();
  static const SilhouetteScript& Silhouette();
  static const VestigeScript& Vestiges();
  static void Record(std::string op, const void* subject, std::vector<double> values);
};

}  // namespace gmk::testing
