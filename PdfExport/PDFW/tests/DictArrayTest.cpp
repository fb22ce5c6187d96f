// Dictionaries (with and without a stream), arrays and the ownership rules:
// which container frees which object and how it is written.
#include "support/PdfwTestSupport.h"

#include <string>

namespace {

using pdfwtest::MMgrFixture;
using pdfwtest::Written;

// Each test gets its own cross-reference table on top of the fixture's memory manager. Direct
// containers are freed by the test that made them, while objects added to xref_ live until
// TearDown frees the table, so a test must not free those by hand.
class ContainerTest : public MMgrFixture {
 protected:
  void SetUp() override {
    // The base setup comes first because the table is allocated through mmgr_.
    MMgrFixture::SetUp();
    xref_ = PDFW_Xref_New(mmgr_, 0);
    ASSERT_NE(xref_, nullptr);
  }
  void TearDown() override {
    // The table was allocated through mmgr_, so it is released before the base fixture is torn
    // down.
    PDFW_Xref_Free(xref_);
    MMgrFixture::TearDown();
  }

  PDFW_Xref xref_ = nullptr;
};

TEST_F(ContainerTest, DictionaryIsWrittenInInsertionOrder) {
  PDFW_Dict dict = PDFW_Dict_New(mmgr_);
  PDFW_Dict_AddName(dict, "Type", "Font");
  PDFW_Dict_AddName(dict, "Subtype", "TrueType");
  EXPECT_EQ(Written(mmgr_, dict), "<<\n/Type /Font\n/Subtype /TrueType\n>>");
  PDFW_Dict_Free(dict);

  PDFW_Dict empty = PDFW_Dict_New(mmgr_);
  EXPECT_EQ(Written(mmgr_, empty), "<<\n>>");
  PDFW_Dict_Free(empty);
}

TEST_F(ContainerTest, SameKeyKeepsTheFirstPlaceWithTheLastValue) {
  PDFW_Dict dict = PDFW_Dict_New(mmgr_);
  PDFW_Dict_AddNumber(dict, "A", 1);
  PDFW_Dict_AddNumber(dict, "B", 1);
  // The second value for A replaces the first in its slot: the count stays 2 and A is still
  // written ahead of B. The replacement may be of another class, here a real in place of a number.
  PDFW_Dict_AddReal(dict, "A", 2.5f);
  EXPECT_EQ(dict->list->count, 2u);
  EXPECT_EQ(Written(mmgr_, dict), "<<\n/A 2.5\n/B 1\n>>");
  PDFW_Dict_Free(dict);
}

TEST_F(ContainerTest, KeysAreCutTo127Characters) {
  PDFW_Dict dict = PDFW_Dict_New(mmgr_);
  // Both adds pass 200 characters and are stored under the same 127, so the second replaces the
  // first and one element remains. The lookup with the full 200 characters still finds it, so
  // searching has to apply the same cut as storing.
  const std::string key(200, 'k');
  PDFW_Dict_AddNumber(dict, key.c_str(), 1);
  PDFW_Dict_AddNumber(dict, key.c_str(), 2);
  ASSERT_EQ(dict->list->count, 1u);
  auto element = static_cast<PDFW_DictElement>(PDFW_List_ItemAt(dict->list, 0));
  EXPECT_EQ(std::string(element->key), std::string(127, 'k'));
  EXPECT_NE(PDFW_Dict_GetItem(dict, key.c_str(), PDFW_OCLASS_NUMBER), nullptr);
  PDFW_Dict_Free(dict);
}

TEST_F(ContainerTest, AnObjectBelongsToOneContainer) {
  PDFW_Dict first = PDFW_Dict_New(mmgr_);
  PDFW_Dict second = PDFW_Dict_New(mmgr_);
  PDFW_Name name = PDFW_Name_New(mmgr_, "Shared");
  ASSERT_EQ(PDFW_Dict_Add(first, "N", name), PDFW_OK);
  // The name already belongs to the first dictionary. A refused add must leave it untouched,
  // because the first one still writes it below and frees it at the end.
  EXPECT_EQ(PDFW_Dict_Add(second, "N", name), PDFW_ERR_INVALID_OBJECT);
  EXPECT_EQ(error_.error_no, PDFW_ERR_INVALID_OBJECT);
  PDFW_Error_Reset(&error_);
  PDFW_Array array = PDFW_Array_New(mmgr_);
  EXPECT_EQ(PDFW_Array_Add(array, name), PDFW_ERR_INVALID_OBJECT);
  // A recorded error blocks writing into memory streams.
  PDFW_Error_Reset(&error_);
  EXPECT_EQ(Written(mmgr_, first), "<<\n/N /Shared\n>>");
  EXPECT_EQ(Written(mmgr_, second), "<<\n>>");
  PDFW_Dict_Free(first);
  PDFW_Dict_Free(second);
  PDFW_Array_Free(array);
}

TEST_F(ContainerTest, NullObjectsKeepTheConstructorsCode) {
  PDFW_Dict dict = PDFW_Dict_New(mmgr_);
  // The name constructor fails first, and its own code reaches the caller instead of the general
  // code for a null object.
  EXPECT_EQ(PDFW_Dict_AddName(dict, "N", ""), PDFW_ERR_NAME_EMPTY);
  EXPECT_EQ(error_.error_no, PDFW_ERR_NAME_EMPTY);
  PDFW_Error_Reset(&error_);
  // Here no constructor has recorded anything before the null arrives, so the add itself supplies
  // the code.
  EXPECT_EQ(PDFW_Dict_Add(dict, "N", nullptr), PDFW_ERR_INVALID_OBJECT);
  EXPECT_EQ(error_.error_no, PDFW_ERR_INVALID_OBJECT);
  PDFW_Error_Reset(&error_);
  // The number is created inside the call and no pointer to it is kept, so the test has no way to
  // free it after the refusal.
  EXPECT_EQ(PDFW_Dict_Add(dict, nullptr, PDFW_Number_New(mmgr_, 1)), PDFW_ERR_INVALID_OBJECT);
  EXPECT_EQ(dict->list->count, 0u);
  PDFW_Dict_Free(dict);
}

TEST_F(ContainerTest, IndirectObjectsAreReferencedAndOutliveTheirContainers) {
  PDFW_Dict target = PDFW_Dict_New(mmgr_);
  // As the first object in the table, target gets number 1, and containers from then on write it
  // as 1 0 R instead of its content.
  ASSERT_EQ(PDFW_Xref_Add(xref_, target), PDFW_OK);
  PDFW_Array array = PDFW_Array_New(mmgr_);
  ASSERT_EQ(PDFW_Array_Add(array, target), PDFW_OK);
  PDFW_Array_AddNumber(array, 3);
  EXPECT_EQ(Written(mmgr_, array), "[ 1 0 R 3 ]");
  PDFW_Array_Free(array);
  // Still alive: the table releases it.
  EXPECT_EQ(target->header.obj_class, PDFW_OCLASS_DICT);

  PDFW_Dict dict = PDFW_Dict_New(mmgr_);
  PDFW_Dict_Add(dict, "T", target);
  EXPECT_EQ(PDFW_Dict_GetItem(dict, "T", PDFW_OCLASS_DICT), target);
  EXPECT_STREQ(PDFW_Dict_GetKeyByObj(dict, target), "T");
  EXPECT_EQ(PDFW_Dict_GetKeyByObj(dict, array), nullptr);
  EXPECT_EQ(PDFW_Dict_RemoveElement(dict, "T"), PDFW_OK);
  // A second removal is answered by the return code alone. Nothing is recorded in error_, so a
  // caller may try to remove a key without knowing whether it exists.
  EXPECT_EQ(PDFW_Dict_RemoveElement(dict, "T"), PDFW_ERR_DICT_ITEM_NOT_FOUND);
  EXPECT_EQ(error_.error_no, PDFW_OK);
  PDFW_Dict_Free(dict);
}

TEST_F(ContainerTest, LookupsRecordWrongClassesOnly) {
  PDFW_Dict dict = PDFW_Dict_New(mmgr_);
  PDFW_Dict_AddNumber(dict, "N", 5);
  EXPECT_EQ(PDFW_Dict_GetItem(dict, "Missing", PDFW_OCLASS_NUMBER), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_OK);
  // A missing key is an ordinary answer and leaves error_ alone, but an entry of another class is
  // recorded. Both return null, so only error_ tells them apart.
  EXPECT_EQ(PDFW_Dict_GetItem(dict, "N", PDFW_OCLASS_NAME), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_DICT_ITEM_CLASS);
  PDFW_Error_Reset(&error_);

  PDFW_Array array = PDFW_Array_New(mmgr_);
  PDFW_Array_AddName(array, "X");
  EXPECT_NE(PDFW_Array_GetItem(array, 0, PDFW_OCLASS_NAME), nullptr);
  // Arrays are stricter than dictionaries: an index past the end is recorded too. No reset
  // follows, and the next check shows that a later error replaces the code recorded before it.
  EXPECT_EQ(PDFW_Array_GetItem(array, 1, PDFW_OCLASS_NAME), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_ARRAY_ITEM_NOT_FOUND);
  EXPECT_EQ(PDFW_Array_GetItem(array, 0, PDFW_OCLASS_NUMBER), nullptr);
  EXPECT_EQ(error_.error_no, PDFW_ERR_ARRAY_ITEM_CLASS);
  PDFW_Array_Free(array);
  PDFW_Dict_Free(dict);
}

TEST_F(ContainerTest, ContainersRefuseBeyondTheirLimits) {
  PDFW_Dict dict = PDFW_Dict_New(mmgr_);
  // The keys K0 to K4094 are all different, so each one adds an element. A repeated key would
  // replace a value and never reach the limit.
  for (int i = 0; i < 4095; ++i)
    ASSERT_EQ(PDFW_Dict_AddNumber(dict, ("K" + std::to_string(i)).c_str(), i), PDFW_OK);
  EXPECT_EQ(PDFW_Dict_AddNumber(dict, "One more", 1), PDFW_ERR_DICT_FULL);
  EXPECT_EQ(error_.error_no, PDFW_ERR_DICT_FULL);
  PDFW_Error_Reset(&error_);
  PDFW_Dict_Free(dict);

  PDFW_Array array = PDFW_Array_New(mmgr_);
  for (int i = 0; i < 32767; ++i)
    ASSERT_EQ(PDFW_Array_AddNumber(array, i), PDFW_OK);
  // Item 32768 is refused and the count stays at 32767, so a failed add leaves the array as it
  // was.
  EXPECT_EQ(PDFW_Array_AddNumber(array, 1), PDFW_ERR_ARRAY_FULL);
  EXPECT_EQ(error_.error_no, PDFW_ERR_ARRAY_FULL);
  EXPECT_EQ(PDFW_Array_Items(array), 32767u);
  PDFW_Array_Free(array);
}

TEST_F(ContainerTest, ArraysInsertBeforeTheirTarget) {
  PDFW_Array array = PDFW_Array_New(mmgr_);
  EXPECT_EQ(Written(mmgr_, array), "[ ]");
  // An empty array has no target: the object is released (the sanitizer
  // build would report it otherwise).
  EXPECT_EQ(PDFW_Array_Insert(array, array, PDFW_Number_New(mmgr_, 1)), PDFW_ERR_ITEM_NOT_FOUND);
  EXPECT_EQ(error_.error_no, PDFW_OK);

  PDFW_Dict page = PDFW_Dict_New(mmgr_);
  PDFW_Xref_Add(xref_, page);
  PDFW_Array_AddName(array, "A");
  PDFW_Array_Add(array, page);
  // The array goes from A, page to A, B, page, and the next insert puts 0 in front of A. The
  // target is found by its pointer, which is why the name is fetched from the array first.
  ASSERT_EQ(PDFW_Array_Insert(array, page, PDFW_Name_New(mmgr_, "B")), PDFW_OK);
  auto first = static_cast<PDFW_Name>(PDFW_Array_GetItem(array, 0, PDFW_OCLASS_NAME));
  ASSERT_EQ(PDFW_Array_Insert(array, first, PDFW_Number_New(mmgr_, 0)), PDFW_OK);
  EXPECT_EQ(Written(mmgr_, array), "[ 0 /A /B 1 0 R ]");
  // Clearing empties the array but keeps it usable. The page is an indirect object, so the table
  // frees it and not the array.
  PDFW_Array_Clear(array);
  EXPECT_EQ(PDFW_Array_Items(array), 0u);
  PDFW_Array_Free(array);
}

TEST_F(ContainerTest, BoxesAndPointsAreArraysOfReals) {
  PDFW_Array box = PDFW_Box_Array_New(mmgr_, PDFW_Box{0, 0, 595.276f, 841.89f});
  // The nearest float to 841.89 is about 841.890015, which shows in the fifth decimal. 595.276 is
  // off by only about 0.000001, so its trailing zeros are dropped.
  EXPECT_EQ(Written(mmgr_, box), "[ 0 0 595.276 841.89001 ]");
  PDFW_Array_Free(box);
  PDFW_Dict dict = PDFW_Dict_New(mmgr_);
  EXPECT_EQ(PDFW_Dict_AddPoint3D(dict, "P", PDFW_Point3D{1, -2.5f, 3}), PDFW_OK);
  PDFW_Dict_AddBoolean(dict, "B", PDFW_FALSE);
  EXPECT_EQ(Written(mmgr_, dict), "<<\n/P [ 1 -2.5 3 ]\n/B false\n>>");
  PDFW_Dict_Free(dict);
}

TEST_F(ContainerTest, HiddenEntriesAreLeftOut) {
  PDFW_Dict dict = PDFW_Dict_New(mmgr_);
  PDFW_Number opened = PDFW_Number_New(mmgr_, 1);
  // The hidden flag shares obj_id with the object number, so it is added with an OR and leaves the
  // other bits alone. It affects writing only: a lookup still returns the entry.
  opened->header.obj_id |= PDFW_OTYPE_HIDDEN;
  PDFW_Dict_Add(dict, "_OPENED", opened);
  PDFW_Dict_AddName(dict, "Type", "Outlines");
  EXPECT_EQ(Written(mmgr_, dict), "<<\n/Type /Outlines\n>>");
  EXPECT_EQ(PDFW_Dict_GetItem(dict, "_OPENED", PDFW_OCLASS_NUMBER), opened);
  PDFW_Dict_Free(dict);
}

class StreamDictTest : public ContainerTest {
 protected:
  // The dictionary is created in xref_ and becomes object 1, with its Length as object 2. The
  // table owns both, so the stream tests never free what this returns.
  PDFW_Dict NewStreamDict(const std::string& data) {
    PDFW_Dict dict = PDFW_DictStream_New(mmgr_, xref_);
    PDFW_Stream_Write(dict->stream, reinterpret_cast<const PDFW_BYTE*>(data.data()),
                      static_cast<PDFW_UINT>(data.size()));
    return dict;
  }
  // Writes the dictionary's own content, with the stream data where there is any, into a temporary
  // memory stream. The bytes are copied out before that stream is freed.
  std::string Body(PDFW_Dict dict) {
    PDFW_Stream out = PDFW_MemStream_New(mmgr_, 0);
    PDFW_Dict_Write(dict, out, nullptr);
    std::string text = pdfwtest::MemStreamBytes(out);
    PDFW_Stream_Free(out);
    return text;
  }
};

TEST_F(StreamDictTest, DataFollowsTheDictionaryAndFillsItsLength) {
  PDFW_Dict dict = NewStreamDict("0 0 m 10 10 l S");
  EXPECT_EQ(Body(dict), "<<\n/Length 2 0 R\n>>\nstream\r\n0 0 m 10 10 l S\nendstream");
  auto length = static_cast<PDFW_Number>(PDFW_Dict_GetItem(dict, "Length", PDFW_OCLASS_NUMBER));
  ASSERT_NE(length, nullptr);
  // The value is filled in by the write: the 15 characters of the drawing operators. It sits in an
  // object of its own, so the dictionary can refer to it before the data has gone out.
  EXPECT_EQ(length->value, 15);
  EXPECT_EQ(length->header.obj_id & PDFW_OBJ_ID_MASK, 2u);
}

TEST_F(StreamDictTest, FilterFollowsTheFilterBits) {
  PDFW_Dict dict = NewStreamDict("abc");
  // The bits carry no order. Flate is listed ahead of DCT although it is named second here.
  dict->filter = PDFW_STREAM_FILTER_DCT_DECODE | PDFW_STREAM_FILTER_FLATE_DECODE;
  std::string text = Body(dict);
  EXPECT_NE(text.find("/Filter [ /FlateDecode /DCTDecode ]\n"), std::string::npos) << text;
  dict->filter = PDFW_STREAM_FILTER_CCITT_DECODE;
  text = Body(dict);
  EXPECT_NE(text.find("/Filter [ /CCITTFaxDecode ]\n"), std::string::npos) << text;
  // The entry is rebuilt on each write, so clearing the bits also has to remove the Filter left by
  // the write before.
  dict->filter = PDFW_STREAM_FILTER_NONE;
  text = Body(dict);
  EXPECT_EQ(text.find("/Filter"), std::string::npos) << text;
  EXPECT_NE(text.find("stream\r\nabc\nendstream"), std::string::npos);
}

TEST_F(StreamDictTest, DecodeParametersAreListedOncePerWrite) {
  PDFW_Dict dict = NewStreamDict("abc");
  dict->filter = PDFW_STREAM_FILTER_FLATE_DECODE;
  PDFW_Dict params = PDFW_Dict_New(mmgr_);
  PDFW_Dict_AddNumber(params, "Predictor", 15);
  dict->filterParams = params;
  PDFW_Dict extra = PDFW_Dict_New(mmgr_);
  PDFW_Dict_AddNumber(extra, "Columns", 4);
  // Added parameters go in front of those set directly: Columns comes before Predictor in the
  // expected text. Neither dictionary is freed here, as both now belong to the stream dictionary.
  ASSERT_EQ(PDFW_Dict_Add_FilterParams(dict, extra), PDFW_OK);

  const std::string expected =
      "/DecodeParms [ <<\n/Columns 4\n>> <<\n/Predictor 15\n>> ]\n";
  const std::string first = Body(dict);
  const std::string second = Body(dict);  // a save to a stream, then to a file
  EXPECT_NE(first.find(expected), std::string::npos) << first;
  EXPECT_EQ(first, second);
  EXPECT_EQ(error_.error_no, PDFW_OK);
}

TEST_F(StreamDictTest, LengthMustBeAnIndirectNumber) {
  PDFW_Dict dict = NewStreamDict("abc");
  PDFW_Dict_RemoveElement(dict, "Length");
  PDFW_Stream out = PDFW_MemStream_New(mmgr_, 0);
  EXPECT_EQ(PDFW_Dict_Write(dict, out, nullptr), PDFW_ERR_STREAM_LENGTH_MISSING);
  PDFW_Error_Reset(&error_);
  // The number is right for the three bytes, but it is a direct object. The writer insists on one
  // from the table and reports a wrong class instead of a missing entry.
  PDFW_Dict_AddNumber(dict, "Length", 3);
  EXPECT_EQ(PDFW_Dict_Write(dict, out, nullptr), PDFW_ERR_DICT_ITEM_CLASS);
  PDFW_Stream_Free(out);
}

// The attr pointer must lead to an int that outlives the writes; the test passes the address of a
// local variable.
PDFW_STATUS CountingHook(PDFW_Dict dict) {
  ++*static_cast<int*>(dict->attr);
  return PDFW_OK;
}

PDFW_STATUS FailingHook(PDFW_Dict) {
  return PDFW_ERR_PAGES_WITHOUT_KIDS;
}

// Runs after the ordinary entries and before the closing brackets, so its text must form complete
// dictionary entries with their line end.
PDFW_STATUS ExtraEntries(PDFW_Dict, PDFW_Stream stream) {
  return PDFW_Stream_WriteStr(stream, "/Extra 1\n");
}

TEST_F(ContainerTest, WriteHooksRunInTheirPlaces) {
  int calls = 0;
  PDFW_Dict dict = PDFW_Dict_New(mmgr_);
  dict->attr = &calls;
  dict->before_write_fn = CountingHook;
  dict->after_write_fn = CountingHook;
  dict->write_fn = ExtraEntries;
  PDFW_Dict_AddNumber(dict, "A", 1);
  EXPECT_EQ(Written(mmgr_, dict), "<<\n/A 1\n/Extra 1\n>>");
  EXPECT_EQ(calls, 2);

  // The opening brackets are already out when the first hook runs. Its failure stops the write
  // there, with its own code returned, so the output is left incomplete and entry A never appears.
  dict->before_write_fn = FailingHook;
  PDFW_Stream out = PDFW_MemStream_New(mmgr_, 0);
  EXPECT_EQ(PDFW_Dict_Write(dict, out, nullptr), PDFW_ERR_PAGES_WITHOUT_KIDS);
  EXPECT_EQ(pdfwtest::MemStreamBytes(out), "<<\n");
  PDFW_Stream_Free(out);
  PDFW_Dict_Free(dict);
}

}  // namespace
