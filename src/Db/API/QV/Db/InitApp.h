// The engine's start-up: describes every runtime class of the database
// library in the class registry, once per process. Nothing of the library is
// usable before it has run.
#pragma once

// Registers the classes; a second call does nothing.
void initApp();
