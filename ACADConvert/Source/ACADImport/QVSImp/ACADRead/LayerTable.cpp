#include "ACADRead/LayerTable.h"

#include "ACADRead/COL_ACAD.h"
#include "ACADRead/OpenForRead.h"
#include "ACADRead/ifc/ITuning.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbLayerTableRecord.h>
#include <QV/Wrapper/OdDbSymbolTable.h>

#include <climits>
#include <exception>

namespace {

const LayerParms* firstNumbered(const std::vector<std::unique_ptr<LayerParms>>& entries, int number) {
  for (const auto& entry : entries)
    if (entry->m_number == number)
      return entry.get();
  return nullptr;
}

// The view's layer of that number, made when it has none: the host numbers
// its layers uniquely, so adding a number it already has would give a
// layer of another number.
tvapi::ILayerPtr hostLayer(int number) {
  if (tvapi::ILayerPtr layer = LibFunc::GeLayer(number))
    return layer;
  return LibFunc::AddLayer(number);
}

}  // namespace

void CLayerTable::Init(const OdDbDatabase& database, ACADIFC_Tuning* tuning) {
  m_layersParms.clear();
  OdDbObjectPtr object = OpenForRead(database.getLayerTableId());
  auto* table = dynamic_cast<OdDbSymbolTable*>(object.get());
  if (!table)
    return;
  const bool keepHostLayers = tuning && !tuning->IsNewFile();
  int n = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done() && n < INT_MAX; it->step()) {
    const OdDbObjectId id = it->getRecordId();
    if (!id.isValid())
      continue;
    OdDbObjectPtr recordObject = OpenForRead(id);
    auto* record = dynamic_cast<OdDbLayerTableRecord*>(recordObject.get());
    if (!record)
      continue;
    if (keepHostLayers)
      while (n < INT_MAX && LibFunc::GeLayer(n))
        ++n;
    if (n == INT_MAX)
      break;
    auto entry = std::make_unique<LayerParms>();
    entry->m_state = record->isFrozen() || record->isOff() ? LayerParms::st_INVISIBLE : LayerParms::st_CURRENT;
    unsigned rgb = 0;
    // A colour the palettes cannot give stays the host's default black.
    if (GetLayerColor(id, rgb))
      entry->m_color = rgb;
    entry->m_name = record->getName().c_str();
    entry->m_description = record->description().c_str();
    entry->m_isPrintable = record->isPlottable();
    entry->m_number = n;
    m_layersParms.push_back(std::move(entry));
    ++n;
  }
}

void CLayerTable::SetToModel() const {
  if (m_layersParms.empty())
    return;
  const bool hadLayer1 = bool(LibFunc::GeLayer(1));
  const LayerParms* first0 = firstNumbered(m_layersParms, 0);
  // Layer 0 hidden or missing: the view needs a visible layer while the
  // others are set up.
  tvapi::ILayerPtr temporary;
  if ((!first0 || first0->m_state == LayerParms::st_INVISIBLE) && !hadLayer1)
    temporary = LibFunc::AddLayer(1);
  bool numbered1 = false;
  for (const auto& entry : m_layersParms) {
    tvapi::ILayerPtr layer = hostLayer(entry->m_number);
    if (entry->m_number == 1)
      numbered1 = true;
    if (layer)
      m_wrapper.SetLayerParam(layer, *entry);
  }
  if (temporary && !numbered1) {
    LibFunc::RemoveLayer(temporary);
    LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr(temporary));
  }
}

bool CLayerTable::isNumberUsed(int number) const {
  return firstNumbered(m_layersParms, number) != nullptr || LibFunc::GeLayer(number);
}

int CLayerTable::GetLayerNumber(const OdString& name) {
  const std::wstring wanted = name.c_str();
  for (const auto& entry : m_layersParms)
    if (entry->m_name == wanted && entry->m_number != -1)
      return entry->m_number;
  int number = int(m_layersParms.size());
  // The table's size may already be a number: the host view's own layers
  // were skipped, or a late name took it. Such a name gets a free number and
  // a host layer of its own, not another layer's objects.
  if (number != 0) {
    while (number < INT_MAX && isNumberUsed(number))
      ++number;
    if (tvapi::ILayerPtr layer = LibFunc::AddLayer(number)) {
      LayerParms made;
      made.m_name = wanted;
      made.m_number = number;
      m_wrapper.SetLayerParam(layer, made);
    }
  }
  auto entry = std::make_unique<LayerParms>();
  entry->m_name = wanted;
  entry->m_number = number;
  m_layersParms.push_back(std::move(entry));
  return number;
}

bool CLayerTable::IsLayer0Invisible() const {
  const LayerParms* first0 = firstNumbered(m_layersParms, 0);
  return !first0 || first0->m_state == LayerParms::st_INVISIBLE;
}

const LayerParms* CLayerTable::Get(std::size_t index) const {
  return index < m_layersParms.size() ? m_layersParms[index].get() : nullptr;
}

const LayerParms* CLayerTable::GetLayerParms(int number) const { return firstNumbered(m_layersParms, number); }
