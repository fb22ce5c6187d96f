// System variables by name: the header-backed entries, their kinds and
// setters, and the quasi variables that take the place of some of them.
#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxDictionary.h>
#include <QV/Base/RxDictionaryIterator.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SysVarInfo.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>

#include "Database/DatabaseImpl.h"
#include "Database/SysVarTable.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Node = std::unique_ptr<resbuf, decltype(&relRb)>;

// The deleter is relRb, so a node is released when its Node goes out of scope, also when a failed
// ASSERT or an exception leaves the test early.
Node node(int code) { return Node(newRb(code), &relRb); }

// The code and the value slot are set independently of each other: the caller has to pass a code
// whose value lies in the 16-bit slot, as 1070 does.
Node int16Node(int code, short value) {
  Node rb = node(code);
  rb->resval.rint16 = value;
  return rb;
}

// As int16Node, but for the 32-bit slot, used here with code 1071. Variables of fewer bits are set
// from it too, to see what is cut off.
Node int32Node(int code, int value) {
  Node rb = node(code);
  rb->resval.rint32 = value;
  return rb;
}

// Code 1040 is the kind the real variables take; for variables of other kinds the same node serves
// as the wrong value.
Node realNode(double value) {
  Node rb = node(1040);
  ResBufHelper::setDouble(rb.get(), value);
  return rb;
}

// Code 1000 marks a text value. The node is also handed to numeric variables, which have to refuse
// it even when the text reads as a number, such as "1.0".
Node textNode(const wchar_t* text) {
  Node rb = node(1000);
  ResBufHelper::setString(rb.get(), QVDB::String(text));
  return rb;
}

// An object id crosses as the hexadecimal text of its handle under code 1005. The getters of id
// variables answer in the same form, so a node from get can go straight back into set.
Node handleNode(const wchar_t* hex) {
  Node rb = node(1005);
  ResBufHelper::setString(rb.get(), QVDB::String(hex));
  return rb;
}

