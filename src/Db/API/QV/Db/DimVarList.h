// The 78 dimension variables, DIMADEC to DIMALTMZS, in the order of a
// dimension style's set: the one list from which the dimension style's
// accessors, the variable record and the database header's members are made,
// so that none of them can miss a variable or disagree on its type, group
// code or defaults.
//
// QV_DIM_VARIABLES(X) expands X(NAME, name, Name, type, group code,
// imperial default, metric default) once per variable. Angles are radians.
#pragma once

#include <QV/Base/DbHardPointerId.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/LineWeight.h>

// The colour a new style's colour variables hold.
inline QVCmColor qvDimByBlockColor() { return QVCmColor(QVCmEntityColor(QVCmEntityColor::kByBlock)); }

// The type in which a getter hands a variable out: object ids as plain ids.
template <class T>
struct QVDimVarGet {
  using type = T;
};
// Matches only the exact type QVDbHardPointerId, which the list gives to eight variables: the four
// arrow blocks DIMBLK, DIMBLK1, DIMBLK2 and DIMLDRBLK, the text style DIMTXSTY, and the linetypes
// DIMLTYPE, DIMLTEX1 and DIMLTEX2. For DIMTXSTY the member type is thus QVDbObjectId, while DIMTXT
// falls to the primary template and stays double, as strings, colours and line weights keep their
// own types. A const or reference form of the id, or another id class added to the list, would
// also fall through unchanged and needs its own specialization, declared before the first use that
// instantiates the template for that type.
template <>
struct QVDimVarGet<QVDbHardPointerId> {
  using type = QVDbObjectId;
};

