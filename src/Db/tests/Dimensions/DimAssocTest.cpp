// Dimension associativity and its object-snap point references: the slots
// and their flags, the DWG, DXF and XML forms (chains, slots chosen by group
// 90, group 75 chaining, data that does not fit the flags), attaching to and
// detaching from a dimension, and the operations that are not implemented.
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDimAssoc.h>
#include <QV/Db/DbOSnapPointRef.h>

#include "Dimensions/DbDimAssocImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/DimensionDrawing.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// A missing marker gives one line that names it instead of an empty list, so a failed comparison
// shows what was not found. The marker must equal a whole line; part of one does not count.
Lines after(const Lines& lines, const std::string& marker) {
  const auto it = std::find(lines.begin(), lines.end(), marker);
  return it == lines.end() ? Lines{"<no " + marker + ">"} : Lines(it + 1, lines.end());
}

// Gives a handle the way the recording filer prints it: upper-case hexadecimal without leading
// zeros, so 0x2A becomes "2A". A 64-bit value needs at most 16 digits and the terminator, which
// fits the buffer.
std::string hex(const QVDbObjectId& id) {
  char text[32];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(id.handle()));
  return text;
}

// A chain of `length` references, the first returned.
QVDbOSnapPointerRef* chainOf(int length) {
  // Each later reference carries its position as its near parameter while the first keeps 0, so
  // chainOf(3) holds 0, 1, 2 and a test can tell the links apart. Each link belongs to the one
  // before it; the caller owns only the first.
  auto* first = new QVDbOSnapPointerRef;
  QVDbOSnapPointerRef* last = first;
  for (int i = 1; i < length; ++i) {
    auto* next = new QVDbOSnapPointerRef;
    next->setNearSnapPointParam(i);
    last->setLastPointRef(next);
    last = next;
  }
  return first;
}

class DimAssocTest : public ::testing::Test {
 protected:
  template <class T>
  T* add(T* object) {
    // The database takes the object over, so tests never delete what add() returns. The check is
    // not a fatal one because gtest allows those only in functions that return void.
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, object), QVDB::eOk);
    return object;
  }
  // A reference snapped at an intersection of the two entities.
  QVDbOSnapPointerRef* intersection() {
    // The two paths are filled differently, one id against two and a handle in the second only, so
    // a mix-up between them shows in the output. The caller owns the result until a slot takes it.
    auto* ref = new QVDbOSnapPointerRef;
    ref->setOSnapMode(QVDbPointRef::kOsModeIntersection);
    ref->getMainEntity()->getObjectsIds().push_back(first);
    ref->getMainEntity()->setSubentType(2);
    ref->getMainEntity()->setIndex(5);
    ref->getIntersectEntity()->getObjectsIds().push_back(first);
    ref->getIntersectEntity()->getObjectsIds().push_back(second);
    ref->getIntersectEntity()->getXRefHandles().push_back(QVDbHandle(0x2A));
    ref->setNearSnapPointParam(0.5);
    ref->setPoint(QVGePoint3d(1, 2, 3));
    return ref;
  }
  // The drawing must stay declared above the two ids, since members are initialised in this order
  // and both ids come from it.
  qvtest::DimensionDrawing drawing;
  QVDbObjectId first = drawing.addObject();
  QVDbObjectId second = drawing.addObject();
};

TEST_F(DimAssocTest, TheFlagsFollowTheFilledSlots) {
  QVDbDimAssoc assoc;
  EXPECT_EQ(assoc.assocFlag(), 0);
  EXPECT_EQ(assoc.rotatedDimType(), QVDbDimAssoc::kParallel);
  EXPECT_FALSE(assoc.isTransSpatial());
  EXPECT_TRUE(assoc.dimObjId().isNull());
  // The flags hold one bit for each slot: 5 is binary 101, so slots 0 and 2 get a new reference
  // and slot 1 stays empty.
  assoc.setAssocFlag(5);
  EXPECT_EQ(assoc.assocFlag(), 5);
  EXPECT_EQ(assoc.pointRef(1), nullptr);
  QVDbOSnapPointerRef* kept = assoc.pointRef(0);
  ASSERT_NE(kept, nullptr);
  // Taking away bit 2 drops slot 2 alone. Slot 0 must keep the very same object, as callers may
  // hold a pointer to it and its data would be lost in a new one.
  assoc.setAssocFlag(1);
  EXPECT_EQ(assoc.pointRef(0), kept);
  EXPECT_EQ(assoc.pointRef(2), nullptr);
  // With two arguments the first is a slot number and no longer a set of bits. Switching on a slot
  // that is already filled leaves its reference alone.
  EXPECT_EQ(assoc.setAssocFlag(0, true), QVDB::eOk);
  EXPECT_EQ(assoc.pointRef(0), kept);
  // Here 4 means a fifth slot, which does not exist. Passed alone, the same 4 would mean the bit
  // of slot 2.
  EXPECT_EQ(assoc.setAssocFlag(4, true), QVDB::eInvalidInput);
  // These are the two values just outside the valid slots 0 to 3. Setting a bad slot returns a
  // status, while reading one throws.
  for (int bad : {-1, 4}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(assoc.setPointRef(bad, nullptr), QVDB::eInvalidInput);
    // The message is checked as well as the type, which EXPECT_THROW alone cannot do.
    try {
      assoc.pointRef(bad);
      ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Invalid point type");
    }
    EXPECT_THROW(assoc.assocFlag(bad), std::runtime_error);
  }
}

