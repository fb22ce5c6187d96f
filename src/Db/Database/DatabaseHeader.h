// QVDbDatabaseHeader: the header record of a database, every drawing-wide
// setting and the ids of the database's tables, named dictionaries and
// standard records. Each member carries the system-variable name of its value
// where there is one; a new record holds the values of a drawing that has
// nothing in it yet.
//
// The record is part of the database's implementation object; the DWG header
// section, the system variables, the round-trip data and the XML form read
// and write it member by member.
#pragma once

#include <QV/Base/CmTransparency.h>
#include <QV/Base/CodePageId.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbHardOwnershipId.h>
#include <QV/Base/DbHardPointerId.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDate.h>
#include <QV/Db/DimVarList.h>
#include <QV/Db/LineWeight.h>
#include <QV/Db/MeasurementValue.h>
#include <QV/Db/UnitsValue.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include <cstdint>

struct QVDbDatabaseHeader {
  // Colours of the three methods the defaults use.
  static QVCmColor byLayerColor();
  static QVCmColor byBlockColor();
  static QVCmColor noColor();

  // The word in which DWG files (and the round-trip data of older ones) keep
  // CELWEIGHT, ENDCAPS, JOINSTYLE, LWDISPLAY, XEDIT, EXTNAMES, PSTYLEMODE and
  // OLESTARTUP. Bits that carry nothing are written 0 and ignored on reading.
  std::uint32_t lineweightFlags() const;
  void setLineweightFlags(std::uint32_t flags);

  // --- drawing-file values: kept to be written back as they came
  double m_unkdouble0 = 412148564080.0;
  double m_unkdouble1 = 1.0;
  double m_unkdouble2 = 1.0;
  double m_unkdouble3 = 1.0;
  QVDB::String m_unkstring0 = L"m";
  QVDB::String m_unkstring1;
  QVDB::String m_unkstring2;
  QVDB::String m_unkstring3;
  int m_unklong0 = 0;
  int m_unklong1 = 0;
  short m_unkshort0 = 0;
  QVDbObjectId m_curvportentityId;
  QVDbHandle m_HANDSEED;
  QVDB::String m_MENU = L".";
  QVDB::code_page_id m_DWGCODEPAGE = QVDB::CODE_PAGE_ANSI_1252;
  std::int64_t m_REQUIREDVERSIONS = 0;
  QVDB::String m_FINGERPRINTGUID = L"$FINGERPRINTGUID";
  QVDB::String m_VERSIONGUID = L"$VERSIONGUID";
  QVDB::String m_PROJECTNAME;
  QVDB::String m_HYPERLINKBASE;
  QVDB::String m_STYLESHEET;

  // --- units, modes and display
  short m_LUNITS = 2;
  short m_LUPREC = 4;
  short m_AUNITS = 0;
  short m_AUPREC = 0;
  double m_ANGBASE = 0.0;
  bool m_ANGDIR = false;
  short m_UNITMODE = 0;
  QVDB::UnitsValue m_INSUNITS = QVDB::kUnitsInches;
  QVDB::MeasurementValue m_MEASUREMENT = QVDB::kEnglish;
  bool m_ORTHOMODE = false;
  bool m_REGENMODE = true;
  bool m_FILLMODE = true;
  bool m_QTEXTMODE = false;
  bool m_MIRRTEXT = true;
  short m_ATTMODE = 1;
  bool m_LIMCHECK = false;
  bool m_PLIMCHECK = false;
  bool m_SKPOLY = false;
  double m_SKETCHINC = 0.1;
  bool m_USRTIMER = true;
  bool m_WORLDVIEW = true;
  bool m_VISRETAIN = true;
  bool m_PLINEGEN = false;
  bool m_PSLTSCALE = true;
  bool m_MSLTSCALE = true;
  double m_LTSCALE = 1.0;
  bool m_TILEMODE = true;
  short m_MAXACTVP = 64;
  short m_TREEDEPTH = 3020;
  bool m_DISPSILH = false;
  double m_FACETRES = 0.5;
  unsigned short m_ISOLINES = 4;
  unsigned short m_TEXTQLTY = 50;
  short m_SHADEDGE = 3;
  short m_SHADEDIF = 70;
  bool m_LWDISPLAY = false;
  bool m_XEDIT = true;
  bool m_EXTNAMES = true;
  bool m_PSTYLEMODE = true;
  bool m_OLESTARTUP = false;
  bool m_PELLIPSE = false;
  short m_PROXYGRAPHICS = 1;
  unsigned char m_TRACEMODE = 0;
  short m_PDMODE = 0;
  double m_PDSIZE = 0.0;
  bool m_SPLFRAME = false;
  short m_SPLINETYPE = 6;
  short m_SPLINESEGS = 8;
  short m_SURFTAB1 = 6;
  short m_SURFTAB2 = 6;
  short m_SURFTYPE = 6;
  short m_SURFU = 6;
  short m_SURFV = 6;
  short m_SORTENTS = 127;
  short m_INDEXCTL = 0;
  signed char m_DRAWORDERCTL = 3;
  short m_FIELDEVAL = 31;
  short m_UPDATETHUMBNAIL = 15;
  short m_LAYEREVAL = 1;
  short m_LAYERNOTIFY = 15;
  short m_DBCSTATE = 0;
  short m_DXEVAL = 12;
  short m_PREVIEWTYPE = 0;
  short m_XREFOVERRIDE = 0;
  bool m_ANNOALLVISIBLE = true;
  signed char m_ANNOTATIVEDWG = 0;
  bool m_HIDETEXT = true;
  bool m_INTERSECTIONDISPLAY = false;
  short m_INTERSECTIONCOLOR = 257;
  short m_OBSCUREDCOLOR = 257;
  short m_OBSCUREDLTYPE = 0;
  short m_HALOGAP = 0;
  short m_EXPORTMODELSPACE = 0;
  short m_EXPORTPAPERSPACE = 0;
  short m_EXPORTPAGESETUP = 0;
  bool m_PDFUNDERLAYSHADEDMODE = false;
  short m_VIEWUPDATEAUTO = 1;
  bool m_DYNCONSTRAINTDISPLAY = false;
  double m_MSOLESCALE = 1.0;
  short m_USERI1 = 0;
  short m_USERI2 = 0;
  short m_USERI3 = 0;
  short m_USERI4 = 0;
  short m_USERI5 = 0;
  double m_USERR1 = 0.0;
  double m_USERR2 = 0.0;
  double m_USERR3 = 0.0;
  double m_USERR4 = 0.0;
  double m_USERR5 = 0.0;

