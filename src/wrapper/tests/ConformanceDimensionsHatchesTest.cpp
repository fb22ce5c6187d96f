// Compile-only: every operation the converters call on the facade's
// dimensions, leaders, multileaders, tolerance frames, tables, hatches,
// pattern manager, multilines and wipeouts exists with the signature they
// are written against. Where this facade keeps a signature of its own, the
// check names it as kept. Nothing here runs.
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/OdDb2LineAngularDimension.h>
#include <QV/Wrapper/OdDb3PointAngularDimension.h>
#include <QV/Wrapper/OdDbAlignedDimension.h>
#include <QV/Wrapper/OdDbDiametricDimension.h>
#include <QV/Wrapper/OdDbDimStyleTableRecord.h>
#include <QV/Wrapper/OdDbDimension.h>
#include <QV/Wrapper/OdDbFcf.h>
#include <QV/Wrapper/OdDbHatch.h>
#include <QV/Wrapper/OdDbLeader.h>
#include <QV/Wrapper/OdDbMLeader.h>
#include <QV/Wrapper/OdDbMLeaderStyle.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbMline.h>
#include <QV/Wrapper/OdDbMlineStyle.h>
#include <QV/Wrapper/OdDbOrdinateDimension.h>
#include <QV/Wrapper/OdDbRadialDimension.h>
#include <QV/Wrapper/OdDbRotatedDimension.h>
#include <QV/Wrapper/OdDbTable.h>
#include <QV/Wrapper/OdDbWipeout.h>
#include <QV/Wrapper/OdDbWipeoutVariables.h>
#include <QV/Wrapper/OdHatchPatternLine.h>
#include <QV/Wrapper/OdHatchPatternManager.h>
#include <QV/Wrapper/OdMLSegment.h>
#include <QV/Wrapper/OdResult.h>

#include <type_traits>