TEST_F(DimAssocTest, APointRefReplacesTheSlotsOldOneAndIsHeldOnce) {
  QVDbDimAssoc assoc;
  // This local hides the fixture's object id of the same name.
  auto* first = new QVDbOSnapPointerRef;
  ASSERT_EQ(assoc.setPointRef(1, first), QVDB::eOk);
  // The same reference again changes nothing.
  ASSERT_EQ(assoc.setPointRef(1, first), QVDB::eOk);
  // Destroying the old reference before noticing that it is also the new one would leave the slot
  // with a dangling pointer.
  EXPECT_EQ(assoc.pointRef(1), first);
  // Held by another slot, it would be destroyed twice.
  EXPECT_EQ(assoc.setPointRef(2, first), QVDB::eInvalidInput);
  // The refusal leaves both slots as they were: slot 1 still owns the reference and slot 2 stays
  // empty.
  EXPECT_EQ(assoc.pointRef(2), nullptr);
  // The replaced reference is destroyed (the sanitizer build sees a leak otherwise).
  ASSERT_EQ(assoc.setPointRef(1, chainOf(3)), QVDB::eOk);
  // Slot 1 is bit 1, so the value is 2. The length of the chain does not matter, since only its
  // first reference sits in the slot.
  EXPECT_EQ(assoc.assocFlag(), 2);
  ASSERT_EQ(assoc.setPointRef(1, nullptr), QVDB::eOk);
  EXPECT_EQ(assoc.assocFlag(), 0);
}

