// The import's store of options. The option values and the line-style map
// are class-wide: every tuning object sees the same ones, and they outlive
// the objects. The conversion options and the layouts are per object.
#pragma once

#include "ACADRead/ifc/ITuning.h"

#include <tarven/CurveStylesBank.h>

#include <memory>
#include <string>
#include <vector>

// The special-symbol file and table, shared with the special-symbol loader.
extern std::wstring nameFileSpecSymbols;
// Defined in Tuning.cpp and returned by GetSpecSymArr by reference, so a reload through one object
// changes what the holders of that reference see.
extern SymbolsReplacementList arraySpecSymbols;

// Counts its own references and deletes itself on the last release, so it belongs on the heap and
// is best obtained from CreateInterfaceAcadTuning.
class AcadTuning : public ACADIFC_Tuning {
 public:
  AcadTuning();
  virtual ~AcadTuning() = default;
  // A copy would take over the reference count without anyone holding those references.
  AcadTuning(const AcadTuning&) = delete;
  AcadTuning& operator=(const AcadTuning&) = delete;

  bool QueryInterface(int numInterface, void** ifc) override;
  unsigned ExtAddRef() override;
  // Returns the references left. At 0 the object is gone and the pointer must not be used again.
  unsigned ExtRelease() override;

  bool IsInch() override { return inch; }
  void SetInch(bool value) override { inch = value; }
  bool IsNewFile() override { return newFile; }
  void SetNewFile(bool value) override { newFile = value; }
  bool IsConvertToWindows() override { return convertToWindows; }
  void SetConvertToWindows(bool value) override { convertToWindows = value; }
  // Goes to the object's own conversion options, so unlike the static options around it, a choice
  // made here is not seen by another tuning object.
  ImportObjType GetImportTypeObject(ObjType type) override { return m_convertOptions.GetImportTypeObject(type); }
  void SetImportTypeObject(ObjType type, ImportObjType impType) override {
    m_convertOptions.SetImportTypeObject(type, impType);
  }
  bool IsCastToT5Text() override { return castToT5Text; }
  void SetCastToT5Text(bool value) override { castToT5Text = value; }
  bool IsCastToT5LStyles() override { return castToT5LStyles; }
  void SetCastToT5LStyles(bool value) override { castToT5LStyles = value; }
  // With fill set this is more than a getter: it rereads the map, replaces the rows, and returns
  // an empty name if it had to use the defaults.
  const std::wstring& GetNameFileLStyles(bool fill) override;
  // Without fill only the name changes and the rows still come from the earlier source.
  void SetNameFileLStyles(const std::wstring& name, bool fill) override;
  void SetDefaultLStyles() override;
  unsigned GetSizeLStyles() override { return unsigned(lineTypesAndStyles.size()); }
  const std::wstring* GetAcadLineType(unsigned i) override;
  // Leaves the row's Tarven style alone; SetLineTypeParam replaces all four values. This one
  // reports a bad index with false, the other ignores it silently.
  bool SetAcadLineTypeAndColor(unsigned i, int acadColor, const std::wstring& type, double lineThick) override;
  void SetLineTypeParam(unsigned i, const std::wstring& type, const WsStyleId& style, int acadColor,
                        double lineThick) override;
  int GetAcadLineColor(unsigned i) override;
  double GetAcadLineThick(unsigned i) override;
  WsStyleId GetT5LineStyle(unsigned i) override;
  bool SetT5LineStyle(unsigned i, const WsStyleId& style) override;
  bool InsertLineTypeAndStyle(unsigned i, int acadColor, const std::wstring& type, const WsStyleId& style,
                              double lineThick) override;
  // Later rows move down by one, so a loop that deletes while counting up must not advance after a
  // deletion.
  bool DeleteLineTypeAndStyle(unsigned i) override;
  // False when there are no rows or the stream has failed, before or during the writing.
  bool FillFileLStylesFromArrayFile(std::wostream& stream) override;
  double GetScale() override { return acadScale; }
  void SetScale(double value) override { acadScale = value; }
  // The height and width factors are stored under other names: koefDxfTextHeightForRead here,
  // narrowDxfForRead for the width.
  double GetHeightKoef() override { return koefDxfTextHeightForRead; }
  void SetHeightKoef(double value) override { koefDxfTextHeightForRead = value; }
  double GetWidthKoef() override { return narrowDxfForRead; }
  void SetWidthKoef(double value) override { narrowDxfForRead = value; }
  bool IsBlindMode() override { return blindMode; }
  void SetBlindMode(bool value) override { blindMode = value; }
  bool IsDocNotFound() override { return docNotFound; }
  void SetDocNotFound(bool value) override { docNotFound = value; }
  bool IsCurLayer() override { return curLayer; }
  void SetCurLayer(bool value) override { curLayer = value; }
  bool IsStoreToModelSpace() override { return storeToModelSpace; }
  void SetStoreToModelSpace(bool value) override { storeToModelSpace = value; }
  bool IsCreateMacroFlag() override { return createMacroFlag; }
  void SetCreateMacroFlag(bool value) override { createMacroFlag = value; }
  PLTypeModify GetModifyPolyLineFlag() override { return modifyPolyLineFlag; }
  void SetModifyPolyLineFlag(PLTypeModify value) override { modifyPolyLineFlag = value; }
  double GetStepHatchFotPolyLine() override { return stepHatchFotPolyLine; }
  void SetStepHatchFotPolyLine(double value) override { stepHatchFotPolyLine = value; }
  // A stream whose first line is not this version is left failed, so that
  // nothing after it is taken either.
  void Load(std::wifstream& stream) override;
  // Leaves out the layouts and several flags, among them docNotFound, createMacroFlag and the two
  // layout and viewport switches; those return to their initial values with a new process.
  void Save(std::wostream& stream) override;
  void LoadSpecSymbFrom(const std::wstring& acsFile) override;
  void ResetMapSpecSymbols() override;
  // Clears the table first and needs a byte-order mark at the start of the file. The overload
  // taking a stream does neither.
  bool FillArrayLStylesFromFile() override;
  // Hands out the live options, so changes made through the reference take effect without a
  // setter.
  ConvertOptions& GetConvertOptions() override { return m_convertOptions; }
  ParmsObjConversion GetParmObjConversion(ObjType type) override {
    return m_convertOptions.GetParmObjConversion(type);
  }
  bool SetParmObjConversion(ObjType type, ParmsObjConversion param) override {
    return m_convertOptions.SetParmObjConversion(type, param);
  }
  bool ReadAllLayouts() const override { return m_bReadAllLayouts; }
  void ReadAllLayouts(bool value) override { m_bReadAllLayouts = value; }
  const std::vector<sLayout>& GetLayouts() const override { return m_layouts; }
  // The caller may edit the list in place; adding or removing entries can invalidate references to
  // its elements.
  std::vector<sLayout>& GetLayouts() override { return m_layouts; }
  void SetUpdateLayoutExtents(bool value) override { m_UpdateExtents = value; }
  bool IsNeedUpdateLayoutExtents() const override { return m_UpdateExtents; }
  void SetExactViewportLimits(bool value) override { m_ExactVPortLimits = value; }
  bool IsExactViewportLimits() const override { return m_ExactVPortLimits; }
  bool IsReadingDynBlParam() override { return m_readingDynBlParam; }
  void SeReadingDynBlParam(bool value) override { m_readingDynBlParam = value; }
  const SymbolsReplacementList& GetSpecSymArr() const override { return arraySpecSymbols; }

