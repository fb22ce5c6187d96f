// The plug-in is the import library whole; this file only gives the shared
// library a source of its own.