namespace {

using Pieces = OdArray<OdSmartPtr<OdRxObject>>;

// --- the class tree the converters cast along
static_assert(std::is_base_of_v<OdDbEntity, OdDbDimension>);
// With the seven dimension kinds from here on derived from OdDbDimension, the members checked on
// that class below hold for each of them through inheritance. is_base_of also accepts an indirect
// base, so a class put in between does not break these lines.
static_assert(std::is_base_of_v<OdDbDimension, OdDbAlignedDimension>);
static_assert(std::is_base_of_v<OdDbDimension, OdDbRotatedDimension>);
static_assert(std::is_base_of_v<OdDbDimension, OdDb3PointAngularDimension>);
static_assert(std::is_base_of_v<OdDbDimension, OdDb2LineAngularDimension>);
static_assert(std::is_base_of_v<OdDbDimension, OdDbDiametricDimension>);
static_assert(std::is_base_of_v<OdDbDimension, OdDbRadialDimension>);
static_assert(std::is_base_of_v<OdDbDimension, OdDbOrdinateDimension>);
// The leader counts as a curve, so a cast to OdDbCurve accepts it too. For the multileader below
// only the entity base is required.
static_assert(std::is_base_of_v<OdDbCurve, OdDbLeader>);
static_assert(std::is_base_of_v<OdDbEntity, OdDbMLeader>);
// A style is checked against OdDbObject alone; code that handles entities cannot count on
// receiving one.
static_assert(std::is_base_of_v<OdDbObject, OdDbMLeaderStyle>);
static_assert(std::is_base_of_v<OdDbEntity, OdDbFcf>);
// A table is also a block reference, so a cast to OdDbBlockReference succeeds on it. Code that
// treats the two differently has to ask for the table first.
static_assert(std::is_base_of_v<OdDbBlockReference, OdDbTable>);
static_assert(std::is_base_of_v<OdDbEntity, OdDbHatch>);
static_assert(std::is_base_of_v<OdDbEntity, OdDbMline>);
static_assert(std::is_base_of_v<OdDbObject, OdDbMlineStyle>);
// As with tables, the more general cast succeeds as well: a wipeout passes as a raster image, so
// the order of the tests decides which branch it takes.
static_assert(std::is_base_of_v<OdDbRasterImage, OdDbWipeout>);
static_assert(std::is_base_of_v<OdDbObject, OdDbWipeoutVariables>);
// The pattern manager needs only the common wrapper base; it is not checked as a database object.
static_assert(std::is_base_of_v<OdRxObject, OdHatchPatternManager>);

// --- numbers the converters rely on
static_assert(OdDbHatch::kUserDefined == 0 && OdDbHatch::kPreDefined == 1 && OdDbHatch::kCustomDefined == 2);
// The order is the reverse of the hatch pattern types above: 0 is predefined here but user-defined
// there. The two sets of numbers must not be mixed.
static_assert(OdDbHatch::kPreDefinedGradient == 0 && OdDbHatch::kUserDefinedGradient == 1);
// Each of these is a single bit, so they combine in the plain int that loopTypeAt returns: 2 | 8 =
// 10 is both a polyline and a text box. Such a value has to be tested with a mask, not with ==.
static_assert(OdDbHatch::kPolyline == 2 && OdDbHatch::kTextbox == 8 && OdDbHatch::kTextIsland == 128);
static_assert(OdDb::kTtoB == 0 && OdDb::kBtoT == 1);
// Only the two ends of the alignment range are pinned; the values between them are not checked
// here.
static_assert(OdDb::kTopLeft == 1 && OdDb::kBottomRight == 9);
// These are codes, not quantities: kDegrees090 is 1, not 90, and kVisible is 0, so a visibility
// must not be read as a truth value.
static_assert(OdDb::kTextCell == 1 && OdDb::kDegrees090 == 1 && OdDb::kVisible == 0);
// One bit per edge, so edges combine without overlap: top and left together are 1 | 8 = 9.
static_assert(OdDb::kTopMask == 1 && OdDb::kRightMask == 2 && OdDb::kBottomMask == 4 && OdDb::kLeftMask == 8);
// The value 8 is also the last row of kFormatOptions in WrapHelper.cpp, so this option passes the
// conversion to the engine's type. A new number here would need a row there.
static_assert(OdValue::kIgnoreMtextFormat == 8);
// retrievePattern returns a plain int, so a caller that compares its result with this code depends
// on the number itself.
static_assert(eHatchInvalidPatternName == 4);

// An operation of exactly this type.
#define QV_NAMES(Type, ...) static_assert(std::is_same_v<decltype(static_cast<Type>(__VA_ARGS__)), Type>)

// --- dimensions
QV_NAMES(OdSmartPtr<OdDbDimension> (*)(const OdRxObject*), &OdDbDimension::cast);
// The cast does the real work in these checks: it picks the one overload with the given type and
// does not compile when there is none. A pointer to an inherited member converts to the derived
// class's type, so it does not matter whether a class declares the operation itself or takes it
// from a base. A type without a class name, as here, demands a static function.
QV_NAMES(QVRxClass* (*)(), &OdDbDimension::desc);
// The result is a pointer to OdDbObject, not to the dimension, so a caller that needs the
// dimension casts the clone back.
QV_NAMES(OdSmartPtr<OdDbObject> (OdDbDimension::*)() const, &OdDbDimension::clone);
QV_NAMES(QVGePoint3d (OdDbDimension::*)() const, &OdDbDimension::textPosition);
QV_NAMES(OdString (OdDbDimension::*)() const, &OdDbDimension::dimensionText);
// getMeasurement is const and the measurement() below is not. Through a const dimension only the
// first can be called, so both are held separately.
QV_NAMES(double (OdDbDimension::*)() const, &OdDbDimension::getMeasurement);
QV_NAMES(double (OdDbDimension::*)(), &OdDbDimension::measurement);
QV_NAMES(void (OdDbDimension::*)(double), &OdDbDimension::setMeasurement);
// Default arguments are not part of a function's type. The bool has to be spelled out here even if
// calls may leave it out, and a changed default goes unnoticed by this check.
QV_NAMES(void (OdDbDimension::*)(bool), &OdDbDimension::recomputeDimBlock);
QV_NAMES(OdDbObjectId (OdDbDimension::*)() const, &OdDbDimension::dimBlockId);
QV_NAMES(QVGeMatrix3d (OdDbDimension::*)() const, &OdDbDimension::dimBlockTransform);
QV_NAMES(bool (OdDbDimension::*)() const, &OdDbDimension::isUsingDefaultTextPosition);
QV_NAMES(bool (OdDbDimension::*)() const, &OdDbDimension::isConstraintDynamic);
QV_NAMES(OdDbObjectId (OdDbDimension::*)() const, &OdDbDimension::dimensionStyle);
// Kept: by pointer, where the import passes a reference.
QV_NAMES(void (OdDbDimension::*)(OdDbDimStyleTableRecord*) const, &OdDbDimension::getDimstyleData);
// Returned by value, so the caller keeps the text after the dimension is gone.
QV_NAMES(OdString (OdDbDimension::*)() const, &OdDbDimension::dimpost);
QV_NAMES(OdString (OdDbDimension::*)() const, &OdDbDimension::dimapost);
QV_NAMES(bool (OdDbDimension::*)() const, &OdDbDimension::dimtol);
QV_NAMES(double (OdDbDimension::*)() const, &OdDbDimension::dimrnd);
// The result is a double, so a caller that wants a whole number has to convert it. The related
// setDimtdec below takes a short.
QV_NAMES(double (OdDbDimension::*)() const, &OdDbDimension::dimdec);
QV_NAMES(double (OdDbDimension::*)() const, &OdDbDimension::dimgap);
QV_NAMES(double (OdDbDimension::*)() const, &OdDbDimension::dimexo);
QV_NAMES(double (OdDbDimension::*)() const, &OdDbDimension::dimtxt);
QV_NAMES(double (OdDbDimension::*)() const, &OdDbDimension::dimlfac);
QV_NAMES(OdDbObjectId (OdDbDimension::*)() const, &OdDbDimension::dimtxsty);
// The formatted text comes back through the first argument, and the operation is not const, so it
// needs a dimension that may be modified.
QV_NAMES(void (OdDbDimension::*)(OdString&, double, const OdString&), &OdDbDimension::formatMeasurement);
QV_NAMES(void (OdDbDimension::*)(OdDbObjectId), &OdDbDimension::setDimensionStyle);
// Kept: the flag false is refused ("Not supported argument option in setDimBlockId").
QV_NAMES(void (OdDbDimension::*)(const OdDbObjectId&, bool), &OdDbDimension::setDimBlockId);
// The two text setters take the facade's own string by reference to const, matching the OdString
// that dimensionText and dimpost return.
QV_NAMES(void (OdDbDimension::*)(const OdString&), &OdDbDimension::setDimensionText);
QV_NAMES(void (OdDbDimension::*)(const OdString&), &OdDbDimension::setDimpost);
QV_NAMES(void (OdDbDimension::*)(const QVGePoint3d&), &OdDbDimension::setTextPosition);
// Neither of these two takes an argument: the choice between a set and a default text position
// lies in which one is called, and isUsingDefaultTextPosition reads it back.
QV_NAMES(void (OdDbDimension::*)(), &OdDbDimension::useSetTextPosition);
QV_NAMES(void (OdDbDimension::*)(), &OdDbDimension::useDefaultTextPosition);
QV_NAMES(void (OdDbDimension::*)(const QVCmColor&), &OdDbDimension::setDimclrt);
// These setters take an OdDbHardPointerId, while setDimensionStyle takes an OdDbObjectId. The
// check is stricter than a call, which would also compile through a conversion.
QV_NAMES(void (OdDbDimension::*)(const OdDbHardPointerId&), &OdDbDimension::setDimblk1);
QV_NAMES(void (OdDbDimension::*)(const OdDbHardPointerId&), &OdDbDimension::setDimblk2);
QV_NAMES(void (OdDbDimension::*)(const OdDbHardPointerId&), &OdDbDimension::setDimtxsty);
// The small numbers are passed as const short&. Changing one to a plain short would leave ordinary
// calls compiling, yet it would fail here, because the parameter type is part of the signature.
QV_NAMES(void (OdDbDimension::*)(const short&), &OdDbDimension::setDimtad);
QV_NAMES(void (OdDbDimension::*)(const short&), &OdDbDimension::setDimtdec);
QV_NAMES(void (OdDbDimension::*)(const short&), &OdDbDimension::setDimtmove);
QV_NAMES(void (OdDbDimension::*)(const short&), &OdDbDimension::setDimatfit);
// The one setter in this group that takes an unsigned char; a larger number would be narrowed at
// the call.
QV_NAMES(void (OdDbDimension::*)(const unsigned char&), &OdDbDimension::setDimtolj);
QV_NAMES(void (OdDbDimension::*)(const double&), &OdDbDimension::setDimtvp);
QV_NAMES(void (OdDbDimension::*)(const double&), &OdDbDimension::setDimgap);
QV_NAMES(void (OdDbDimension::*)(const double&), &OdDbDimension::setDimtm);
QV_NAMES(void (OdDbDimension::*)(const double&), &OdDbDimension::setDimtp);
QV_NAMES(void (OdDbDimension::*)(const double&), &OdDbDimension::setDimexo);
// This double goes by value, while the setters above take a reference to const. The line records
// the difference, so making it uniform breaks the build here.
QV_NAMES(void (OdDbDimension::*)(double), &OdDbDimension::setDimlfac);
// The switches of the dimension share one shape, so the checks tell them apart by name only;
// exchanging two of equal type would still compile.
QV_NAMES(void (OdDbDimension::*)(const bool&), &OdDbDimension::setDimtoh);
QV_NAMES(void (OdDbDimension::*)(const bool&), &OdDbDimension::setDimtih);
QV_NAMES(void (OdDbDimension::*)(const bool&), &OdDbDimension::setDimtol);
QV_NAMES(void (OdDbDimension::*)(const bool&), &OdDbDimension::setDimlim);
QV_NAMES(void (OdDbDimension::*)(const bool&), &OdDbDimension::setDimtofl);
QV_NAMES(void (OdDbDimension::*)(const bool&), &OdDbDimension::setDimse1);
QV_NAMES(void (OdDbDimension::*)(const bool&), &OdDbDimension::setDimse2);

// Each concrete class is checked for a createObject of its own. If a class lacked one, name lookup
// would find a base's, whose result is a pointer to another class, and the cast would fail.
QV_NAMES(OdSmartPtr<OdDbAlignedDimension> (*)(), &OdDbAlignedDimension::createObject);
QV_NAMES(QVGePoint3d (OdDbAlignedDimension::*)() const, &OdDbAlignedDimension::xLine1Point);
QV_NAMES(QVGePoint3d (OdDbAlignedDimension::*)() const, &OdDbAlignedDimension::xLine2Point);
QV_NAMES(QVGePoint3d (OdDbAlignedDimension::*)() const, &OdDbAlignedDimension::dimLinePoint);
QV_NAMES(double (OdDbAlignedDimension::*)() const, &OdDbAlignedDimension::oblique);
// The geometry setters return int rather than an enumeration. Returning an enumeration instead
// would stop the build here, even where callers ignore the result.
QV_NAMES(int (OdDbAlignedDimension::*)(const QVGePoint3d&), &OdDbAlignedDimension::setXLine1Point);
QV_NAMES(int (OdDbAlignedDimension::*)(const QVGePoint3d&), &OdDbAlignedDimension::setXLine2Point);
QV_NAMES(int (OdDbAlignedDimension::*)(const QVGePoint3d&), &OdDbAlignedDimension::setDimLinePoint);
QV_NAMES(int (OdDbAlignedDimension::*)(double), &OdDbAlignedDimension::setOblique);
// The rotated dimension is checked in full rather than through the aligned one, because the class
// tree above ties both to OdDbDimension only.
QV_NAMES(OdSmartPtr<OdDbRotatedDimension> (*)(), &OdDbRotatedDimension::createObject);
QV_NAMES(QVGePoint3d (OdDbRotatedDimension::*)() const, &OdDbRotatedDimension::xLine1Point);
QV_NAMES(QVGePoint3d (OdDbRotatedDimension::*)() const, &OdDbRotatedDimension::xLine2Point);
QV_NAMES(QVGePoint3d (OdDbRotatedDimension::*)() const, &OdDbRotatedDimension::dimLinePoint);
QV_NAMES(double (OdDbRotatedDimension::*)() const, &OdDbRotatedDimension::oblique);
// The rotation sits beside oblique as a second angle. Of the two, only the rotation is also
// checked for a setter on this class.
QV_NAMES(double (OdDbRotatedDimension::*)() const, &OdDbRotatedDimension::rotation);
QV_NAMES(int (OdDbRotatedDimension::*)(const QVGePoint3d&), &OdDbRotatedDimension::setXLine1Point);
QV_NAMES(int (OdDbRotatedDimension::*)(const QVGePoint3d&), &OdDbRotatedDimension::setXLine2Point);
QV_NAMES(int (OdDbRotatedDimension::*)(const QVGePoint3d&), &OdDbRotatedDimension::setDimLinePoint);
QV_NAMES(int (OdDbRotatedDimension::*)(double), &OdDbRotatedDimension::setRotation);
QV_NAMES(OdSmartPtr<OdDb3PointAngularDimension> (*)(), &OdDb3PointAngularDimension::createObject);
// Four points describe this dimension: the centre, the two extension line points and the arc
// point. Each one is required with both a getter and a setter.
QV_NAMES(QVGePoint3d (OdDb3PointAngularDimension::*)() const, &OdDb3PointAngularDimension::centerPoint);
QV_NAMES(QVGePoint3d (OdDb3PointAngularDimension::*)() const, &OdDb3PointAngularDimension::xLine1Point);
QV_NAMES(QVGePoint3d (OdDb3PointAngularDimension::*)() const, &OdDb3PointAngularDimension::xLine2Point);
QV_NAMES(QVGePoint3d (OdDb3PointAngularDimension::*)() const, &OdDb3PointAngularDimension::arcPoint);
QV_NAMES(int (OdDb3PointAngularDimension::*)(const QVGePoint3d&), &OdDb3PointAngularDimension::setCenterPoint);
QV_NAMES(int (OdDb3PointAngularDimension::*)(const QVGePoint3d&), &OdDb3PointAngularDimension::setXLine1Point);
QV_NAMES(int (OdDb3PointAngularDimension::*)(const QVGePoint3d&), &OdDb3PointAngularDimension::setXLine2Point);
QV_NAMES(int (OdDb3PointAngularDimension::*)(const QVGePoint3d&), &OdDb3PointAngularDimension::setArcPoint);
QV_NAMES(OdSmartPtr<OdDb2LineAngularDimension> (*)(), &OdDb2LineAngularDimension::createObject);
// This kind has no centre point in its checks: the two lines are given by their start and end,
// which with the arc point makes five points to read and write.
QV_NAMES(QVGePoint3d (OdDb2LineAngularDimension::*)() const, &OdDb2LineAngularDimension::arcPoint);
QV_NAMES(QVGePoint3d (OdDb2LineAngularDimension::*)() const, &OdDb2LineAngularDimension::xLine1Start);
QV_NAMES(QVGePoint3d (OdDb2LineAngularDimension::*)() const, &OdDb2LineAngularDimension::xLine1End);
QV_NAMES(QVGePoint3d (OdDb2LineAngularDimension::*)() const, &OdDb2LineAngularDimension::xLine2Start);
QV_NAMES(QVGePoint3d (OdDb2LineAngularDimension::*)() const, &OdDb2LineAngularDimension::xLine2End);
QV_NAMES(int (OdDb2LineAngularDimension::*)(const QVGePoint3d&), &OdDb2LineAngularDimension::setArcPoint);
QV_NAMES(int (OdDb2LineAngularDimension::*)(const QVGePoint3d&), &OdDb2LineAngularDimension::setXLine1Start);
QV_NAMES(int (OdDb2LineAngularDimension::*)(const QVGePoint3d&), &OdDb2LineAngularDimension::setXLine1End);
QV_NAMES(int (OdDb2LineAngularDimension::*)(const QVGePoint3d&), &OdDb2LineAngularDimension::setXLine2Start);
QV_NAMES(int (OdDb2LineAngularDimension::*)(const QVGePoint3d&), &OdDb2LineAngularDimension::setXLine2End);
QV_NAMES(OdSmartPtr<OdDbRadialDimension> (*)(), &OdDbRadialDimension::createObject);
QV_NAMES(QVGePoint3d (OdDbRadialDimension::*)() const, &OdDbRadialDimension::chordPoint);
QV_NAMES(QVGePoint3d (OdDbRadialDimension::*)() const, &OdDbRadialDimension::center);
// The extension arc is needed for reading only: a switch and two angles, without setters among the
// checks.
QV_NAMES(bool (OdDbRadialDimension::*)() const, &OdDbRadialDimension::extArcOn);
QV_NAMES(double (OdDbRadialDimension::*)() const, &OdDbRadialDimension::extArcStartAngle);
QV_NAMES(double (OdDbRadialDimension::*)() const, &OdDbRadialDimension::extArcEndAngle);
QV_NAMES(int (OdDbRadialDimension::*)(const QVGePoint3d&), &OdDbRadialDimension::setCenter);
QV_NAMES(int (OdDbRadialDimension::*)(const QVGePoint3d&), &OdDbRadialDimension::setChordPoint);
QV_NAMES(OdSmartPtr<OdDbDiametricDimension> (*)(), &OdDbDiametricDimension::createObject);
// Two chord points take the place of the centre and chord point that the radial dimension uses, so
// code for one kind cannot be reused for the other unchanged.
QV_NAMES(QVGePoint3d (OdDbDiametricDimension::*)() const, &OdDbDiametricDimension::chordPoint);
QV_NAMES(QVGePoint3d (OdDbDiametricDimension::*)() const, &OdDbDiametricDimension::farChordPoint);
QV_NAMES(int (OdDbDiametricDimension::*)(const QVGePoint3d&), &OdDbDiametricDimension::setChordPoint);
QV_NAMES(int (OdDbDiametricDimension::*)(const QVGePoint3d&), &OdDbDiametricDimension::setFarChordPoint);

// --- tolerance frames; kept: explodeGeometry wraps the frame's texts and lines
QV_NAMES(int (OdDbFcf::*)(Pieces&) const, &OdDbFcf::explodeGeometry);
QV_NAMES(QVGeVector3d (OdDbFcf::*)() const, &OdDbFcf::normal);
// The int belongs to the signature, so a form of text() without a parameter would not satisfy this
// line.
QV_NAMES(OdString (OdDbFcf::*)(int) const, &OdDbFcf::text);
QV_NAMES(QVGePoint3d (OdDbFcf::*)() const, &OdDbFcf::location);
QV_NAMES(QVGeVector3d (OdDbFcf::*)() const, &OdDbFcf::direction);
// The frame is required only as an entity, not as a dimension, so its own dimension values are
// checked here again.
QV_NAMES(double (OdDbFcf::*)() const, &OdDbFcf::dimtxt);
QV_NAMES(double (OdDbFcf::*)() const, &OdDbFcf::dimscale);
QV_NAMES(OdDbObjectId (OdDbFcf::*)() const, &OdDbFcf::dimtxsty);

// --- leaders
QV_NAMES(OdSmartPtr<OdDbLeader> (*)(const OdRxObject*), &OdDbLeader::cast);
// Count and index are both plain int, so a loop over the vertices needs no conversion.
QV_NAMES(int (OdDbLeader::*)() const, &OdDbLeader::numVertices);
QV_NAMES(QVGePoint3d (OdDbLeader::*)(int) const, &OdDbLeader::vertexAt);
QV_NAMES(bool (OdDbLeader::*)() const, &OdDbLeader::isHookLineOnXDir);
QV_NAMES(OdDbObjectId (OdDbLeader::*)() const, &OdDbLeader::annotationObjId);
QV_NAMES(bool (OdDbLeader::*)() const, &OdDbLeader::hasArrowHead);
QV_NAMES(bool (OdDbLeader::*)() const, &OdDbLeader::isArrowHeadEnabled);
QV_NAMES(OdDbObjectId (OdDbLeader::*)() const, &OdDbLeader::dimldrblk);
QV_NAMES(double (OdDbLeader::*)() const, &OdDbLeader::dimasz);
// The leader is not checked as a dimension, so this has to be held separately. The caller supplies
// the record that is filled, and the function can be const because it writes to that record and
// not to the leader.
QV_NAMES(void (OdDbLeader::*)(OdDbDimStyleTableRecord*) const, &OdDbLeader::getDimstyleData);

// --- multileaders
QV_NAMES(int (OdDbMLeader::*)(int, QVGeVector3d&) const, &OdDbMLeader::getDoglegDirection);
QV_NAMES(bool (OdDbMLeader::*)() const, &OdDbMLeader::enableDogleg);
QV_NAMES(double (OdDbMLeader::*)() const, &OdDbMLeader::doglegLength);
// The enumerations belong to OdDbMLeaderStyle, so a value read from a multileader compares
// directly with one from its style.
QV_NAMES(OdDbMLeaderStyle::LeaderType (OdDbMLeader::*)() const, &OdDbMLeader::leaderLineType);
QV_NAMES(OdDbMLeaderStyle::TextAttachmentDirection (OdDbMLeader::*)() const, &OdDbMLeader::textAttachmentDirection);
// The attachment is asked for per leader direction; there is no single answer for the whole
// multileader.
QV_NAMES(OdDbMLeaderStyle::TextAttachmentType (OdDbMLeader::*)(OdDbMLeaderStyle::LeaderDirectionType) const,
         &OdDbMLeader::textAttachmentType);
// This and the next three checks form one walk: the leader indexes, the line indexes of a leader,
// the vertex count of a line and then each vertex. The indexes come from the arrays filled on the
// way, so callers should not assume that they run from 0 without gaps.
QV_NAMES(void (OdDbMLeader::*)(OdArray<int>&) const, &OdDbMLeader::getLeaderIndexes);
QV_NAMES(void (OdDbMLeader::*)(int, OdArray<int>&) const, &OdDbMLeader::getLeaderLineIndexes);
// The count comes back through the int reference, whereas OdDbLeader::numVertices returns it.
// Using the return value as the count would compile just as well.
QV_NAMES(int (OdDbMLeader::*)(int, int&) const, &OdDbMLeader::numVertices);
QV_NAMES(int (OdDbMLeader::*)(int, int, QVGePoint3d&) const, &OdDbMLeader::getVertex);
QV_NAMES(OdSmartPtr<OdDbMText> (OdDbMLeader::*)() const, &OdDbMLeader::mtext);
QV_NAMES(OdDbObjectId (OdDbMLeader::*)() const, &OdDbMLeader::arrowSymbolId);
// Changed: the engine's effective arrow size, not a constant.
QV_NAMES(double (OdDbMLeader::*)() const, &OdDbMLeader::arrowSize);
QV_NAMES(OdDbObjectId (OdDbMLeader::*)() const, &OdDbMLeader::MLeaderStyle);
QV_NAMES(bool (OdDbMLeader::*)() const, &OdDbMLeader::enableFrameText);
QV_NAMES(bool (OdDbMLeader::*)() const, &OdDbMLeader::enableAnnotationScale);
// Both ways to explode fill the same kind of array and return OdResult, while the tolerance
// frame's explodeGeometry returns int.
QV_NAMES(OdResult (OdDbMLeader::*)(Pieces&) const, &OdDbMLeader::subExplode);
QV_NAMES(OdResult (OdDbMLeader::*)(Pieces&) const, &OdDbMLeader::explode);
QV_NAMES(OdSmartPtr<OdDbObject> (OdDbMLeader::*)() const, &OdDbMLeader::clone);

// --- tables
QV_NAMES(OdDb::FlowDirection (OdDbTable::*)() const, &OdDbTable::flowDirection);
QV_NAMES(QVGeVector3d (OdDbTable::*)() const, &OdDbTable::direction);
QV_NAMES(double (OdDbTable::*)() const, &OdDbTable::height);
// Rows and columns are unsigned, so a loop that counts down has to stop before it passes 0, where
// the counter would wrap to a huge number.
QV_NAMES(unsigned int (OdDbTable::*)() const, &OdDbTable::numRows);
QV_NAMES(unsigned int (OdDbTable::*)() const, &OdDbTable::numColumns);
QV_NAMES(double (OdDbTable::*)(unsigned int) const, &OdDbTable::rowHeight);
QV_NAMES(double (OdDbTable::*)(unsigned int) const, &OdDbTable::columnWidth);
// The result lies in the enumeration whose ends are pinned above at 1 and 9, so 0 is not its first
// value.
QV_NAMES(OdDb::CellAlignment (OdDbTable::*)(unsigned int, unsigned int) const, &OdDbTable::alignment);
QV_NAMES(bool (OdDbTable::*)(unsigned int, unsigned int) const, &OdDbTable::isContentEditable);
QV_NAMES(bool (OdDbTable::*)(unsigned int, unsigned int) const, &OdDbTable::isFormatEditable);
QV_NAMES(double (OdDbTable::*)(unsigned int, unsigned int, unsigned int) const, &OdDbTable::scale);
QV_NAMES(OdDb::CellType (OdDbTable::*)(unsigned int, unsigned int) const, &OdDbTable::cellType);
// textStyle has two overloads, by cell and by row type. The cast selects one per line, so losing
// either is noticed even while the other remains.
QV_NAMES(OdDbObjectId (OdDbTable::*)(unsigned int, unsigned int) const, &OdDbTable::textStyle);
QV_NAMES(OdDbObjectId (OdDbTable::*)(OdDb::RowType) const, &OdDbTable::textStyle);
QV_NAMES(QVCmColor (OdDbTable::*)(unsigned int, unsigned int) const, &OdDbTable::contentColor);
QV_NAMES(double (OdDbTable::*)(unsigned int, unsigned int) const, &OdDbTable::textHeight);
QV_NAMES(OdDb::RotationAngle (OdDbTable::*)(unsigned int, unsigned int) const, &OdDbTable::textRotation);
// The cell is given by two ints here, while the other cell queries take unsigned values; counters
// taken from numRows are converted at the call.
QV_NAMES(OdString (OdDbTable::*)(int, int, OdValue::FormatOption) const, &OdDbTable::textString);
// The four results go through pointers of one type. The check therefore proves that there are
// four, but not their order; exchanging two would pass here and give callers wrong bounds.
QV_NAMES(bool (OdDbTable::*)(unsigned int, unsigned int, unsigned int*, unsigned int*, unsigned int*, unsigned int*)
             const,
         &OdDbTable::isMergedCell);
// The edge is a CellEdgeMask, not an int, so an or-ed combination of edges needs a cast; asking
// edge by edge does not.
QV_NAMES(OdDb::Visibility (OdDbTable::*)(unsigned int, unsigned int, OdDb::CellEdgeMask) const,
         &OdDbTable::gridVisibility);
QV_NAMES(OdDb::LineWeight (OdDbTable::*)(unsigned int, unsigned int, OdDb::CellEdgeMask) const,
         &OdDbTable::gridLineWeight);

// --- hatches
QV_NAMES(OdSmartPtr<OdDbHatch> (*)(), &OdDbHatch::createObject);
QV_NAMES(bool (OdDbHatch::*)() const, &OdDbHatch::isSolidFill);
QV_NAMES(bool (OdDbHatch::*)() const, &OdDbHatch::isHatch);
QV_NAMES(bool (OdDbHatch::*)() const, &OdDbHatch::isGradient);
QV_NAMES(QVGeVector3d (OdDbHatch::*)() const, &OdDbHatch::normal);
QV_NAMES(double (OdDbHatch::*)() const, &OdDbHatch::elevation);
QV_NAMES(int (OdDbHatch::*)() const, &OdDbHatch::numLoops);
// Returns int rather than an enumeration because a loop can carry several of the bits checked
// above at once.
QV_NAMES(int (OdDbHatch::*)(int) const, &OdDbHatch::loopTypeAt);
// getLoopAt comes in two forms: this one fills points and a parallel array of doubles, the next
// one fills curves. The argument types alone choose between them, so both are held.
QV_NAMES(void (OdDbHatch::*)(int, QVGePoint2dArray&, QVGeDoubleArray&) const, &OdDbHatch::getLoopAt);
// The array carries bare curve pointers, and the type says nothing about who deletes them; an
// OdArray of pointers does not do so by itself.
QV_NAMES(void (OdDbHatch::*)(int, OdArray<QVGeCurve2d*>&) const, &OdDbHatch::getLoopAt);
QV_NAMES(int (OdDbHatch::*)() const, &OdDbHatch::numSeedPoints);
// The index is unsigned although numSeedPoints returns int, so a loop over the seed points mixes
// the two unless it converts.
QV_NAMES(QVGePoint2d (OdDbHatch::*)(unsigned int) const, &OdDbHatch::getSeedPointAt);
QV_NAMES(OdDbHatch::HatchPatternType (OdDbHatch::*)() const, &OdDbHatch::patternType);
QV_NAMES(OdString (OdDbHatch::*)() const, &OdDbHatch::patternName);
QV_NAMES(double (OdDbHatch::*)() const, &OdDbHatch::patternAngle);
QV_NAMES(double (OdDbHatch::*)() const, &OdDbHatch::patternScale);
QV_NAMES(int (OdDbHatch::*)(double), &OdDbHatch::setPatternScale);
QV_NAMES(bool (OdDbHatch::*)() const, &OdDbHatch::patternDouble);
// The lines are returned by value in the same element type that the pattern manager fills and
// WrapHelper::ToQV converts, so a pattern can be passed along without rebuilding it.
QV_NAMES(OdArray<OdHatchPatternLine> (OdDbHatch::*)() const, &OdDbHatch::getPattern);
QV_NAMES(OdDbHatch::GradientPatternType (OdDbHatch::*)() const, &OdDbHatch::gradientType);
QV_NAMES(OdString (OdDbHatch::*)() const, &OdDbHatch::gradientName);
QV_NAMES(double (OdDbHatch::*)() const, &OdDbHatch::gradientAngle);
QV_NAMES(double (OdDbHatch::*)() const, &OdDbHatch::gradientShift);
// The colours and their doubles come back in two separate arrays, which the caller has to read
// side by side.
QV_NAMES(void (OdDbHatch::*)(OdArray<QVCmColor>&, QVGeDoubleArray&) const, &OdDbHatch::getGradientColors);
QV_NAMES(void (OdDbHatch::*)(OdDbHatch::HatchPatternType, const OdString&), &OdDbHatch::setPattern);
// The longer setPattern supplies the lines itself instead of only naming a pattern. Two doubles
// stand next to each other in it, and the check cannot tell whether a caller has them in the right
// order.
QV_NAMES(void (OdDbHatch::*)(OdDbHatch::HatchPatternType, const OdString&, double, double,
                             const OdArray<OdHatchPatternLine>&, QVGePoint2d),
         &OdDbHatch::setPattern);
QV_NAMES(int (OdDbHatch::*)(OdDbHatch::HatchStyle), &OdDbHatch::setHatchStyle);
QV_NAMES(int (OdDbHatch::*)(bool), &OdDbHatch::setAssociative);
QV_NAMES(int (OdDbHatch::*)(double), &OdDbHatch::setElevation);
// The array is taken by non-const reference, so the caller needs a named array; a temporary does
// not bind to it.
QV_NAMES(void (OdDbHatch::*)(int, OdArray<QVGeCurve2d*>&), &OdDbHatch::appendLoop);
QV_NAMES(int (OdDbHatch::*)(OdDbHatch::HatchObjectType), &OdDbHatch::setHatchObjectType);
QV_NAMES(int (OdDbHatch::*)(OdDbHatch::GradientPatternType, const OdString&), &OdDbHatch::setGradient);
QV_NAMES(int (OdDbHatch::*)(bool), &OdDbHatch::setGradientOneColorMode);
QV_NAMES(int (OdDbHatch::*)(double), &OdDbHatch::setGradientAngle);
// The count is the only length passed along with the two bare pointers, so both arrays need at
// least that many elements.
QV_NAMES(int (OdDbHatch::*)(unsigned int, const QVCmColor*, const double*), &OdDbHatch::setGradientColors);
// The two flags are both required in the signature, and this holds whether the operation comes
// from the hatch or from a base class.
QV_NAMES(int (OdDbHatch::*)(OdDbObjectId, bool, bool), &OdDbHatch::setLayer);
// Takes a single node pointer; further values hang on it through the links that OdResBuf::setNext
// makes.
QV_NAMES(void (OdDbHatch::*)(const OdResBuf*), &OdDbHatch::setXData);
QV_NAMES(OdSmartPtr<OdDbObject> (OdDbHatch::*)() const, &OdDbHatch::clone);

// --- the pattern manager and its lines
QV_NAMES(int (OdHatchPatternManager::*)(OdDbHatch::HatchPatternType, const OdString&, OdDb::MeasurementValue,
                                        OdArray<OdHatchPatternLine>&),
         &OdHatchPatternManager::retrievePattern);
// The last two parameters are in the opposite order to retrievePattern: the lines come before the
// measurement here, as they are input and not a result.
QV_NAMES(void (OdHatchPatternManager::*)(OdDbHatch::HatchPatternType, const OdString&,
                                         const OdArray<OdHatchPatternLine>&, OdDb::MeasurementValue),
         &OdHatchPatternManager::appendPattern);
// Returns a bare pointer rather than an OdSmartPtr, so the type gives the caller no share in the
// manager's lifetime.
QV_NAMES(OdHatchPatternManager* (ExHostAppServices::*)(), &ExHostAppServices::patternManager);
// WrapHelper::ToQV reads these four fields directly, so their types matter as much as a signature.
// decltype on a member gives the declared type, and is_same allows no conversion: a float angle
// would fail.
static_assert(std::is_same_v<decltype(OdHatchPatternLine::m_dLineAngle), double>);
static_assert(std::is_same_v<decltype(OdHatchPatternLine::m_basePoint), QVGePoint2d>);
// The offset is a vector while the base point is a point, although both hold an x and a y; the two
// are not interchangeable.
static_assert(std::is_same_v<decltype(OdHatchPatternLine::m_patternOffset), QVGeVector2d>);
static_assert(std::is_same_v<decltype(OdHatchPatternLine::m_dashes), QVGeDoubleArray>);

// --- multilines and their styles
QV_NAMES(QVGeVector3d (OdDbMline::*)() const, &OdDbMline::normal);
QV_NAMES(OdDbObjectId (OdDbMline::*)() const, &OdDbMline::style);
// Justification is a bare unsigned char, so no enumeration guards its values; sent to a narrow
// stream it would print as a character.
QV_NAMES(unsigned char (OdDbMline::*)() const, &OdDbMline::justification);
QV_NAMES(double (OdDbMline::*)() const, &OdDbMline::scale);
QV_NAMES(int (OdDbMline::*)() const, &OdDbMline::numVertices);
QV_NAMES(QVGePoint3d (OdDbMline::*)(int) const, &OdDbMline::vertexAt);
// The axis and the miter are asked for by the same kind of int index as the vertex, so one loop
// can read all three.
QV_NAMES(QVGeVector3d (OdDbMline::*)(int) const, &OdDbMline::axisAt);
QV_NAMES(QVGeVector3d (OdDbMline::*)(int) const, &OdDbMline::miterAt);
// Fills an array of segments for one vertex. The two field checks below pin what each segment
// holds: one list of doubles for the lines and one for the fill.
QV_NAMES(void (OdDbMline::*)(int, OdArray<OdMLSegment>&) const, &OdDbMline::getParametersAt);
QV_NAMES(bool (OdDbMline::*)() const, &OdDbMline::closedMline);
static_assert(std::is_same_v<decltype(OdMLSegment::m_SegParams), QVGeDoubleArray>);
static_assert(std::is_same_v<decltype(OdMLSegment::m_AreaFillParams), QVGeDoubleArray>);
QV_NAMES(int (OdDbMlineStyle::*)() const, &OdDbMlineStyle::numElements);
// Three results come back by reference: a double, a colour and an id. All three variables have to
// exist before the call, since the function returns nothing.
QV_NAMES(void (OdDbMlineStyle::*)(int, double&, QVCmColor&, OdDbObjectId&) const, &OdDbMlineStyle::getElementAt);
QV_NAMES(bool (OdDbMlineStyle::*)() const, &OdDbMlineStyle::filled);
QV_NAMES(QVCmColor (OdDbMlineStyle::*)() const, &OdDbMlineStyle::fillColor);
QV_NAMES(bool (OdDbMlineStyle::*)() const, &OdDbMlineStyle::showMiters);
// Caps are separate switches for start and end and for square, round and inner arcs, so several
// can be on at the same time.
QV_NAMES(bool (OdDbMlineStyle::*)() const, &OdDbMlineStyle::startSquareCap);
QV_NAMES(bool (OdDbMlineStyle::*)() const, &OdDbMlineStyle::endSquareCap);
QV_NAMES(bool (OdDbMlineStyle::*)() const, &OdDbMlineStyle::startRoundCap);
QV_NAMES(bool (OdDbMlineStyle::*)() const, &OdDbMlineStyle::endRoundCap);
QV_NAMES(bool (OdDbMlineStyle::*)() const, &OdDbMlineStyle::startInnerArcs);
QV_NAMES(bool (OdDbMlineStyle::*)() const, &OdDbMlineStyle::endInnerArcs);
// The angles too are kept apart for the two ends, so a reader must not apply one to both.
QV_NAMES(double (OdDbMlineStyle::*)() const, &OdDbMlineStyle::startAngle);
QV_NAMES(double (OdDbMlineStyle::*)() const, &OdDbMlineStyle::endAngle);

// --- wipeouts
QV_NAMES(OdSmartPtr<OdDbWipeout> (*)(), &OdDbWipeout::createObject);
// The database pointer and the flag both belong to the signature, as a default argument would not
// show in it.
QV_NAMES(void (OdDbWipeout::*)(OdDbDatabase*, bool), &OdDbWipeout::setDatabaseDefaults);
// The boundary is passed as 3D points, although a hatch hands out its polyline loops as 2D points,
// so code that shares outlines has to convert.
QV_NAMES(void (OdDbWipeout::*)(const QVGePoint3dArray&), &OdDbWipeout::setBoundary);
// Kept: always null, whatever the database holds.
QV_NAMES(OdSmartPtr<OdDbWipeoutVariables> (*)(OdDbDatabase*, OdDb::OpenMode),
         &OdDbWipeoutVariables::openWipeoutVariables);
QV_NAMES(bool (OdDbWipeoutVariables::*)() const, &OdDbWipeoutVariables::showFrame);
// Both parameters are bool, so exchanging them at a call compiles without notice; the check fixes
// their number and type only.
QV_NAMES(void (OdDbWipeoutVariables::*)(bool, bool), &OdDbWipeoutVariables::setShowFrame);

#undef QV_NAMES

}  // namespace