  // --- frame display switches
  short m_XCLIPFRAME = 2;
  signed char m_DWFFRAME = 2;
  signed char m_DGNFRAME = 2;
  // Not filed.
  short m_PDFFRAME = 1;
  short m_WIPEOUTFRAME = 1;
  short m_POINTCLOUDCLIPFRAME = 2;

  // --- current entity properties, styles and text
  QVDbObjectId m_CLAYER;
  QVDbObjectId m_CELTYPE;
  QVCmColor m_CECOLOR = byLayerColor();
  double m_CELTSCALE = 1.0;
  QVDB::LineWeight m_CELWEIGHT = QVDB::kLnWtByLayer;
  QVCmTransparency m_CETRANSPARENCY;
  int m_CEPSNTYPE = 0;
  QVDbObjectId m_CEPSNID;
  QVDbObjectId m_CMATERIAL;
  double m_THICKNESS = 0.0;
  double m_ELEVATION = 0.0;
  double m_PELEVATION = 0.0;
  double m_PLINEWID = 0.0;
  double m_TRACEWID = 0.05;
  double m_FILLETRAD = 0.0;
  double m_CHAMFERA = 0.0;
  double m_CHAMFERB = 0.0;
  double m_CHAMFERC = 0.0;
  double m_CHAMFERD = 0.0;
  QVDbObjectId m_TEXTSTYLE;
  double m_TEXTSIZE = 0.2;
  unsigned short m_TSTACKALIGN = 1;
  unsigned short m_TSTACKSIZE = 70;
  QVDbObjectId m_DIMSTYLE;
  QVDbObjectId m_CMLSTYLE;
  short m_CMLJUST = 0;
  double m_CMLSCALE = 1.0;
  QVDbObjectId m_CTABLESTYLE;
  QVDbObjectId m_CMLEADERSTYLE;
  double m_MLEADERSCALE = 1.0;
  int m_ENDCAPS = 0;
  int m_JOINSTYLE = 0;
  double m_PSVPSCALE = 0.0;
  QVDbObjectId m_CVIEWDETAILSTYLE;
  QVDbObjectId m_CVIEWSECTIONSTYLE;

  // --- insertion base, extents and limits; inverted extents mean nothing
  // is drawn yet
  QVGePoint3d m_INSBASE{0.0, 0.0, 0.0};
  QVGePoint3d m_EXTMIN{1e20, 1e20, 1e20};
  QVGePoint3d m_EXTMAX{-1e20, -1e20, -1e20};
  QVGePoint2d m_LIMMIN{0.0, 0.0};
  QVGePoint2d m_LIMMAX{12.0, 9.0};
  QVGePoint3d m_PINSBASE{0.0, 0.0, 0.0};
  QVGePoint3d m_PEXTMIN{1e20, 1e20, 1e20};
  QVGePoint3d m_PEXTMAX{-1e20, -1e20, -1e20};
  QVGePoint2d m_PLIMMIN{0.0, 0.0};
  QVGePoint2d m_PLIMMAX{12.0, 9.0};

