// One entry of the layer-and-colour map: where objects of one kind go, and
// the colour of that layer. A persistent object of the kernel's streams.
#pragma once

#include <gmk/Tape.h>

#include <cstdint>
#include <string>

class ExpLACParam : public TapeBase {
 public:
  // The kinds of objects the export tells apart for their layers.
  enum ObjLAC {
    olc_BasicLines = 0,
    olc_ThinLine = 1,
    olc_AxisLine = 2,
    olc_AuilarLine = 3,
    olc_OtherLine = 4,
    olc_Point = 5,
    olc_Nurbs = 6,
    olc_Bezier = 7,
    olc_Text = 8,
    olc_Dimension = 9,
    olc_Hatch = 10,
    olc_Rough = 11,
    olc_Leader = 12,
    olc_Base = 13,
    olc_Cut = 14,
    olc_ViewPoint = 15,
    olc_Tolerance = 16,
    olc_SpecRough = 17,
    olc_Demand = 18,
    olc_Layout = 19,
    olc_PartsList = 20,
    olc_ChangeList = 21,
    ovl_SpecialCurve = 22,
    olc_End = 23,
  };

  ExpLACParam() = default;
  explicit ExpLACParam(TapeInit init) : TapeBase(init) {}
  ExpLACParam(const ExpLACParam& other) = default;
  ExpLACParam& operator=(const ExpLACParam& other) = default;
  ~ExpLACParam() override = default;

  ClassDescriptor GetClassDescriptor(const VersionContainer& versions) const override;

  // Nothing for null; the four fields in their stored order.
  static void Read(reader& in, ExpLACParam* pObj);
  static void Write(writer& out, const ExpLACParam* pObj);

  ObjLAC m_objLAC = olc_End;
  bool m_bChangeLayer = true;
  std::wstring m_strLayerName;
  int32_t m_crColor = 0xFFFFFF;
};

// The converter's application id, under which older map files name the class.
extern const char* const kExpConverterAppId;
