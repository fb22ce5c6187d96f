// Dynamic-block elements and parameters: version stamps by file version,
// connection lists, the instance-data check, the one-point, two-point,
// linear and lookup parameters in DWG and DXF.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockElement.h>
#include <QV/Db/DbBlockParameters.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Blocks/DbBlockElementImpl.h"
#include "Blocks/DbBlockParametersImpl.h"
#include "support/DatabaseObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::after;
using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// The lines from the first that is `from` up to the one before `to`.
std::vector<std::string> between(const std::vector<std::string>& lines, const std::string& from, const std::string& to) {
  // The result holds neither marker line, only what stands between them.
  std::vector<std::string> rest = after(lines, from);
  const auto end = std::find(rest.begin(), rest.end(), to);
  // If `to` does not occur, end is the end of the list and everything after `from` is returned.
  return std::vector<std::string>(rest.begin(), end);
}

class BlockParameters : public qvtest::DatabaseObjects {};

// A filer whose controller reports `version`.
struct VersionedDwg {
  // The filer keeps a pointer to the controller in the same object, so a VersionedDwg must stay
  // where it was made and not be copied.
  explicit VersionedDwg(int version) { controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version)); filer.setController(&controller); }
  // Declared before the filer and therefore destroyed after it, so the filer's pointer stays valid
  // for its whole life.
  QVDbFilerController controller;
  RecordingDwgFiler filer;
};

TEST_F(BlockParameters, ElementsStampTheVersionOfTheFileNotTheOneRead) {
  struct Case {
    int version;
    const char* stamp;
  };
  // Versions 23 and 25 are stamped 25 and 104, versions 27 and 33 are stamped 27 and 1.
  const Case cases[] = {{23, "Int32 25|Int32 104"}, {25, "Int32 25|Int32 104"}, {27, "Int32 27|Int32 1"},
                        {33, "Int32 27|Int32 1"}};
  auto* parameter = add(new QVDbBlockLinearParameter);
  QVDbBlockElementImpl* impl = QVDbBlockElementImpl::getImpl(parameter);
  // The name is written just before the stamp, which makes "String p" the marker to search for.
  impl->m_name = L"p";
  // The pair 33 and 76 matches none of the expected stamps, so writing the stored version by
  // mistake shows in every case.
  impl->m_savedVersion = 33;
  impl->m_savedMaintenance = 76;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    VersionedDwg dwg(c.version);
    // The qualified call bypasses the overrides of the linear parameter, so only the output up to
    // the element level is recorded.
    ASSERT_EQ(impl->QVDbBlockElementImpl::dwgOutFields(&dwg.filer), QVDB::eOk);
    // "Int32 0" is the item that follows the stamp and closes the range.
    const std::vector<std::string> stamp = between(dwg.filer.lines(), "String p", "Int32 0");
    ASSERT_EQ(stamp.size(), 2u);
    EXPECT_EQ(stamp[0] + "|" + stamp[1], c.stamp);

    QVDbFilerController controller;
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(c.version));
    RecordingDxfFiler dxf;
    dxf.setController(&controller);
    ASSERT_EQ(impl->QVDbBlockElementImpl::dxfOutFields(&dxf), QVDB::eOk);
    const std::vector<std::string> groups = after(dxf.lines(), "100 String AcDbBlockElement");
    ASSERT_GE(groups.size(), 4u);
    EXPECT_EQ(groups[0], "300 String p");
    // The lines read "code type value". With a two-digit code the value starts at character 9: two
    // digits, a blank, Int32 and another blank. The rebuilt text then compares with the same stamp
    // as the DWG items.
    EXPECT_EQ("Int32 " + groups[1].substr(9) + "|Int32 " + groups[2].substr(9), c.stamp);
    EXPECT_EQ(groups[3], "1071 Int32 0");
  }
  // What was read is kept as read.
  EXPECT_EQ(impl->m_savedVersion, 33);
}

