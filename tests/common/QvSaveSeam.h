// The seam of saves for tests (QvSaveSeam.cpp): a shared library, so that
// every library of the process that saves reaches the same one.
#pragma once

extern "C" {
// This process's saves, and its children's, tell their steps through the
// pipe `to` and wait for an answer on `from`.
__attribute__((visibility("default"))) void qvtest_save_seam_connect(int to, int from);
// A save of this process to the target named so writes its new file whole
// and then finds it gone from its name, so that it cannot take its place.
__attribute__((visibility("default"))) void qvtest_save_seam_fail_placing(const char* target);
__attribute__((visibility("default"))) void qvfilename_save_step(int step, const char* folder, const char* made,
                                                                const char* target);
}
