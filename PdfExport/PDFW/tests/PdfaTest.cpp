// PDF/A conformance: structure root and mark information, the XMP packet
// from the information entries (escaped, in UTF-8), XMP dates, the file
// identifier and output intents.
#include "support/PdfwTestSupport.h"

#include <string>

namespace {

using namespace pdfwtest;

// The tests check a call by looking into the document itself: the catalog for the metadata and
// structure entries, the trailer for the identifier, and the handler's log for reported errors.
class PdfaTest : public DocFixture {
 protected:
  // Gives an empty string when the catalog has no Metadata entry. A test that some text is missing
  // from the packet would therefore also pass without a packet, so pair it with a check for text
  // that must be there.
  std::string Packet() {
    auto meta = static_cast<PDFW_Dict>(PDFW_Dict_GetItem(pdf_->catalog, "Metadata", PDFW_OCLASS_DICT));
    return meta ? MemStreamBytes(meta->stream) : std::string();
  }
  // The assertion needs a function that returns void, and its failure leaves just this helper: the
  // calling test records the failure and goes on.
  void DropProducer() { ASSERT_EQ(PDFW_Dict_RemoveElement(pdf_->info, "Producer"), PDFW_OK); }
  // The day and time are fixed at 2024-01-31 12:05:09, so that the dates of a test differ in their
  // zone alone.
  PDFW_Date Date(char ind, int off_hour, int off_minutes) {
    return PDFW_Date{2024, 1, 31, 12, 5, 9, ind, off_hour, off_minutes};
  }
  // The search goes on one character after each match, so overlapping matches count too: "aa" is
  // found twice in "aaa".
  size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }
};

// Compares the packet as a whole, so the order of the descriptions, the quotes and the missing
// line breaks are all part of what is tested. The producer is dropped first, as it would add a
// description that holds the library's version text.
TEST_F(PdfaTest, PacketOfCreatorAndDates) {
  DropProducer();
  ASSERT_EQ(PDFW_SetInfoAttr(pdf_, PDFW_INFO_CREATOR, "Tarven"), PDFW_OK);
  // The indicator and offset decide the end of the XMP date: '+', 3, 0 becomes "+03:00", while 'Z'
  // in the next call is written as a bare "Z" with no offset after it.
  ASSERT_EQ(PDFW_SetInfoDateAttr(pdf_, PDFW_INFO_CREATION_DATE, Date('+', 3, 0)), PDFW_OK);
  ASSERT_EQ(PDFW_SetInfoDateAttr(pdf_, PDFW_INFO_MOD_DATE, Date('Z', 0, 0)), PDFW_OK);
  // Comes after the entries are set, because this call makes the packet from what the information
  // dictionary holds at that time.
  ASSERT_EQ(PDFW_PDFA_SetPDFAConformance(pdf_, PDFW_PDFA_1B), PDFW_OK);
  const std::string packet = Packet();
  EXPECT_EQ(packet,
            "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
            "<x:xmpmeta xmlns:x='adobe:ns:meta/' x:xmptk='XMP toolkit 2.9.1-13, framework 1.6'>"
            "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' "
            "xmlns:iX='http://ns.adobe.com/iX/1.0/'>"
            "<rdf:Description xmlns:xmp='http://ns.adobe.com/xap/1.0/' rdf:about=''>"
            "<xmp:CreatorTool>Tarven</xmp:CreatorTool>"
            "<xmp:CreateDate>2024-01-31T12:05:09+03:00</xmp:CreateDate>"
            "<xmp:ModifyDate>2024-01-31T12:05:09Z</xmp:ModifyDate>"
            "</rdf:Description>"
            "<rdf:Description rdf:about='' xmlns:pdfaid='http://www.aiim.org/pdfa/ns/id/' "
            "pdfaid:part='1' pdfaid:conformance='B'/>"
            "</rdf:RDF></x:xmpmeta><?xpacket end='w'?>");
  EXPECT_EQ(pdf_->pdfa_type, PDFW_PDFA_1B);
  // Nothing in the test sets the version; 1.4 is what the document must have after the call for
  // part 1.
  EXPECT_EQ(pdf_->pdf_version, PDFW_VER_14);
}