TEST_F(BlockParameters, ConnectionListsKeepTheirCountAndEntries) {
  QVDbBlockParameterImpl::PropertyInfo list;
  RecordingDwgFiler empty;
  list.dwgOut(&empty);
  // An empty list still writes its count, as a 32-bit item.
  EXPECT_EQ(empty.lines(), (std::vector<std::string>{"Int32 0"}));

  // The count is kept in 16 bits: 70000 is 4464.
  std::vector<DwgItem> items = {DwgItem::ofInt(DwgItem::Int32, 70000)};
  // 70000 less 65536 leaves 4464, so exactly that many pairs of id and name are supplied. A reader
  // that used the full count would run out of items.
  for (int i = 0; i < 4464; ++i) {
    // The first id is -1, to see how a negative 32-bit id is widened.
    items.push_back(DwgItem::ofInt(DwgItem::Int32, i - 1));
    items.push_back(DwgItem::ofText(L"c"));
  }
  RecordingDwgFiler reader(items);
  auto* owner = add(new QVDbBlockLinearParameter);
  ASSERT_TRUE(list.dwgIn(&reader, *QVDbBlockElementImpl::getImpl(owner)));
  EXPECT_EQ(list.m_count, 4464);
  ASSERT_EQ(list.m_entries.size(), 4464u);
  // The id is widened with its sign: 32 bits of -1 become 64 set bits, not 4294967295.
  EXPECT_EQ(list.m_entries[0].m_nodeId, static_cast<std::uint64_t>(-1));
  EXPECT_EQ(reader.remaining(), 0u);

  // A count beyond the data is refused.
  RecordingDwgFiler damaged({DwgItem::ofInt(DwgItem::Int32, 30000), DwgItem::ofInt(DwgItem::Int32, 1),
                             DwgItem::ofText(L"c")});
  // The same list is used again and still holds 4464 entries. A refused read must clear those too,
  // together with the count, so that count and entries agree.
  EXPECT_FALSE(list.dwgIn(&damaged, *QVDbBlockElementImpl::getImpl(owner)));
  EXPECT_TRUE(list.m_entries.isEmpty());
  EXPECT_EQ(list.m_count, 0);
}

