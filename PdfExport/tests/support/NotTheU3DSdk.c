/* A loadable shared object under the name of the U3D SDK's core library,
   which holds nothing of the SDK. */
int NotTheU3DSdk(void) { return 0; }
