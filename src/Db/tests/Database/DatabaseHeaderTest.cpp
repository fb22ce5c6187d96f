/*
 * Checks the variables a drawing database keeps in its header: their values in a new database, and
 * how the database's getters and setters read and write them. Tests on the fixture each get their
 * own database, so a value stored by one never reaches the next. They reach the header in two
 * ways, through the public accessors of the database and directly through the implementation
 * object, and compare the two views. The remaining tests need no database: one covers the
 * arithmetic that folds dimension fit values together, the other the bit word that packs the
 * lineweight settings.
 */
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DimUtil.h>

#include "Database/DatabaseImpl.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

class DatabaseHeader : public ::testing::Test {
 protected:
  // The framework builds the fixture, and with it db, before it calls SetUp, so the database
  // already exists when the classes are registered. The call is repeated for each fixture test in
  // the process.
  void SetUp() override { qvtest::registerObjectClasses(); }
  QVDbDatabaseImpl* impl() { return QVDbDatabaseImpl::getImpl(&db); }
  // Read-only view for assertions. Tests that change a field take the mutable reference from
  // impl()->header() instead. Both refer to the live header, so a reference taken early still
  // shows later changes.
  const QVDbDatabaseHeader& header() { return impl()->header(); }

  // With both arguments false the database starts without any tables or dictionaries recorded in
  // its header; the defaults test checks that those ids are null, and the arrowhead test adds its
  // own block table for that reason.
  QVDbDatabase db{false, false};
};

// Runs the call and returns the message of the std::logic_error it throws. Other exception types
// are not caught here and would fail the calling test. The fallback text contains none of the
// accessor names searched for, so a call that returns normally also fails the name check.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// One row of the numeric table. Integers, switches and enumerators are all widened to double so
// that a single array and loop can hold them; small integers convert exactly.
struct NumberDefault {
  const char* name;
  double actual;
  double expected;
};

struct TextDefault {
  const char* name;
  QVDB::String actual;
  const wchar_t* expected;
};

// Points, 2D points and vectors share this row type: the macros lift the last two into a 3D point.
struct PointDefault {
  const char* name;
  QVGePoint3d actual;
  QVGePoint3d expected;
};

// Only the colour method is expected, such as by layer or by block; the colour value itself is not
// compared.
struct ColorDefault {
  const char* name;
  QVCmColor actual;
  QVCmEntityColor::ColorMethod expected;
};

// These macros build one table row from a bare variable name: # turns it into the label for
// failure messages and ## joins it to m_ for the field. They expect a local header reference named
// h. The joining also lets a name that starts with a digit work, since m_ followed by 3DDWFPREC is
// a valid identifier.
#define QV_NUM(field, value) {#field, static_cast<double>(h.m_##field), value}
#define QV_TEXT(field, value) {#field, h.m_##field, value}
#define QV_PT3(field, x, y, z) {#field, h.m_##field, QVGePoint3d(x, y, z)}
// The z of both sides is fixed at 0, so only x and y can differ.
#define QV_PT2(field, px, py) {#field, QVGePoint3d(h.m_##field.x, h.m_##field.y, 0.0), QVGePoint3d(px, py, 0.0)}
// Adding the vector to the origin gives a point with the same components, which lets directions
// sit in the point table.
#define QV_VEC(field, x, y, z) {#field, QVGePoint3d::kOrigin + h.m_##field, QVGePoint3d(x, y, z)}
#define QV_COLOR(field, method) {#field, h.m_##field, QVCmEntityColor::method}