TEST_F(BlockParameters, ADxfConnectionListCutShortCountsWhatItRead) {
  struct Case {
    const char* name;
    std::vector<DxfItem> groups;
    // The count the list must end up with, which is the number of entries read and not the number
    // announced.
    int count;
    size_t entries;
    size_t left;
  };
  const DxfItem next = DxfItem::ofInt(177, 0, "Int16");
  // A list that announces 3 entries and brings one ends with count 1. An entry whose id comes
  // without a name still counts. When the first group is not the list's own count code, the list
  // stays untouched and keeps the 7 set below.
  const Case cases[] = {
      {"complete",
       {DxfItem::ofInt(171, 2, "Int16"), DxfItem::ofInt(92, 5, "UInt32"), DxfItem::ofText(301, L"a"),
        DxfItem::ofInt(92, 6, "UInt32"), DxfItem::ofText(301, L"b"), next},
       2, 2, 1},
      {"no second entry",
       {DxfItem::ofInt(171, 3, "Int16"), DxfItem::ofInt(92, 5, "UInt32"), DxfItem::ofText(301, L"a"), next},
       1, 1, 1},
      {"an entry without its name",
       {DxfItem::ofInt(171, 2, "Int16"), DxfItem::ofInt(92, 5, "UInt32"), next}, 1, 1, 1},
      {"another list's group", {next}, 7, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbBlockParameterImpl::PropertyInfo list;
    // No case reads 7 entries, so finding 7 afterwards proves that nothing was changed.
    list.m_count = 7;
    RecordingDxfFiler reader(c.groups);
    list.dxfIn(&reader, 171, 92, 301);
    EXPECT_EQ(list.m_count, c.count);
    EXPECT_EQ(list.m_entries.size(), c.entries);
    // The group that ended the list is handed back, so it is still there for the owner.
    EXPECT_EQ(reader.remaining(), c.left);
    // What is read is what the writers write again.
    if (c.count < 7) {
      RecordingDxfFiler writer;
      list.dxfOut(&writer, 171, 92, 301);
      // One group for the count and two for each entry: five lines for the complete list, three
      // for a list with one entry, even where the name was missing on reading.
      EXPECT_EQ(writer.lines().size(), 1 + 2 * c.entries);
    }
  }
}

// The chain the representation side hands over for an element of `name`:
// the two hashes, two more items and `extra` more.
resbuf* instanceData(const std::wstring& name, int extra, int firstDelta = 0) {
  // The running value is multiplied before the next character is added, so the order of the
  // characters matters. For "AB" the forward pass gives 66 + 65 * 1.643, about 172.8, and the
  // backward pass 65 + 66 * 1.643, about 173.4; cut to integers they are 172 and 173.
  double forward = 0;
  for (wchar_t c : name)
    forward = static_cast<double>(c) + forward * 1.64300000667572;
  double backward = 0;
  for (auto it = name.rbegin(); it != name.rend(); ++it)
    backward = backward * 1.64300000667572 + static_cast<double>(*it);
  resbuf* head = newRb(1071);
  // The remainder by 2147483647 brings the sum into the range of a 32-bit integer before the
  // fraction is dropped. firstDelta is added last and spoils just this first hash.
  head->resval.rint32 = static_cast<std::int32_t>(static_cast<std::int64_t>(std::fmod(forward, 2147483647.0))) + firstDelta;
  resbuf* second = newRb(1071);
  second->resval.rint32 = static_cast<std::int32_t>(static_cast<std::int64_t>(std::fmod(backward, 2147483647.0)));
  head->next = second;
  resbuf* last = second;
  // With the two hashes the chain has 4 + extra items.
  for (int i = 0; i < 2 + extra; ++i) {
    last->next = newRb(70);
    last = last->next;
  }
  // The chain belongs to the caller, who frees it with relRb.
  return head;
}

TEST_F(BlockParameters, InstanceDataIsRecognisedByTheHashesOfTheClassName) {
  struct Case {
    const char* name;
    int extra;
    int firstDelta;
    bool recognised;
  };
  // Chains of five and six items are accepted and one of four is refused despite correct hashes.
  // In the last case the length is right and the first hash is off by one.
  const Case cases[] = {
      {"five items", 1, 0, true}, {"six items", 2, 0, true}, {"four items", 0, 0, false},
      {"another first hash", 1, 1, false},
  };
  QVDbBlockLinearParameter parameter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resbuf* chain = instanceData(L"AcDbBlockLinearParameter", c.extra, c.firstDelta);
    EXPECT_EQ(parameter.loadInstanceData(chain, false), c.recognised);
    // The chain is released here after the call, whatever the answer: loadInstanceData does not
    // take it over.
    relRb(chain);
  }
  // A missing chain is answered with false and is no error.
  EXPECT_FALSE(parameter.loadInstanceData(nullptr, true));
  // Another class's data is not this one's.
  QVDbBlockLookUpParameter lookup;
  resbuf* chain = instanceData(L"AcDbBlockLinearParameter", 1);
  // The chain has five items, a length that is accepted, so only the hashes of the other class
  // name can cause the refusal.
  EXPECT_FALSE(lookup.loadInstanceData(chain, false));
  relRb(chain);
}

TEST_F(BlockParameters, ParametersOfTheBaseDescribeNothing) {
  QVDbBlockLinearParameter parameter;
  QVArray<QVDbBlkParamPropertyDescriptor> descriptors;
  parameter.getPropertyDescription(descriptors);
  EXPECT_TRUE(descriptors.isEmpty());
  // An unknown property name gives a null pointer, so callers have to test the result.
  EXPECT_EQ(parameter.getPropertyValue(L"x", QVGeMatrix3d()), nullptr);
  for (const auto& c : std::vector<std::pair<QVRxClass*, std::string>>{
           {QVDbBlockElement::desc(), "QVDbBlockElement::pseudoConstructor should be never called!"},
           {QVDbBlockParameter::desc(), "QVDbBlockParameter::pseudoConstructor should be never called!"},
           {QVDbBlock1PtParameter::desc(), "QVDbBlock1PtParameter::pseudoConstructor should be never called!"},
           {QVDbBlock2PtParameter::desc(), "QVDbBlock2PtParameter::pseudoConstructor should be never called!"}}) {
    ASSERT_NE(c.first, nullptr);
    // These four classes are registered as parents only. Creating an object through their
    // descriptors throws, with a text that names the class.
    EXPECT_EQ(qvtest::thrownText([&] { c.first->create(); }), c.second);
  }
}