// One document goes through all the types, so each round also tests that the packet of the round
// before is replaced. If packets were added up, the producer would be counted more than once.
TEST_F(PdfaTest, PartsAndLevels) {
  const struct {
    PDFW_PDFAType type;
    const char* id;
  } cases[] = {{PDFW_PDFA_1A, "part='1' pdfaid:conformance='A'"}, {PDFW_PDFA_2B, "part='2' pdfaid:conformance='B'"},
               {PDFW_PDFA_2U, "part='2' pdfaid:conformance='U'"}, {PDFW_PDFA_3A, "part='3' pdfaid:conformance='A'"},
               {PDFW_PDFA_3U, "part='3' pdfaid:conformance='U'"}};
  for (const auto& c : cases) {
    ASSERT_EQ(PDFW_PDFA_SetPDFAConformance(pdf_, c.type), PDFW_OK);
    // This check also proves that there is a packet at all, which the search for the absent dc
    // namespace below could not show.
    EXPECT_NE(Packet().find(c.id), std::string::npos) << c.id;
    // The producer is always there: one pdf description, no dc.
    EXPECT_EQ(Count(Packet(), "<pdf:Producer>Pdfw Free PDF Library 2.3.0RC2</pdf:Producer>"), 1u);
    EXPECT_EQ(Packet().find("xmlns:dc="), std::string::npos);
  }
  // Asking for no conformance succeeds but takes nothing back: the type stays at the last one of
  // the loop, 3U.
  EXPECT_EQ(PDFW_PDFA_SetPDFAConformance(pdf_, PDFW_PDFA_NO), PDFW_OK);
  EXPECT_EQ(pdf_->pdfa_type, PDFW_PDFA_3U);
}

// Each case goes through two steps: its bytes are turned into characters by the case's encoder,
// then written as UTF-8 with the XML characters escaped. Byte E9 without an encoder is U+00E9 and
// becomes C3 A9; byte CF in CP1251 is U+041F and becomes D0 9F.
TEST_F(PdfaTest, ValuesAreEscapedUtf8) {
  // Has to come before the loop, whose last case asks for a UTF-8 encoder by name.
  ASSERT_EQ(PDFW_UseUTFEncodings(pdf_), PDFW_OK);
  const struct {
    const char* encoder;
    PDFW_InfoType type;
    const char* value;
    const char* xml;
  } cases[] = {
      {nullptr, PDFW_INFO_TITLE, "A & B <c> \"q\" 'a'",
       "<rdf:li xml:lang=\"x-default\">A &amp; B &lt;c&gt; &quot;q&quot; &apos;a&apos;</rdf:li>"},
      // Bytes without encoder stand for themselves; controls are left out.
      {nullptr, PDFW_INFO_AUTHOR, "Caf\xE9\x01!", "<rdf:li>Caf\xC3\xA9!</rdf:li>"},
      {"CP1251", PDFW_INFO_SUBJECT, "\xCF\xF0\xE8\xE2\xE5\xF2",
       "<rdf:li xml:lang=\"x-default\">\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82</rdf:li>"},
      {"Modern-UTF8-H", PDFW_INFO_KEYWORDS, "\xD0\x96 & \xCE\xA9",
       "<pdf:Keywords>\xD0\x96 &amp; \xCE\xA9</pdf:Keywords>"},
  };
  for (const auto& c : cases) {
    // A case without an encoder sets null, so that it does not inherit the encoder of the case
    // before it.
    pdf_->cur_encoder = c.encoder ? PDFW_GetEncoder(pdf_, c.encoder) : nullptr;
    ASSERT_EQ(PDFW_SetInfoAttr(pdf_, c.type, c.value), PDFW_OK);
  }
  // The packet is made once, while the encoder of the last case is still the current one. The
  // subject must come out by CP1251 all the same, so a value has to be read with the encoder it
  // was set under.
  ASSERT_EQ(PDFW_PDFA_SetPDFAConformance(pdf_, PDFW_PDFA_2B), PDFW_OK);
  const std::string packet = Packet();
  for (const auto& c : cases)
    EXPECT_NE(packet.find(c.xml), std::string::npos) << c.xml << "\n" << packet;
}

