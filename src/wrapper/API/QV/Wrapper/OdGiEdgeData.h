// OdGiEdgeData: per-edge attributes of a shell; here all of them absent.
#pragma once

#include <memory>

class OdGiEdgeData {
 public:
  OdGiEdgeData();
  virtual ~OdGiEdgeData();

  // The edges' visibilities; none.
  const unsigned char* visibility() const;

 private:
  // Colours, true colours, layers, linetypes, selection markers and
  // visibilities, all null.
  std::unique_ptr<const void*[]> m_arrays;
};