TEST_F(BlockParameters, TheLinearAndLookupParametersAreMadeByTheirDxfNames) {
  struct Case {
    QVRxClass* cls;
    const wchar_t* name;
    const wchar_t* dxfName;
    QVRxClass* parent;
  };
  // The spelling differs by place: the C++ class has LookUp, the registered class name Lookup. The
  // strings are compared exactly, so the two must not be brought into line.
  const Case cases[] = {
      {QVDbBlockLinearParameter::desc(), L"AcDbBlockLinearParameter", L"BLOCKLINEARPARAMETER",
       QVDbBlock2PtParameter::desc()},
      {QVDbBlockLookUpParameter::desc(), L"AcDbBlockLookupParameter", L"BLOCKLOOKUPPARAMETER",
       QVDbBlock1PtParameter::desc()},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.cls, nullptr);
    EXPECT_EQ(c.cls->name(), c.name);
    EXPECT_EQ(c.cls->dxfName(), c.dxfName);
    EXPECT_EQ(c.cls->myParent(), c.parent);
    // create returns a raw pointer, and the test owns the object.
    std::unique_ptr<QVRxObject> made(c.cls->create());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), c.cls);
  }
  // The descriptors are linked to their parents by hand-over of the class, so the upper part of
  // the chain is checked here and the lower part in the cases above.
  EXPECT_EQ(QVDbBlockParameter::desc()->myParent(), QVDbBlockElement::desc());
  EXPECT_EQ(QVDbBlockElement::desc()->myParent(), QVDbEvalConnectable::desc());
}

