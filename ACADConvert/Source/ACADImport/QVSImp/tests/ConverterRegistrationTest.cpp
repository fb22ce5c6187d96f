// The converters bound to the engine's entity classes: which converter each
// class answers, in which order they are bound, what classes without one of
// their own find, and that nothing answers once they are unbound.
#include "ACADRead/ExProtocolExtension.h"
#include "support/ImportFixture.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbWipeout.h>
#include <QV/Db/InitApp.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDb2LineAngularDimension.h>
#include <QV/Wrapper/OdDb2dPolyline.h>
#include <QV/Wrapper/OdDb3PointAngularDimension.h>
#include <QV/Wrapper/OdDb3dPolyline.h>
#include <QV/Wrapper/OdDb3dSolid.h>
#include <QV/Wrapper/OdDbAlignedDimension.h>
#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbArcAlignedText.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbAttributeDefinition.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBody.h>
#include <QV/Wrapper/OdDbCircle.h>
#include <QV/Wrapper/OdDbDiametricDimension.h>
#include <QV/Wrapper/OdDbEllipse.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbFace.h>
#include <QV/Wrapper/OdDbFcf.h>
#include <QV/Wrapper/OdDbHatch.h>
#include <QV/Wrapper/OdDbLeader.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbMInsertBlock.h>
#include <QV/Wrapper/OdDbMLeader.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbMline.h>
#include <QV/Wrapper/OdDbOle2Frame.h>
#include <QV/Wrapper/OdDbOrdinateDimension.h>
#include <QV/Wrapper/OdDbPoint.h>
#include <QV/Wrapper/OdDbPolyFaceMesh.h>
#include <QV/Wrapper/OdDbPolygonMesh.h>
#include <QV/Wrapper/OdDbPolyline.h>
#include <QV/Wrapper/OdDbProxyEntity.h>
#include <QV/Wrapper/OdDbRadialDimension.h>
#include <QV/Wrapper/OdDbRasterImage.h>
#include <QV/Wrapper/OdDbRegion.h>
#include <QV/Wrapper/OdDbRotatedDimension.h>
#include <QV/Wrapper/OdDbShape.h>
#include <QV/Wrapper/OdDbSolid.h>
#include <QV/Wrapper/OdDbSpline.h>
#include <QV/Wrapper/OdDbSubDMesh.h>
#include <QV/Wrapper/OdDbSurface.h>
#include <QV/Wrapper/OdDbTable.h>
#include <QV/Wrapper/OdDbText.h>
#include <QV/Wrapper/OdDbTrace.h>
#include <QV/Wrapper/OdDbVertex.h>
#include <QV/Wrapper/OdDbViewRepBlockReference.h>
#include <QV/Wrapper/OdDbViewport.h>
#include <QV/Wrapper/OdDbWipeout.h>
#include <QV/Wrapper/OdDbXline.h>
#include <QV/Wrapper/OdIdBlockReference.h>
#include <QV/Wrapper/OdIdComplexEntity.h>
#include <QV/Wrapper/OdIdViewArc.h>
#include <QV/Wrapper/OdIdViewCircle.h>
#include <QV/Wrapper/OdIdViewEllipse.h>
#include <QV/Wrapper/OdIdViewLine.h>
#include <QV/Wrapper/OdIdViewSpline.h>

#include <typeindex>
#include <typeinfo>

