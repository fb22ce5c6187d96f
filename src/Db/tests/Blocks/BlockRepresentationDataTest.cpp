// Block representation data and dynamic-block purge preventers in DWG, DXF
// and the XML form; the preventer's block comes from its owner's owner in
// DXF.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockRepresentationData.h>
#include <QV/Db/DbDatabase.h>

#include "Blocks/DbBlockRepresentationDataImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/DatabaseObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::after;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using DataImpl = QVDbBlockRepresentationDataImpl;

// Stands up the ownership chain that representation data hangs under: the block owns the holder,
// and a preventer owned by the holder has the block as its owner's owner. The tests write an
// object through a recording filer, replay the recorded items into a second object and compare the
// version and block id held in the implementation. Other tests feed hand-made DXF items, compare
// the XML dumps of both classes and check how the classes are registered.
class RepresentationData : public qvtest::DatabaseObjects {
 protected:
  void SetUp() override {
    DatabaseObjects::SetUp();
    block = add(new qvtest::TestObject);
    holder = add(new qvtest::TestObject);
    // This link is the second step of the climb a preventer makes while reading DXF: preventer to
    // holder, then holder to block.
    holder->setOwnerId(block->objectId());
  }
  qvtest::TestObject* block = nullptr;
  // The dictionary a preventer sits in, owned by the block.
  qvtest::TestObject* holder = nullptr;
};

TEST_F(RepresentationData, BothFormsKeepTheVersionAndTheBlock) {
  for (const bool preventer : {false, true}) {
    SCOPED_TRACE(preventer);
    QVDbBlockRepresentationData* data =
        preventer ? add(new QVDbDynamicBlockPurgePreventer) : add(new QVDbBlockRepresentationData);
    data->setOwnerId(holder->objectId());
    data->setBlock(block->objectId());
    // A new object holds version 1, so 2 shows that the value really travelled through the file.
    DataImpl::getImpl(data)->m_nVersion = 2;

    RecordingDwgFiler dwg;
    ASSERT_EQ(data->dwgOutFields(&dwg), QVDB::eOk);
    const std::vector<std::string> lines = dwg.lines();
    // The version is the last item but one, which leaves exactly one item after it.
    EXPECT_EQ(lines[lines.size() - 2], "Int16 2");
    auto* fromDwg = preventer ? add(new QVDbDynamicBlockPurgePreventer) : add(new QVDbBlockRepresentationData);
    RecordingDwgFiler reader(dwg.items());
    ASSERT_EQ(fromDwg->dwgInFields(&reader), QVDB::eOk);
    EXPECT_EQ(DataImpl::getImpl(fromDwg)->m_nVersion, 2);
    // The object read has no owner set, so its block id can only have come from the DWG items.
    // This holds for the preventer too.
    EXPECT_EQ(DataImpl::getImpl(fromDwg)->m_blockId, block->objectId());

    RecordingDxfFiler dxf;
    ASSERT_EQ(data->dxfOutFields(&dxf), QVDB::eOk);
    const std::string marker = preventer ? "100 String AcDbDynamicBlockPurgePreventer"
                                         : "100 String AcDbBlockRepresentationData";
    const std::vector<std::string> groups = after(dxf.lines(), marker);
    // The preventer's block is not in DXF.
    EXPECT_EQ(groups.size(), preventer ? 1u : 2u);
    EXPECT_EQ(groups[0], "70 Int16 2");
    auto* fromDxf = preventer ? add(new QVDbDynamicBlockPurgePreventer) : add(new QVDbBlockRepresentationData);
    // The owner has to be set before the read: the preventer's groups carry no block id, so it
    // looks the block up through its owner.
    fromDxf->setOwnerId(holder->objectId());
    RecordingDxfFiler dxfReader(qvtest::itemsFrom(dxf, marker, true));
    ASSERT_EQ(fromDxf->dxfInFields(&dxfReader), QVDB::eOk);
    EXPECT_EQ(DataImpl::getImpl(fromDxf)->m_nVersion, 2);
    EXPECT_EQ(DataImpl::getImpl(fromDxf)->m_blockId, block->objectId());

    // Without its marker the data is refused.
    RecordingDxfFiler wrong({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofInt(70, 5, "Int16")});
    // The refusal comes before any value is taken: the 5 in group 70 does not replace the version
    // 2 read above.
    EXPECT_EQ(fromDxf->dxfInFields(&wrong), QVDB::eBadDxfSequence);
    EXPECT_EQ(DataImpl::getImpl(fromDxf)->m_nVersion, 2);
  }
}

