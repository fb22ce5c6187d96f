// Stand-in for Tarven's application library UI_App (see README.md).
extern "C" int gmkVersion();

extern "C" __attribute__((visibility("default"))) int UI_AppVersion() {
  return gmkVersion();
}
