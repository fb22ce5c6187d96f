// The plug-in is the ODA build of the import whole; this file only gives the
// shared library a source of its own.