  // --- user coordinate systems of model space, then of paper space
  QVDbObjectId m_UCSNAME;
  QVGePoint3d m_UCSORG{0.0, 0.0, 0.0};
  QVGeVector3d m_UCSXDIR{1.0, 0.0, 0.0};
  QVGeVector3d m_UCSYDIR{0.0, 1.0, 0.0};
  QVDbObjectId m_UCSBASE;
  QVDbObjectId m_UCSORTHOREF;
  short m_UCSORTHOVIEW = 0;
  QVGePoint3d m_UCSORGTOP{0.0, 0.0, 0.0};
  QVGePoint3d m_UCSORGBOTTOM{0.0, 0.0, 0.0};
  QVGePoint3d m_UCSORGLEFT{0.0, 0.0, 0.0};
  QVGePoint3d m_UCSORGRIGHT{0.0, 0.0, 0.0};
  QVGePoint3d m_UCSORGFRONT{0.0, 0.0, 0.0};
  QVGePoint3d m_UCSORGBACK{0.0, 0.0, 0.0};
  QVDbObjectId m_PUCSNAME;
  QVGePoint3d m_PUCSORG{0.0, 0.0, 0.0};
  QVGeVector3d m_PUCSXDIR{1.0, 0.0, 0.0};
  QVGeVector3d m_PUCSYDIR{0.0, 1.0, 0.0};
  QVDbObjectId m_PUCSBASE;
  QVDbObjectId m_PUCSORTHOREF;
  short m_PUCSORTHOVIEW = 0;
  QVGePoint3d m_PUCSORGTOP{0.0, 0.0, 0.0};
  QVGePoint3d m_PUCSORGBOTTOM{0.0, 0.0, 0.0};
  QVGePoint3d m_PUCSORGLEFT{0.0, 0.0, 0.0};
  QVGePoint3d m_PUCSORGRIGHT{0.0, 0.0, 0.0};
  QVGePoint3d m_PUCSORGFRONT{0.0, 0.0, 0.0};
  QVGePoint3d m_PUCSORGBACK{0.0, 0.0, 0.0};

  // --- dates and timers; TDUCREATE and TDUUPDATE read the first two
  QVDbDate m_TDCREATE;
  QVDbDate m_TDUPDATE;
  QVDbDate m_TDINDWG;
  QVDbDate m_TDUSRTIMER;

  // --- solids, lofting, cameras, walking and shadows
  signed char m_SOLIDHIST = 0;
  signed char m_SHOWHIST = 1;
  double m_PSOLWIDTH = 0.25;
  double m_PSOLHEIGHT = 4.0;
  int m_LOFTPARAM = 7;
  int m_LOFTNORMALS = 1;
  double m_LOFTANG1 = 1.5707963267948966;
  double m_LOFTANG2 = 1.5707963267948966;
  double m_LOFTMAG1 = 0.0;
  double m_LOFTMAG2 = 0.0;
  short m_MESHTYPE = 1;
  bool m_CAMERADISPLAY = false;
  double m_LENSLENGTH = 50.0;
  double m_CAMERAHEIGHT = 0.0;
  double m_STEPSPERSEC = 2.0;
  double m_STEPSIZE = 6.0;
  double m_3DDWFPREC = 2.0;
  int m_CSHADOW = 0;
  double m_SHADOWPLANELOCATION = 0.0;
  QVCmColor m_INTERFERECOLOR = byLayerColor();
  QVDbObjectId m_INTERFEREOBJVS;
  QVDbObjectId m_INTERFEREVPVS;
  QVDbObjectId m_DRAGVS;
  double m_SECTIONOFFSETINC = 6.0;
  double m_SECTIONTHICKNESSINC = 1.0;
  short m_POINTCLOUDPOINTSIZE = 2;

  // --- lighting, sky and geographic location
  short m_LIGHTINGUNITS = 2;
  short m_LIGHTSINBLOCKS = 1;
  signed char m_LIGHTGLYPHDISPLAY = 1;
  signed char m_TILEMODELIGHTSYNCH = 1;
  short m_SKYSTATUS = 0;
  double m_LATITUDE = 37.795;
  double m_LONGITUDE = -122.394;
  double m_NORTHDIRECTION = 0.0;
  int m_TIMEZONE = -8000;
  bool m_REALWORLDSCALE = true;
  short m_GEOLATLONGFORMAT = 1;
  short m_GEOMARKERVISIBILITY = 1;
  double m_GEOMARKPOSITIONSIZE = 1.0;