TEST_F(DimAssocTest, AReferenceWritesItsPathsOnlyForTheModesThatHaveThem) {
  struct Case {
    const char* what;
    QVDbPointRef::OSnapMode mode;
    Lines dxf;
  };
  const std::string a = hex(first);
  const std::string b = hex(second);
  // All rows use the same filled reference and differ only in the mode. Both intersection modes
  // write the second path as groups 332, 74, 92 and 302; the near mode leaves these out although
  // the data is there.
  const Case cases[] = {
      {"intersection", QVDbPointRef::kOsModeIntersection,
       {"1 String AcDbOsnapPointRef", "72 Int16 6", "331 ObjectId " + a, "73 Int16 2", "91 Int32 5", "40 Double 0.5",
        "10 Point3d 1,2,3", "332 ObjectId " + a, "332 ObjectId " + b, "74 Int16 0", "92 Int32 0", "302 String 2A",
        "75 Int16 0"}},
      {"apparent intersection", QVDbPointRef::kOsModeApint,
       {"1 String AcDbOsnapPointRef", "72 Int16 11", "331 ObjectId " + a, "73 Int16 2", "91 Int32 5",
        "40 Double 0.5", "10 Point3d 1,2,3", "332 ObjectId " + a, "332 ObjectId " + b, "74 Int16 0", "92 Int32 0",
        "302 String 2A", "75 Int16 0"}},
      {"near", QVDbPointRef::kOsModeNear,
       {"1 String AcDbOsnapPointRef", "72 Int16 10", "331 ObjectId " + a, "73 Int16 2", "91 Int32 5",
        "40 Double 0.5", "10 Point3d 1,2,3", "75 Int16 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QVDbOSnapPointerRef> ref(intersection());
    // The mode is changed after both paths were filled, so what is left out depends on the mode
    // and not on whether a path is empty.
    ref->setOSnapMode(c.mode);
    RecordingDxfFiler dxf;
    ASSERT_EQ(ref->dxfOutFields(&dxf), QVDB::eOk);
    EXPECT_EQ(dxf.lines(), c.dxf);

    RecordingDwgFiler dwg;
    ASSERT_EQ(ref->dwgOutFields(&dwg), QVDB::eOk);
    // The recorded items are played back to the reader. Nothing may remain at the end: an item too
    // few or too many would shift everything that follows in a real file.
    RecordingDwgFiler in(dwg.items());
    QVDbOSnapPointerRef back;
    ASSERT_EQ(back.dwgInFields(&in), QVDB::eOk);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(back.getSnapMode(), c.mode);
    EXPECT_EQ(back.getMainEntity()->getObjectsIds().size(), 1u);
    // For the near mode the second path comes back empty, as it was never written; a save in that
    // mode loses it.
    EXPECT_EQ(back.getIntersectEntity()->getObjectsIds().size(), ref->hasIntersectEntity() ? 2u : 0u);
    EXPECT_EQ(back.point(), QVGePoint3d(1, 2, 3));
    EXPECT_EQ(back.getNearSnapPointParam(), 0.5);

    qvtest::RecordingXmlFiler xml;
    ref->WriteXmlDump(xml);
    const auto paths = std::count_if(xml.lines().begin(), xml.lines().end(), [](const std::string& line) {
      return line.find("WriteUInt32 ObjectIdsSize") != std::string::npos;
    });
    // Each path dumps one ObjectIdsSize line, so the count of these lines is the count of paths
    // written.
    EXPECT_EQ(paths, ref->hasIntersectEntity() ? 2 : 1);
  }
  // A new reference: no path groups at all.
  QVDbOSnapPointerRef empty;
  // Groups 331, 73 and 91 are missing too: the main path is also tied to the mode, and a new
  // reference has one without it.
  RecordingDxfFiler dxf;
  empty.dxfOutFields(&dxf);
  EXPECT_EQ(dxf.lines(), (Lines{"1 String AcDbOsnapPointRef", "72 Int16 1", "40 Double 0", "10 Point3d 0,0,0",
                                "75 Int16 0"}));
  EXPECT_THROW(empty.copyFrom(&empty), std::logic_error);
}

TEST_F(DimAssocTest, AChainIsFiledLinkByLink) {
  std::unique_ptr<QVDbOSnapPointerRef> chain(chainOf(3));
  RecordingDxfFiler dxf;
  chain->dxfOutFields(&dxf);
  Lines flags;
  for (const std::string& line : dxf.lines())
    if (line.rfind("75 ", 0) == 0)
      flags.push_back(line);
  // Group 75 closes each reference and says whether another one of the same chain follows. Three
  // links therefore give 1, 1, 0, and the 0 is what ends the chain for a reader.
  EXPECT_EQ(flags, (Lines{"75 Int16 1", "75 Int16 1", "75 Int16 0"}));

  qvtest::RecordingXmlFiler xml;
  chain->WriteXmlDump(xml);
  EXPECT_NE(std::find_if(xml.lines().begin(), xml.lines().end(),
                         [](const std::string& line) {
                           // In XML each link is an element inside the one before it, so the third
                           // lies three names deep. A search from position 0 that returns 0 means
                           // that the line starts with this text.
                           return line.rfind("QvDbOSnapPointerRef/QvDbOSnapPointerRef/QvDbOSnapPointerRef ", 0) == 0;
                         }),
            xml.lines().end());

  RecordingDwgFiler dwg;
  chain->dwgOutFields(&dwg);
  RecordingDwgFiler in(dwg.items());
  QVDbOSnapPointerRef back;
  ASSERT_EQ(back.dwgInFields(&in), QVDB::eOk);
  ASSERT_NE(back.getLastPointerRef(), nullptr);
  ASSERT_NE(back.getLastPointerRef()->getLastPointerRef(), nullptr);
  // The third link got the parameter 2 from chainOf(), so the order of the links has survived as
  // well as their number.
  EXPECT_EQ(back.getLastPointerRef()->getLastPointerRef()->getNearSnapPointParam(), 2.0);
  EXPECT_EQ(back.getLastPointerRef()->getLastPointerRef()->getLastPointerRef(), nullptr);
}

TEST_F(DimAssocTest, ALongChainCostsNoStackAndDataCutShortEndsIt) {
  // Filed and destroyed without recursion: a recursive walk would run out
  // of stack long before the end.
  std::unique_ptr<QVDbOSnapPointerRef> chain(chainOf(500000));
  RecordingDxfFiler dxf;
  ASSERT_EQ(chain->dxfOutFields(&dxf), QVDB::eOk);
  // Group 75 is the last thing a reference writes, so finding it at the end shows that the walk
  // finished its final link.
  EXPECT_EQ(dxf.items().back().code, 75);
  // The destruction is tried here on its own, while the chain still has its full length.
  chain.reset();
  // Read back link by link.
  std::unique_ptr<QVDbOSnapPointerRef> shorter(chainOf(2000));
  RecordingDwgFiler dwg;
  shorter->dwgOutFields(&dwg);
  RecordingDwgFiler in(dwg.items());
  auto back = std::make_unique<QVDbOSnapPointerRef>();
  ASSERT_EQ(back->dwgInFields(&in), QVDB::eOk);
  EXPECT_EQ(in.remaining(), 0u);

  // A reference that says a further one follows, with nothing after it.
  RecordingDwgFiler one;
  QVDbOSnapPointerRef().dwgOutFields(&one);
  std::vector<DwgItem> items = one.items();
  // The last item of a reference is the flag for a further one. Turning it to 1 promises a link
  // for which no data exists.
  items.back() = DwgItem::ofInt(DwgItem::Bool, 1);
  RecordingDwgFiler cut(items);
  QVDbOSnapPointerRef partial;
  EXPECT_EQ(partial.dwgInFields(&cut), QVDB::eDwgObjectImproperlyRead);
  // The link that could not be read must not stay attached half filled; the reference before it
  // ends the chain.
  EXPECT_EQ(partial.getLastPointerRef(), nullptr);
}

TEST_F(DimAssocTest, TheDwgFormHoldsTheFilledSlotsOnly) {
  auto* assoc = add(new QVDbDimAssoc);
  assoc->setDimObjId(first);
  assoc->setTransSpatial(true);
  assoc->setRotatedDimType(QVDbDimAssoc::kPerpendicular);
  assoc->setPointRef(0, intersection());
  // Slots 0 and 3 are bits 1 and 8, which gives the flags value 9. The gap between them is
  // deliberate: a reader that filled slots from the front would put the second reference into slot
  // 1.
  assoc->setPointRef(3, chainOf(2));
  RecordingDwgFiler out;
  ASSERT_EQ(assoc->dwgOutFields(&out), QVDB::eOk);
  EXPECT_EQ(after(out.lines(), "Int32 9").size() > 0, true);
  RecordingDwgFiler in(out.items());
  auto* back = add(new QVDbDimAssoc);
  ASSERT_EQ(back->dwgInFields(&in), QVDB::eOk);
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(back->assocFlag(), 9);
  EXPECT_EQ(back->dimObjId(), first);
  EXPECT_TRUE(back->isTransSpatial());
  EXPECT_EQ(back->rotatedDimType(), QVDbDimAssoc::kPerpendicular);
  ASSERT_NE(back->pointRef(0), nullptr);
  // Both ids arrive because intersection() sets a mode that writes the second path.
  EXPECT_EQ(back->pointRef(0)->getIntersectEntity()->getObjectsIds().size(), 2u);
  EXPECT_EQ(back->pointRef(0)->getMainEntity()->index(), 5);
  ASSERT_NE(back->pointRef(3), nullptr);
  EXPECT_NE(back->pointRef(3)->getLastPointerRef(), nullptr);
}

// Groups 70 and 71 carry values other than those of a new object, so the test sees that they were
// read. The closing 999 belongs to no reference, which gives the reader a foreign group to stop
// at.
std::vector<DxfItem> dimAssocGroups(unsigned flags, const std::vector<DxfItem>& refs) {
  std::vector<DxfItem> groups = {DxfItem::ofText(100, L"AcDbDimAssoc"), DxfItem::ofInt(90, flags),
                                 DxfItem::ofInt(70, 1, "Int16"), DxfItem::ofInt(71, 2, "Int16")};
  groups.insert(groups.end(), refs.begin(), refs.end());
  groups.push_back(DxfItem::ofInt(999, 1));
  return groups;
}

// A reference with no path groups, told apart from others by its near parameter. With `chained`
// set to 1 the next reference continues this one instead of filling the next slot.
std::vector<DxfItem> refGroups(double nearParam, short chained = 0) {
  return {DxfItem::ofText(1, L"AcDbOsnapPointRef"), DxfItem::ofInt(72, 10, "Int16"),
          DxfItem::ofDouble(40, nearParam), DxfItem::ofInt(75, chained, "Int16")};
}

std::vector<DxfItem> joined(std::initializer_list<std::vector<DxfItem>> parts) {
  std::vector<DxfItem> all;
  for (const auto& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(DimAssocTest, DxfInputFillsTheSlotsItsFlagsName) {
  struct Case {
    const char* what;
    unsigned flags;
    std::vector<DxfItem> refs;
    int expected;
    std::function<void(QVDbDimAssoc*)> check;
  };
  // The flags name the slots and the references fill them in order: 6 is binary 110, so the first
  // goes to slot 1 and the second to slot 2. A slot left without a reference loses its bit, so 3
  // with one reference reads back as 1. A reference of another class is passed over with its
  // groups and uses up no slot.
  const Case cases[] = {
      {"flags 6, two references", 6, joined({refGroups(1.0), refGroups(2.0)}), 6,
       [](QVDbDimAssoc* a) {
         EXPECT_EQ(a->pointRef(1)->getNearSnapPointParam(), 1.0);
         EXPECT_EQ(a->pointRef(2)->getNearSnapPointParam(), 2.0);
       }},
      {"flags 3, one reference", 3, refGroups(1.0), 1, nullptr},
      {"a chained reference", 3, joined({refGroups(1.0, 1), refGroups(2.0), refGroups(3.0)}), 3,
       [](QVDbDimAssoc* a) {
         // Three references fill only two slots, since the second hangs on the first. Without
         // group 75 the parameter 2.0 would land in slot 1.
         ASSERT_NE(a->pointRef(0)->getLastPointerRef(), nullptr);
         EXPECT_EQ(a->pointRef(0)->getLastPointerRef()->getNearSnapPointParam(), 2.0);
         EXPECT_EQ(a->pointRef(1)->getNearSnapPointParam(), 3.0);
       }},
      {"more references than flags", 1, joined({refGroups(1.0), refGroups(2.0)}), 1,
       [](QVDbDimAssoc* a) { EXPECT_EQ(a->pointRef(0)->getNearSnapPointParam(), 1.0); }},
      {"a reference of another class", 3,
       joined({{DxfItem::ofText(1, L"Other"), DxfItem::ofDouble(40, 9.0)}, refGroups(2.0)}), 1,
       [](QVDbDimAssoc* a) { EXPECT_EQ(a->pointRef(0)->getNearSnapPointParam(), 2.0); }},
      {"path groups before any reference", 1,
       joined({{DxfItem::ofDouble(40, 9.0), DxfItem::ofInt(73, 1, "Int16")}, refGroups(2.0)}), 1,
       [](QVDbDimAssoc* a) { EXPECT_EQ(a->pointRef(0)->getNearSnapPointParam(), 2.0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* assoc = add(new QVDbDimAssoc);
    RecordingDxfFiler in(dimAssocGroups(c.flags, c.refs));
    ASSERT_EQ(assoc->dxfInFields(&in), QVDB::eOk);
    EXPECT_EQ(assoc->assocFlag(), c.expected);
    EXPECT_TRUE(assoc->isTransSpatial());
    EXPECT_EQ(assoc->rotatedDimType(), QVDbDimAssoc::kPerpendicular);
    // A row without a check holds an empty function, and calling that would throw.
    if (c.check)
      c.check(assoc);
  }
}

TEST_F(DimAssocTest, TheDxfAndXmlFormsOfANewObjectAndOfAFilledOne) {
  auto* assoc = add(new QVDbDimAssoc);
  RecordingDxfFiler empty;
  ASSERT_EQ(assoc->dxfOutFields(&empty), QVDB::eOk);
  EXPECT_EQ(after(empty.lines(), "100 String AcDbDimAssoc"),
            (Lines{"330 ObjectId null", "90 Int32 0", "70 Int16 0", "71 Int16 1"}));

  assoc->setDimObjId(first);
  assoc->setPointRef(2, intersection());
  RecordingDxfFiler out;
  ASSERT_EQ(assoc->dxfOutFields(&out), QVDB::eOk);
  // The written groups are fed back as input from the subclass marker on, so writer and reader are
  // held to the same order.
  std::vector<DxfItem> groups = qvtest::itemsFrom(out, "100 String AcDbDimAssoc", true);
  groups.push_back(DxfItem::ofInt(999, 1));
  auto* back = add(new QVDbDimAssoc);
  RecordingDxfFiler in(groups);
  ASSERT_EQ(back->dxfInFields(&in), QVDB::eOk);
  RecordingDxfFiler again;
  back->dxfOutFields(&again);
  // The two outputs are compared, which covers each written group without a getter for each one.
  EXPECT_EQ(after(again.lines(), "100 String AcDbDimAssoc"), after(out.lines(), "100 String AcDbDimAssoc"));

  qvtest::RecordingXmlFiler xml;
  assoc->WriteXmlDump(xml);
  const Lines dumped = after(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbDimAssoc code=100");
  // This has to be fatal, since the lines below index into the list.
  ASSERT_GE(dumped.size(), 4u);
  // Only slot 2 is filled, so the flags are 1 << 2, which is 4.
  EXPECT_EQ(dumped[0], "WriteInt32 AssociativityFlag=4 code=-1");
  EXPECT_EQ(dumped[1], "WriteBool TransSpace=0 code=-1");
  EXPECT_EQ(dumped[2], "WriteUInt8 RotatedDimType=1 code=-1");
}

TEST_F(DimAssocTest, PostAttachesToADimensionAndRemoveDetaches) {
  QVDbDimAssoc stray;
  QVDbObjectId id;
  // `first` comes from addObject() and not from addAligned(), and post() refuses it. The stray
  // object must stay unattached, as it lives on the stack and no database may own it.
  EXPECT_EQ(stray.post(first, id, true), QVDB::eNullObjectId);
  EXPECT_TRUE(stray.dimObjId().isNull());
  EXPECT_EQ(stray.removeDimExtDict(), QVDB::eNullObjectId);
  // A missing dimension is reported before the operation gets as far as eNotImplementedYet, the
  // answer further down once a dimension is attached.
  EXPECT_EQ(stray.updateDimension(true, false), QVDB::eNullObjectPointer);

  QVDbAlignedDimension* dim = drawing.addAligned();
  // The dimension starts without an extension dictionary, so the one found below was created by
  // post().
  ASSERT_TRUE(dim->extensionDictionary().isNull());
  // The object is on the heap because a successful post() hands it to the drawing, which then owns
  // it.
  auto* assoc = new QVDbDimAssoc;
  ASSERT_EQ(assoc->post(dim->objectId(), id, true), QVDB::eOk);
  EXPECT_EQ(id, assoc->objectId());
  EXPECT_EQ(assoc->dimObjId(), dim->objectId());
  // The two are tied both ways: the object knows its dimension by id, and the dimension lists the
  // object as a reactor and files it in its dictionary.
  EXPECT_TRUE(dim->hasPersistentReactor(id));
  auto* dictionary = dim->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForRead);
  ASSERT_NE(dictionary, nullptr);
  QVDbObjectId filed;
  ASSERT_EQ(dictionary->getAt(L"ACAD_DIMASSOC", filed), QVDB::eOk);
  EXPECT_EQ(filed, id);
  // The dimension block is never rebuilt.
  EXPECT_EQ(assoc->updateDimension(true, false), QVDB::eNotImplementedYet);
  EXPECT_EQ(assoc->removeDimExtDict(), QVDB::eOk);
  // The dictionary opened earlier is still there to be asked; what is taken out is its entry.
  EXPECT_FALSE(dictionary->has(QVDB::String(L"ACAD_DIMASSOC")));
}

TEST_F(DimAssocTest, TheGeometryOperationsAreNotImplemented) {
  QVDbDimAssoc assoc;
  QVDbOSnapPointerRef ref;
  QVGePoint3d point;
  QVDbObjectIdArray ids;
  // The cast on the null pointer selects the overload that takes a dimension. The arguments are
  // null or empty, as the calls are expected to throw before using them.
  const std::function<void()> calls[] = {
      [&] { assoc.startCmdWatcher(); },
      [&] { assoc.isAllGeomErased(); },
      [&] { assoc.removeAssociativity(true); },
      [&] { assoc.updateDimension(static_cast<QVDbAlignedDimension*>(nullptr), &point, true); },
      [&] { assoc.modifiedGraphics(nullptr); },
      [&] { ref.evalPoint(point); },
      [&] { ref.dxfInFields(nullptr); },
      [&] { ref.updateDueToMirror(true); },
  };
  for (const auto& call : calls)
    EXPECT_THROW(call(), std::logic_error);
  // This one stands outside the loop because it throws a runtime_error, which is not a kind of
  // logic_error.
  EXPECT_THROW(QVDbPointRef::pseudoConstructor(), std::runtime_error);
}

}  // namespace
