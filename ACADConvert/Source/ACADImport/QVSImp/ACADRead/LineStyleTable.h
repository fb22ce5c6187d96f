// Host curve styles for the drawing's lines: from the tuning store's
// line-style map when the user chose it, otherwise local styles made in the
// target document with the line type's dashes and kept by key name. The last
// request is cached. Fragment definitions get a table of their own on the
// stack.
#pragma once

#include "ACADRead/AcadBase.h"
#include "ACADRead/ifc/ITuning.h"

#include <QV/Wrapper/OdDbObjectId.h>

#include <tarven/Core2D.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CLineStyleTable : public ACAD_Base {
 public:
  // "ByBlock" lines take this name; its first letter is the Cyrillic Es, so
  // no map row written with a Latin C matches it.
  static const wchar_t* const kContinuous;
  // Created styles' key names keep suffixes up to this length.
  static constexpr std::size_t kMaxNameLength = 127;

  explicit CLineStyleTable(ACADIFC_GetData* data) : ACAD_Base(data) {}

  // `color` is 0x00BBGGRR; libtoolStyle tells whether the answer is a style
  // this table made.
  WsStyleId GetId(const OdDbObjectId& lineType, int color, double ltScale, double thickness, bool& libtoolStyle);
  void Reset() override;
  // Forgets the styles made; the cache and the map stay.
  void ResetLineTypes() { arrayNameAndIDLine.clear(); }
  // Loads the map from the tuning store when it asks for it.
  void SetCastToT5();

  std::size_t CreatedCount() const { return arrayNameAndIDLine.size(); }
  bool IsCastToT5() const { return castLTypeToLStylesT5; }
  std::size_t MapSize() const { return lineTypesAndStyles.size(); }

 private:
  WsStyleId createdStyle(const std::wstring& name, const OdDbObjectId& lineType, int color, double ltScale,
                         double thickness, bool& libtoolStyle);

  int32_t cachColorLine = -1;
  double cachLTScale = 0;
  double cachLineThick = 0;
  std::wstring cachAcadLineTypeName;
  WsStyleId cachId;
  bool cachLibtoolStyle = false;
  // By key name, names ordered as numbers.
  std::map<std::wstring, WsStyleId> arrayNameAndIDLine;
  bool castLTypeToLStylesT5 = false;
  std::vector<LStylesAcadAndT5> lineTypesAndStyles;
};

// The top table answers.
class CLineStyleStack {
 public:
  explicit CLineStyleStack(ACADIFC_GetData* data) : m_ifcGetData(data) { Push(); }
  void Push() { m_tables.push_back(std::make_unique<CLineStyleTable>(m_ifcGetData)); }
  void Pop() {
    if (!m_tables.empty())
      m_tables.pop_back();
  }
  // Null when every table was popped.
  CLineStyleTable* Top() const { return m_tables.empty() ? nullptr : m_tables.back().get(); }
  std::size_t Size() const { return m_tables.size(); }

 private:
  ACADIFC_GetData* m_ifcGetData;
  std::vector<std::unique_ptr<CLineStyleTable>> m_tables;
};
