// What an XML read made of its file, kept by the database for the caller's
// summary.
#pragma once

struct QVDbXmlLoadCounts {
  unsigned objects = 0;  // objects bound to their handles
  unsigned refused = 0;  // elements refused (each logged), their data left out
};