TEST_F(RepresentationData, APreventerTakesItsBlockFromItsOwnersOwnerWhateverItHeld) {
  auto* preventer = add(new QVDbDynamicBlockPurgePreventer);
  preventer->setOwnerId(holder->objectId());
  // The holder is deliberately the wrong block, so the check below shows that the read replaces an
  // id already held. With no group 70 after the marker, the version stays at 1.
  preventer->setBlock(holder->objectId());
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbDynamicBlockPurgePreventer")});
  ASSERT_EQ(preventer->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(DataImpl::getImpl(preventer)->m_blockId, block->objectId());
  EXPECT_EQ(DataImpl::getImpl(preventer)->m_nVersion, 1);
  // An owner the loader has not met yet leaves the block as it was.
  auto* early = add(new QVDbDynamicBlockPurgePreventer);
  // No owner id is set on this object, so there is nothing to climb and the id set here has to
  // survive the read.
  early->setBlock(block->objectId());
  RecordingDxfFiler earlyReader({DxfItem::ofText(100, L"AcDbDynamicBlockPurgePreventer")});
  ASSERT_EQ(early->dxfInFields(&earlyReader), QVDB::eOk);
  EXPECT_EQ(DataImpl::getImpl(early)->m_blockId, block->objectId());
}

TEST_F(RepresentationData, BothXmlFormsNameTheRepresentationData) {
  std::vector<std::vector<std::string>> forms;
  // The casts give both list elements one type, which a braced list in a range-based loop
  // requires.
  for (QVDbBlockRepresentationData* data :
       {static_cast<QVDbBlockRepresentationData*>(add(new QVDbBlockRepresentationData)),
        static_cast<QVDbBlockRepresentationData*>(add(new QVDbDynamicBlockPurgePreventer))}) {
    data->setBlock(block->objectId());
    qvtest::RecordingXmlFiler xml;
    DataImpl::getImpl(data)->WriteXmlDump(xml);
    forms.push_back(after(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbBlockRepresentationData code=100"));
  }
  // The subclass marker is followed by two lines, the version first. Both objects hold the same
  // block, so the dumps can be compared whole, and the preventer writes its base class's marker.
  ASSERT_EQ(forms[0].size(), 2u);
  EXPECT_EQ(forms[0][0], "WriteInt16 Version=1 code=-1");
  EXPECT_EQ(forms[0], forms[1]);
}

TEST_F(RepresentationData, TheClassesAreRegisteredWithTheirFileNames) {
  struct Case {
    QVRxClass* cls;
    const wchar_t* dxfName;
    QVRxClass* parent;
  };
  const Case cases[] = {
      {QVDbBlockRepresentationData::desc(), L"ACDB_BLOCKREPRESENTATION_DATA", QVDbObject::desc()},
      {QVDbDynamicBlockPurgePreventer::desc(), L"ACDB_DYNAMICBLOCKPURGEPREVENTER_VERSION",
       QVDbBlockRepresentationData::desc()},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.cls, nullptr);
    EXPECT_EQ(c.cls->dxfName(), c.dxfName);
    EXPECT_EQ(c.cls->myParent(), c.parent);
    // The created object is never added to a database, so the test owns it and frees it here.
    std::unique_ptr<QVRxObject> made(c.cls->create());
    ASSERT_NE(made, nullptr);
    // The factory has to make the registered class itself: a preventer entry that created its
    // parent type would fail here.
    EXPECT_EQ(made->isA(), c.cls);
  }
}

}  // namespace
