// The generated CJK tables (scripts/gen_pdfw_cjk_tables.py): the code
// tables of the legacy encodings, ended by a row of code point 0xFFFF, and
// the Unicode-to-CID ranges of the Adobe collections, ended by a range of
// -1 bytes.
#pragma once

#include "QV/PDFW/pdfw_encoder.h"

namespace pdfw_tables {

extern const PDFW_UnicodeMap_Rec CP936_UNICODE_ARRAY[];
extern const PDFW_UnicodeMap_Rec EUC_CN_UNICODE_ARRAY[];
extern const PDFW_UnicodeMap_Rec CP950_UNICODE_ARRAY[];
extern const PDFW_UnicodeMap_Rec CP932_UNICODE_ARRAY[];
extern const PDFW_UnicodeMap_Rec EUC_UNICODE_ARRAY[];
extern const PDFW_UnicodeMap_Rec CP949_UNICODE_ARRAY[];
extern const PDFW_UnicodeMap_Rec KSC_EUC_UNICODE_ARRAY[];

extern const PDFW_CidRange_Rec ADOBE_GB1_H[];
extern const PDFW_CidRange_Rec ADOBE_GB1_V[];
extern const PDFW_CidRange_Rec ADOBE_CNS1_H[];
extern const PDFW_CidRange_Rec ADOBE_CNS1_V[];
extern const PDFW_CidRange_Rec ADOBE_JAPAN1_H[];
extern const PDFW_CidRange_Rec ADOBE_JAPAN1_V[];
extern const PDFW_CidRange_Rec ADOBE_KOREA1_H[];
extern const PDFW_CidRange_Rec ADOBE_KOREA1_V[];

}  // namespace pdfw_tables