// Pins the state of a header nobody has written to. A changed default shows up here under the name
// of its variable, so a deliberate change must be made in these tables too.
TEST_F(DatabaseHeader, ANewDatabaseHoldsTheDefaultOfEveryVariable) {
  const QVDbDatabaseHeader& h = header();
  const double halfPi = 1.5707963267948966;
  // The comparison is exact, with no tolerance. A fraction such as 0.1 matches only if the field
  // holds the same double; one stored as float and widened again would differ.
  const NumberDefault numbers[] = {
      QV_NUM(unkdouble0, 412148564080.0), QV_NUM(unkdouble1, 1.0), QV_NUM(unkdouble2, 1.0),
      QV_NUM(unkdouble3, 1.0), QV_NUM(unklong0, 0), QV_NUM(unklong1, 0), QV_NUM(unkshort0, 0),
      QV_NUM(DWGCODEPAGE, 30), QV_NUM(REQUIREDVERSIONS, 0),
      // units, modes and display
      QV_NUM(LUNITS, 2), QV_NUM(LUPREC, 4), QV_NUM(AUNITS, 0), QV_NUM(AUPREC, 0), QV_NUM(ANGBASE, 0.0),
      QV_NUM(ANGDIR, 0), QV_NUM(UNITMODE, 0), QV_NUM(INSUNITS, 1), QV_NUM(MEASUREMENT, 0), QV_NUM(ORTHOMODE, 0),
      QV_NUM(REGENMODE, 1), QV_NUM(FILLMODE, 1), QV_NUM(QTEXTMODE, 0), QV_NUM(MIRRTEXT, 1), QV_NUM(ATTMODE, 1),
      QV_NUM(LIMCHECK, 0), QV_NUM(PLIMCHECK, 0), QV_NUM(SKPOLY, 0), QV_NUM(SKETCHINC, 0.1), QV_NUM(USRTIMER, 1),
      QV_NUM(WORLDVIEW, 1), QV_NUM(VISRETAIN, 1), QV_NUM(PLINEGEN, 0), QV_NUM(PSLTSCALE, 1), QV_NUM(MSLTSCALE, 1),
      QV_NUM(LTSCALE, 1.0), QV_NUM(TILEMODE, 1), QV_NUM(MAXACTVP, 64), QV_NUM(TREEDEPTH, 3020),
      QV_NUM(DISPSILH, 0), QV_NUM(FACETRES, 0.5), QV_NUM(ISOLINES, 4), QV_NUM(TEXTQLTY, 50), QV_NUM(SHADEDGE, 3),
      QV_NUM(SHADEDIF, 70), QV_NUM(LWDISPLAY, 0), QV_NUM(XEDIT, 1), QV_NUM(EXTNAMES, 1), QV_NUM(PSTYLEMODE, 1),
      QV_NUM(OLESTARTUP, 0), QV_NUM(PELLIPSE, 0), QV_NUM(PROXYGRAPHICS, 1), QV_NUM(TRACEMODE, 0),
      QV_NUM(PDMODE, 0), QV_NUM(PDSIZE, 0.0), QV_NUM(SPLFRAME, 0), QV_NUM(SPLINETYPE, 6), QV_NUM(SPLINESEGS, 8),
      QV_NUM(SURFTAB1, 6), QV_NUM(SURFTAB2, 6), QV_NUM(SURFTYPE, 6), QV_NUM(SURFU, 6), QV_NUM(SURFV, 6),
      QV_NUM(SORTENTS, 127), QV_NUM(INDEXCTL, 0), QV_NUM(DRAWORDERCTL, 3), QV_NUM(FIELDEVAL, 31),
      QV_NUM(UPDATETHUMBNAIL, 15), QV_NUM(LAYEREVAL, 1), QV_NUM(LAYERNOTIFY, 15), QV_NUM(DBCSTATE, 0),
      QV_NUM(DXEVAL, 12), QV_NUM(PREVIEWTYPE, 0), QV_NUM(XREFOVERRIDE, 0), QV_NUM(ANNOALLVISIBLE, 1),
      QV_NUM(ANNOTATIVEDWG, 0), QV_NUM(HIDETEXT, 1), QV_NUM(INTERSECTIONDISPLAY, 0),
      QV_NUM(INTERSECTIONCOLOR, 257), QV_NUM(OBSCUREDCOLOR, 257), QV_NUM(OBSCUREDLTYPE, 0), QV_NUM(HALOGAP, 0),
      QV_NUM(EXPORTMODELSPACE, 0), QV_NUM(EXPORTPAPERSPACE, 0), QV_NUM(EXPORTPAGESETUP, 0),
      QV_NUM(PDFUNDERLAYSHADEDMODE, 0), QV_NUM(VIEWUPDATEAUTO, 1), QV_NUM(DYNCONSTRAINTDISPLAY, 0),
      QV_NUM(MSOLESCALE, 1.0), QV_NUM(USERI1, 0), QV_NUM(USERI2, 0), QV_NUM(USERI3, 0), QV_NUM(USERI4, 0),
      QV_NUM(USERI5, 0), QV_NUM(USERR1, 0.0), QV_NUM(USERR2, 0.0), QV_NUM(USERR3, 0.0), QV_NUM(USERR4, 0.0),
      QV_NUM(USERR5, 0.0),
      // frame switches
      QV_NUM(XCLIPFRAME, 2), QV_NUM(DWFFRAME, 2), QV_NUM(DGNFRAME, 2), QV_NUM(PDFFRAME, 1),
      QV_NUM(WIPEOUTFRAME, 1), QV_NUM(POINTCLOUDCLIPFRAME, 2),
      // current properties and styles
      QV_NUM(CELTSCALE, 1.0), QV_NUM(CELWEIGHT, -1), QV_NUM(CEPSNTYPE, 0), QV_NUM(THICKNESS, 0.0),
      QV_NUM(ELEVATION, 0.0), QV_NUM(PELEVATION, 0.0), QV_NUM(PLINEWID, 0.0), QV_NUM(TRACEWID, 0.05),
      QV_NUM(FILLETRAD, 0.0), QV_NUM(CHAMFERA, 0.0), QV_NUM(CHAMFERB, 0.0), QV_NUM(CHAMFERC, 0.0),
      QV_NUM(CHAMFERD, 0.0), QV_NUM(TEXTSIZE, 0.2), QV_NUM(TSTACKALIGN, 1), QV_NUM(TSTACKSIZE, 70),
      QV_NUM(CMLJUST, 0), QV_NUM(CMLSCALE, 1.0), QV_NUM(MLEADERSCALE, 1.0), QV_NUM(ENDCAPS, 0),
      QV_NUM(JOINSTYLE, 0), QV_NUM(PSVPSCALE, 0.0),
      QV_NUM(UCSORTHOVIEW, 0), QV_NUM(PUCSORTHOVIEW, 0),
      // solids, lofting, cameras, walking and shadows
      QV_NUM(SOLIDHIST, 0), QV_NUM(SHOWHIST, 1), QV_NUM(PSOLWIDTH, 0.25), QV_NUM(PSOLHEIGHT, 4.0),
      QV_NUM(LOFTPARAM, 7), QV_NUM(LOFTNORMALS, 1), QV_NUM(LOFTANG1, halfPi), QV_NUM(LOFTANG2, halfPi),
      QV_NUM(LOFTMAG1, 0.0), QV_NUM(LOFTMAG2, 0.0), QV_NUM(MESHTYPE, 1), QV_NUM(CAMERADISPLAY, 0),
      QV_NUM(LENSLENGTH, 50.0), QV_NUM(CAMERAHEIGHT, 0.0), QV_NUM(STEPSPERSEC, 2.0), QV_NUM(STEPSIZE, 6.0),
      QV_NUM(3DDWFPREC, 2.0), QV_NUM(CSHADOW, 0), QV_NUM(SHADOWPLANELOCATION, 0.0),
      QV_NUM(SECTIONOFFSETINC, 6.0), QV_NUM(SECTIONTHICKNESSINC, 1.0), QV_NUM(POINTCLOUDPOINTSIZE, 2),
      // lighting, sky and location
      QV_NUM(LIGHTINGUNITS, 2), QV_NUM(LIGHTSINBLOCKS, 1), QV_NUM(LIGHTGLYPHDISPLAY, 1),
      QV_NUM(TILEMODELIGHTSYNCH, 1), QV_NUM(SKYSTATUS, 0), QV_NUM(LATITUDE, 37.795), QV_NUM(LONGITUDE, -122.394),
      QV_NUM(NORTHDIRECTION, 0.0), QV_NUM(TIMEZONE, -8000), QV_NUM(REALWORLDSCALE, 1),
      QV_NUM(GEOLATLONGFORMAT, 1), QV_NUM(GEOMARKERVISIBILITY, 1), QV_NUM(GEOMARKPOSITIONSIZE, 1.0),
      // surface analysis
      QV_NUM(VSACURVATUREHIGH, 1.0), QV_NUM(VSACURVATURELOW, -1.0), QV_NUM(VSACURVATURETYPE, 0),
      QV_NUM(VSADRAFTANGLEHIGH, 3.0), QV_NUM(VSADRAFTANGLELOW, -3.0), QV_NUM(VSAZEBRADIRECTION, 90),
      QV_NUM(VSAZEBRASIZE, 45), QV_NUM(VSAZEBRATYPE, 1),
      // hatching and centre marks
      QV_NUM(HPINHERIT, 0), QV_NUM(MIRRHATCH, 0), QV_NUM(CENTERMARKEXE, 1), QV_NUM(CENTEREXE, 0.12),
      QV_NUM(CENTERLTSCALE, 1.0),
      // dimensioning
      QV_NUM(DIMASO, 1), QV_NUM(DIMSHO, 1), QV_NUM(DIMASSOC, 2), QV_NUM(DIMADEC, 0), QV_NUM(DIMALT, 0),
      QV_NUM(DIMALTD, 2), QV_NUM(DIMALTF, 25.4), QV_NUM(DIMALTRND, 0.0), QV_NUM(DIMALTTD, 2), QV_NUM(DIMALTTZ, 0),
      QV_NUM(DIMALTU, 2), QV_NUM(DIMALTZ, 0), QV_NUM(DIMASZ, 0.18), QV_NUM(DIMATFIT, 3), QV_NUM(DIMAUNIT, 0),
      QV_NUM(DIMAZIN, 0), QV_NUM(DIMCEN, 0.09), QV_NUM(DIMDEC, 4), QV_NUM(DIMDLE, 0.0), QV_NUM(DIMDLI, 0.38),
      QV_NUM(DIMDSEP, 46), QV_NUM(DIMEXE, 0.18), QV_NUM(DIMEXO, 0.0625), QV_NUM(DIMFRAC, 0), QV_NUM(DIMGAP, 0.09),
      QV_NUM(DIMJUST, 0), QV_NUM(DIMLFAC, 1.0), QV_NUM(DIMLIM, 0), QV_NUM(DIMLUNIT, 2), QV_NUM(DIMLWD, -2),
      QV_NUM(DIMLWE, -2), QV_NUM(DIMRND, 0.0), QV_NUM(DIMSAH, 0), QV_NUM(DIMSCALE, 1.0), QV_NUM(DIMSD1, 0),
      QV_NUM(DIMSD2, 0), QV_NUM(DIMSE1, 0), QV_NUM(DIMSE2, 0), QV_NUM(DIMSOXD, 0), QV_NUM(DIMTAD, 0),
      QV_NUM(DIMTDEC, 4), QV_NUM(DIMTFAC, 1.0), QV_NUM(DIMTIH, 1), QV_NUM(DIMTIX, 0), QV_NUM(DIMTM, 0.0),
      QV_NUM(DIMTMOVE, 0), QV_NUM(DIMTOFL, 0), QV_NUM(DIMTOH, 1), QV_NUM(DIMTOL, 0), QV_NUM(DIMTOLJ, 1),
      QV_NUM(DIMTP, 0.0), QV_NUM(DIMTSZ, 0.0), QV_NUM(DIMTVP, 0.0), QV_NUM(DIMTXT, 0.18), QV_NUM(DIMTZIN, 0),
      QV_NUM(DIMUPT, 0), QV_NUM(DIMZIN, 0), QV_NUM(DIMFXL, 1.0), QV_NUM(DIMFXLON, 0),
      QV_NUM(DIMJOGANG, 0.7853981633974483), QV_NUM(DIMTFILL, 0), QV_NUM(DIMARCSYM, 0),
      QV_NUM(DIMTXTDIRECTION, 0), QV_NUM(DIMMZF, 100.0), QV_NUM(DIMALTMZF, 100.0),
  };
  // EXPECT rather than ASSERT keeps the loop going, so one run reports every variable that
  // differs.
  for (const NumberDefault& d : numbers)
    EXPECT_EQ(d.actual, d.expected) << d.name;

  const TextDefault texts[] = {
      QV_TEXT(unkstring0, L"m"), QV_TEXT(unkstring1, L""), QV_TEXT(unkstring2, L""), QV_TEXT(unkstring3, L""),
      QV_TEXT(MENU, L"."), QV_TEXT(FINGERPRINTGUID, L"$FINGERPRINTGUID"), QV_TEXT(VERSIONGUID, L"$VERSIONGUID"),
      QV_TEXT(PROJECTNAME, L""), QV_TEXT(HYPERLINKBASE, L""), QV_TEXT(STYLESHEET, L""),
      QV_TEXT(VSAZEBRACOLOR1, L"RGB:255,255,255"), QV_TEXT(VSAZEBRACOLOR2, L"RGB:0,0,0"), QV_TEXT(HPLAYER, L"."),
      QV_TEXT(CENTERCROSSGAP, L"0.05x"), QV_TEXT(CENTERCROSSSIZE, L"0.1x"), QV_TEXT(CENTERLAYER, L"."),
      QV_TEXT(CENTERLTYPE, L"CENTER2"), QV_TEXT(CENTERLTYPEFILE, L"acad.lin"), QV_TEXT(DIMLAYER, L"."),
      QV_TEXT(DIMAPOST, L""), QV_TEXT(DIMPOST, L""), QV_TEXT(DIMMZS, L""), QV_TEXT(DIMALTMZS, L""),
  };
  // Both sides become std::wstring so that the characters are compared; two wchar_t pointers would
  // be compared by address.
  for (const TextDefault& d : texts)
    EXPECT_EQ(std::wstring(d.actual.c_str()), std::wstring(d.expected)) << d.name;

  // The extents start as an inverted box, minimum 1e20 and maximum -1e20, the usual form of an
  // empty range. Taking in a first point with x = 5 gives min(1e20, 5) = 5 and max(-1e20, 5) = 5,
  // so the box closes on that point without a special case. The limits, by contrast, start as a
  // real 12 by 9 area.
  const PointDefault points[] = {
      QV_PT3(INSBASE, 0, 0, 0), QV_PT3(EXTMIN, 1e20, 1e20, 1e20), QV_PT3(EXTMAX, -1e20, -1e20, -1e20),
      QV_PT2(LIMMIN, 0, 0), QV_PT2(LIMMAX, 12, 9), QV_PT3(PINSBASE, 0, 0, 0),
      QV_PT3(PEXTMIN, 1e20, 1e20, 1e20), QV_PT3(PEXTMAX, -1e20, -1e20, -1e20), QV_PT2(PLIMMIN, 0, 0),
      QV_PT2(PLIMMAX, 12, 9), QV_PT3(UCSORG, 0, 0, 0), QV_VEC(UCSXDIR, 1, 0, 0), QV_VEC(UCSYDIR, 0, 1, 0),
      QV_PT3(PUCSORG, 0, 0, 0), QV_VEC(PUCSXDIR, 1, 0, 0), QV_VEC(PUCSYDIR, 0, 1, 0),
      QV_PT3(UCSORGTOP, 0, 0, 0), QV_PT3(UCSORGBOTTOM, 0, 0, 0), QV_PT3(UCSORGLEFT, 0, 0, 0),
      QV_PT3(UCSORGRIGHT, 0, 0, 0), QV_PT3(UCSORGFRONT, 0, 0, 0), QV_PT3(UCSORGBACK, 0, 0, 0),
      QV_PT3(PUCSORGTOP, 0, 0, 0), QV_PT3(PUCSORGBOTTOM, 0, 0, 0), QV_PT3(PUCSORGLEFT, 0, 0, 0),
      QV_PT3(PUCSORGRIGHT, 0, 0, 0), QV_PT3(PUCSORGFRONT, 0, 0, 0), QV_PT3(PUCSORGBACK, 0, 0, 0),
      QV_PT2(HPORIGIN, 0, 0),
  };
  for (const PointDefault& d : points)
    EXPECT_EQ(d.actual, d.expected) << d.name;

  const ColorDefault colors[] = {
      QV_COLOR(CECOLOR, kByLayer),      QV_COLOR(INTERFERECOLOR, kByLayer), QV_COLOR(HPCOLOR, kNone),
      QV_COLOR(HPBACKGROUNDCOLOR, kNone), QV_COLOR(DIMCLRD, kByBlock),      QV_COLOR(DIMCLRE, kByBlock),
      QV_COLOR(DIMCLRT, kByBlock),      QV_COLOR(DIMTFILLCLR, kByBlock),
  };
  for (const ColorDefault& d : colors)
    EXPECT_EQ(d.actual.colorMethod(), d.expected) << d.name;

  EXPECT_EQ(h.m_CETRANSPARENCY.value(), 0u);
  EXPECT_TRUE(h.m_HANDSEED.isNull());
  // Neither creation nor update time is stamped in a new header: both parts of each date are zero.
  // The loop goes over addresses, so it reads the fields themselves.
  for (const QVDbDate* date : {&h.m_TDCREATE, &h.m_TDUPDATE, &h.m_TDINDWG, &h.m_TDUSRTIMER}) {
    EXPECT_EQ(date->julianDay(), 0u);
    EXPECT_EQ(date->msecsPastMidnight(), 0u);
  }
  // Current styles, symbol tables, dictionaries and the built-in records alike begin as null ids,
  // so code that reads them from such a database has to cope with null.
  const QVDbObjectId ids[] = {
      h.m_curvportentityId, h.m_CLAYER, h.m_CELTYPE, h.m_CEPSNID, h.m_CMATERIAL, h.m_TEXTSTYLE, h.m_DIMSTYLE,
      h.m_CMLSTYLE, h.m_CTABLESTYLE, h.m_CMLEADERSTYLE, h.m_CVIEWDETAILSTYLE, h.m_CVIEWSECTIONSTYLE, h.m_UCSNAME,
      h.m_UCSBASE, h.m_UCSORTHOREF, h.m_PUCSNAME, h.m_PUCSBASE, h.m_PUCSORTHOREF, h.m_INTERFEREOBJVS,
      h.m_INTERFEREVPVS, h.m_DRAGVS, h.m_DIMBLK, h.m_DIMBLK1, h.m_DIMBLK2, h.m_DIMLDRBLK, h.m_DIMTXSTY,
      h.m_DIMLTYPE, h.m_DIMLTEX1, h.m_DIMLTEX2, h.m_BlockTableId, h.m_LayerTableId, h.m_TextStyleTableId,
      h.m_LinetypeTableId, h.m_ViewTableId, h.m_UCSTableId, h.m_ViewportTableId, h.m_RegAppTableId,
      h.m_DimStyleTableId, h.m_vxtabId, h.m_NamedObjectsDictId, h.m_GroupDictionaryId, h.m_MLineStyleDictionaryId,
      h.m_LayoutDictionaryId, h.m_PlotSettingsDictionaryId, h.m_PlotStyleNameDictionaryId, h.m_MaterialDictionaryId,
      h.m_ColorDictionaryId, h.m_VisualStyleDictionaryId, h.m_TableStyleDictionaryId, h.m_MLeaderStyleDictionaryId,
      h.m_scaleListDictionaryId, h.m_DetailViewStyleDictionaryId, h.m_SectionViewStyleDictionaryId,
      h.m_UnknownAC27Id, h.m_ModelSpaceId, h.m_PaperSpaceId, h.m_LinetypeByLayerId, h.m_LinetypeByBlockId,
      h.m_LinetypeContinuousId, h.m_LayerZeroId, h.m_LayerDefpointsId, h.m_MaterialGlobalId,
      h.m_MaterialByLayerId, h.m_MaterialByBlockId,
  };
  for (const QVDbObjectId& id : ids)
    EXPECT_TRUE(id.isNull());
}

