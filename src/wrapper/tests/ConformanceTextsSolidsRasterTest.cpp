// Compile-only: every operation the converters call on the facade's texts,
// solids, meshes, block references, raster images and OLE frames exists with
// the result they use. The differences the converters adapt to are named
// where they stand.
#include <QV/Wrapper/AECIDbEmbeddedImageData.h>
#include <QV/Wrapper/AECIDbEmbeddedRasterImageDef.h>
#include <QV/Wrapper/BrBrepEdgeTraverser.h>
#include <QV/Wrapper/OdDb3dSolid.h>
#include <QV/Wrapper/OdDbArcAlignedText.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbAttributeDefinition.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBody.h>
#include <QV/Wrapper/OdDbCurve.h>
#include <QV/Wrapper/OdDbDynBlockReference.h>
#include <QV/Wrapper/OdDbFace.h>
#include <QV/Wrapper/OdDbMInsertBlock.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbObjectIterator.h>
#include <QV/Wrapper/OdDbOle2Frame.h>
#include <QV/Wrapper/OdDbPoint.h>
#include <QV/Wrapper/OdDbPolyFaceMesh.h>
#include <QV/Wrapper/OdDbPolygonMesh.h>
#include <QV/Wrapper/OdDbProxyEntity.h>
#include <QV/Wrapper/OdDbRasterImage.h>
#include <QV/Wrapper/OdDbRasterImageDef.h>
#include <QV/Wrapper/OdDbRasterVariables.h>
#include <QV/Wrapper/OdDbRegion.h>
#include <QV/Wrapper/OdDbShape.h>
#include <QV/Wrapper/OdDbSolid.h>
#include <QV/Wrapper/OdDbSubDMesh.h>
#include <QV/Wrapper/OdDbSurface.h>
#include <QV/Wrapper/OdDbText.h>
#include <QV/Wrapper/OdDbTrace.h>
#include <QV/Wrapper/OdDbViewRepBlockReference.h>
#include <QV/Wrapper/OdDbViewport.h>
#include <QV/Wrapper/OdGiClipBoundary.h>
#include <QV/Wrapper/OdGiCommonDraw.h>
#include <QV/Wrapper/OdGiEdgeData.h>
#include <QV/Wrapper/OdGiImageBGRA32.h>
#include <QV/Wrapper/OdGiRasterImageDesc.h>
#include <QV/Wrapper/OdIdBlockReference.h>
#include <QV/Wrapper/OdIdComplexEntity.h>
#include <QV/Wrapper/OdIdViewArc.h>
#include <QV/Wrapper/OdIdViewCircle.h>
#include <QV/Wrapper/OdIdViewEllipse.h>
#include <QV/Wrapper/OdIdViewLine.h>
#include <QV/Wrapper/OdIdViewSpline.h>
#include <QV/Wrapper/OdMemoryStream.h>
#include <QV/Wrapper/OdOleItemHandlerBase.h>

#include <type_traits>
#include <utility>