// With the producer gone there is nothing to describe, and the call must still succeed. It leaves
// out both the metadata and the file identifier, but adds the structure root and the mark
// information regardless.
TEST_F(PdfaTest, NoInformationMeansNoMetadata) {
  DropProducer();
  ASSERT_EQ(PDFW_PDFA_SetPDFAConformance(pdf_, PDFW_PDFA_2B), PDFW_OK);
  EXPECT_NE(PDFW_Dict_GetItem(pdf_->catalog, "StructTreeRoot", PDFW_OCLASS_DICT), nullptr);
  EXPECT_NE(PDFW_Dict_GetItem(pdf_->catalog, "MarkInfo", PDFW_OCLASS_DICT), nullptr);
  EXPECT_EQ(PDFW_Dict_GetItem(pdf_->catalog, "Metadata", PDFW_OCLASS_DICT), nullptr);
  EXPECT_EQ(PDFW_Dict_GetItem(pdf_->trailer, "ID", PDFW_OCLASS_ARRAY), nullptr);
  // The lookups above show that the two dictionaries exist; the written form shows their entries
  // and that they stand directly in the catalog, not behind references.
  const std::string catalog = Written(pdf_->mmgr, pdf_->catalog);
  EXPECT_NE(catalog.find("/StructTreeRoot <<\n/Type /StructTreeRoot\n>>"), std::string::npos) << catalog;
  EXPECT_NE(catalog.find("/MarkInfo <<\n/Marked true\n/Suspects true\n>>"), std::string::npos) << catalog;
}

// Covers the first call, which makes the identifier, and a second one, which has to leave it alone
// while the metadata is made anew.
TEST_F(PdfaTest, IdentifierIsOneDigestTwice) {
  // Set before anything is made, so that the search in the saved bytes at the end means something:
  // a compressed packet would not show its text there.
  ASSERT_EQ(PDFW_SetCompressionMode(pdf_, PDFW_COMP_ALL), PDFW_OK);
  ASSERT_EQ(PDFW_PDFA_SetPDFAConformance(pdf_, PDFW_PDFA_1A), PDFW_OK);
  auto id = static_cast<PDFW_Array>(PDFW_Dict_GetItem(pdf_->trailer, "ID", PDFW_OCLASS_ARRAY));
  ASSERT_NE(id, nullptr);
  ASSERT_EQ(PDFW_Array_Items(id), 2u);
  auto a = static_cast<PDFW_Binary>(PDFW_Array_GetItem(id, 0, PDFW_OCLASS_BINARY));
  auto b = static_cast<PDFW_Binary>(PDFW_Array_GetItem(id, 1, PDFW_OCLASS_BINARY));
  // Both items must be binary objects before their values are read below.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->len, 16u);
  // The strings are built with a length of 16 because a digest may contain zero bytes, at which a
  // plain C string would end.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(a->value), 16), std::string(reinterpret_cast<char*>(b->value), 16));
  // A second call keeps the identifier and replaces the metadata.
  PDFW_Dict first = static_cast<PDFW_Dict>(PDFW_Dict_GetItem(pdf_->catalog, "Metadata", PDFW_OCLASS_DICT));
  ASSERT_EQ(PDFW_PDFA_SetPDFAConformance(pdf_, PDFW_PDFA_1B), PDFW_OK);
  // Compares the array's address: the same object must still be in the trailer, not an equal copy.
  EXPECT_EQ(PDFW_Dict_GetItem(pdf_->trailer, "ID", PDFW_OCLASS_ARRAY), id);
  // Just the pointers are compared; the old dictionary is not read again once it has been
  // replaced.
  EXPECT_NE(PDFW_Dict_GetItem(pdf_->catalog, "Metadata", PDFW_OCLASS_DICT), first);
  // The packet stays uncompressed in a compressed file.
  const std::string saved = SavedBytes(pdf_);
  EXPECT_NE(saved.find("<?xpacket begin=''"), std::string::npos);
  EXPECT_NE(saved.find("/Type /Metadata\n/Subtype /XML\n"), std::string::npos);
}

