// The kernel as Tarven's program folder holds it, for programs that load
// Tarven's libraries at run time.
extern "C" __attribute__((visibility("default"))) int gmkVersion() {
  return 25;
}
