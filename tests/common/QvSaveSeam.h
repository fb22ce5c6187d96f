// The seam of saves for tests (QvSaveSeam.cpp): a shared library, so that
// every library of the process that saves reaches the same one.
#pragma once

extern "C" {
// This process's saves, and its children's, tell their steps through the
// pipe `to` and wait for an answer on `from`.
__attribute__((visibility("default"))) void qvtest_save_seam_connect(int to, int from);
__attribute__((visibility("default"))) void qvfilename_save_step(int step, const char* folder, const char* made,
                                                                const char* target);
}