// The handle as upper-case hexadecimal text.
QVDB::String hexOf(const QVDbObjectId& id) {
  // A 64-bit handle has at most 16 hexadecimal digits, so 24 characters leave room for the
  // terminator. The handle is first turned into its 64-bit integer and then into the exact type
  // that %llX expects.
  wchar_t text[24];
  std::swprintf(text, 24, L"%llX", static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
  return QVDB::String(text);
}

// Gives the exception's text, or a fixed marker when nothing is thrown, so a missing exception
// shows up as a text mismatch in the comparing EXPECT_EQ. Only exceptions derived from
// std::exception are caught; others end the test.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// The operation is the accessor's name, not the variable's: "setQVar_CTAB" gives "The method or
// operation 'setQVar_CTAB' is not implemented."
std::string notImplemented(const char* operation) {
  return std::string("The method or operation '") + operation + "' is not implemented.";
}

// The tests read and write variables by name through the public database calls and look into the
// header directly. That separates what a setter stored from what the getter reports.
class SysVars : public ::testing::Test {
 protected:
  QVDbDatabaseHeader& header() { return QVDbDatabaseImpl::getImpl(&db)->header(); }
  // The caller owns the node that getSysVar returns. For an unknown name it is null, and a null
  // Node never calls its deleter.
  Node get(const wchar_t* name) const { return Node(db.getSysVar(QVDB::String(name)), &relRb); }
  // The node is only lent: the Node keeps it, so a value read earlier can be set again later. An
  // empty Node passes a null pointer, which the refusal test relies on.
  void set(const wchar_t* name, const Node& value) { db.setSysVar(QVDB::String(name), value.get()); }

  // Members are initialised in the order they are declared, so this has to stay above db: the
  // object classes must be registered before the database is constructed.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  // The tests count on this database having a current layer and a current text style from the
  // start; with null ids the id tests would stop at their first assertions.
  QVDbDatabase db{true, false};
};

// Works on a dictionary of its own, so the count is that of the header variables alone and the
// removals at the end leave the global dictionary as it is.
TEST(SysVarDictionary, HoldsTheHeaderVariablesWithEightReadOnly) {
  QVRxDictionary dictionary;
  QVSysVars::registerHeaderVariables(dictionary);
  EXPECT_EQ(dictionary.numEntries(), 272u);
  unsigned readOnly = 0;
  std::unique_ptr<QVRxDictionaryIterator> it(dictionary.newIterator(QVDB::kDictCollated));
  for (; !it->done(); it->next()) {
    const QVDB::String key = it->key();
    // Lookup is exact about case, so a key with a lower-case letter could not be found under the
    // upper-case name.
    for (wchar_t c : std::wstring(key.c_str()))
      EXPECT_FALSE(std::iswlower(c)) << key.c_str();
    auto* entry = dynamic_cast<QVSysVarInfo*>(it->object());
    ASSERT_NE(entry, nullptr) << key.c_str();
    EXPECT_NE(entry->getter, nullptr);
    EXPECT_EQ(entry->evaluationHook, nullptr);
    // An entry without a setter is what makes a variable read-only; the getter has to be there in
    // each entry.
    if (entry->setter == nullptr)
      ++readOnly;
  }
  EXPECT_EQ(readOnly, 8u);
  for (const wchar_t* name : {L"DIMADEC", L"DIMALTMZS", L"DIMTXTDIRECTION", L"TDUCREATE", L"CETRANSPARENCY"})
    EXPECT_TRUE(dictionary.has(name)) << name;
  // The creation time is a key only as TDUCREATE, although the header field behind it is
  // m_TDCREATE. The lower-case "dimadec" fails because has() does not fold case.
  for (const wchar_t* name : {L"TDCREATE", L"TDUPDATE", L"dimadec"})
    EXPECT_FALSE(dictionary.has(name)) << name;
  // A dictionary leaves its entries to their owner.
  std::vector<QVDB::String> keys;
  // The keys are gathered first and the entries removed afterwards, since removing during the walk
  // would change the dictionary under its iterator.
  std::unique_ptr<QVRxDictionaryIterator> all(dictionary.newIterator(QVDB::kDictCollated));
  for (; !all->done(); all->next())
    keys.push_back(all->key());
  all.reset();
  // remove hands back the entry it took out, and deleting that result frees it; without this loop
  // the 272 entries would leak.
  for (const QVDB::String& key : keys)
    delete dictionary.remove(key.c_str());
}

TEST_F(SysVars, StartUpLeavesTheHeaderAndQuasiVariablesUnderTheirNames) {
  QVRxDictionary* dictionary = qvrxSysVar();
  ASSERT_NE(dictionary, nullptr);
  // The dictionary is one object reached in two ways, through qvrxSysVar and through the system
  // registry, so an entry added on one path is seen on the other.
  EXPECT_EQ(QVDbCoreModule::sysRegistry()->at(L"QVDB_SYSVARDICT"), dictionary);
  // 272 header variables and 92 quasi ones, five names shared.
  EXPECT_EQ(dictionary->numEntries(), 359u);
  // Start-up has registered the quasi variables already. Calling this again must add nothing: 272
  // + 92 - 5 shared names stays 359.
  initQuasiVars();
  EXPECT_EQ(dictionary->numEntries(), 359u);
}

// Each kind of header variable: set through its name, read back through it
// with the kind's code, and stored in the header.
struct KindCase {
  const wchar_t* name;
  // The code the getter must answer with. It can differ from the code of the value given:
  // ORTHOMODE is set from a 1070 node and answers with 1071.
  int code;
  std::function<Node()> value;
  std::function<bool(const resbuf*)> readsBack;
  // Looks at the header field itself. It is null for the cases that are checked through the getter
  // alone, such as the DIM variables.
  std::function<bool(const QVDbDatabaseHeader&)> stored;
};

// Each case makes its value, sets it by name, gets a new node by the same name and checks that
// node's code and value before looking at the header. A new kind of variable needs one more row
// here.
TEST_F(SysVars, EveryKindRoundTripsThroughItsName) {
  const KindCase cases[] = {
      {L"ANGBASE", 1040, [] { return realNode(0.75); },
       [](const resbuf* rb) { return ResBufHelper::getDouble(rb) == 0.75; },
       [](const QVDbDatabaseHeader& h) { return h.m_ANGBASE == 0.75; }},
      {L"DIMSCALE", 1040, [] { return realNode(2.5); },
       [](const resbuf* rb) { return ResBufHelper::getDouble(rb) == 2.5; }, nullptr},
      {L"ORTHOMODE", 1071, [] { return int16Node(1070, 1); },
       [](const resbuf* rb) { return rb->resval.rint32 == 1; },
       [](const QVDbDatabaseHeader& h) { return h.m_ORTHOMODE; }},
      {L"DIMTIH", 1071, [] { return int16Node(1070, 0); },
       [](const resbuf* rb) { return rb->resval.rint32 == 0; }, nullptr},
      {L"ATTMODE", 1070, [] { return int16Node(1070, 2); },
       [](const resbuf* rb) { return rb->resval.rint16 == 2; },
       [](const QVDbDatabaseHeader& h) { return h.m_ATTMODE == 2; }},
      {L"DIMADEC", 1070, [] { return int16Node(1070, 3); },
       [](const resbuf* rb) { return rb->resval.rint16 == 3; }, nullptr},
      {L"ISOLINES", 1070, [] { return int16Node(1070, 12); },
       [](const resbuf* rb) { return rb->resval.rint16 == 12; },
       [](const QVDbDatabaseHeader& h) { return h.m_ISOLINES == 12; }},
      {L"ANNOTATIVEDWG", 1070, [] { return int16Node(1070, -3); },
       [](const resbuf* rb) { return rb->resval.rint16 == -3; },
       [](const QVDbDatabaseHeader& h) { return h.m_ANNOTATIVEDWG == -3; }},
      {L"DIMZIN", 1070, [] { return int16Node(1070, 8); },
       [](const resbuf* rb) { return rb->resval.rint16 == 8; }, nullptr},
      {L"INSUNITS", 1070, [] { return int16Node(1070, 4); },
       [](const resbuf* rb) { return rb->resval.rint16 == 4; },
       [](const QVDbDatabaseHeader& h) { return h.m_INSUNITS == 4; }},
      {L"HYPERLINKBASE", 1000, [] { return textNode(L"http://example/"); },
       [](const resbuf* rb) { return *ResBufHelper::getString(rb) == QVDB::String(L"http://example/"); },
       [](const QVDbDatabaseHeader& h) { return h.m_HYPERLINKBASE == QVDB::String(L"http://example/"); }},
      {L"DIMPOST", 1000, [] { return textNode(L"<> mm"); },
       [](const resbuf* rb) { return *ResBufHelper::getString(rb) == QVDB::String(L"<> mm"); }, nullptr},
      {L"CECOLOR", 1070, [] { return int16Node(1070, 5); },
       [](const resbuf* rb) { return rb->resval.rint16 == 5; },
       [](const QVDbDatabaseHeader& h) { return h.m_CECOLOR.colorIndex() == 5; }},
      {L"HPORIGIN", 1010,
       [] {
         // The point goes in with three coordinates and is read back with two: (1.5, -2.0, 0.0) is
         // stored as (1.5, -2.0).
         Node rb = node(1010);
         ResBufHelper::set3DPoint(rb.get(), QVGePoint3d(1.5, -2.0, 0.0));
         return rb;
       },
       [](const resbuf* rb) { return ResBufHelper::get2DPoint(rb) == QVGePoint2d(1.5, -2.0); },
       [](const QVDbDatabaseHeader& h) { return h.m_HPORIGIN == QVGePoint2d(1.5, -2.0); }},
      {L"CETRANSPARENCY", 1071, [] { return int32Node(1071, 0x02000040); },
       [](const resbuf* rb) { return static_cast<unsigned>(rb->resval.rint32) == 0x02000040u; },
       [](const QVDbDatabaseHeader& h) { return h.m_CETRANSPARENCY.value() == 0x02000040u; }},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(QVDB::String(c.name).c_str());
    const Node value = c.value();
    set(c.name, value);
    const Node back = get(c.name);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->restype, c.code);
    EXPECT_TRUE(c.readsBack(back.get()));
    // Calling an empty std::function throws std::bad_function_call, so cases without a header
    // check are skipped.
    if (c.stored) {
      EXPECT_TRUE(c.stored(header()));
    }
  }
}

