// Outlines with their visible counts, the embedded-files name tree and the
// documents' outline and attachment functions.
#include "support/PdfwTestSupport.h"

#include <string>

namespace {

using pdfwtest::DocFixture;
using pdfwtest::Written;

// Items are created through the document, so each one gets an object number in its cross-reference
// table, and the expected texts are built from these numbers. Writing an outline also updates its
// count, so the counts are checked on the written text.
class OutlineTest : public DocFixture {
 protected:
  PDFW_Outline Add(PDFW_Outline parent, const char* title) {
    PDFW_Outline item = PDFW_CreateOutline(pdf_, parent, title, nullptr);
    EXPECT_NE(item, nullptr) << title;
    return item;
  }
  // The outline as a save writes it (its count is set on the way).
  std::string Text(PDFW_Outline outline) { return Written(pdf_->mmgr, outline); }
  // The mask takes the flag bits off obj_id, which would otherwise be printed as part of the
  // number.
  static std::string Ref(void* obj) {
    return std::to_string(PDFW_ObjHeader(obj)->obj_id & PDFW_OBJ_ID_MASK) + " 0 R";
  }

  PDFW_Stream scratch_ = nullptr;
};

TEST_F(OutlineTest, ItemsAreLinkedInTheOrderTheyAreAdded) {
  PDFW_Outline a = Add(nullptr, "A");
  PDFW_Outline b = Add(nullptr, "B");
  PDFW_Outline c = Add(nullptr, "C");
  // The root is not created by the test: items without a parent are hung below one that the
  // document holds itself.
  PDFW_Outline root = pdf_->outlines;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(PDFW_Outline_GetFirst(root), a);
  EXPECT_EQ(PDFW_Outline_GetLast(root), c);
  EXPECT_EQ(PDFW_Outline_GetNext(a), b);
  EXPECT_EQ(PDFW_Outline_GetPrev(c), b);
  EXPECT_EQ(PDFW_Outline_GetPrev(a), nullptr);
  EXPECT_EQ(PDFW_Outline_GetParent(b), root);
  // The middle item is the one with both neighbours, so its text shows /Prev and /Next together.
  EXPECT_EQ(Text(b), "<<\n/Title (B)\n/Type /Outlines\n/Prev " + Ref(a) + "\n/Parent " + Ref(root) +
                         "\n/Next " + Ref(c) + "\n>>");
  // The root has no title, parent or neighbours, only its ends and the count of its three items.
  EXPECT_EQ(Text(root), "<<\n/Type /Outlines\n/First " + Ref(a) + "\n/Last " + Ref(c) + "\n/Count 3\n>>");
  EXPECT_NE(Written(pdf_->mmgr, pdf_->catalog).find("/Outlines " + Ref(root)), std::string::npos);
}

TEST_F(OutlineTest, CountsShowTheVisibleDescendants) {
  PDFW_Outline a = Add(nullptr, "A");
  PDFW_Outline b = Add(nullptr, "B");
  Add(nullptr, "C");
  Add(b, "B1");
  Add(b, "B2");
  for (PDFW_Outline item : {a, b})
    ASSERT_EQ(PDFW_Outline_SetOpened(item, PDFW_FALSE), PDFW_OK);
  // Three items at the top; the two below B are hidden while B is closed. The line end in the
  // pattern keeps it from matching a longer number such as 30.
  EXPECT_NE(Text(pdf_->outlines).find("/Count 3\n"), std::string::npos);
  // A closed item counts its children negatively.
  EXPECT_NE(Text(b).find("/Count -2\n"), std::string::npos);
  ASSERT_EQ(PDFW_Outline_SetOpened(b, PDFW_TRUE), PDFW_OK);
  EXPECT_TRUE(PDFW_Outline_GetOpened(b));
  // Opening B makes its two children visible: 3 + 2 = 5.
  EXPECT_NE(Text(pdf_->outlines).find("/Count 5\n"), std::string::npos);
  EXPECT_NE(Text(b).find("/Count 2\n"), std::string::npos);
  // An item without children never has a count.
  EXPECT_EQ(Text(a).find("/Count"), std::string::npos);
}

TEST_F(OutlineTest, ACountGoesWhenTheChildrenDo) {
  PDFW_Outline a = Add(nullptr, "A");
  PDFW_Outline child = Add(a, "A1");
  // The count is positive without any call to PDFW_Outline_SetOpened, so a new item starts out
  // open. Writing it here also puts a count in place that must go again below.
  EXPECT_NE(Text(a).find("/Count 1\n"), std::string::npos);
  // Cuts the links by hand; the count from the earlier writing is still in the dictionary until
  // the item is written again.
  PDFW_Dict_RemoveElement(a, "First");
  PDFW_Dict_RemoveElement(a, "Last");
  EXPECT_EQ(Text(a).find("/Count"), std::string::npos);
  // The child is still a valid outline, although its parent no longer points to it.
  EXPECT_TRUE(PDFW_Outline_Validate(child));
}

TEST_F(OutlineTest, DestinationsAndParentsAreChecked) {
  PDFW_Outline a = Add(nullptr, "A");
  PDFW_Page page = PDFW_AddPage(pdf_);
  PDFW_Destination dst = PDFW_Destination_New(pdf_->mmgr, page, pdf_->xref);
  ASSERT_EQ(PDFW_Outline_SetDestination(a, dst), PDFW_OK);
  EXPECT_NE(Text(a).find("/Dest " + Ref(dst) + "\n"), std::string::npos);
  EXPECT_EQ(PDFW_Outline_SetDestination(a, nullptr), PDFW_ERR_INVALID_DESTINATION);
  PDFW_ResetError(pdf_);
  // A page is a dictionary too, but not an outline, so the type must be checked by more than the
  // object class.
  EXPECT_EQ(PDFW_Outline_SetDestination(page, dst), PDFW_ERR_INVALID_OUTLINE);
  EXPECT_EQ(PDFW_Outline_SetOpened(page, PDFW_TRUE), PDFW_ERR_INVALID_OUTLINE);
  EXPECT_EQ(PDFW_CreateOutline(pdf_, page, "X", nullptr), nullptr);
  // Of the four refused calls above only two reached the error handler: the null destination and
  // one of those with the wrong outline.
  ASSERT_EQ(log_.calls.size(), 2u);
  EXPECT_EQ(log_.calls[0].code, PDFW_ERR_INVALID_DESTINATION);
  EXPECT_EQ(log_.calls[1].code, PDFW_ERR_INVALID_OUTLINE);
  EXPECT_EQ(PDFW_Outline_New(pdf_->mmgr, nullptr, "X", nullptr, pdf_->xref), nullptr);
}

TEST_F(OutlineTest, NameTreesKeepTheirKeysSorted) {
  PDFW_NameTree tree = PDFW_NameTree_New(pdf_->mmgr, pdf_->xref);
  ASSERT_TRUE(PDFW_NameTree_Validate(tree));
  // The keys arrive unsorted, and the order is that of string comparison, where shorter comes
  // first. This is why "aa" ends up behind "c".
  for (const char* key : {"b", "a", "c", "aa"})
    ASSERT_EQ(PDFW_NameTree_Add(tree, PDFW_String_New(pdf_->mmgr, key, nullptr),
                                PDFW_Name_New(pdf_->mmgr, key)),
              PDFW_OK);
  EXPECT_EQ(Written(pdf_->mmgr, tree), "<<\n/Names [ (a) /a (b) /b (c) /c (aa) /aa ]\n>>");
  EXPECT_EQ(PDFW_NameTree_Add(tree, nullptr, nullptr), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(PDFW_NameTree_Add(nullptr, nullptr, nullptr), PDFW_ERR_PARAMETER_OUT_OF_RANGE);
  // The catalog is a dictionary but no name tree, and a name tree in turn does not pass as a name
  // dictionary.
  EXPECT_FALSE(PDFW_NameTree_Validate(pdf_->catalog));
  PDFW_ResetError(pdf_);
  EXPECT_FALSE(PDFW_NameDict_Validate(tree));
}

TEST_F(OutlineTest, AttachedFilesGoIntoTheEmbeddedFilesTree) {
  pdfwtest::TempDir dir;
  const std::string path = dir.file("notes.txt");
  ASSERT_TRUE(pdfwtest::WriteFile(path, "attached notes"));
  PDFW_EmbeddedFile file = PDFW_AttachFile(pdf_, path.c_str());
  ASSERT_NE(file, nullptr);
  PDFW_NameDict names = PDFW_Catalog_GetNames(pdf_->catalog);
  ASSERT_TRUE(PDFW_NameDict_Validate(names));
  PDFW_NameTree tree = PDFW_NameDict_GetNameTree(names, PDFW_NAME_EMBEDDED_FILES);
  ASSERT_NE(tree, nullptr);
  std::string literal;
  // The path is the key of the file, and the writer escapes a slash in a string as octal 057. All
  // other characters are expected unchanged.
  for (char c : path)
    literal += c == '/' ? std::string("\\057") : std::string(1, c);
  EXPECT_EQ(Written(pdf_->mmgr, tree), "<<\n/Names [ (" + literal + ") " + Ref(file) + " ]\n>>");
  const std::string saved = pdfwtest::SavedBytes(pdf_);
  EXPECT_NE(saved.find("/Type /Filespec\n"), std::string::npos);
  // The file's content is stored compressed, so its plain text is not searched for here.
  EXPECT_NE(saved.find("/Filter [ /FlateDecode ]\n"), std::string::npos);
  EXPECT_TRUE(log_.calls.empty());

  // A file that cannot be opened gives null and raises exactly one error; the log was still empty
  // before this call.
  EXPECT_EQ(PDFW_AttachFile(pdf_, dir.file("missing.txt").c_str()), nullptr);
  ASSERT_EQ(log_.calls.size(), 1u);
  EXPECT_EQ(log_.calls[0].code, PDFW_ERR_FILE_OPEN);
}

}  // namespace
