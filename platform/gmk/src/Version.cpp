// The kernel's version, which Tarven's libraries ask of it when they load.
extern "C" __attribute__((visibility("default"))) int gmkVersion() {
  return 25;
}