  // --- surface analysis
  double m_VSACURVATUREHIGH = 1.0;
  double m_VSACURVATURELOW = -1.0;
  short m_VSACURVATURETYPE = 0;
  double m_VSADRAFTANGLEHIGH = 3.0;
  double m_VSADRAFTANGLELOW = -3.0;
  QVDB::String m_VSAZEBRACOLOR1 = L"RGB:255,255,255";
  QVDB::String m_VSAZEBRACOLOR2 = L"RGB:0,0,0";
  short m_VSAZEBRADIRECTION = 90;
  short m_VSAZEBRASIZE = 45;
  short m_VSAZEBRATYPE = 1;

  // --- hatching and centre marks
  bool m_HPINHERIT = false;
  QVGePoint2d m_HPORIGIN{0.0, 0.0};
  QVDB::String m_HPLAYER = L".";
  QVCmColor m_HPCOLOR = noColor();
  QVCmColor m_HPBACKGROUNDCOLOR = noColor();
  short m_MIRRHATCH = 0;
  bool m_CENTERMARKEXE = true;
  double m_CENTEREXE = 0.12;
  QVDB::String m_CENTERCROSSGAP = L"0.05x";
  QVDB::String m_CENTERCROSSSIZE = L"0.1x";
  QVDB::String m_CENTERLAYER = L".";
  QVDB::String m_CENTERLTYPE = L"CENTER2";
  QVDB::String m_CENTERLTYPEFILE = L"acad.lin";
  double m_CENTERLTSCALE = 1.0;

  // --- dimensioning outside the dimension-style set
  bool m_DIMASO = true;
  bool m_DIMSHO = true;
  short m_DIMASSOC = 2;
  QVDB::String m_DIMLAYER = L".";

  // --- the dimension variables, in the order of a dimension style's set,
  // with its imperial defaults (m_DIMADEC to m_DIMALTMZS)
#define QV_HEADER_DIM_VARIABLE(NAME, name, Name, T, code, imperial, metric) T m_##NAME = imperial;
  QV_DIM_VARIABLES(QV_HEADER_DIM_VARIABLE)
#undef QV_HEADER_DIM_VARIABLE

  // The arrowhead block names of DIMBLK, DIMBLK1 and DIMBLK2 as an R14 file
  // gives them: such a file carries names where later ones carry block
  // references, and the blocks are read only after the header. A name stands
  // for its variable while the reference does not open.
  QVDB::String m_DIMBLKName;
  QVDB::String m_DIMBLK1Name;
  QVDB::String m_DIMBLK2Name;

  // --- ids of tables, dictionaries and standard records
  QVDbHardOwnershipId m_BlockTableId;
  QVDbHardOwnershipId m_LayerTableId;
  QVDbHardOwnershipId m_TextStyleTableId;
  QVDbHardOwnershipId m_LinetypeTableId;
  QVDbHardOwnershipId m_ViewTableId;
  QVDbHardOwnershipId m_UCSTableId;
  QVDbHardOwnershipId m_ViewportTableId;
  QVDbHardOwnershipId m_RegAppTableId;
  QVDbHardOwnershipId m_DimStyleTableId;
  // The viewport entity header table of older files.
  QVDbHardOwnershipId m_vxtabId;
  QVDbHardOwnershipId m_NamedObjectsDictId;
  QVDbObjectId m_GroupDictionaryId;
  QVDbObjectId m_MLineStyleDictionaryId;
  QVDbObjectId m_LayoutDictionaryId;
  QVDbObjectId m_PlotSettingsDictionaryId;
  QVDbObjectId m_PlotStyleNameDictionaryId;
  QVDbObjectId m_MaterialDictionaryId;
  QVDbObjectId m_ColorDictionaryId;
  QVDbObjectId m_VisualStyleDictionaryId;
  QVDbObjectId m_TableStyleDictionaryId;
  QVDbObjectId m_MLeaderStyleDictionaryId;
  QVDbObjectId m_scaleListDictionaryId;
  QVDbObjectId m_DetailViewStyleDictionaryId;
  QVDbObjectId m_SectionViewStyleDictionaryId;
  // Carried by the header section of the newest files, expected null.
  QVDbObjectId m_UnknownAC27Id;
  QVDbObjectId m_ModelSpaceId;
  QVDbObjectId m_PaperSpaceId;
  QVDbObjectId m_LinetypeByLayerId;
  QVDbObjectId m_LinetypeByBlockId;
  QVDbObjectId m_LinetypeContinuousId;
  QVDbObjectId m_LayerZeroId;
  QVDbObjectId m_LayerDefpointsId;
  QVDbObjectId m_MaterialGlobalId;
  QVDbObjectId m_MaterialByLayerId;
  QVDbObjectId m_MaterialByBlockId;
};