// Setting a read-only variable is silent: the call returns normally and the value stays. An
// exception from one of the set calls below would fail the test.
TEST_F(SysVars, ReadOnlyVariablesAnswerButKeepTheirValue) {
  // There is no way in through the name, so the value is put into the header directly. It comes
  // back in the 64-bit slot, not in the 16-bit or 32-bit one.
  header().m_REQUIREDVERSIONS = 0x1234;
  const Node versions = get(L"REQUIREDVERSIONS");
  ASSERT_NE(versions, nullptr);
  EXPECT_EQ(versions->resval.rint64, 0x1234);

  const Node created = get(L"TDUCREATE");
  ASSERT_NE(created, nullptr);
  const std::int64_t* when = ResBufHelper::getDateTime(created.get());
  ASSERT_NE(when, nullptr);
  // The header's date is passed through a node as well, so both sides of the comparison have gone
  // through the same conversion from a date to a 64-bit value.
  Node reference = node(5000);
  ResBufHelper::setValue<QVDbDate>(reference.get(), header().m_TDCREATE);
  EXPECT_EQ(*when, *ResBufHelper::getDateTime(reference.get()));

  const QVDbDate inDrawing = header().m_TDINDWG;
  set(L"TDINDWG", created);
  EXPECT_TRUE(header().m_TDINDWG == inDrawing);
  // The opposite of the present value is offered below; offering the same value would pass even if
  // the setter wrote it.
  const bool styleMode = header().m_PSTYLEMODE;
  set(L"PSTYLEMODE", int16Node(1070, styleMode ? 0 : 1));
  EXPECT_EQ(header().m_PSTYLEMODE, styleMode);
  const auto codePage = header().m_DWGCODEPAGE;
  set(L"DWGCODEPAGE", int16Node(1070, 3));
  EXPECT_EQ(header().m_DWGCODEPAGE, codePage);
}

