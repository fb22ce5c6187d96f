/*
 * Keeps what a test scripts in one shared state and hands it back through getters. Setting any of
 * the four scripts also turns recording on, and from then on Record appends calls for Calls to
 * return, until Reset.
 */
#include <gmk/testing/GmkScript.h>

#include <optional>
#include <utility>

namespace gmk::testing {

namespace {

// One process-wide script; tests run on one thread.
struct State {
  std::optional<Import> import;
  MeshScript mesh;
  SilhouetteScript silhouette;
  VestigeScript vestiges;
  std::vector<Call> calls;
  // Calls are kept only while a test scripts something, so drawings
  // outside tests do not collect them.
  bool recording = false;
};

State& state() {
  // Built on first use, so it does not depend on the order in which other statics are initialised.
  static State s;
  return s;
}

}  // namespace

void Script::SetImport(Import import) {
  state().import = std::move(import);
  state().recording = true;
}

void Script::SetMesh(MeshScript script) {
  state().mesh = std::move(script);
  state().recording = true;
}

void Script::SetSilhouette(SilhouetteScript script) {
  state().silhouette = std::move(script);
  state().recording = true;
}

void Script::SetVestiges(VestigeScript script) {
  state().vestiges = std::move(script);
  state().recording = true;
}

// Also turns recording off and destroys the import, so a pointer from CurrentImport must not
// outlive this.
void Script::Reset() { state() = State(); }

const std::vector<Call>& Script::Calls() { return state().calls; }

// Copies the matches in recorded order, so later recording leaves them unchanged.
std::vector<Call> Script::Calls(const std::string& op) {
  std::vector<Call> calls;
  for (const Call& call : state().calls)
    if (call.op == op)
      calls.push_back(call);
  return calls;
}

// Null means no import is scripted.
const Import* Script::CurrentImport() { return state().import ? &*state().import : nullptr; }

const MeshScript& Script::Mesh() { return state().mesh; }

const SilhouetteScript& Script::Silhouette() { return state().silhouette; }

const VestigeScript& Script::Vestiges() { return state().vestiges; }

void Script::Record(std::string op, const void* subject, std::vector<double> values) {
  if (state().recording)
    state().calls.push_back({std::move(op), subject, std::move(values)});
}

}  // namespace gmk::testing