// After "D:" come 14 digits and then a zone: nothing, Z, or a sign with hours and minutes in the
// quoted form. A missing zone is written as Z. A null in the second column means that the date is
// refused, for example for 13 digits, a letter O in place of a zero, or an offset that stops
// before its last quote.
TEST(XmpDateTest, PdfDatesBecomeXmpDates) {
  const struct {
    const char* pdf;
    const char* xmp;
  } cases[] = {
      {"D:20240131120509+03'00'", "2024-01-31T12:05:09+03:00"},
      {"D:20240131120509-11'30'", "2024-01-31T12:05:09-11:30"},
      {"D:20240131120509Z00'00'", "2024-01-31T12:05:09Z"},
      {"D:20240131120509", "2024-01-31T12:05:09Z"},
      {"D:20240131120509+03", nullptr},
      {"D:20240131120509+03'0", nullptr},
      {"D:20240131120509X", nullptr},
      {"D:2024013112050", nullptr},
      {"X:20240131120509", nullptr},
      {"D:2024O131120509", nullptr},
      {nullptr, nullptr},
  };
  // The converter needs just a stream, so a memory manager with its own error record stands in for
  // a whole document.
  PDFW_Error_Rec error{};
  PDFW_MMgr mmgr = PDFW_MMgr_New(&error, 0, nullptr, nullptr);
  for (const auto& c : cases) {
    // A new stream for each case keeps the output of one date out of the next comparison.
    PDFW_Stream s = PDFW_MemStream_New(mmgr, 0);
    const PDFW_STATUS ret = ConvertDateToXMDate(s, c.pdf);
    // The message replaces the null date by a word, since a null char pointer must not be
    // streamed.
    EXPECT_EQ(ret, c.xmp ? PDFW_OK : PDFW_ERR_PARAMETER_OUT_OF_RANGE) << (c.pdf ? c.pdf : "null");
    if (c.xmp) {
      EXPECT_EQ(MemStreamBytes(s), c.xmp);
    }
    PDFW_Stream_Free(s);
  }
  // Freed last, after the streams that were made from it.
  PDFW_MMgr_Free(mmgr);
}

TEST_F(PdfaTest, BadDateMakesNoMetadata) {
  // Puts the text straight into the dictionary, since the date setter builds its own text from a
  // PDFW_Date. The offset has hours but no minutes, which the converter refuses.
  ASSERT_EQ(PDFW_Dict_Add(pdf_->info, "ModDate", PDFW_String_New(pdf_->mmgr, "D:20240131120509+03", nullptr)),
            PDFW_OK);
  // The caller sees a stream error here, not the out-of-range code that the date converter itself
  // returns.
  EXPECT_EQ(PDFW_PDFA_SetPDFAConformance(pdf_, PDFW_PDFA_1B), PDFW_ERR_INVALID_STREAM);
  EXPECT_EQ(PDFW_Dict_GetItem(pdf_->catalog, "Metadata", PDFW_OCLASS_DICT), nullptr);
}