// An unknown name is no error: get answers null and set returns without a change. This differs
// from a known name given a wrong value, which throws.
TEST_F(SysVars, NamesAreExactAndUnknownNamesDoNothing) {
  EXPECT_NE(get(L"ANGBASE"), nullptr);
  EXPECT_EQ(get(L"angbase"), nullptr);
  EXPECT_EQ(get(L""), nullptr);
  EXPECT_EQ(get(L"NOSUCHVARIABLE"), nullptr);
  const double before = db.angbase();
  set(L"angbase", realNode(1.0));
  set(L"NOSUCHVARIABLE", realNode(1.0));
  EXPECT_EQ(db.angbase(), before);
}

// A 32-bit node is accepted for a narrower variable and cut down to its width, where a text node
// would be refused.
TEST_F(SysVars, IntegerSettersTakeTheLowBitsOfTheValue) {
  // 70000 is 0x11170: the 16-bit variable keeps 0x1170.
  set(L"ATTMODE", int32Node(1071, 70000));
  // 70000 - 65536 = 4464, the decimal form of 0x1170.
  EXPECT_EQ(header().m_ATTMODE, 4464);
  set(L"DIMZIN", int32Node(1071, 0x1FF));
  // This variable keeps 8 bits: 0x1FF (511) loses its ninth bit and becomes 0xFF (255).
  EXPECT_EQ(header().m_DIMZIN, 0xFF);
}

TEST_F(SysVars, IdVariablesCrossAsHandlesOfThisDatabase) {
  const QVDbObjectId layer = db.clayer();
  ASSERT_FALSE(layer.isNull());
  const Node current = get(L"CLAYER");
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->restype, 1005);
  EXPECT_EQ(*ResBufHelper::getString(current.get()), hexOf(layer));
  set(L"CLAYER", current);
  EXPECT_EQ(db.clayer(), layer);
  set(L"CLAYER", handleNode(L"FFFFF"));
  // A well-formed handle that names no object in this database is accepted and leaves a null id.
  // The former layer is not kept.
  EXPECT_TRUE(db.clayer().isNull());
}

