// The library is built with hidden visibility; what the 3D core and tests
// reach by name is marked here.
#pragma once

#define LEGACY3D_API __attribute__((visibility("default")))