// Uses a document of its own with a recording handler. Conformance needs version 1.4, as the first
// test shows, so a document held to 1.3 has to refuse instead of passing its limit.
TEST(PdfaVersionTest, VersionCapBelow14IsRefused) {
  HandlerLog log;
  PDFW_Doc pdf = PDFW_New(RecordingHandler, &log);
  ASSERT_EQ(PDFW_LimitVersion(pdf, PDFW_VER_13), PDFW_OK);
  EXPECT_EQ(PDFW_PDFA_SetPDFAConformance(pdf, PDFW_PDFA_1B), PDFW_ERR_VERSION_CAP);
  // One failed call must reach the handler exactly once.
  ASSERT_EQ(log.calls.size(), 1u);
  EXPECT_EQ(log.calls[0].code, PDFW_ERR_VERSION_CAP);
  EXPECT_EQ(PDFW_PDFA_SetPDFAConformance(nullptr, PDFW_PDFA_1B), PDFW_ERR_INVALID_DOCUMENT);
  PDFW_Free(pdf);
}

TEST_F(PdfaTest, OutputIntents) {
  // Made with the cross-reference table, so the profile is an indirect object with a number that
  // both intents can refer to.
  PDFW_Dict icc = PDFW_DictStream_New(pdf_->mmgr, pdf_->xref);
  ASSERT_EQ(PDFW_PDFA_AppendOutputIntents(pdf_, "sRGB IEC61966-2.1", icc), PDFW_OK);
  ASSERT_EQ(PDFW_PDFA_AppendOutputIntents(pdf_, "Second", icc), PDFW_OK);
  auto intents = static_cast<PDFW_Array>(PDFW_Dict_GetItem(pdf_->catalog, "OutputIntents", PDFW_OCLASS_ARRAY));
  ASSERT_NE(intents, nullptr);
  ASSERT_EQ(PDFW_Array_Items(intents), 2u);
  auto intent = static_cast<PDFW_Dict>(PDFW_Array_GetItem(intents, 0, PDFW_OCLASS_DICT));
  const std::string text = Written(pdf_->mmgr, intent);
  // The stored id can carry flag bits beside the object number; the mask removes them to give the
  // number that appears in the file.
  const std::string icc_ref = std::to_string(icc->header.obj_id & PDFW_OBJ_ID_MASK) + " 0 R";
  // The one identifier text that was passed in fills three entries: the condition identifier, the
  // condition and the info.
  EXPECT_EQ(text,
            "<<\n/Type /OutputIntent\n/S /GTS_PDFA1\n/OutputConditionIdentifier (sRGB IEC61966-2.1)\n"
            "/OutputCondition (sRGB IEC61966-2.1)\n/Info (sRGB IEC61966-2.1)\n/DestOutputProfile " +
                icc_ref + "\n>>");
}

TEST_F(PdfaTest, OutputIntentFailuresReturnTheirCode) {
  // A full array: the addition's code comes back (the error record's detail
  // is 0).
  PDFW_Array intents = PDFW_Array_New(pdf_->mmgr);
  // An array that is already in the catalog is the one that gets extended, which lets the test
  // hand over a full one.
  ASSERT_EQ(PDFW_Dict_Add(pdf_->catalog, "OutputIntents", intents), PDFW_OK);
  for (PDFW_UINT i = 0; i < PDFW_LIMIT_MAX_ARRAY; ++i)
    ASSERT_EQ(PDFW_Array_AddNumber(intents, 0), PDFW_OK);
  PDFW_Dict icc = PDFW_DictStream_New(pdf_->mmgr, pdf_->xref);
  EXPECT_EQ(PDFW_PDFA_AppendOutputIntents(pdf_, "sRGB", icc), PDFW_ERR_ARRAY_FULL);
  // The failure passes through the array and the append call but is reported once.
  ASSERT_EQ(log_.calls.size(), 1u);
  EXPECT_EQ(log_.calls[0].code, PDFW_ERR_ARRAY_FULL);
  // While the error is pending the document refuses.
  EXPECT_EQ(PDFW_PDFA_AppendOutputIntents(pdf_, "sRGB", icc), PDFW_ERR_INVALID_DOCUMENT);
  // Clears the pending error before the fixture gives up the document.
  PDFW_ResetError(pdf_);
}

}  // namespace