// A value of another kind than the variable's is refused before it is read:
// a number is never taken for a string pointer, a layer never becomes the
// text style.
TEST_F(SysVars, ValuesOfAnotherKindAreRefusedAndChangeNothing) {
  // The values are taken before the refused calls and compared after all of them, so a setter that
  // writes first and throws later would be caught.
  const QVDbObjectId layer = db.clayer();
  const QVDbObjectId style = db.textstyle();
  ASSERT_FALSE(style.isNull());
  const double angbase = db.angbase();
  const QVDB::String base = header().m_HYPERLINKBASE;
  const struct {
    const wchar_t* name;
    std::function<Node()> value;
  } cases[] = {
      {L"HYPERLINKBASE", [] { return int32Node(1071, 0x41414141); }},
      {L"HYPERLINKBASE", [] { return realNode(1.0); }},
      {L"ANGBASE", [] { return textNode(L"1.0"); }},
      {L"CLAYER", [] { return realNode(16.0); }},
      {L"DIMBLK", [] { return int16Node(1070, 1); }},
      {L"ATTMODE", [] { return textNode(L"1"); }},
      {L"HPORIGIN", [] { return realNode(1.0); }},
      {L"CLAYER", [] { return Node(nullptr, &relRb); }},
      {L"ANGBASE", [] { return Node(nullptr, &relRb); }},
  };
  for (const auto& c : cases) {
    // The value is made outside EXPECT_THROW, so an exception while building the node cannot pass
    // for the setter's refusal.
    const Node value = c.value();
    EXPECT_THROW(set(c.name, value), std::invalid_argument) << QVDB::String(c.name).c_str();
  }
  // The text style's id names a layer.
  Node layerHandle = handleNode(hexOf(layer).c_str());
  // The node has the right code and its handle names an existing object, but that object is a
  // layer. The setter therefore has to check the class of the object, beyond the kind of the
  // value.
  EXPECT_THROW(set(L"TEXTSTYLE", layerHandle), std::invalid_argument);
  EXPECT_EQ(db.clayer(), layer);
  EXPECT_EQ(db.textstyle(), style);
  EXPECT_EQ(db.angbase(), angbase);
  EXPECT_EQ(header().m_HYPERLINKBASE, base);
}

TEST_F(SysVars, ColourIndexesOutsideTheRangeBecomeZero) {
  // 257 is the largest index kept here, while 300 and -1 are stored as 0 without an exception. The
  // stored type is unsigned, so a plain conversion of -1 would have given 65535.
  const struct {
    short given;
    unsigned short stored;
  } cases[] = {{5, 5}, {257, 257}, {300, 0}, {-1, 0}};
  for (const auto& c : cases) {
    set(L"CECOLOR", int16Node(1070, c.given));
    EXPECT_EQ(header().m_CECOLOR.colorIndex(), c.stored) << c.given;
  }
  QVCmColor whole;
  whole.setColorIndex(7);
  // Besides a plain index under 1070, the variable takes a whole colour under code 5011.
  Node colour = node(5011);
  ResBufHelper::setColor(colour.get(), whole);
  set(L"CECOLOR", colour);
  EXPECT_EQ(header().m_CECOLOR.colorIndex(), 7);
  // The refusal is recognised by the message of ResBufHelper, which is compared letter for letter.
  // The colour set just before has to survive it.
  EXPECT_EQ(thrownText([&] { set(L"CECOLOR", textNode(L"5")); }), "invlalid use of get method of ResBufHelper");
  EXPECT_EQ(header().m_CECOLOR.colorIndex(), 7);
}

// --- quasi variables

TEST_F(SysVars, TextSizeStyleAndAnnotationSwitchActOnTheHeader) {
  // The code read differs from the code that can be set: TEXTSIZE answers with 5001 and still
  // accepts a real under 1040.
  const Node size = get(L"TEXTSIZE");
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->restype, 5001);
  EXPECT_EQ(ResBufHelper::getDouble(size.get()), db.textsize());
  set(L"TEXTSIZE", realNode(3.5));
  EXPECT_EQ(db.textsize(), 3.5);

  // This node is kept as the way back: after the unknown handle has made the style null, setting
  // the node again restores the first style.
  const Node style = get(L"TEXTSTYLE");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->restype, 1005);
  EXPECT_EQ(*ResBufHelper::getString(style.get()), hexOf(db.textstyle()));
  const QVDbObjectId standard = db.textstyle();
  set(L"TEXTSTYLE", handleNode(L"FFFFF"));
  EXPECT_TRUE(db.textstyle().isNull());
  set(L"TEXTSTYLE", style);
  EXPECT_EQ(db.textstyle(), standard);

  // Set to true first, so the result does not hang on the default. The getter answers in the
  // 32-bit slot, while the setter below is given a 16-bit value.
  header().m_ANNOALLVISIBLE = true;
  const Node visible = get(L"ANNOALLVISIBLE");
  ASSERT_NE(visible, nullptr);
  EXPECT_EQ(visible->resval.rint32, 1);
  set(L"ANNOALLVISIBLE", int16Node(1070, 0));
  EXPECT_FALSE(header().m_ANNOALLVISIBLE);
}