namespace {

// One expected binding. The descriptor is kept as a function and not as its result, because the
// table can be built at any time while the class object is asked for only when a test needs it,
// after the engine has been started.
struct Row {
  // Used only in failure messages.
  const char* engineClass;
  QVRxClass* (*desc)();
  // The type of the static object that wraps the converter, not of the converter itself, because
  // that wrapper is what typeid sees on the bound object.
  std::type_index converter;
};

// Needs to be a macro for the # that turns the class name into text: ROW(OdDbLineSeg_Dumper,
// OdDbLine) gives the text "OdDbLine", the address of OdDbLine::desc and the type of
// OdStaticRxObject<OdDbLineSeg_Dumper>.
#define ROW(Converter, Engine) Row{#Engine, &Engine::desc, std::type_index(typeid(OdStaticRxObject<Converter>))}

// The rows stand in binding order and are compared with Dumpers::Bindings() position by position,
// so a new converter needs its row at the same place as its binding. The names of the two sides do
// not always agree: OdDbFace, for one, is served by OdDb3DFace_Dumper. The vector is built on the
// first call and shared by the tests.
const std::vector<Row>& table() {
  static const std::vector<Row> rows = {
      ROW(OdDbEntity_Dumper, OdDbEntity),
      ROW(OdDbRegion_Dumper, OdDbRegion),
      ROW(OdDbPolyline_Dumper, OdDbPolyline),
      ROW(OdDb2dPolyline_Dumper, OdDb2dPolyline),
      ROW(OdDb3dPolyline_Dumper, OdDb3dPolyline),
      ROW(OdDbPolyFaceMesh_Dumper, OdDbPolyFaceMesh),
      ROW(OdDbPolygonMesh_Dumper, OdDbPolygonMesh),
      ROW(OdDbSubDMesh_Dumper, OdDbSubDMesh),
      ROW(OdDbBlockReference_Dumper, OdDbBlockReference),
      ROW(OdDbMInsertBlock_Dumper, OdDbMInsertBlock),
      ROW(OdDbSpline_Dumper, OdDbSpline),
      ROW(OdDbEllipse_Dumper, OdDbEllipse),
      ROW(OdDbSolid_Dumper, OdDbSolid),
      ROW(OdDbTrace_Dumper, OdDbTrace),
      ROW(OdDb3dSolid_Dumper, OdDb3dSolid),
      ROW(OdDbSurface_Dumper, OdDbSurface),
      ROW(OdDbProxyEntity_Dumper, OdDbProxyEntity),
      ROW(OdDbHatch_Dumper, OdDbHatch),
      ROW(OdDbCircle_Dumper, OdDbCircle),
      ROW(OdDbMText_Dumper, OdDbMText),
      ROW(OdDbText_Dumper, OdDbText),
      ROW(OdDbMline_Dumper, OdDbMline),
      ROW(OdDbRasterImage_Dumper, OdDbRasterImage),
      ROW(OdDbArcAlignedText_Dumper, OdDbArcAlignedText),
      ROW(OdDbPoint_Dumper, OdDbPoint),
      ROW(OdDbLineSeg_Dumper, OdDbLine),
      ROW(OdDbArc_Dumper, OdDbArc),
      ROW(OdDbViewPort_Dumper, OdDbViewport),
      ROW(OdDbAlignedDim_Dumper, OdDbAlignedDimension),
      ROW(OdDbRotatedDim_Dumper, OdDbRotatedDimension),
      ROW(OdDb3PointAngularDim_Dumper, OdDb3PointAngularDimension),
      ROW(OdDb2LineAngularDim_Dumper, OdDb2LineAngularDimension),
      ROW(OdDbDiametricDim_Dumper, OdDbDiametricDimension),
      ROW(OdDbOrdinateDim_Dumper, OdDbOrdinateDimension),
      ROW(OdDbRadialDim_Dumper, OdDbRadialDimension),
      ROW(OdDbLeader_Dumper, OdDbLeader),
      ROW(OdDbAttribute_Dumper, OdDbAttribute),
      ROW(OdDbAttributeDef_Dumper, OdDbAttributeDefinition),
      ROW(OdDbShape_Dumper, OdDbShape),
      ROW(OdDbFcf_Dumper, OdDbFcf),
      ROW(OdDbOle2Frame_Dumper, OdDbOle2Frame),
      ROW(OdDb3DFace_Dumper, OdDbFace),
      ROW(OdDbBody_Dumper, OdDbBody),
      ROW(OdDbMLeader_Dumper, OdDbMLeader),
      ROW(OdDbTable_Dumper, OdDbTable),
      ROW(OdDbXline_Dumper, OdDbXline),
      ROW(OdDbViewRepBlockReference_Dumper, OdDbViewRepBlockReference),
      ROW(OdIdBlockReference_Dumper, OdIdBlockReference),
      ROW(OdIdComplexEntity_Dumper, OdIdComplexEntity),
      ROW(OdIdViewArc_Dumper, OdIdViewArc),
      ROW(OdIdViewCircle_Dumper, OdIdViewCircle),
      ROW(OdIdViewEllipse_Dumper, OdIdViewEllipse),
      ROW(OdIdViewLine_Dumper, OdIdViewLine),
      ROW(OdIdViewSpline_Dumper, OdIdViewSpline),
  };
  return rows;
}

// Starts the engine for each test but leaves binding to the test itself, through extension_.
// Converters are found by a protocol descriptor that exists only between initialize() and
// uninitialize(), so the order of these calls decides what converterOf can answer.
class ConverterRegistration : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    initApp();
    Memory::ensure();
  }
  void TearDown() override {
    // The converters are unbound first, while the engine's classes and the memory set up by
    // Memory::ensure() are still there. The call is also made when a test has never bound anything
    // or has already unbound it, so it has to bear both.
    extension_.uninitialize();
    Memory::free();
    ImportTest::TearDown();
  }
  // The converter an entity of the class answers, searching up its chain.
  static OdDbEntity_Dumper* converterOf(QVRxClass* cls) {
    // The descriptor is the key under which converters are attached to a class. It is null while
    // nothing is bound, and then no class can have an answer.
    QVRxClass* protocol = OdDbEntity_Dumper::desc();
    if (!protocol)
      return nullptr;
    // Starts at the class itself and goes up to its parents, so the nearest converter wins.
    // OdDbVertex has no row in the table and ends at the one bound to OdDbEntity.
    for (; cls; cls = cls->myParent())
      if (QVRxObject* found = cls->getX(protocol))
        return dynamic_cast<OdDbEntity_Dumper*>(found);
    return nullptr;
  }
  ExProtocolExtension extension_;
};