// clang-format off
#define QV_DIM_VARIABLES(X) \
  X(DIMADEC, dimadec, Dimadec, short, 179, 0, 0) \
  X(DIMALT, dimalt, Dimalt, bool, 170, false, false) \
  X(DIMALTD, dimaltd, Dimaltd, unsigned short, 171, 2, 3) \
  X(DIMALTF, dimaltf, Dimaltf, double, 143, 25.4, 0.03937007874016) \
  X(DIMALTRND, dimaltrnd, Dimaltrnd, double, 148, 0.0, 0.0) \
  X(DIMALTTD, dimalttd, Dimalttd, short, 274, 2, 3) \
  X(DIMALTTZ, dimalttz, Dimalttz, unsigned char, 286, 0, 0) \
  X(DIMALTU, dimaltu, Dimaltu, short, 273, 2, 2) \
  X(DIMALTZ, dimaltz, Dimaltz, unsigned char, 285, 0, 0) \
  X(DIMAPOST, dimapost, Dimapost, QVDB::String, 4, QVDB::String(), QVDB::String()) \
  X(DIMASZ, dimasz, Dimasz, double, 41, 0.18, 2.5) \
  X(DIMATFIT, dimatfit, Dimatfit, short, 289, 3, 3) \
  X(DIMAUNIT, dimaunit, Dimaunit, short, 275, 0, 0) \
  X(DIMAZIN, dimazin, Dimazin, short, 79, 0, 0) \
  X(DIMBLK, dimblk, Dimblk, QVDbHardPointerId, 342, QVDbHardPointerId(), QVDbHardPointerId()) \
  X(DIMBLK1, dimblk1, Dimblk1, QVDbHardPointerId, 343, QVDbHardPointerId(), QVDbHardPointerId()) \
  X(DIMBLK2, dimblk2, Dimblk2, QVDbHardPointerId, 344, QVDbHardPointerId(), QVDbHardPointerId()) \
  X(DIMCEN, dimcen, Dimcen, double, 141, 0.09, 2.5) \
  X(DIMCLRD, dimclrd, Dimclrd, QVCmColor, 176, qvDimByBlockColor(), qvDimByBlockColor()) \
  X(DIMCLRE, dimclre, Dimclre, QVCmColor, 177, qvDimByBlockColor(), qvDimByBlockColor()) \
  X(DIMCLRT, dimclrt, Dimclrt, QVCmColor, 178, qvDimByBlockColor(), qvDimByBlockColor()) \
  X(DIMDEC, dimdec, Dimdec, short, 271, 4, 2) \
  X(DIMDLE, dimdle, Dimdle, double, 46, 0.0, 0.0) \
  X(DIMDLI, dimdli, Dimdli, double, 43, 0.38, 3.75) \
  X(DIMDSEP, dimdsep, Dimdsep, short, 278, 46, 44) \
  X(DIMEXE, dimexe, Dimexe, double, 44, 0.18, 1.25) \
  X(DIMEXO, dimexo, Dimexo, double, 42, 0.0625, 0.625) \
  X(DIMFRAC, dimfrac, Dimfrac, short, 276, 0, 0) \
  X(DIMGAP, dimgap, Dimgap, double, 147, 0.09, 0.625) \
  X(DIMJUST, dimjust, Dimjust, unsigned short, 280, 0, 0) \
  X(DIMLDRBLK, dimldrblk, Dimldrblk, QVDbHardPointerId, 341, QVDbHardPointerId(), QVDbHardPointerId()) \
  X(DIMLFAC, dimlfac, Dimlfac, double, 144, 1.0, 1.0) \
  X(DIMLIM, dimlim, Dimlim, bool, 72, false, false) \
  X(DIMLUNIT, dimlunit, Dimlunit, short, 277, 2, 2) \
  X(DIMLWD, dimlwd, Dimlwd, QVDB::LineWeight, 371, QVDB::kLnWtByBlock, QVDB::kLnWtByBlock) \
  X(DIMLWE, dimlwe, Dimlwe, QVDB::LineWeight, 372, QVDB::kLnWtByBlock, QVDB::kLnWtByBlock) \
  X(DIMPOST, dimpost, Dimpost, QVDB::String, 3, QVDB::String(), QVDB::String()) \
  X(DIMRND, dimrnd, Dimrnd, double, 45, 0.0, 0.0) \
  X(DIMSAH, dimsah, Dimsah, bool, 173, false, false) \
  X(DIMSCALE, dimscale, Dimscale, double, 40, 1.0, 1.0) \
  X(DIMSD1, dimsd1, Dimsd1, bool, 281, false, false) \
  X(DIMSD2, dimsd2, Dimsd2, bool, 282, false, false) \
  X(DIMSE1, dimse1, Dimse1, bool, 75, false, false) \
  X(DIMSE2, dimse2, Dimse2, bool, 76, false, false) \
  X(DIMSOXD, dimsoxd, Dimsoxd, bool, 175, false, false) \
  X(DIMTAD, dimtad, Dimtad, short, 77, 0, 1) \
  X(DIMTDEC, dimtdec, Dimtdec, short, 272, 4, 2) \
  X(DIMTFAC, dimtfac, Dimtfac, double, 146, 1.0, 1.0) \
  X(DIMTIH, dimtih, Dimtih, bool, 73, true, false) \
  X(DIMTIX, dimtix, Dimtix, bool, 174, false, false) \
  X(DIMTM, dimtm, Dimtm, double, 48, 0.0, 0.0) \
  X(DIMTMOVE, dimtmove, Dimtmove, short, 279, 0, 0) \
  X(DIMTOFL, dimtofl, Dimtofl, bool, 172, false, true) \
  X(DIMTOH, dimtoh, Dimtoh, bool, 74, true, false) \
  X(DIMTOL, dimtol, Dimtol, bool, 71, false, false) \
  X(DIMTOLJ, dimtolj, Dimtolj, unsigned char, 283, 1, 0) \
  X(DIMTP, dimtp, Dimtp, double, 47, 0.0, 0.0) \
  X(DIMTSZ, dimtsz, Dimtsz, double, 142, 0.0, 0.0) \
  X(DIMTVP, dimtvp, Dimtvp, double, 145, 0.0, 0.0) \
  X(DIMTXSTY, dimtxsty, Dimtxsty, QVDbHardPointerId, 340, QVDbHardPointerId(), QVDbHardPointerId()) \
  X(DIMTXT, dimtxt, Dimtxt, double, 140, 0.18, 2.5) \
  X(DIMTZIN, dimtzin, Dimtzin, unsigned char, 284, 0, 8) \
  X(DIMUPT, dimupt, Dimupt, bool, 288, false, false) \
  X(DIMZIN, dimzin, Dimzin, unsigned char, 78, 0, 8) \
  X(DIMFXL, dimfxl, Dimfxl, double, 49, 1.0, 1.0) \
  X(DIMFXLON, dimfxlon, Dimfxlon, bool, 290, false, false) \
  X(DIMJOGANG, dimjogang, Dimjogang, double, 50, 0.7853981633974483, 0.7853981633974483) \
  X(DIMTFILL, dimtfill, Dimtfill, short, 69, 0, 0) \
  X(DIMTFILLCLR, dimtfillclr, Dimtfillclr, QVCmColor, 70, qvDimByBlockColor(), qvDimByBlockColor()) \
  X(DIMARCSYM, dimarcsym, Dimarcsym, short, 90, 0, 0) \
  X(DIMLTYPE, dimltype, Dimltype, QVDbHardPointerId, 345, QVDbHardPointerId(), QVDbHardPointerId()) \
  X(DIMLTEX1, dimltex1, Dimltex1, QVDbHardPointerId, 346, QVDbHardPointerId(), QVDbHardPointerId()) \
  X(DIMLTEX2, dimltex2, Dimltex2, QVDbHardPointerId, 347, QVDbHardPointerId(), QVDbHardPointerId()) \
  X(DIMTXTDIRECTION, dimtxtdirection, Dimtxtdirection, bool, 294, false, false) \
  X(DIMMZF, dimmzf, Dimmzf, double, 297, 100.0, 100.0) \
  X(DIMMZS, dimmzs, Dimmzs, QVDB::String, 298, QVDB::String(), QVDB::String()) \
  X(DIMALTMZF, dimaltmzf, Dimaltmzf, double, 295, 100.0, 100.0) \
  X(DIMALTMZS, dimaltmzs, Dimaltmzs, QVDB::String, 296, QVDB::String(), QVDB::String())

// clang-format on