  // Appends one row per line of a map file positioned after its byte-order mark.
  virtual bool FillArrayLStylesFromFile(std::wifstream& stream);
  // Expects the line without its line feed. A style from a library also changes the current
  // document, which gains a definition.
  void ProcessLineLCS(const std::wstring& line);
  // The library definition of a library style in the current document, or null.
  const WsStyleLibDefinition* GetLibraryStyleDefinition(const WsStyleId& style);

  // The version the settings file's first line must carry.
  static constexpr const wchar_t* kVersion = L"1.1";

 private:
  // Leaves nameFileLStyles empty whenever the defaults were used, which is how a caller can tell.
  void fillMapOrDefault();

  static bool inch;
  static bool newFile;
  static bool convertToWindows;
  static bool castToT5Text;
  static bool castToT5LStyles;
  static std::wstring nameFileLStyles;
  static double acadScale;
  static double koefDxfTextHeightForRead;
  static double narrowDxfForRead;
  static bool blindMode;
  static bool docNotFound;
  static bool curLayer;
  static bool storeToModelSpace;
  // Order matters, as the accessors address rows by position. Nothing here prevents two rows with
  // the same line type.
  static std::vector<std::unique_ptr<LStylesAcadAndT5>> lineTypesAndStyles;
  static bool createMacroFlag;
  static bool m_UpdateExtents;
  static bool m_ExactVPortLimits;
  // Saved as a plain number, unlike the flags, which are written as 0 or 1.
  static PLTypeModify modifyPolyLineFlag;
  static double stepHatchFotPolyLine;
  static bool m_readingDynBlParam;

  // Starts at 0, so a directly constructed object has no owner until QueryInterface or ExtAddRef
  // is called. The plain increment is not atomic.
  unsigned countReference = 0;
  ConvertOptions m_convertOptions;
  bool m_bReadAllLayouts = false;
  std::vector<sLayout> m_layouts;
};