// The first half reads defaults through the public getters; the second half changes header fields
// behind their back and reads again.
TEST_F(DatabaseHeader, GettersReportTheStoredValues) {
  EXPECT_EQ(db.angbase(), 0.0);
  EXPECT_EQ(db.ltscale(), 1.0);
  EXPECT_EQ(db.textsize(), 0.2);
  EXPECT_EQ(db.tracewid(), 0.05);
  EXPECT_EQ(db.treedepth(), 3020);
  EXPECT_EQ(db.maxactvp(), 64);
  EXPECT_EQ(db.insunits(), QVDB::kUnitsInches);
  EXPECT_EQ(db.getMEASUREMENT(), QVDB::kEnglish);
  EXPECT_EQ(db.getDWGCODEPAGE(), QVDB::CODE_PAGE_ANSI_1252);
  EXPECT_EQ(db.extmin(), QVGePoint3d(1e20, 1e20, 1e20));
  EXPECT_EQ(db.extmax(), QVGePoint3d(-1e20, -1e20, -1e20));
  EXPECT_EQ(db.limmax(), QVGePoint2d(12, 9));
  EXPECT_EQ(db.dimasz(), 0.18);
  EXPECT_EQ(db.dimtxt(), 0.18);
  EXPECT_EQ(db.dimaltf(), 25.4);
  EXPECT_TRUE(db.clayer().isNull());
  EXPECT_TRUE(db.textstyle().isNull());
  EXPECT_TRUE(db.celtype().isNull());
  EXPECT_TRUE(db.dimstyle().isNull());
  EXPECT_EQ(db.ucsxdir(), QVGeVector3d(1, 0, 0));
  // Calls through a const reference can only bind to const member functions, so this proves the
  // getter is usable on a read-only database.
  const QVDbDatabase& constDb = db;
  EXPECT_EQ(constDb.ucsydir(), QVGeVector3d(0, 1, 0));

  // Writing the fields directly, without a setter, shows that the getters answer from the live
  // header and not from values cached at construction.
  QVDbDatabaseHeader& h = impl()->header();
  h.m_UCSORG.set(1, 2, 3);
  h.m_TDUPDATE.setJulianDate(2459000, 5);
  h.m_DIMCLRT.setColorIndex(5);
  EXPECT_EQ(db.ucsorg(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(constDb.ucsorg(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(db.tdupdate().julianDay(), 2459000u);
  EXPECT_EQ(db.dimclrt().colorIndex(), 5);
}

// Setters do no range check: whatever the caller passes is stored and the status, where there is
// one, is still eOk. Callers who need a valid value have to check it first.
TEST_F(DatabaseHeader, SettersStoreTheirValueUnchecked) {
  // 99 is forced into the enum by the cast, and the getter must hand back the same number.
  EXPECT_EQ(db.setInsunits(static_cast<QVDB::UnitsValue>(99)), QVDB::eOk);
  EXPECT_EQ(db.insunits(), 99);
  EXPECT_EQ(db.setMeasurement(QVDB::kMetric), QVDB::eOk);
  EXPECT_EQ(db.getMEASUREMENT(), QVDB::kMetric);
  db.setWipeoutframe(-7);
  EXPECT_EQ(db.getWIPEOUTFRAME(), -7);
  // 2.5 differs from the default of 1.0, so the checks below would notice if setting a multileader
  // style reset the scale.
  db.setMLEADERSCALE(2.5);
  EXPECT_EQ(header().m_MLEADERSCALE, 2.5);

  QVDbObjectId style;
  // Asks for an id by handle, although the test adds no object under that handle. The id serves
  // only as a value to store and compare.
  ASSERT_EQ(db.getAcDbObjectId(style, true, QVDbHandle(0x40)), QVDB::eOk);
  db.setCTABLESTYLE(style);
  EXPECT_EQ(db.tablestyle(), style);
  // An id that opens no multileader style leaves the scale alone.
  db.setCMLEADERSTYLE(style);
  EXPECT_EQ(db.getCMLEADERSTYLE(), style);
  EXPECT_EQ(header().m_MLEADERSCALE, 2.5);
  // Clearing the style stores the null id and, like the id above, leaves the scale at 2.5.
  db.setCMLEADERSTYLE(QVDbObjectId());
  EXPECT_TRUE(db.getCMLEADERSTYLE().isNull());
  EXPECT_EQ(header().m_MLEADERSCALE, 2.5);
}

// Each of the two old variables is now held as a pair of fields. The setter splits the old number
// and writes both halves, including for numbers outside its range.
TEST_F(DatabaseHeader, RetiredDimensionVariablesSetTheirReplacements) {
  // Values 1 to 5 pass straight through with a fraction style of 0. 6 and 7 reuse units 4 and 5
  // but set the fraction to 2, which is what tells 6 (4, 2) from 4 (4, 0). 8 becomes unit 6.
  // Anything else falls back to (2, 2), which is not the same pair as a real 2 gives, (2, 0).
  const struct {
    int dimunit;
    short lunit;
    short frac;
  } units[] = {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}, {5, 5, 0}, {6, 4, 2},
               {7, 5, 2}, {8, 6, 0}, {0, 2, 2}, {9, 2, 2}, {-1, 2, 2}};
  for (const auto& c : units) {
    EXPECT_EQ(db.setDimunit(c.dimunit), QVDB::eOk);
    EXPECT_EQ(header().m_DIMLUNIT, c.lunit) << c.dimunit;
    EXPECT_EQ(header().m_DIMFRAC, c.frac) << c.dimunit;
  }
  // 0 to 3 go unchanged into DIMATFIT with DIMTMOVE 0. 4 and 5 both use fit 3 and differ only in
  // the move value, 1 or 2. Out-of-range input such as 6 or -1 ends as (3, 0), the same pair as 3.
  const struct {
    int dimfit;
    short atfit;
    short tmove;
  } fits[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 3, 1}, {5, 3, 2}, {6, 3, 0}, {-1, 3, 0}};
  for (const auto& c : fits) {
    impl()->setDimfit(c.dimfit);
    EXPECT_EQ(header().m_DIMATFIT, c.atfit) << c.dimfit;
    EXPECT_EQ(header().m_DIMTMOVE, c.tmove) << c.dimfit;
  }
}

// Joining a pair gives back the old fit number, but the pair itself may not survive the trip: (0,
// 1) joins to 4, and 4 splits to (3, 1).
TEST(DimUtil, FitOfItsPairInvertsTheSplit) {
  for (int atfit = 0; atfit <= 3; ++atfit)
    EXPECT_EQ(QVDimUtil::dimfit(atfit, 0), atfit);
  // A move value of 1 or 2 decides the result alone, whatever the fit half holds.
  for (int atfit = 0; atfit <= 3; ++atfit) {
    EXPECT_EQ(QVDimUtil::dimfit(atfit, 1), 4);
    EXPECT_EQ(QVDimUtil::dimfit(atfit, 2), 5);
  }
  // Starting from the old number the trip is exact: 5 splits to (3, 2), which joins to 5 again.
  for (int fit = 0; fit <= 5; ++fit)
    EXPECT_EQ(QVDimUtil::dimfit(QVDimUtil::dimatfit(fit), QVDimUtil::dimtmove(fit)), fit);
  // One bad half is enough to give the fallback 3, even when the other half is valid.
  const int outOfRange[][2] = {{-1, 0}, {4, 0}, {0, -1}, {0, 3}};
  for (const auto& pair : outOfRange)
    EXPECT_EQ(QVDimUtil::dimfit(pair[0], pair[1]), 3);
  // Units have no such inverse: joining throws even for (2, 0), the pair that setDimunit(2)
  // stores.
  EXPECT_THROW(QVDimUtil::dimunit(2, 0), std::logic_error);
}

TEST_F(DatabaseHeader, ArrowheadsAreFoundByNameWithOrWithoutTheUnderscore) {
  // A null database is a std::runtime_error, whereas an absent block table merely yields a null
  // id.
  EXPECT_THROW(QVDimUtil::findArrowId(L"_Dot", nullptr), std::runtime_error);
  // No block table yet.
  EXPECT_TRUE(QVDimUtil::findArrowId(L"_Dot", &db).isNull());

  QVDbObjectId tableId;
  // The table is handed to the database and the records to the table; the test keeps the raw
  // pointers for further calls and never deletes them.
  auto* table = new QVDbSymbolTable;
  ASSERT_EQ(db.addAcDbObject(tableId, table), QVDB::eOk);
  // The header's block table id is null at first, so the test has to set it by hand once the table
  // has an id.
  impl()->header().m_BlockTableId = tableId;
  QVDbObjectId dot, mine;
  // Each name travels with the address of a local id, which add fills in for the comparisons
  // below. Only the first pair spells out its type; the second is converted to it.
  for (auto [name, id] : {std::pair<const wchar_t*, QVDbObjectId*>{L"_Dot", &dot}, {L"Mine", &mine}}) {
    auto* record = new QVDbSymbolTableRecord;
    record->setName(name);
    ASSERT_EQ(table->add(*id, record), QVDB::eOk);
  }
  // Case is ignored and a missing underscore is supplied: "DOT" finds "_Dot". The rule does not
  // work the other way, so "_Mine" does not find "Mine".
  EXPECT_EQ(QVDimUtil::findArrowId(L"_Dot", &db), dot);
  EXPECT_EQ(QVDimUtil::findArrowId(L"DOT", &db), dot);
  EXPECT_EQ(QVDimUtil::findArrowId(L"mine", &db), mine);
  EXPECT_TRUE(QVDimUtil::findArrowId(L"_Mine", &db).isNull());
  // An empty name and a lone dot select no block and give a null id instead of an error.
  EXPECT_TRUE(QVDimUtil::findArrowId(L"", &db).isNull());
  EXPECT_TRUE(QVDimUtil::findArrowId(L".", &db).isNull());
}

// These members throw a std::logic_error whose message must contain their own name, so that a
// caller can tell from the text which one was reached.
TEST_F(DatabaseHeader, AccessorsWithoutAnImplementationSayWhich) {
  const struct {
    const char* name;
    // Each call is wrapped in a function object so that it runs inside the try block of thrownText
    // and not while the table is being built. The cast on the null argument of saveAs gives it a
    // definite pointer type.
    std::function<void()> call;
  } calls[] = {
      {"blipmode", [&] { db.blipmode(); }},
      {"saveproxygraphics", [&] { db.saveproxygraphics(); }},
      {"delUsedObj", [&] { db.delUsedObj(); }},
      {"plineEllipse", [&] { db.plineEllipse(); }},
      {"attreq", [&] { db.attreq(); }},
      {"attdia", [&] { db.attdia(); }},
      {"dragmode", [&] { db.dragmode(); }},
      {"coords", [&] { db.coords(); }},
      {"pickstyle", [&] { db.pickstyle(); }},
      {"dimunit", [&] { db.dimunit(); }},
      {"saveAs", [&] { db.saveAs(static_cast<QVDwgFileHandle*>(nullptr), nullptr, false); }},
  };
  for (const auto& c : calls)
    EXPECT_NE(thrownText(c.call).find(c.name), std::string::npos) << c.name;
}

// The converters and the facade read these values of the header.
TEST_F(DatabaseHeader, HeaderValuesAreAnsweredByTheirAccessors) {
  QVDbDatabaseHeader& h = impl()->header();
  h.m_HANDSEED = QVDbHandle(0x4A2);
  h.m_MENU = L"acad";
  h.m_DIMPOST = L"<> mm";
  h.m_DIMAPOST = L"[]\"";
  // One block name has a leading underscore and the other has none, because getDimblk1 is expected
  // to drop it while getDimblk2 returns its name unchanged. The name behind getDimblk is left
  // unset.
  h.m_DIMBLK1Name = L"_ArchTick";
  h.m_DIMBLK2Name = L"Dot";
  QVDbDate updated;
  // The arguments run month, day, year: 14 can only be the day.
  updated.setDate(3, 14, 2021);
  h.m_TDUPDATE = updated;
  QVDbObjectId style;
  ASSERT_EQ(db.addAcDbObject(style, new qvtest::TestObject), QVDB::eOk);
  h.m_CMLSTYLE = style;

  EXPECT_EQ(db.handseed(), QVDbHandle(0x4A2));
  EXPECT_EQ(db.cmlstyleID(), style);
  EXPECT_TRUE(db.tduupdate() == updated);
  QVDB::String menu;
  ASSERT_EQ(db.getMenu(menu), QVDB::eOk);
  EXPECT_EQ(menu, QVDB::String(L"acad"));
  const struct {
    const char* name;
    // The declared type picks the overload that returns a character buffer; getMenu also has one
    // that fills a String, used just above.
    QVDB::ErrorStatus (QVDbDatabase::*get)(wchar_t*&) const;
    const wchar_t* expected;
  } texts[] = {
      {"getMenu", &QVDbDatabase::getMenu, L"acad"},       {"getDimpost", &QVDbDatabase::getDimpost, L"<> mm"},
      {"getDimapost", &QVDbDatabase::getDimapost, L"[]\""}, {"getDimblk", &QVDbDatabase::getDimblk, L""},
      {"getDimblk1", &QVDbDatabase::getDimblk1, L"ArchTick"}, {"getDimblk2", &QVDbDatabase::getDimblk2, L"Dot"},
  };
  for (const auto& t : texts) {
    // Starting from null lets the check below prove that the getter supplied a buffer. That holds
    // for an empty value too: getDimblk must return an empty string, not a null pointer.
    wchar_t* text = nullptr;
    ASSERT_EQ((db.*t.get)(text), QVDB::eOk) << t.name;
    ASSERT_NE(text, nullptr) << t.name;
    EXPECT_EQ(std::wstring(text), std::wstring(t.expected)) << t.name;
    // The caller owns the returned text and frees it with delete[].
    delete[] text;
  }
}

// The word holds the lineweight index in bits 0 to 4, ENDCAPS in 5 and 6, JOINSTYLE in 7 and 8,
// EXTNAMES in 11, PSTYLEMODE in 13 and OLESTARTUP in 14. Bits 9 and 10 are inverted: a set bit
// means LWDISPLAY or XEDIT is off.
TEST(DatabaseHeaderFlags, LineweightFlagsWordPacksItsSwitches) {
  QVDbDatabaseHeader h;
  // The defaults: by layer (index 29), LWDISPLAY off, XEDIT on, EXTNAMES
  // and PSTYLEMODE on.
  EXPECT_EQ(h.lineweightFlags(), 29u | 1u << 9 | 1u << 11 | 1u << 13);

  // For example, 0x207 is bit 9 plus index 7: lineweight 25 with LWDISPLAY off, and XEDIT on
  // because bit 10 is clear. The top indices stand for special weights: 29 reads as -1, 30 as -2
  // and 31 as -3.
  const struct {
    std::uint32_t word;
    int weight;
    int endcaps;
    int joinstyle;
    bool lwdisplay;
    bool xedit;
    bool extnames;
    bool pstylemode;
    bool olestartup;
  } cases[] = {
      {0x207, 25, 0, 0, false, true, false, false, false},
      {29, -1, 0, 0, true, true, false, false, false},
      {24, 0, 0, 0, true, true, false, false, false},
      {28, -1, 0, 0, true, true, false, false, false},
      {30 | 3u << 5 | 2u << 7, -2, 3, 2, true, true, false, false, false},
      {31 | 1u << 10 | 1u << 11 | 1u << 13 | 1u << 14, -3, 0, 0, true, false, true, true, true},
      // Bits 12 and 15 up carry nothing.
      {0xFFFF9000u | 7, 25, 0, 0, true, true, false, false, false},
  };
  // One header serves all the rows, so each load must overwrite what the last one left. The final
  // row, for instance, has to clear the EXTNAMES, PSTYLEMODE and OLESTARTUP switches set by the
  // row before it.
  for (const auto& c : cases) {
    h.setLineweightFlags(c.word);
    EXPECT_EQ(h.m_CELWEIGHT, c.weight) << c.word;
    EXPECT_EQ(h.m_ENDCAPS, c.endcaps) << c.word;
    EXPECT_EQ(h.m_JOINSTYLE, c.joinstyle) << c.word;
    EXPECT_EQ(h.m_LWDISPLAY, c.lwdisplay) << c.word;
    EXPECT_EQ(h.m_XEDIT, c.xedit) << c.word;
    EXPECT_EQ(h.m_EXTNAMES, c.extnames) << c.word;
    EXPECT_EQ(h.m_PSTYLEMODE, c.pstylemode) << c.word;
    EXPECT_EQ(h.m_OLESTARTUP, c.olestartup) << c.word;
    // The mask keeps bits 0 to 11, 13 and 14, the ones that are written back.
    const std::uint32_t significant = c.word & 0x6FFFu;
    // Indices 24..28 read as weights that have an index of their own.
    const std::uint32_t index = c.word & 0x1F;
    // Those indices cannot come back unchanged: 28 is read as weight -1, and -1 is written as 29.
    if (index < 24 || index > 28) {
      EXPECT_EQ(h.lineweightFlags(), significant) << c.word;
    }
  }
  // Weights without an index travel as the default lineweight.
  h.m_CELWEIGHT = static_cast<QVDB::LineWeight>(17);
  // So such a weight is lost on a round trip: 17 is written as index 31, which reads back as -3.
  EXPECT_EQ(h.lineweightFlags() & 0x1F, 31u);
  // Each style gets two bits, and larger or negative values must not alter neighbouring fields'
  // positions. 7 and -1 both have their two low bits set, so both pack as 3 and the four bits read
  // 3 + 12 = 15.
  h.m_ENDCAPS = 7;
  h.m_JOINSTYLE = -1;
  EXPECT_EQ(h.lineweightFlags() >> 5 & 0xF, 3u | 3u << 2);
}

}  // namespace
