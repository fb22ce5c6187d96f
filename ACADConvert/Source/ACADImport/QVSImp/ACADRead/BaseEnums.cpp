/*
 * Keeps a chosen import type and parameter for each object type that has an entry, next to the
 * lists it may be chosen from, and turns them into numbers for a file and labels for a dialog. A
 * new ConvertOptions fills its map through GetMethod; after that, entries are added or removed
 * only by Init and Load, while the setters change entries already there. Saving writes bare enum
 * numbers, one to a line, and loading takes them in the same order, so the enum values and the
 * order of writing are the file format. The label functions search fixed tables, by value one way
 * and by text the other.
 */
#include "ACADRead/BaseEnums.h"

#include "ACADApp/ModuleInstance.h"

#include <tarven/Resources.h>

#include <array>
#include <istream>
#include <ostream>
#include <utility>

namespace {

// The object types that have an entry in a fresh set of options.
constexpr ObjType kDefaultTypes[] = {ot_dimensionObj, ot_hatchObj,   ot_toleranceObj,
                                     ot_leaderObj,    ot_blockObj,   ot_mlineObj,
                                     ot_rasterObj,    ot_mirrorText, ot_tableObj};

// imp_asObject has no row: GetId gives 0 for it, and GetTypeImpId answers it for text that matches
// no label.
constexpr std::pair<ImportObjType, unsigned> kImportIds[] = {
    {imp_asMacro, 781},          {imp_asCombined, 780},     {imp_asMultilayerMacro, 792},
    {imp_asMonolayerMacro, 793}, {imp_asExternLink, 804},   {imp_asEmbeded, 805},
    {imp_asFrgInsert, 806},      {imp_asColorFilling, 840}, {imp_asText, 841},
    {imp_asLine, 846},           {imp_asHatch, 847},        {imp_asTable, 861},
};

constexpr std::pair<ObjType, unsigned> kTypeIds[] = {
    {ot_toleranceObj, 786}, {ot_leaderObj, 787}, {ot_dimensionObj, 788}, {ot_hatchObj, 789},
    {ot_blockObj, 791},     {ot_mlineObj, 801},  {ot_rasterObj, 803},    {ot_mirrorText, 839},
    {ot_pline, 845},        {ot_tableObj, 860},
};

constexpr std::pair<ParmsObjConversion, unsigned> kParamIds[] = {
    {pc_changeUserArrowByMacro, 814},
    {pc_changeUserArrowBySystem, 815},
    {pc_hatchBoundsAsIs, 849},
    {pc_optimizeHatchBounds, 850},
};

std::wstring label(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

void writeLine(std::wostream& stream, unsigned value) {
  stream << value << L"\r\n";
  stream.flush();
}

bool readValue(std::wistream& stream, unsigned& value) { return bool(stream >> value); }

// Appends without emptying the list first, so the caller passes an empty one. The numbers become
// enum values without a range check.
template <typename E>
bool readList(std::wistream& stream, std::vector<E>& list) {
  unsigned count = 0;
  if (!readValue(stream, count))
    return false;
  // Taken one by one: a damaged count cannot make us take more than the file holds.
  for (unsigned i = 0; i < count; ++i) {
    unsigned value = 0;
    if (!readValue(stream, value))
      return false;
    list.push_back(E(value));
  }
  return true;
}

}  // namespace

void ConvertMethod::Clear() {
  curImpType = imp_asObject;
  curParam = pc_noParm;
  impTypes.clear();
  parmsConversion.clear();
}

bool ConvertMethod::Load(std::wistream& stream) {
  unsigned value = 0;
  if (!readValue(stream, value))
    return false;
  curImpType = ImportObjType(value);
  if (!readList(stream, impTypes) || !readValue(stream, value))
    return false;
  curParam = ParmsObjConversion(value);
  return readList(stream, parmsConversion);
}

// Each list is preceded by its length, which is how Load knows where it ends. A fresh tolerance
// method gives 2, 2, 2, 1, 0, 0: the chosen imp_asObject, two allowed types (imp_asObject,
// imp_asMacro), pc_noParm and an empty parameter list.
void ConvertMethod::Save(std::wostream& stream) const {
  writeLine(stream, curImpType);
  writeLine(stream, unsigned(impTypes.size()));
  for (ImportObjType type : impTypes)
    writeLine(stream, type);
  writeLine(stream, curParam);
  writeLine(stream, unsigned(parmsConversion.size()));
  for (ParmsObjConversion param : parmsConversion)
    writeLine(stream, param);
}

// ot_pline gets no entry here although GetMethod knows it, so GetImportTypeObject answers
// imp_asObject for it until Init or Load brings an entry.
ConvertOptions::ConvertOptions() {
  for (ObjType type : kDefaultTypes)
    GetMethod(type, options[type]);
}

void ConvertOptions::GetMethod(ObjType type, ConvertMethod& method) const {
  // Clear leaves imp_asObject and pc_noParm, so the cases set a choice only where it differs from
  // these. A type without a case ends with both lists empty.
  method.Clear();
  switch (type) {
    case ot_dimensionObj:
      method.impTypes = {imp_asObject, imp_asMacro, imp_asCombined};
      method.curParam = pc_changeUserArrowByMacro;
      method.parmsConversion = {pc_changeUserArrowByMacro, pc_changeUserArrowBySystem};
      break;
    case ot_hatchObj:
      method.impTypes = {imp_asObject, imp_asMacro};
      method.curParam = pc_hatchBoundsAsIs;
      method.parmsConversion = {pc_hatchBoundsAsIs, pc_optimizeHatchBounds};
      break;
    case ot_toleranceObj:
    case ot_mlineObj:
      method.impTypes = {imp_asObject, imp_asMacro};
      break;
    case ot_leaderObj:
      method.impTypes = {imp_asObject, imp_asMacro};
      method.curParam = pc_changeUserArrowByMacro;
      method.parmsConversion = {pc_changeUserArrowByMacro, pc_changeUserArrowBySystem};
      break;
    case ot_blockObj:
      method.curImpType = imp_asMonolayerMacro;
      method.impTypes = {imp_asMonolayerMacro, imp_asMultilayerMacro, imp_asFrgInsert};
      break;
    case ot_rasterObj:
      method.curImpType = imp_asExternLink;
      method.impTypes = {imp_asExternLink, imp_asEmbeded};
      break;
    case ot_mirrorText:
      // The chosen type need not be the first of the list; here it is the second.
      method.curImpType = imp_asColorFilling;
      method.impTypes = {imp_asText, imp_asColorFilling};
      break;
    case ot_pline:
      method.curImpType = imp_asLine;
      method.impTypes = {imp_asLine, imp_asColorFilling, imp_asHatch};
      break;
    case ot_tableObj:
      method.curImpType = imp_asTable;
      method.impTypes = {imp_asTable, imp_asMacro};
      break;
    default:
      break;
  }
}

ImportObjType ConvertOptions::GetImportTypeObject(ObjType type) const {
  const ConvertMethod* method = GetConvertMethod(type);
  return method ? method->curImpType : imp_asObject;
}

// Without an entry for the type the call does nothing and does not say so, unlike
// SetParmObjConversion, which returns false. Neither checks the value against the allowed list.
void ConvertOptions::SetImportTypeObject(ObjType type, ImportObjType impType) {
  if (ConvertMethod* method = GetConvertMethod(type))
    method->curImpType = impType;
}

ParmsObjConversion ConvertOptions::GetParmObjConversion(ObjType type) const {
  const ConvertMethod* method = GetConvertMethod(type);
  return method ? method->curParam : pc_noParm;
}

bool ConvertOptions::SetParmObjConversion(ObjType type, ParmsObjConversion param) {
  ConvertMethod* method = GetConvertMethod(type);
  if (!method)
    return false;
  method->curParam = param;
  return true;
}

// Uses find because operator[] would add an empty entry for an unknown type, which Save would then
// write. The pointer leads into the map, so it must not be kept across Init or Load.
ConvertMethod* ConvertOptions::GetConvertMethod(ObjType type) {
  const auto found = options.find(type);
  return found == options.end() ? nullptr : &found->second;
}

const ConvertMethod* ConvertOptions::GetConvertMethod(ObjType type) const {
  const auto found = options.find(type);
  return found == options.end() ? nullptr : &found->second;
}

void ConvertOptions::Init(const ConvertOptions& other) { options = other.options; }

void ConvertOptions::Load(std::wistream& stream) {
  // A file damaged before this section must not wipe the user's choices.
  if (!stream)
    return;
  // From here the old entries are gone: if even the count cannot be read, the map stays empty and
  // the defaults do not come back.
  options.clear();
  unsigned count = 0;
  if (!readValue(stream, count))
    return;
  for (unsigned i = 0; i < count; ++i) {
    unsigned type = 0;
    ConvertMethod method;
    // An entry cut short is not stored.
    if (!readValue(stream, type) || !method.Load(stream))
      return;
    // emplace keeps the first entry when a type occurs twice in the stream.
    options.emplace(ObjType(type), std::move(method));
  }
}

void ConvertOptions::Save(std::wostream& stream) const {
  writeLine(stream, unsigned(options.size()));
  // The map is ordered, so entries are written by rising type number, each number just before its
  // method.
  for (const auto& [type, method] : options) {
    writeLine(stream, type);
    method.Save(stream);
  }
}

unsigned GetId(ImportObjType type) {
  for (const auto& [value, id] : kImportIds)
    if (value == type)
      return id;
  return 0;
}

unsigned GetId(ObjType type) {
  for (const auto& [value, id] : kTypeIds)
    if (value == type)
      return id;
  return 0;
}

unsigned GetId(ParmsObjConversion param) {
  for (const auto& [value, id] : kParamIds)
    if (value == param)
      return id;
  return 0;
}

ImportObjType GetTypeImpId(const std::wstring& text) {
  // The labels do not change while the process runs.
  static const std::array<std::wstring, std::size(kImportIds)> labels = [] {
    std::array<std::wstring, std::size(kImportIds)> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
      texts[i] = label(kImportIds[i].second);
    return texts;
  }();
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i] == text)
      return kImportIds[i].first;
  return imp_asObject;
}

// Fetches labels from the resources on each call, up to the first match; of two rows with equal
// labels the earlier one wins.
ObjType GetObjTypeId(const std::wstring& text) {
  for (const auto& [value, id] : kTypeIds)
    if (label(id) == text)
      return value;
  return ot_noType;
}

ParmsObjConversion GetParamId(const std::wstring& text) {
  for (const auto& [value, id] : kParamIds)
    if (label(id) == text)
      return value;
  return pc_noParm;
}
