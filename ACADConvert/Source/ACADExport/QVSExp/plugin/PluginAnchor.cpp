// The plug-in is the export library whole; this file only gives the shared
// library a source of its own.