TEST_F(SysVars, LoginNameIsAlwaysEmptyAndReadOnly) {
  // The second round reads after the first has tried to set a name, and so proves that the attempt
  // changed nothing.
  for (int round = 0; round < 2; ++round) {
    const Node name = get(L"LOGINNAME");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->restype, 5005);
    EXPECT_EQ(*ResBufHelper::getString(name.get()), QVDB::String());
    set(L"LOGINNAME", textNode(L"someone"));
  }
}

struct FrameCase {
  const wchar_t* name;
  // The value in a newly made database, read before the test sets anything.
  short initial;
  // Reads the stored value past the getter. A function is needed because PDFFRAME is kept by the
  // database implementation and the others in its header.
  std::function<int(const QVDbDatabase&)> stored;
};

TEST_F(SysVars, FrameVariablesTakeOnlyZeroToTwo) {
  const FrameCase cases[] = {
      {L"PDFFRAME", 1, [](const QVDbDatabase& d) { return QVDbDatabaseImpl::getImpl(&d)->pdfFrame(); }},
      {L"XCLIPFRAME", 2, [](const QVDbDatabase& d) { return QVDbDatabaseImpl::getImpl(&d)->header().m_XCLIPFRAME; }},
      {L"DWFFRAME", 2, [](const QVDbDatabase& d) { return QVDbDatabaseImpl::getImpl(&d)->header().m_DWFFRAME; }},
      {L"DGNFRAME", 2, [](const QVDbDatabase& d) { return QVDbDatabaseImpl::getImpl(&d)->header().m_DGNFRAME; }},
      {L"POINTCLOUDCLIPFRAME", 2,
       [](const QVDbDatabase& d) { return QVDbDatabaseImpl::getImpl(&d)->header().m_POINTCLOUDCLIPFRAME; }},
      {L"WIPEOUTFRAME", 1,
       [](const QVDbDatabase& d) { return QVDbDatabaseImpl::getImpl(&d)->header().m_WIPEOUTFRAME; }},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(QVDB::String(c.name).c_str());
    // This must come before the first set, or the initial value would be lost.
    const Node first = get(c.name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->restype, 1070);
    EXPECT_EQ(first->resval.rint16, c.initial);
    // The value slot is read whatever the node's code.
    set(c.name, int32Node(1071, 0));
    EXPECT_EQ(c.stored(db), 0);
    set(c.name, int16Node(1070, 2));
    EXPECT_EQ(get(c.name)->resval.rint16, 2);
    // 3 and -1 lie just outside the range at either end. EXPECT_THROW also accepts derived types,
    // so std::invalid_argument would satisfy it as well.
    for (short wrong : {3, -1}) {
      EXPECT_THROW(set(c.name, int16Node(1070, wrong)), std::logic_error) << wrong;
      // The 2 set before the loop must still be there, so the range is checked before the value is
      // stored.
      EXPECT_EQ(c.stored(db), 2) << wrong;
    }
  }
}

// These names are in the dictionary, so reading them throws where an unknown name would give null.
// The message carries the name of the accessor.
TEST_F(SysVars, QuasiVariablesWithoutAccessorsFailAsNotImplemented) {
  const struct {
    const wchar_t* name;
    const char* getter;
  } cases[] = {{L"BACKZ", "getQVar_BACKZ"}, {L"CTAB", "getQVar_CTAB"}, {L"DWGNAME", "getQVar_DWGNAME"},
               {L"VSEDGES", "getQVar_VSEDGES"}, {L"FRAME", "getQVar_FRAME"}};
  for (const auto& c : cases)
    EXPECT_EQ(thrownText([&] { get(c.name); }), notImplemented(c.getter)) << c.getter;
  // Read-only: setting does nothing.
  set(L"BACKZ", realNode(1.0));
  // CTAB has a setter that throws under its own name, whereas the set of BACKZ above has to return
  // without an exception.
  EXPECT_EQ(thrownText([&] { set(L"CTAB", textNode(L"Model")); }), notImplemented("setQVar_CTAB"));
}

}  // namespace