TEST_F(ConverterRegistration, EveryClassAnswersItsOwnConverterInTableOrder) {
  extension_.initialize();
  ASSERT_NE(extension_.GetDumpers(), nullptr);
  const std::vector<Dumpers::Binding> bindings = extension_.GetDumpers()->Bindings();
  // Fatal, because the loop below indexes both lists with the same i.
  ASSERT_EQ(bindings.size(), table().size());
  for (size_t i = 0; i < table().size(); ++i) {
    const Row& row = table()[i];
    SCOPED_TRACE(row.engineClass);
    // Compares the descriptor functions, not their results, so the position is checked even for a
    // class the engine does not have.
    EXPECT_EQ(bindings[i].engineClass, row.desc);
    // Only this one class may be absent; for the others a null descriptor fails the test on the
    // next assertion.
    if (!row.desc() && row.desc == &OdDbViewRepBlockReference::desc)
      continue;  // an engine without the class binds the others all the same
    ASSERT_NE(row.desc(), nullptr);
    OdDbEntity_Dumper* found = converterOf(row.desc());
    ASSERT_NE(found, nullptr);
    // converterOf would also accept a parent's converter. Being the very object of this binding
    // proves that the class has its own.
    EXPECT_EQ(found, bindings[i].converter);
    EXPECT_EQ(std::type_index(typeid(*found)), row.converter);
  }
}

TEST_F(ConverterRegistration, EntitiesAnswerThroughTheirObjects) {
  extension_.initialize();
  Dumpers& dumpers = *extension_.GetDumpers();
  // The engine's line lives on the stack and belongs to no database. Finding a converter depends
  // on the entity's class alone.
  QVDbLine engineLine;
  const OdDbLine line(&engineLine);
  // Compared by address: the answer is the single member object of Dumpers, not a copy made for
  // the entity, so converters are shared by the entities of a class.
  EXPECT_EQ(line.queryX(OdDbEntity_Dumper::desc()), &dumpers.m_LineSegDumper);
  // A class without a converter of its own takes its nearest ancestor's.
  QVDbWipeout engineWipeout;
  // The table has no row for the wipeout, which derives from the raster image and so gets the
  // image converter.
  const OdDbWipeout wipeout(&engineWipeout);
  EXPECT_EQ(wipeout.queryX(OdDbEntity_Dumper::desc()), &dumpers.m_imageDumper);
  EXPECT_EQ(converterOf(OdDbVertex::desc()), &dumpers.m_entityDumper);
}

TEST_F(ConverterRegistration, TheViewBorderConverterIsBoundToNoClass) {
  extension_.initialize();
  Dumpers& dumpers = *extension_.GetDumpers();
  // Dumpers has this converter as a member without listing it among the bindings. Binding it to a
  // class would make it answer for entities found by the search, so it must stay out of the list.
  for (const Dumpers::Binding& binding : dumpers.Bindings())
    EXPECT_NE(binding.converter, &dumpers.m_ViewBorderDumper);
}

TEST_F(ConverterRegistration, NothingAnswersAfterUninitialize) {
  extension_.initialize();
  extension_.initialize();  // a second call binds nothing twice
  extension_.uninitialize();
  EXPECT_EQ(extension_.GetDumpers(), nullptr);
  // With this descriptor null, converterOf stops at its first check, which is what the loop below
  // sees for each class.
  EXPECT_EQ(OdDbEntity_Dumper::desc(), nullptr);
  for (const Row& row : table()) {
    QVRxClass* cls = row.desc();
    // A class the engine does not have gives null here and has nothing to be asked.
    if (cls) {
      EXPECT_EQ(converterOf(cls), nullptr) << row.engineClass;
    }
  }
  extension_.uninitialize();  // nothing left to undo
  // Bound again, every class answers once more.
  extension_.initialize();
  // Unbinding must leave a state from which initialize() can start afresh. TearDown undoes this
  // last binding.
  EXPECT_NE(converterOf(OdDbLine::desc()), nullptr);
}

TEST_F(ConverterRegistration, TheBaseConverterAnswersNoObjectType) {
  // A plain converter object made on the spot, with nothing bound: the base class reports no
  // object type.
  EXPECT_EQ(OdDbEntity_Dumper().GetMdObjectType(), ot_none);
}

}  // namespace