TEST_F(BlockParameters, AOnePointParameterTakesItsPointsFromTheFileOrFromACopy) {
  auto* parameter = add(new QVDbBlockLookUpParameter);
  auto* impl = QVDbBlockLookupParameterImpl::getImpl(parameter);
  // Three different points tell which one ends up where.
  impl->m_definitionPoint = QVGePoint3d(1, 2, 3);
  impl->m_point = QVGePoint3d(4, 5, 6);
  impl->m_updatedPoint = QVGePoint3d(7, 8, 9);
  impl->m_lookupId = -5;
  impl->m_runtimeText = L"run";
  impl->m_firstText = L"first";

  RecordingDwgFiler file;
  ASSERT_EQ(parameter->dwgOutFields(&file), QVDB::eOk);
  auto* fromFile = add(new QVDbBlockLookUpParameter);
  RecordingDwgFiler fileReader(file.items());
  ASSERT_EQ(fromFile->dwgInFields(&fileReader), QVDB::eOk);
  EXPECT_EQ(fileReader.remaining(), 0u);
  auto* read = QVDbBlockLookupParameterImpl::getImpl(fromFile);
  // A file brings back only the definition point, and the reader sets both run-time points from
  // it: (1,2,3) in place of (4,5,6) and (7,8,9).
  EXPECT_EQ(read->point(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(read->updatedPoint(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(read->m_lookupId, -5);
  EXPECT_EQ(read->m_firstText, L"first");
  // The run-time text is not written to a file, so it is empty after reading.
  EXPECT_TRUE(read->m_runtimeText.isEmpty());

  // A copy writes the run-time point and text after the file's fields.
  RecordingDwgFiler copy(QVDB::kCopyFiler);
  // The filer's type is what adds the run-time fields; the same object wrote none of them to the
  // file filer above.
  impl->QVDbBlockLookupParameterImpl::dwgOutFields(&copy);
  const std::vector<std::string> lines = copy.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Point3d 7,8,9"), lines.end());
  // The run-time text comes last, after the fields a file holds.
  EXPECT_EQ(lines.back(), "String run");

  RecordingDxfFiler dxf;
  ASSERT_EQ(parameter->dxfOutFields(&dxf), QVDB::eOk);
  EXPECT_EQ(after(dxf.lines(), "100 String AcDbBlockLookUpParameter"),
            (std::vector<std::string>{"303 String first", "304 String ", "94 Int32 -5"}));
  auto* fromDxf = add(new QVDbBlockLookUpParameter);
  // The groups ahead of the AcDbEvalExpr marker are left off, since the reading starts at that
  // level.
  RecordingDxfFiler dxfReader(qvtest::itemsFrom(dxf, "100 String AcDbEvalExpr", true));
  ASSERT_EQ(fromDxf->dxfInFields(&dxfReader), QVDB::eOk);
  EXPECT_EQ(QVDbBlockLookupParameterImpl::getImpl(fromDxf)->m_lookupId, -5);
  EXPECT_EQ(QVDbBlockLookupParameterImpl::getImpl(fromDxf)->point(), QVGePoint3d(1, 2, 3));

  // The class name's spelling is no marker of the data.
  std::vector<DxfItem> misspelt = qvtest::itemsFrom(dxf, "100 String AcDbEvalExpr", true);
  // Changes one letter in the subclass marker and nothing else, so the refusal can only come from
  // that marker. The comparison is exact as to case: the marker has LookUp, although the
  // registered class name has Lookup.
  for (DxfItem& item : misspelt)
    if (item.code == 100 && item.text == L"AcDbBlockLookUpParameter")
      item.text = L"AcDbBlockLookupParameter";
  RecordingDxfFiler misspeltReader(misspelt);
  EXPECT_EQ(add(new QVDbBlockLookUpParameter)->dxfInFields(&misspeltReader), QVDB::eBadDxfSequence);
}

TEST_F(BlockParameters, AGripIsTheFirstComponentAndItsUpdateIsNotBuilt) {
  QVDbBlockLookUpParameter parameter;
  auto* impl = QVDbBlockLookupParameterImpl::getImpl(&parameter);
  // The grip that equals the stored node id is component 0, and the other ids tried give 4. With
  // the default node id that grip is 0; after it is set to 3 the two answers change places.
  EXPECT_EQ(impl->getComponentForGrip(0), 0);
  EXPECT_EQ(impl->getComponentForGrip(3), 4);
  // With the default node id there is nothing to update and the call returns quietly; with node id
  // 3 it throws, as the last check shows.
  EXPECT_NO_THROW(parameter.updateConnections());
  impl->m_gripNodeId = 3;
  EXPECT_EQ(impl->getComponentForGrip(3), 0);
  EXPECT_EQ(impl->getComponentForGrip(0), 4);
  EXPECT_EQ(qvtest::thrownText([&] { parameter.updateConnections(); }),
            qvtest::notImplementedText("updateConnections"));
}

TEST_F(BlockParameters, ALinearParameterWritesItsGroupsInOrderAndReadsThemBack) {
  auto* parameter = add(new QVDbBlockLinearParameter);
  auto* impl = QVDbBlockLinearParameterImpl::getImpl(parameter);
  impl->m_firstPoint = QVGePoint3d(1, 0, 0);
  impl->m_secondPoint = QVGePoint3d(5, 0, 0);
  impl->m_nodeIds[2] = 12;
  // The count is stored beside the entries and is not derived from them, so both have to be set
  // together.
  impl->m_connections[1].m_count = 1;
  // The DXF form takes only the id 8 and the name from this entry; the other two members do not
  // appear in the groups below.
  impl->m_connections[1].m_entries.push_back(QVDbConnectionPoint{8, L"Distance", L"", 5000});
  impl->m_firstText = L"Distance";
  impl->m_value = 4;
  QVGeDoubleArray values;
  values.push_back(2);
  values.push_back(4);
  impl->m_valueSet.setValueList(values, true);

  RecordingDxfFiler dxf;
  ASSERT_EQ(parameter->dxfOutFields(&dxf), QVDB::eOk);
  const std::vector<std::string> twoPoint = between(dxf.lines(), "100 String AcDbBlock2PtParameter",
                                                    "100 String AcDbBlockLinearParameter");
  // Group 170 announces four ids, which follow as 91, and then come four connection lists. Each
  // list has its own count code, 171 to 174. The entry in the second list follows its count 172
  // directly, with codes 93 and 302, before 173 begins.
  EXPECT_EQ(twoPoint, (std::vector<std::string>{
                          "1010 Point3d 1,0,0", "1011 Point3d 5,0,0", "170 Int16 4", "91 Int32 0", "91 Int32 0",
                          "91 Int32 12", "91 Int32 0", "171 Int16 0", "172 Int16 1", "93 UInt32 8",
                          "302 String Distance", "173 Int16 0", "174 Int16 0", "177 Int16 0"}));
  std::vector<int> codes;
  // stoi reads the digits at the start of the line and stops at the blank, which leaves the group
  // code.
  for (const std::string& line : after(dxf.lines(), "100 String AcDbBlockLinearParameter"))
    codes.push_back(std::stoi(line));
  // The groups from 307 onwards are the value set, with one 144 for each of its two values. Its
  // codes sit behind the parameter's own texts and its value 140, and the reader relies on that
  // order.
  EXPECT_EQ(codes, (std::vector<int>{305, 306, 140, 307, 96, 141, 142, 143, 175, 144, 144}));

  auto* fromDxf = add(new QVDbBlockLinearParameter);
  RecordingDxfFiler reader(qvtest::itemsFrom(dxf, "100 String AcDbEvalExpr", true));
  ASSERT_EQ(fromDxf->dxfInFields(&reader), QVDB::eOk);
  RecordingDwgFiler dwg;
  ASSERT_EQ(parameter->dwgOutFields(&dwg), QVDB::eOk);
  auto* fromDwg = add(new QVDbBlockLinearParameter);
  RecordingDwgFiler dwgReader(dwg.items());
  ASSERT_EQ(fromDwg->dwgInFields(&dwgReader), QVDB::eOk);
  // The DWG reader has to use up exactly what was written, since the items have no codes to
  // recover by.
  EXPECT_EQ(dwgReader.remaining(), 0u);
  // Both forms must restore the same state, so one set of checks serves for the two.
  for (QVDbBlockLinearParameter* read : {fromDxf, fromDwg}) {
    const auto* got = QVDbBlockLinearParameterImpl::getImpl(read);
    EXPECT_EQ(got->m_nodeIds[2], 12u);
    ASSERT_EQ(got->m_connections[1].m_entries.size(), 1u);
    EXPECT_EQ(got->m_connections[1].m_entries[0].m_name, L"Distance");
    EXPECT_EQ(got->m_valueSet.valueList().size(), 2u);
    EXPECT_DOUBLE_EQ(got->m_value, 4);
    // The run-time points are not among the DXF groups listed above; reading fills them from the
    // first and second point, at positions 1 and 2.
    EXPECT_EQ(got->m_runtimePoints[1], QVGePoint3d(1, 0, 0));
    EXPECT_EQ(got->m_runtimePoints[2], QVGePoint3d(5, 0, 0));
  }
}

TEST_F(BlockParameters, ATwoPointParameterRefusesACountOfNoIds) {
  RecordingDxfFiler dxf;
  auto* parameter = add(new QVDbBlockLinearParameter);
  ASSERT_EQ(parameter->dxfOutFields(&dxf), QVDB::eOk);
  std::vector<DxfItem> groups = qvtest::itemsFrom(dxf, "100 String AcDbEvalExpr", true);
  // Only the count of ids is changed; testing for the value 4 as well spares a group 170 that
  // holds another number. The four ids still follow, but a count of 0 is refused before they
  // matter.
  for (DxfItem& item : groups)
    if (item.code == 170 && item.integer == 4)
      item.integer = 0;
  RecordingDxfFiler reader(groups);
  EXPECT_EQ(add(new QVDbBlockLinearParameter)->dxfInFields(&reader), QVDB::eBadDxfSequence);
}

}  // namespace
