/*
 * Writes and reads the entries of a document information dictionary. The attribute type doubles as
 * an index into a key table, and the two setters divide the types between them: dates go only
 * through the date setter, which checks the value and formats it as PDF date text, the others only
 * through the text setter. A type or date that is refused is recorded in the dictionary's error
 * object and leaves the dictionary as it was.
 */
#include "QV/PDFW/pdfw_info.h"

#include "QV/PDFW/pdfw_utils.h"

#include <initializer_list>

namespace {

// Indexed by PDFW_InfoType, so the order must follow that enum. The two date keys stand first,
// which the lower bound in PDFW_Info_SetInfoAttr relies on.
const char* const kInfoKeys[] = {"CreationDate", "ModDate", "Author",   "Creator",
                                 "Producer",     "Title",   "Subject",  "Keywords",
                                 "Trapped",      "GTS_PDFXVersion"};

bool IsLeapYear(PDFW_INT year) {
  // Century years count only when divisible by 400: 1900 has 28 days in February, 2000 has 29.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

PDFW_INT DaysInMonth(PDFW_INT month, PDFW_INT year) {
  switch (month) {
    case 4: case 6: case 9: case 11:
      return 30;
    case 2:
      return IsLeapYear(year) ? 29 : 28;
    default:
      return 31;
  }
}

// Times and offsets are checked against their upper bounds only.
bool ValidDate(const PDFW_Date& d) {
  if (d.month < 1 || d.month > 12)
    return false;
  if (d.day < 1 || d.day > DaysInMonth(d.month, d.year))
    return false;
  if (d.hour > 23 || d.minutes > 59 || d.seconds > 59)
    return false;
  if (d.ind != '+' && d.ind != '-' && d.ind != 'Z' && d.ind != ' ')
    return false;
  return d.off_hour <= 23 && d.off_minutes <= 59;
}

}  // namespace

PDFW_STATUS PDFW_Info_SetInfoAttr(PDFW_Dict info, PDFW_InfoType type, const char* value,
                                  PDFW_Encoder encoder) {
  if (type <= PDFW_INFO_MOD_DATE || type >= PDFW_INFO_EOF)
    return PDFW_SetError(info->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
  // Trapped is stored as a name object; the other text attributes are strings passed through the
  // encoder.
  if (type == PDFW_INFO_TRAPPED)
    return PDFW_Dict_AddName(info, kInfoKeys[type], value);
  return PDFW_Dict_Add(info, kInfoKeys[type], PDFW_String_New(info->mmgr, value, encoder));
}

const char* PDFW_Info_GetInfoAttr(PDFW_Dict info, PDFW_InfoType type) {
  if (!info || type < 0 || type >= PDFW_INFO_EOF)
    return nullptr;
  auto s = static_cast<PDFW_String>(PDFW_Dict_GetItem(info, kInfoKeys[type], PDFW_OCLASS_STRING));
  return s ? reinterpret_cast<const char*>(s->value) : nullptr;
}

PDFW_STATUS PDFW_Info_SetInfoDateAttr(PDFW_Dict info, PDFW_InfoType type, PDFW_Date value) {
  if (type != PDFW_INFO_CREATION_DATE && type != PDFW_INFO_MOD_DATE)
    return PDFW_SetError(info->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
  if (!ValidDate(value))
    return PDFW_SetError(info->error, PDFW_ERR_INVALID_DATE, 0);

  // Prefix 2, date and time 14, indicator 1 and offset 6 make 23 characters plus the terminator,
  // so 32 bytes are enough.
  char text[32];
  char* p = PDFW_StrCpy(text, "D:", text + sizeof(text) - 1);
  // The last argument counts the terminator too: 5 gives a four-digit year, 3 gives two digits, so
  // month 7 becomes 07.
  p = PDFW_IToA2(p, static_cast<PDFW_UINT32>(value.year), 5);
  for (PDFW_INT field : {value.month, value.day, value.hour, value.minutes, value.seconds})
    p = PDFW_IToA2(p, static_cast<PDFW_UINT32>(field), 3);
  // A blank indicator means that no time zone is given: the text then ends after the seconds.
  if (value.ind != ' ') {
    *p++ = value.ind;
    p = PDFW_IToA2(p, static_cast<PDFW_UINT32>(value.off_hour), 3);
    *p++ = '\'';
    p = PDFW_IToA2(p, static_cast<PDFW_UINT32>(value.off_minutes), 3);
    *p++ = '\'';
    *p = 0;
  }
  return PDFW_Dict_Add(info, kInfoKeys[type], PDFW_String_New(info->mmgr, text, nullptr));
}
