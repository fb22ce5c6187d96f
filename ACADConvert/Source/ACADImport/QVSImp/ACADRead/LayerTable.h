// The drawing's layers as host layer numbers: built per file from the
// layer table, carried into the target view's layers, and asked by the
// entity converters for the number of a layer name.
#pragma once

#include "ACADRead/Wraplt.h"

#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdString.h>

#include <memory>
#include <vector>

class ACADIFC_Tuning;

class CLayerTable {
 public:
  // The wrapper outlives the table.
  explicit CLayerTable(SLWrapperLT& wrapper) : m_wrapper(wrapper) {}
  CLayerTable(const CLayerTable&) = delete;
  CLayerTable& operator=(const CLayerTable&) = delete;

  // Entries of the drawing's table in order; host layers the target view
  // already has keep their numbers when the tuning imports into an existing
  // document.
  void Init(const OdDbDatabase& database, ACADIFC_Tuning* tuning);
  // Creates or updates the target view's layers from the entries.
  void SetToModel() const;
  // The number of a layer name; a name not met so far is appended.
  int GetLayerNumber(const OdString& name);
  bool IsLayer0Invisible() const;
  const LayerParms* Get(std::size_t index) const;
  const LayerParms* GetLayerParms(int number) const;
  std::size_t Size() const { return m_layersParms.size(); }
  void Clear() { m_layersParms.clear(); }

 private:
  bool isNumberUsed(int number) const;

  SLWrapperLT& m_wrapper;
  std::vector<std::unique_ptr<LayerParms>> m_layersParms;
};