namespace {

// Declared and never defined: it is used only inside decltype, where nothing is evaluated, so no
// object or definition is needed, even for an abstract T. It yields a non-const lvalue, which can
// bind to an out argument taken by non-const reference.
template <class T>
T& a();
// The const counterpart, also without a definition. Only const members can be called on the
// result, so a getter that loses its const breaks the build here. Use it for whatever the
// converters call on objects opened for reading.
template <class T>
const T& c();

// `call` compiles, and its result converts to R.
#define QV_RESULT(R, call) static_assert(std::is_convertible_v<decltype(call), R>, #call)
// The comma makes the type int even when `call` returns void, so the size test always holds and
// the real check is that the expression compiles. As with any macro, a comma inside angle brackets
// alone would split the argument; one inside parentheses does not.
#define QV_CALLS(call) static_assert(sizeof(decltype((call), 0)) > 0, #call)

// The class tree.
static_assert(std::is_base_of_v<OdDbText, OdDbAttribute> && std::is_base_of_v<OdDbText, OdDbAttributeDefinition>);
// is_base_of_v needs the derived class to be complete, so the header of each class must stay
// included. It tells only that the inheritance exists; it would hold for a non-public base too.
static_assert(std::is_base_of_v<OdDbEntity, OdDbMText> && std::is_base_of_v<OdDbEntity, OdDbShape> &&
              std::is_base_of_v<OdDbEntity, OdDbArcAlignedText>);
static_assert(std::is_base_of_v<OdDbBlockReference, OdDbMInsertBlock> &&
              std::is_base_of_v<OdDbBlockReference, OdDbViewRepBlockReference>);
// The second half is a negative check: a view line is not a curve, so a branch that handles
// OdDbCurve will not pick it up. If the facade ever changes that, the build stops here.
static_assert(std::is_base_of_v<OdDbEntity, OdIdViewArc> && !std::is_base_of_v<OdDbCurve, OdIdViewLine>);
static_assert(std::is_base_of_v<OdDbEntity, OdDbPolyFaceMesh> && std::is_base_of_v<OdDbEntity, OdDbPolygonMesh> &&
              std::is_base_of_v<OdDbEntity, OdDbProxyEntity>);
static_assert(std::is_base_of_v<OdGiRasterImageParam, OdGiRasterImageDesc>);
static_assert(std::is_base_of_v<OdDbRasterImageDef, AECIDbEmbeddedRasterImageDef>);
// Two links of one chain: OdDbOle2Frame derives from OdDbOleFrame, which derives from OdDbFrame,
// so a test for either base also matches an OLE 2 frame.
static_assert(std::is_base_of_v<OdDbOleFrame, OdDbOle2Frame> && std::is_base_of_v<OdDbFrame, OdDbOleFrame>);
// In spite of its name, OdOleItemHandlerBase is the derived class and OdOleItemHandler its base. A
// handler held as the base has to be cast down to be used as an OdOleItemHandlerBase.
static_assert(std::is_base_of_v<OdOleItemHandler, OdOleItemHandlerBase> &&
              std::is_base_of_v<OdGiSelfGdiDrawable, OdOleItemHandler>);
// At least one pure virtual function remains, so this type can be used only through a reference, a
// pointer or a subclass that implements the rest.
static_assert(std::is_abstract_v<OdGiCommonDraw>);
// A virtual destructor makes it well defined to delete a subclass object through a pointer to one
// of these bases.
static_assert(std::has_virtual_destructor_v<OdGiImageBGRA32> && std::has_virtual_destructor_v<OdGiEdgeData> &&
              std::has_virtual_destructor_v<OdGiClipBoundary>);

// Texts.
QV_RESULT(OdString, c<OdDbText>().textString());
QV_RESULT(OdDbObjectId, c<OdDbText>().textStyle());
QV_RESULT(QVGePoint3d, c<OdDbText>().position());
QV_RESULT(QVGePoint3d, c<OdDbText>().alignmentPoint());
QV_RESULT(bool, c<OdDbText>().isDefaultAlignment());
// An integer does not convert implicitly to an enum, so this asks for the enum itself, where a
// check against int would also accept other number types.
QV_RESULT(OdDb::TextHorzMode, c<OdDbText>().horizontalMode());
QV_RESULT(QVGeVector3d, c<OdDbText>().normal());
// One sum checks four getters: each must return something that can be added, and the total must
// convert to double. The sum itself has no meaning and is never computed.
QV_RESULT(double, c<OdDbText>().height() + c<OdDbText>().oblique() + c<OdDbText>().widthFactor() +
                      c<OdDbText>().rotation());
QV_RESULT(bool, c<OdDbText>().isMirroredInX() || c<OdDbText>().isMirroredInY());
// Upper left, upper right, lower left, lower right (the import reads only
// directions from them).
QV_CALLS(c<OdDbText>().getBoundingPoints(a<QVGePoint3dArray>()));
QV_CALLS(a<OdDbText>().setRotation(0.0));
QV_CALLS(a<OdDbText>().setHorizontalMode(OdDb::kTextLeft));
// Joining setters with + also demands that each returns a value that can be added, such as a
// status code of an unscoped enum type. A setter returning void would not compile in a sum and
// needs its own QV_CALLS.
QV_CALLS(a<OdDbText>().setHeight(1.0) + a<OdDbText>().setWidthFactor(1.0) + a<OdDbText>().setOblique(0.0));
QV_CALLS(a<OdDbText>().setTextString(OdString()) + a<OdDbText>().setTextStyle(OdDbObjectId()));
QV_CALLS(a<OdDbText>().setPosition(QVGePoint3d()) + a<OdDbText>().setAlignmentPoint(QVGePoint3d()) +
         a<OdDbText>().setNormal(QVGeVector3d()));

QV_RESULT(OdString, c<OdDbMText>().contents());
QV_CALLS(a<OdDbMText>().setContents(OdString()));
QV_RESULT(OdDbMText::AttachmentPoint, c<OdDbMText>().attachment());
QV_RESULT(QVGePoint3d, c<OdDbMText>().location());
QV_RESULT(QVGeVector3d, c<OdDbMText>().direction());
QV_RESULT(QVGeVector3d, c<OdDbMText>().normal());
QV_RESULT(double, c<OdDbMText>().rotation() + c<OdDbMText>().textHeight() + c<OdDbMText>().lineSpacingFactor() +
                      c<OdDbMText>().width() + c<OdDbMText>().height() + c<OdDbMText>().actualWidth() +
                      c<OdDbMText>().actualHeight() + c<OdDbMText>().getBackgroundScaleFactor());
QV_RESULT(OdDbObjectId, c<OdDbMText>().textStyle());
QV_RESULT(OdString, c<OdDbMText>().layer());
QV_RESULT(OdDbObjectId, c<OdDbMText>().layerId());
QV_RESULT(int, c<OdDbMText>().getColumnType());
// The column type is checked only as an int above, so the numbers matter to code that compares it
// with 0, 1 or 2. Reordering the enumerators fails here instead of silently choosing another
// column case.
static_assert(OdDbMText::kNoColumns == 0 && OdDbMText::kStaticColumns == 1 && OdDbMText::kDynamicColumns == 2);
// The array must have exactly this element type to bind by reference, since arrays of different
// element types are unrelated classes.
QV_CALLS(c<OdDbMText>().getParagraphsIndent(a<OdArray<OdDbMTextIndent>>()));
QV_RESULT(bool, c<OdDbMText>().useBackgroundColorOn());
QV_CALLS(c<OdDbMText>().getActualBoundingPoints(a<QVGePoint3dArray>(), 0.0, 0.0));
// The cast fixes the callback's signature: int returned, a fragment pointer and a void pointer
// taken. A bare nullptr would fit any function pointer type and so would hide a change of
// signature.
QV_CALLS(c<OdDbMText>().explodeFragments(static_cast<int (*)(OdDbMTextFragment*, void*)>(nullptr), nullptr, nullptr));
// The copy is only required to arrive as a pointer to OdDbObject, so a caller that needs the MText
// methods has to cast it down.
QV_RESULT(OdSmartPtr<OdDbObject>, c<OdDbMText>().clone());
QV_CALLS(a<OdDbMText>().setBackgroundFill(true) + a<OdDbMText>().setUseBackgroundColor(true) +
         a<OdDbMText>().setBackgroundScaleFactor(1.5) + a<OdDbMText>().setTextStyle(OdDbObjectId()) +
         a<OdDbMText>().setLocation(QVGePoint3d()) + a<OdDbMText>().setAttachment(OdDbMText::kTopLeft) +
         a<OdDbMText>().setRotation(0.0) + a<OdDbMText>().setTextHeight(1.0));
QV_RESULT(int, c<OdDbMText>().getGeomExtents(a<QVGeExtents3d>()));
QV_RESULT(QVGeMatrix3d, c<OdDbMText>().getEcs());
// The fragment's own field names (the import names others) and its vectors
// as the engine fills them.
QV_RESULT(OdString, c<OdDbMTextFragment>().fragmentText);
// These are data members, read without parentheses. decltype of a plain member access gives the
// declared type, without the const that c() adds. Turning a field into a method would make the
// line ill-formed.
QV_RESULT(bool, c<OdDbMTextFragment>().startsParagraph);
QV_RESULT(double, c<OdDbMTextFragment>().charHeight + c<OdDbMTextFragment>().slantAngle +
                      c<OdDbMTextFragment>().widthScale);
QV_RESULT(int, c<OdDbMTextFragment>().fontChange);
QV_RESULT(OdString, c<OdDbMTextFragment>().fontFileName);
QV_RESULT(OdString, c<OdDbMTextFragment>().typefaceName);
// Joining with || asks only that each field can be tested as a condition, so an integer flag would
// pass as well as a bool.
QV_RESULT(bool, c<OdDbMTextFragment>().isItalic || c<OdDbMTextFragment>().isBold ||
                    c<OdDbMTextFragment>().isUnderlined || c<OdDbMTextFragment>().stackUpper ||
                    c<OdDbMTextFragment>().endsLine || c<OdDbMTextFragment>().stackLower);
QV_RESULT(OdCmEntityColor, c<OdDbMTextFragment>().textColor);
QV_RESULT(QVGePoint3d, c<OdDbMTextFragment>().insertionPoint);

QV_RESULT(bool, c<OdDbAttribute>().isInvisible() || c<OdDbAttribute>().isMTextAttribute());
QV_RESULT(OdDbMTextPtr, c<OdDbAttribute>().getMTextAttribute());
QV_RESULT(OdString, c<OdDbAttribute>().tag());
// nullptr stands for the MText argument only to settle the types. Adding a second overload that
// takes another pointer type could make the call ambiguous.
QV_CALLS(a<OdDbAttribute>().setMTextAttribute(nullptr) + a<OdDbAttribute>().setTag(OdString()) +
         a<OdDbAttribute>().setInvisible(true) + a<OdDbAttribute>().setLockPositionInBlock(true));
QV_RESULT(bool, c<OdDbAttributeDefinition>().isConstant() || c<OdDbAttributeDefinition>().isInvisible() ||
                    c<OdDbAttributeDefinition>().isMTextAttributeDefinition() ||
                    c<OdDbAttributeDefinition>().lockPositionInBlock());
QV_RESULT(OdString, c<OdDbAttributeDefinition>().tag());
// Asked again on the derived class although OdDbText has it, because a declaration of the same
// name in the derived class would hide the inherited one.
QV_RESULT(OdString, c<OdDbAttributeDefinition>().textString());
QV_RESULT(OdDbMTextPtr, c<OdDbAttributeDefinition>().getMTextAttributeDefinition());
QV_CALLS(a<OdDbAttributeDefinition>().setPrompt(OdString()) + a<OdDbAttributeDefinition>().setTag(OdString()) +
         a<OdDbAttributeDefinition>().setMTextAttributeDefinition(nullptr) +
         a<OdDbAttributeDefinition>().setInvisible(true) + a<OdDbAttributeDefinition>().setLockPositionInBlock(true));
QV_RESULT(QVGeVector3d, c<OdDbShape>().normal());
QV_RESULT(OdDbObjectId, c<OdDbShape>().styleId());
QV_RESULT(int, c<OdDbShape>().shapeNumber());
QV_RESULT(QVGePoint3d, c<OdDbShape>().position());
QV_RESULT(double, c<OdDbShape>().size() + c<OdDbShape>().rotation());

// Points, faces, solids, bodies and meshes.
QV_RESULT(QVGePoint3d, c<OdDbPoint>().position());
QV_RESULT(double, c<OdDbPoint>().thickness());
QV_CALLS(a<OdDbPoint>().setPosition(QVGePoint3d()));
// The result is only required to convert to int, and the vertex goes into the second argument,
// which a() supplies as a writable lvalue.
QV_RESULT(int, c<OdDbFace>().getVertexAt(0, a<QVGePoint3d>()));
QV_RESULT(bool, c<OdDbFace>().isEdgeVisibleAt(0));
QV_RESULT(int, c<OdDbSolid>().getPointAt(0, a<QVGePoint3d>()) + c<OdDbTrace>().getPointAt(0, a<QVGePoint3d>()));
// The pieces come as pointers to OdRxObject, so each has to be cast to the entity type wanted. The
// call stands outside the class, so the method must also be public.
QV_RESULT(OdResult, c<OdDbSubDMesh>().subExplode(a<OdArray<OdSmartPtr<OdRxObject>>>()));
// acisOut gets the stream as a pointer. The result must convert to OdResult, which a plain int
// would not do if OdResult is an enum.
QV_RESULT(OdResult, c<OdDb3dSolid>().acisOut(a<OdStreamBuf*>(), kAf_ASCII_700));
QV_RESULT(OdResult, c<OdDbSurface>().acisOut(a<OdStreamBuf*>(), kAf_ASCII_700));
QV_RESULT(OdResult, c<OdDbRegion>().acisOut(a<OdStreamBuf*>(), kAf_ASCII_700));
// For a body the result is asked only to convert to int, unlike the three above, so shared code
// should not count on OdResult here.
QV_RESULT(int, c<OdDbBody>().acisOut(a<OdStreamBuf*>(), kAf_ASCII_700));

// Block references and views.
QV_RESULT(OdDbObjectId, c<OdDbBlockReference>().blockTableRecord());
QV_RESULT(QVGeMatrix3d, c<OdDbBlockReference>().blockTransform());
QV_RESULT(QVGePoint3d, c<OdDbBlockReference>().position());
QV_RESULT(double, c<OdDbBlockReference>().rotation());
QV_RESULT(QVGeScale3d, c<OdDbBlockReference>().scaleFactors());
QV_RESULT(QVGeVector3d, c<OdDbBlockReference>().normal());
QV_RESULT(OdSmartPtr<OdDbObjectIterator>, c<OdDbBlockReference>().attributeIterator());
// Checked on a non-const reference, unlike the getters around it, so code that holds a const block
// reference cannot rely on this call.
QV_RESULT(OdDbAttributePtr, a<OdDbBlockReference>().openAttribute(OdDbObjectId(), OdDb::kForRead, false));
QV_RESULT(int, c<OdDbBlockReference>().getPlane(a<QVGePlane>(), a<OdDb::Planarity>()));
QV_CALLS(a<OdDbBlockReference>().setBlockTableRecord(OdDbObjectId()) +
         a<OdDbBlockReference>().setPosition(QVGePoint3d()) + a<OdDbBlockReference>().setRotation(0.0) +
         a<OdDbBlockReference>().setScaleFactors(QVGeScale3d()));
QV_RESULT(int, a<OdDbBlockReference>().setLayer(OdDbObjectId()));
QV_RESULT(OdDbObjectId, a<OdDbBlockReference>().appendAttribute(nullptr));
// The conversion to unsigned is implicit, so signed counts would pass this check too.
QV_RESULT(unsigned, c<OdDbMInsertBlock>().columns() + c<OdDbMInsertBlock>().rows());
QV_RESULT(double, c<OdDbMInsertBlock>().columnSpacing() + c<OdDbMInsertBlock>().rowSpacing());
// Not implemented.
QV_RESULT(OdDbObjectId, c<OdDbViewRepBlockReference>().ownerViewportId());
// Called on the class without an object, so it must be static. The pointer must be to a non-const
// QVRxClass, because const is not dropped implicitly.
QV_RESULT(QVRxClass*, OdDbViewRepBlockReference::desc());
// vportId is checked on each of these classes by itself, so a change to one of them is reported
// under its own name.
QV_RESULT(OdDbObjectId, c<OdIdBlockReference>().vportId());
QV_RESULT(OdDbObjectId, c<OdIdComplexEntity>().vportId());
QV_RESULT(OdDbObjectId, c<OdIdViewArc>().vportId());
QV_RESULT(OdDbObjectId, c<OdIdViewCircle>().vportId());
QV_RESULT(OdDbObjectId, c<OdIdViewEllipse>().vportId());
QV_RESULT(OdDbObjectId, c<OdIdViewLine>().vportId());
QV_RESULT(OdDbObjectId, c<OdIdViewSpline>().vportId());
QV_RESULT(bool, c<OdDbViewport>().isOn());
QV_RESULT(double, c<OdDbViewport>().width() + c<OdDbViewport>().height() + c<OdDbViewport>().customScale() +
                      c<OdDbViewport>().twistAngle() + c<OdDbViewport>().viewHeight());
QV_RESULT(QVGePoint3d, c<OdDbViewport>().centerPoint());
QV_RESULT(QVGePoint2d, c<OdDbViewport>().viewCenter());
QV_RESULT(QVGeVector3d, c<OdDbViewport>().viewDirection());
QV_RESULT(QVGePoint3d, c<OdDbViewport>().viewTarget());
QV_RESULT(OdDbObjectId, c<OdDbViewport>().nonRectClipEntityId());
QV_RESULT(bool, c<OdDbViewport>().isLayerFrozenInViewport(OdDbObjectId()));
// Not implemented: the constructor throws, so the import catches it per
// reference.
static_assert(std::is_constructible_v<OdDbDynBlockReference, OdDbBlockReference*>);
// This compiles although construction throws, because c() only names a reference type and no
// object is ever built.
QV_RESULT(bool, c<OdDbDynBlockReference>().isDynamicBlock());
QV_RESULT(OdDbObjectId, c<OdDbDynBlockReference>().dynamicBlockTableRecord());
QV_CALLS(c<OdDbDynBlockReference>().getBlockProperties(a<OdArray<OdDbDynBlockReferencePropertyPtr>>()));
QV_RESULT(bool, c<OdDbDynBlockReferenceProperty>().show());
QV_RESULT(OdSmartPtr<OdResBuf>, c<OdDbDynBlockReferenceProperty>().value());
QV_RESULT(int, c<OdDbDynBlockReferenceProperty>().propertyType());
QV_RESULT(OdString, c<OdDbDynBlockReferenceProperty>().propertyName());
static_assert(std::is_default_constructible_v<BrBrepEdgeTraverser>);

// Raster images and OLE frames.
QV_CALLS(c<OdDbRasterImage>().getOrientation(a<QVGePoint3d>(), a<QVGeVector3d>(), a<QVGeVector3d>()));
QV_RESULT(bool, c<OdDbRasterImage>().isSetDisplayOpt(OdDbRasterImage::kShow));
QV_RESULT(QVGePoint2dArray, c<OdDbRasterImage>().clipBoundary());
QV_RESULT(int, c<OdDbRasterImage>().clipBoundaryType());
// Pinned for the same reason as the column types: clipBoundaryType is checked as an int, so 1 must
// go on meaning a rectangle and 2 a polygon.
static_assert(OdDbRasterImage::kInvalid == 0 && OdDbRasterImage::kRect == 1 && OdDbRasterImage::kPoly == 2);
QV_RESULT(bool, c<OdDbRasterImage>().isClipped());
// Const and by value, not through an out argument.
QV_RESULT(QVGeMatrix3d, c<OdDbRasterImage>().getPixelToModelTransform());
QV_RESULT(OdDbObjectId, c<OdDbRasterImage>().imageDefId());
QV_CALLS(a<OdDbRasterImage>().setImageDefId(OdDbObjectId()));
// The arguments are temporaries, so the setter must take them by value or const reference.
// getOrientation gets writable lvalues from a() instead.
QV_CALLS(a<OdDbRasterImage>().setOrientation(QVGePoint3d(), QVGeVector3d(), QVGeVector3d()));
QV_CALLS(a<OdDbRasterImage>().setDisplayOpt(OdDbRasterImage::kShowUnAligned, true));
QV_CALLS(a<OdDbRasterImage>().setClipBoundaryToWholeImage(QVGeVector2d()));
QV_RESULT(OdString, c<OdDbRasterImageDef>().sourceFileName());
// load and image are both checked on a non-const definition, so a caller with a const reference to
// one cannot count on them.
QV_RESULT(int, a<OdDbRasterImageDef>().load(true));
QV_CALLS(a<OdDbRasterImageDef>().setImage(nullptr, true));
QV_CALLS(a<OdDbRasterImageDef>().setSourceFileName(OdString()));
QV_RESULT(OdGiRasterImagePtr, a<OdDbRasterImageDef>().image(true));
QV_RESULT(OdDbObjectId, OdDbRasterImageDef::createImageDictionary(nullptr));
// isLoaded only on the embedded definition.
QV_RESULT(bool, c<AECIDbEmbeddedRasterImageDef>().isLoaded());
QV_RESULT(unsigned, c<AECIDbEmbeddedRasterImageDef>().getBufferSize());
// Passing nullptr shows that the parameter is a pointer or can be made from one. A parameter that
// is a non-const reference would be rejected.
QV_RESULT(int, c<AECIDbEmbeddedRasterImageDef>().getRasterImage(nullptr));
QV_RESULT(int, c<AECIDbEmbeddedImageData>().getRasterImage(nullptr));
QV_RESULT(OdDbRasterVariablesPtr, OdDbRasterVariables::openRasterVariables(nullptr, OdDb::kForWrite));
QV_CALLS(a<OdDbRasterVariables>().setImageFrame(OdDbRasterVariables::kImageFrameOff) +
         a<OdDbRasterVariables>().setImageQuality(OdDbRasterVariables::kImageQualityHigh) +
         a<OdDbRasterVariables>().setUserScale(OdGiRasterImage::kInch));
// The factory is static on the Desc class, but its result is held as an OdGiRasterImagePtr, so
// later calls go through the OdGiRasterImage interface.
QV_RESULT(OdGiRasterImagePtr, OdGiRasterImageDesc::createObject(1, 1, OdGiRasterImage::kInch, 1.0, 1.0));
QV_RESULT(unsigned, c<OdGiRasterImage>().pixelWidth() + c<OdGiRasterImage>().pixelHeight());
QV_RESULT(double, OdGiRasterImage::millimetersInUnit(OdGiRasterImage::kFoot));
// Unlike setSourceFileName on the definition, this is required to give back an image pointer, not
// merely to compile.
QV_RESULT(OdGiRasterImagePtr, a<OdGiRasterImage>().changeSourceFileName(OdString()));
QV_CALLS(c<OdDbOle2Frame>().getLocation(a<QVGePoint3d>()));
QV_RESULT(double, c<OdDbOle2Frame>().wcsWidth() + c<OdDbOle2Frame>().wcsHeight());
// The frame is const, yet the handler comes back as a pointer to non-const.
QV_RESULT(OdOleItemHandler*, c<OdDbOle2Frame>().itemHandler());
QV_RESULT(unsigned, c<OdOleItemHandlerBase>().getCompoundDocumentDataSize());
// save takes the stream object itself, whereas acisOut takes a pointer to one. It must also be
// callable on a const handler.
QV_CALLS(c<OdOleItemHandlerBase>().save(a<OdStreamBuf>()));
QV_RESULT(bool, c<OdGiCommonDraw>().regenAbort());
// The result is a bare pointer to bytes with no length, so the caller must know the number of
// edges from elsewhere.
QV_RESULT(const unsigned char*, c<OdGiEdgeData>().visibility());

}  // namespace
