// The treatment of each kind of object that can reach Tarven in more than
// one way: the chosen and the allowed import types and conversion
// parameters, their file section, and the labels the 2D dialog shows.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

enum ObjType : uint32_t {
  ot_noType = 0,
  ot_dimensionObj = 1,
  ot_hatchObj = 2,
  ot_toleranceObj = 3,
  ot_leaderObj = 4,
  ot_blockObj = 5,
  ot_mlineObj = 6,
  ot_rasterObj = 7,
  ot_mirrorText = 8,
  ot_pline = 9,
  ot_tableObj = 10,
};

enum ImportObjType : uint32_t {
  imp_asNo = 0,
  imp_asMacro = 1,
  imp_asObject = 2,
  imp_asCombined = 3,
  imp_asMultilayerMacro = 4,
  imp_asMonolayerMacro = 5,
  imp_asExternLink = 6,
  imp_asEmbeded = 7,
  imp_asFrgInsert = 8,
  imp_asColorFilling = 9,
  imp_asText = 10,
  imp_asLine = 11,
  imp_asHatch = 12,
  imp_asTable = 13,
};

enum ParmsObjConversion : uint32_t {
  pc_noParm = 0,
  pc_changeUserArrowByMacro = 1,
  pc_changeUserArrowBySystem = 2,
  pc_hatchBoundsAsIs = 3,
  pc_optimizeHatchBounds = 4,
};

// The choice for one object type.
struct ConvertMethod {
  ImportObjType curImpType = imp_asObject;
  std::vector<ImportObjType> impTypes;
  ParmsObjConversion curParam = pc_noParm;
  std::vector<ParmsObjConversion> parmsConversion;
  double dblParam = 0.0;

  void Clear();
  // False when a value could not be taken; what was read stays.
  bool Load(std::wistream& stream);
  void Save(std::wostream& stream) const;

  bool operator==(const ConvertMethod& other) const {
    return curImpType == other.curImpType && impTypes == other.impTypes && curParam == other.curParam &&
           parmsConversion == other.parmsConversion && dblParam == other.dblParam;
  }
};

class ConvertOptions {
 public:
  using OptionsMap = std::map<ObjType, ConvertMethod>;

  ConvertOptions();

  void GetMethod(ObjType type, ConvertMethod& method) const;
  ImportObjType GetImportTypeObject(ObjType type) const;
  void SetImportTypeObject(ObjType type, ImportObjType impType);
  ParmsObjConversion GetParmObjConversion(ObjType type) const;
  bool SetParmObjConversion(ObjType type, ParmsObjConversion param);
  ConvertMethod* GetConvertMethod(ObjType type);
  const ConvertMethod* GetConvertMethod(ObjType type) const;
  void Init(const ConvertOptions& other);
  // Replaces the entries by those of the stream; stops at the first value
  // that cannot be taken, keeping the entries completed before it. A stream
  // already failed changes nothing.
  void Load(std::wistream& stream);
  void Save(std::wostream& stream) const;

  const OptionsMap& Options() const { return options; }

 private:
  OptionsMap options;
};

// Resource ids of the labels; 0 for values without one.
unsigned GetId(ImportObjType type);
unsigned GetId(ObjType type);
unsigned GetId(ParmsObjConversion param);
// The value whose label is the text; the neutral value for any other text.
ImportObjType GetTypeImpId(const std::wstring& text);
ObjType GetObjTypeId(const std::wstring& text);
ParmsObjConversion GetParamId(const std::wstring& text);
