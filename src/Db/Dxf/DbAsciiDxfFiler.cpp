// The ASCII DXF filer: construction, the groups as they are read, and the
// typed reads of their values. Writing is in DbAsciiDxfFilerOut.cpp.
#include <QV/Db/DbAsciiDxfFiler.h>

#include <QV/Base/DxfCode.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/FltCvt.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/RWStream.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <stdexcept>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr double kPi = 3.141592653589793;
// The largest signed 32-bit value, given to readLine as the limit for value lines; code lines have
// the much tighter kMaxCodeLine.
constexpr unsigned long kMaxValueLine = 2147483647;
// Files up to AC1018 keep 8-bit text in the drawing's code page, later
// ones UTF-8.
constexpr int kLastCodePageVersion = 25;
constexpr char kEmbeddedObject[] = "Embedded Object";

bool isLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }

// Groups before which no subclass marker is supplied: those of the object
// base (handle, owner, reactors, extension dictionary), and the group 0
// that starts the next record.
bool precedesSubclassData(int code) {
  return code == 0 || code == 5 || code == 105 || code == 102 || code == 330 || code == 360;
}

bool allAscii(const AnsiString& text) {
  for (unsigned long i = 0; i < text.length(); ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80)
      return false;
  return true;
}

// The first CR or LF from `from` on, or `stop`: eight bytes at a time, as
// most lines are numbers of a dozen bytes or more.
const char* findLineEnd(const char* from, const char* stop) {
  // XOR with eight copies of CR or LF turns a matching byte into zero, and subtracting one from a
  // zero byte sets its high bit while the complement has that bit set too. A hit tells that the
  // word holds a line end, not where; the byte loop below finds the place and also handles a tail
  // shorter than eight bytes.
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  const char* p = from;
  while (stop - p >= 8) {
    std::uint64_t word = 0;
    // Copied instead of read through a cast pointer, since p need not be aligned to eight bytes.
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t cr = word ^ (kOnes * '\r');
    const std::uint64_t lf = word ^ (kOnes * '\n');
    // A zero byte in either marks a line end in the word.
    if ((((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighs)
      break;
    p += 8;
  }
  while (p != stop && !isLineEnd(static_cast<unsigned char>(*p)))
    ++p;
  return p;
}

// The value of a plain decimal of at most 15 digits, "-" and a point
// allowed, as one correctly rounded division: what the full reading gives
// for it too. False for any other text.
bool readShortDecimal(const char* text, double& value) {
  static const double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = text;
  const bool negative = *p == '-';
  if (negative)
    ++p;
  if (*p < '0' || *p > '9')
    return false;
  std::uint64_t digits = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    // Tested after each digit, so the product cannot overflow 64 bits. Leading zeros do not count
    // towards the fifteen digits.
    if (digits >= 1000000000000000ull)
      return false;
  }
  int fraction = 0;
  if (*p == '.') {
    for (++p; *p >= '0' && *p <= '9'; ++p) {
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
      if (digits >= 1000000000000000ull || ++fraction > 22)
        return false;
    }
  }
  if (*p != 0)
    return false;
  // Both operands are exact as doubles, the digits below 1e15 and the power of ten up to 1e22, so
  // the one division rounds once. "-12.50" gives digits 1250 and fraction 2: 1250 / 100 = 12.5,
  // then the sign.
  const double magnitude = static_cast<double>(digits) / kTens[fraction];
  value = negative ? -magnitude : magnitude;
  return true;
}

// A character that is no hex digit counts as 0, so a stray one does not fail its chunk.
int hexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return 0;
}

// A caret pair stands for a control character; characters below '@' other
// than the blank form no pair (they would give no character) and stay as
// written.
template <class Char>
bool decodesCaret(Char next) {
  return next == Char(' ') || next >= Char('@');
}

// "^J" becomes 74 - 64 = 10, a line feed, and "^ " becomes a single caret. A caret at the very end
// has no partner and stays. "^@" would give a zero character, so the text ends there and what
// follows is dropped.
template <class Text, class Char>
Text decodeCarets(const Text& text) {
  Text out;
  const unsigned long n = text.length();
  for (unsigned long i = 0; i < n; ++i) {
    const Char c = text[i];
    if (c != Char('^') || i + 1 == n || !decodesCaret(text[i + 1])) {
      out += c;
      continue;
    }
    const Char next = text[++i];
    if (next == Char(' ')) {
      out += Char('^');
      continue;
    }
    const Char decoded = static_cast<Char>(next - Char(64));
    if (decoded == Char(0))
      break;
    out += decoded;
  }
  return out;
}

}  // namespace

// Entry n is half a unit of the nth fraction digit: a magnitude below it would be written as zero
// with n digits. isZero compares against this table or the threshold taken from it.
const double QVDbAsciiDxfFiler::m_dEpsilonArray[17] = {0.5,   0.05,  0.005, 5e-4,  5e-5,  5e-6,
                                                       5e-7,  5e-8,  5e-9,  5e-10, 5e-11, 5e-12,
                                                       5e-13, 5e-14, 5e-15, 5e-16, 5e-17};

// Leading blanks are skipped and reading stops at the first character that is no digit, so "  0"
// gives 0. No digits, or more than five, return false with code left at 0. For five digits
// starting with 4 or higher the first is dropped: 71001 becomes 71001 - 70000 = 1001.
bool gc_atoi(const char* text, short& code) {
  code = 0;
  if (text == nullptr)
    return false;
  const char* p = text;
  while (*p == ' ' || (*p >= 9 && *p <= 13))
    ++p;
  int digits = 0;
  long value = 0;
  const char* first = p;
  while (*p >= '0' && *p <= '9') {
    if (++digits > 5)
      return false;
    value = value * 10 + (*p - '0');
    ++p;
  }
  if (digits == 0)
    return false;
  // The high digit of a five-digit code cannot be meant: no code reaches it.
  if (digits == 5 && *first >= '4')
    value -= static_cast<long>(*first - '0') * 10000;
  code = static_cast<short>(value);
  return true;
}

// Writes exactly two characters and no terminator: 0x3F gives '3' and 'F'. The caller keeps count
// of the length.
void byte_to_hex(char* buffer, unsigned char byte) {
  static const char kDigits[] = "0123456789ABCDEF";
  buffer[0] = kDigits[byte >> 4];
  buffer[1] = kDigits[byte & 0xF];
}

QVDbAsciiDxfFiler::QVDbAsciiDxfFiler() {
  // These buffers are reused from group to group, so reserving once spares most lines an
  // allocation.
  m_value.reserve(1024);
  m_codeLine.reserve(kMaxCodeLine + 1);
  m_converted.reserve(1024);
}

QVDbAsciiDxfFiler::~QVDbAsciiDxfFiler() = default;

QVDB::ErrorStatus QVDbAsciiDxfFiler::filerStatus() const { QV_NOT_IMPLEMENTED("filerStatus"); }
void QVDbAsciiDxfFiler::setFilerStatus(QVDB::ErrorStatus) { QV_NOT_IMPLEMENTED("setFilerStatus"); }
void QVDbAsciiDxfFiler::resetFilerStatus() { QV_NOT_IMPLEMENTED("resetFilerStatus"); }
QVDB::ErrorStatus QVDbAsciiDxfFiler::rewindFiler() { QV_NOT_IMPLEMENTED("rewindFiler"); }
QVDB::ErrorStatus QVDbAsciiDxfFiler::setError(QVDB::ErrorStatus, const wchar_t*, ...) { QV_NOT_IMPLEMENTED("setError"); }
QVDB::ErrorStatus QVDbAsciiDxfFiler::setError(const wchar_t*, ...) { QV_NOT_IMPLEMENTED("setError"); }
QVDB::String QVDbAsciiDxfFiler::errorMessage() const { QV_NOT_IMPLEMENTED("errorMessage"); }
QVDB::ErrorStatus QVDbAsciiDxfFiler::readResBuf(resbuf*) { QV_NOT_IMPLEMENTED("readResBuf"); }
QVDB::ErrorStatus QVDbAsciiDxfFiler::writeResBuf(const resbuf&) { QV_NOT_IMPLEMENTED("writeResBuf"); }
void QVDbAsciiDxfFiler::haltAtClassBoundaries(bool) { QV_NOT_IMPLEMENTED("haltAtClassBoundaries"); }
double QVDbAsciiDxfFiler::elevation() const { QV_NOT_IMPLEMENTED("elevation"); }
double QVDbAsciiDxfFiler::thickness() const { QV_NOT_IMPLEMENTED("thickness"); }
bool QVDbAsciiDxfFiler::isModifyingExistingObject() const { QV_NOT_IMPLEMENTED("isModifyingExistingObject"); }

QVDB::ErrorStatus QVDbAsciiDxfFiler::writeXDataStart() { return QVDB::eOk; }

int QVDbAsciiDxfFiler::precision() const { return m_precision; }

void QVDbAsciiDxfFiler::setPrecision(int digits) {
  m_precision = digits;
  if (digits <= 0) {
    m_zeroThreshold = m_dEpsilonArray[0];
  } else if (digits <= 16) {
    m_zeroThreshold = m_dEpsilonArray[digits];
  } else {
    m_zeroThreshold = m_dEpsilonArray[16];
    // The table ends at 16 digits; beyond it each further digit divides the threshold by ten, so
    // 18 digits give 5e-19.
    for (int p = 16; p < digits; ++p)
      m_zeroThreshold *= 0.1;
  }
}

QVDbRWStream* QVDbAsciiDxfFiler::stream() const {
  QVDbFilerController* owner = controller();
  return owner != nullptr ? owner->stream() : nullptr;
}

// Drops the pending group, so the next read starts at the new place. The line count is not
// adjusted here: restore and supplyMarker set m_lines themselves.
QVDB::ErrorStatus QVDbAsciiDxfFiler::seek(long offset, QVDB::SeekType origin) {
  if (QVDbRWStream* s = stream()) {
    const bool valid = readAheadValid(s);
    if (valid && origin == QVDB::kSeekFromStart && offset >= 0 &&
        static_cast<std::uint64_t>(offset) >= m_readAheadStart &&
        static_cast<std::uint64_t>(offset) <= m_readAheadStart + m_readAheadEnd) {
      // Back to a place read lately: its bytes are still at hand.
      m_readAt = static_cast<unsigned>(static_cast<std::uint64_t>(offset) - m_readAheadStart);
    } else {
      // The stream moves from where reading reached, as if read line by line.
      if (valid)
        s->Seek(static_cast<long>(m_readAheadStart + m_readAt), QVDB::kSeekFromStart);
      // The stream itself usually stands at the end of the read-ahead, up to 64 KB past the
      // reader. Putting it back first makes an offset relative to the current position count from
      // where reading reached. The buffer is then given up, as it no longer matches the stream.
      s->Seek(offset, origin);
      m_readAheadStream = nullptr;
    }
  }
  m_state = NotReady;
  return QVDB::eOk;
}

long QVDbAsciiDxfFiler::tell() const {
  QVDbRWStream* s = stream();
  if (s == nullptr)
    return 0;
  // The reader's own position, not the stream's, which runs ahead of it. With a group pending this
  // lies after that group; mark() gives its start instead.
  return readAheadValid(s) ? static_cast<long>(m_readAheadStart + m_readAt) : s->Tell();
}

// ============================================================ lines and groups

std::uint64_t QVDbAsciiDxfFiler::streamSize(QVDbRWStream* s) {
  // The size is kept per stream, since it is wanted for each group read. fillReadAhead refreshes
  // it when reading comes to the end.
  if (s != m_sizedStream) {
    m_sizedStream = s;
    m_streamSize = s->GetSize();
  }
  return m_streamSize;
}

bool QVDbAsciiDxfFiler::readAheadValid(QVDbRWStream* s) const {
  // If other code has moved the stream since the last fill, its position differs from m_streamAt
  // and the buffered bytes must not be used.
  return s == m_readAheadStream && static_cast<std::uint64_t>(s->Tell()) == m_streamAt;
}

QVDbRWStream* QVDbAsciiDxfFiler::readStream() {
  QVDbRWStream* s = stream();
  if (s == nullptr)
    throw std::logic_error(Msg::kDxfUnexpectedEndOfFile);
  // An invalid read-ahead is replaced by an empty one at the stream's present position; the first
  // readLine then fills it.
  if (!readAheadValid(s)) {
    m_readAheadStream = s;
    m_readAheadStart = m_streamAt = static_cast<std::uint64_t>(s->Tell());
    m_readAheadEnd = m_readAt = 0;
  }
  return s;
}

// Replaces the buffer with the bytes that follow it, so call it when the held bytes are used up.
// False means the end of the stream, and then the old buffer and its positions stay as they were.
bool QVDbAsciiDxfFiler::fillReadAhead(QVDbRWStream* s) {
  constexpr unsigned kReadAheadBytes = 64 * 1024;
  const std::uint64_t position = m_readAheadStart + m_readAheadEnd;
  std::uint64_t size = streamSize(s);
  // A stream that grew since its size was taken is asked again at its end.
  if (position >= size)
    size = m_streamSize = s->GetSize();
  if (position >= size)
    return false;
  if (!m_readAhead)
    m_readAhead.reset(new char[kReadAheadBytes]);
  // Compared in 64 bits before narrowing, so a large remainder cannot be cut to a small count.
  const unsigned count =
      size - position < kReadAheadBytes ? static_cast<unsigned>(size - position) : kReadAheadBytes;
  if (m_streamAt != position)
    s->Seek(static_cast<long>(position), QVDB::kSeekFromStart);
  // Until the bytes are in, the read-ahead stands for nothing.
  m_readAheadStream = nullptr;
  // If this throws, m_readAheadStream is still null, and the next read starts afresh instead of
  // using a half-filled buffer.
  s->GetBytes(m_readAhead.get(), count);
  m_readAheadStream = s;
  m_readAheadStart = position;
  m_streamAt = position + count;
  m_readAheadEnd = count;
  m_readAt = 0;
  return true;
}

// Writing must go where reading stopped, not where the read-ahead left the stream, so the stream
// is moved back first and the buffer dropped. If other code moved the stream meanwhile, its
// position is kept.
QVDbRWStream* QVDbAsciiDxfFiler::writeStream() {
  QVDbRWStream* s = stream();
  if (m_readAheadStream != nullptr && s != nullptr) {
    if (readAheadValid(s))
      s->Seek(static_cast<long>(m_readAheadStart + m_readAt), QVDB::kSeekFromStart);
    m_readAheadStream = nullptr;
  }
  return s;
}

// Appends runs of bytes up to a line end, refilling as often as needed, and consumes the line end
// without storing it. A last line without a line end is accepted; having no byte left at the start
// throws. A line that reaches limit is returned at that length and the rest stays unread.
void QVDbAsciiDxfFiler::readLine(QVDbRWStream* s, std::string& line, unsigned long limit) {
  line.clear();
  if (m_readAt == m_readAheadEnd && !fillReadAhead(s))
    throw std::logic_error(Msg::kDxfUnexpectedEndOfFile);
  unsigned long length = 0;
  for (;;) {
    const char* from = m_readAhead.get() + m_readAt;
    const unsigned long held = m_readAheadEnd - m_readAt;
    const char* stop = from + (held < limit - length ? held : limit - length);
    const char* p = findLineEnd(from, stop);
    const unsigned taken = static_cast<unsigned>(p - from);
    line.append(from, taken);
    length += taken;
    m_readAt += taken;
    if (p != stop) {
      // Copied now because the refill below overwrites the buffer p points into.
      const char c = *p;
      ++m_readAt;
      // The line end may be the last byte held, with its partner in the next block, so the buffer
      // is refilled before looking at the next byte.
      if (m_readAt == m_readAheadEnd && !fillReadAhead(s))
        return;
      // CR LF and LF CR end one line; CR CR and LF LF end two.
      const char next = m_readAhead[m_readAt];
      if (isLineEnd(static_cast<unsigned char>(next)) && next != c)
        ++m_readAt;
      return;
    }
    if (length >= limit || !fillReadAhead(s))
      return;
  }
}

// The percentage of the stream read, for the progress meter.
long QVDbAsciiDxfFiler::percentOf(QVDbRWStream* s, std::uint64_t position) {
  // An empty stream counts as 0 percent, which avoids dividing by zero.
  const std::uint64_t size = streamSize(s);
  return size != 0 ? static_cast<long>(position * 100 / size) : 0;
}

// Reads one group, a code line and a value line, into m_groupCode and m_value and makes it
// pending. The start and line are stored before reading, so that a failure can be reported with
// its place. Comment groups (999) are skipped, but the stored start lies before them: going back
// there reads the same group again.
void QVDbAsciiDxfFiler::readNext() {
  QVDbRWStream* s = stream();
  if (s == nullptr) {
    m_groupPosition = 0;
    m_groupLine = m_lines;
    throw std::logic_error(Msg::kDxfUnexpectedEndOfFile);
  }
  s = readStream();
  const std::uint64_t start = m_readAheadStart + m_readAt;
  m_groupPosition = static_cast<long>(start);
  m_groupLine = m_lines;
  for (;;) {
    readLine(s, m_codeLine, kMaxCodeLine);
    ++m_lines;
    short code = 0;
    if (!gc_atoi(m_codeLine.c_str(), code))
      throw std::logic_error(Msg::kDxfInvalidGroupCode);
    readLine(s, m_value, kMaxValueLine);
    ++m_lines;
    if (code == 999)
      continue;
    m_groupCode = code;
    break;
  }
  // These flags record whether a subclass marker has been read, and whether a data group came
  // before the first one.
  if (m_groupCode == 100)
    m_markerRead = true;
  else if (!m_markerRead && !precedesSubclassData(m_groupCode))
    m_fieldBeforeMarker = true;
  m_state = Ready;
  // The meter moves by at most one step per group, however many percent the group spans.
  if (QVDbHostApplicationServices* services = qvdbHostApplicationServices())
    if (percentOf(s, m_readAheadStart + m_readAt) > percentOf(s, start))
      services->meterProgress();
  // The group just read belongs to subclass data while markers are still waiting, so a marker
  // takes its place.
  if (!m_suppliedMarkers.empty() && !precedesSubclassData(m_groupCode))
    supplyMarker();
}

// Rewinds to the start of the group just read and presents the first waiting marker as a pending
// group 100. The real group is read again next time and may give way to the next marker. With two
// markers waiting before a group 8, the caller sees 100, 100, 8.
void QVDbAsciiDxfFiler::supplyMarker() {
  const long position = m_groupPosition;
  const std::uint64_t line = m_groupLine;
  seek(position, QVDB::kSeekFromStart);
  // seek leaves the line count alone; without this the lines of the group would be counted twice.
  m_lines = line;
  m_groupPosition = position;
  m_groupLine = line;
  m_groupCode = 100;
  m_value = m_suppliedMarkers.front();
  m_suppliedMarkers.erase(m_suppliedMarkers.begin());
  m_state = Ready;
}

void QVDbAsciiDxfFiler::supplySubclassMarkers(std::vector<std::string> markers) {
  m_suppliedMarkers = std::move(markers);
}

// Shows the groups from a place onwards to look, until it returns false or a group 0 ends the
// record, then goes back to where reading was. The waiting markers are set aside meanwhile, so
// look sees the file's own groups and uses none of them up. An exception from reading or from look
// restores both before it passes on.
template <class Look>
void QVDbAsciiDxfFiler::lookAhead(const Mark& from, Look look) {
  const Mark place = mark();
  std::vector<std::string> supplied;
  supplied.swap(m_suppliedMarkers);
  try {
    // When the place is the current one a group already pending is used as it is, without being
    // read again.
    if (from.position != place.position)
      restore(from);
    for (int code = nextItem(); code != 0 && look(code); code = nextItem()) {
    }
  } catch (...) {
    restore(place);
    m_suppliedMarkers.swap(supplied);
    throw;
  }
  restore(place);
  m_suppliedMarkers.swap(supplied);
}

bool QVDbAsciiDxfFiler::recordHoldsSubclassMarker() {
  bool found = false;
  lookAhead(mark(), [&found](int code) {
    found = code == 100;
    return !found;
  });
  return found;
}

void QVDbAsciiDxfFiler::watchMarkersFromHere() {
  // A pending group was read before the watch began, so the flags are worked out from it. With
  // none pending both start out false.
  const bool pending = m_state == Ready;
  m_markerRead = pending && m_groupCode == 100;
  m_fieldBeforeMarker = pending && !m_markerRead && !precedesSubclassData(m_groupCode);
}

bool QVDbAsciiDxfFiler::startsWithByteOrderMark() const {
  // Relies on m_codeLine still holding the first code line. Such a line makes gc_atoi fail, so the
  // question can be asked after readNext has thrown.
  return m_groupLine == 0 && m_codeLine.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

std::string QVDbAsciiDxfFiler::currentGroupText() const {
  // A value line may be long: its start tells which it is.
  constexpr std::size_t kShownValue = 40;
  std::string value = m_value.substr(0, kShownValue);
  if (m_value.size() > kShownValue)
    value += "...";
  for (char& c : value)
    if (static_cast<unsigned char>(c) < 0x20)
      c = ' ';
  return "group " + std::to_string(m_groupCode) + " \"" + value + "\" at line " + std::to_string(m_groupLine + 1);
}

bool QVDbAsciiDxfFiler::recordHoldsFieldsWithoutMarker(const Mark& fields) {
  bool marker = false;
  bool held = false;
  lookAhead(fields, [&](int code) {
    marker = code == 100;
    // A marker also sets held, as 100 is not among the base groups; the result therefore asks for
    // held without marker.
    held = held || !precedesSubclassData(code);
    return !marker;
  });
  return held && !marker;
}

void QVDbAsciiDxfFiler::readGroupIfNone() {
  if (m_state == NotReady)
    readNext();
}

// Takes the group by clearing the state, while m_groupCode and m_value stay in place. The typed
// reads work on these, so a value is read after nextItem and before the next group.
int QVDbAsciiDxfFiler::nextItem() {
  readGroupIfNone();
  m_state = NotReady;
  return m_groupCode;
}

int QVDbAsciiDxfFiler::currentGroupCode() {
  readGroupIfNone();
  return m_groupCode;
}

// Makes the group last read pending again without touching the stream. This holds while
// m_groupCode and m_value still belong to it, so not after another group has been read.
void QVDbAsciiDxfFiler::pushBackItem() { m_state = Ready; }

QVDbAsciiDxfFiler::Mark QVDbAsciiDxfFiler::mark() const {
  // A pending group has been read but not taken, so the mark must be its start: restoring then
  // reads it again.
  if (m_state == Ready)
    return Mark{m_groupPosition, m_groupLine};
  return Mark{tell(), m_lines};
}

void QVDbAsciiDxfFiler::restore(const Mark& place) {
  seek(place.position, QVDB::kSeekFromStart);
  m_lines = place.line;
}

bool QVDbAsciiDxfFiler::atEndOfObject() { return currentGroupCode() == 0; }

bool QVDbAsciiDxfFiler::atEOF() {
  const int code = currentGroupCode();
  // True at the groups that close a run of subclass data, not just at the end of the file: a new
  // record, a subclass marker, an embedded object or extended data. The group stays pending.
  return code == 0 || code == 100 || code == 101 || code == 1001;
}

bool QVDbAsciiDxfFiler::atExtendedData() { return currentGroupCode() == 1001; }

// The marker is taken when the name matches and stays pending otherwise, so a caller can try
// several names in turn. The comparison is case-sensitive.
bool QVDbAsciiDxfFiler::AtSubclassData(const QVDB::String& name) {
  if (currentGroupCode() != 100)
    return false;
  if (valueIsPlain()) {
    // The usual case compared as it is, without making the text.
    const unsigned long n = m_value.size();
    if (name.length() != n)
      return false;
    const wchar_t* chars = name.c_str();
    for (unsigned long i = 0; i < n; ++i)
      if (chars[i] != static_cast<wchar_t>(static_cast<unsigned char>(m_value[i])))
        return false;
  } else if (ReadString() != name) {
    return false;
  }
  m_state = NotReady;
  return true;
}

// upperName must already be in upper case, as just the file's value is folded. The current group
// is neither read nor taken here.
bool QVDbAsciiDxfFiler::valueUpperIs(const wchar_t* upperName) {
  const unsigned long n = static_cast<unsigned long>(std::wcslen(upperName));
  if (!valueIsPlain()) {
    QVDB::String text = ReadString();
    if (text.length() != n)
      return false;
    for (unsigned long i = 0; i < n; ++i)
      if (static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[i]))) != upperName[i])
        return false;
    return true;
  }
  if (m_value.size() != n)
    return false;
  for (unsigned long i = 0; i < n; ++i) {
    const wint_t c = static_cast<unsigned char>(m_value[i]);
    if (static_cast<wchar_t>(std::towupper(c)) != upperName[i])
      return false;
  }
  return true;
}

bool QVDbAsciiDxfFiler::atEmbeddedObjectStart() {
  if (currentGroupCode() != 101 || m_value != kEmbeddedObject)
    return false;
  m_state = NotReady;
  return true;
}

// ============================================================ typed reads

bool QVDbAsciiDxfFiler::valueIsPlain() const {
  // Without a caret or a byte from 0x80 up, bytes and characters are the same, and callers can
  // skip both the code page and the caret decoding. An empty value is plain.
  for (const char c : m_value)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '^')
      return false;
  return true;
}

QVDB::String QVDbAsciiDxfFiler::ReadString() {
  // Every code page of a drawing keeps ASCII as it is.
  if (valueIsPlain())
    return QVDB::String(m_value.data(), m_value.data() + m_value.size());
  QVDB::String value;
  ReadString(value);
  return value;
}

void QVDbAsciiDxfFiler::ReadString(QVDB::String& value) {
  if (valueIsPlain()) {
    value = QVDB::String(m_value.data(), m_value.data() + m_value.size());
    return;
  }
  const AnsiString read(m_value.data(), m_value.size());
  QVDB::String text;
  // Not plain but all ASCII means it holds carets: these need decoding, a code page does not
  // matter.
  if (allAscii(read)) {
    text = QVDB::String(read.begin(), read.end());
  } else if (DwgVersion() <= kLastCodePageVersion) {
    AnsiString bytes(read);
    QVDbDatabase* db = database();
    bytes.setCodepage(db != nullptr ? db->getDWGCODEPAGE() : QVDB::CODE_PAGE_UNDEFINED);
    text = QVDB::String(bytes);
  } else {
    AnsiString bytes(read);
    bytes.setCodepage(QVDB::CODE_PAGE_UTF_8);
    text = QVDB::String::CreateFromUtf8(bytes);
  }
  // Carets are decoded after the conversion to characters, so a byte equal to '^' inside a
  // multi-byte character is not mistaken for one.
  value = convertFromDxf(text);
}

// Keeps the value as bytes instead of converting it: carets are decoded, then the code page that
// fits the file version is set, UTF-8 after version 25.
void QVDbAsciiDxfFiler::ReadAnsiString(AnsiString& value) {
  value = convertFromDxfAnsi(AnsiString(m_value.data(), m_value.size()));
  if (DwgVersion() > kLastCodePageVersion) {
    value.setCodepage(QVDB::CODE_PAGE_UTF_8);
  } else {
    QVDbDatabase* db = database();
    value.setCodepage(db != nullptr ? db->getDWGCODEPAGE() : QVDB::CODE_PAGE_UNDEFINED);
  }
}

QVDB::String QVDbAsciiDxfFiler::convertFromDxf(const QVDB::String& text) {
  return decodeCarets<QVDB::String, wchar_t>(text);
}

AnsiString QVDbAsciiDxfFiler::convertFromDxfAnsi(const AnsiString& text) {
  AnsiString out = decodeCarets<AnsiString, char>(text);
  // decodeCarets builds a new text, so the code page has to be carried over.
  out.setCodepage(text.codepage());
  return out;
}

// An integer group that holds no number is damage, as a coordinate that
// holds none is: it fails its record rather than reading as 0.
long QVDbAsciiDxfFiler::readLong() const {
  const char* text = m_value.c_str();
  char* end = nullptr;
  // Leading blanks are skipped and text after the number is ignored: "12 mm" reads as 12. An end
  // that has not moved means there was no digit.
  const long value = std::strtol(text, &end, 10);
  if (end == text)
    throw std::invalid_argument(Msg::kDxfNoNumber);
  return value;
}

std::int64_t QVDbAsciiDxfFiler::readLongLong() const {
  const char* text = m_value.c_str();
  char* end = nullptr;
  const std::int64_t value = std::strtoll(text, &end, 10);
  if (end == text)
    throw std::invalid_argument(Msg::kDxfNoNumber);
  return value;
}

// The integer reads below share readLong and narrow its result by a cast, with no range check.
bool QVDbAsciiDxfFiler::ReadBool() { return readLong() != 0; }
signed char QVDbAsciiDxfFiler::ReadInt8() { return static_cast<signed char>(readLong()); }
short QVDbAsciiDxfFiler::ReadInt16() { return static_cast<short>(readLong()); }
int QVDbAsciiDxfFiler::ReadInt32() { return static_cast<int>(readLong()); }
std::int64_t QVDbAsciiDxfFiler::ReadInt64() { return readLongLong(); }
unsigned char QVDbAsciiDxfFiler::ReadUInt8() { return static_cast<unsigned char>(readLong()); }
unsigned short QVDbAsciiDxfFiler::ReadUInt16() { return static_cast<unsigned short>(readLong()); }
// The writer puts unsigned values out in signed form; the cast undoes that, so "-1" reads as
// 4294967295.
unsigned QVDbAsciiDxfFiler::ReadUInt32() { return static_cast<unsigned>(readLong()); }
std::uint64_t QVDbAsciiDxfFiler::ReadUInt64() { return static_cast<std::uint64_t>(readLongLong()); }

double QVDbAsciiDxfFiler::readDoubleValue() const {
  // Numbers read the same in every locale: the file's point is always ".".
  const char* text = m_value.c_str();
  double value = 0.0;
  // Common short numbers take the quick way; an exponent, a leading blank, a plus sign or too many
  // digits fall through to the full conversion.
  if (readShortDecimal(text, value))
    return value;
  char* end = nullptr;
  value = QVStrToD(text, &end);
  if (end == text)
    throw std::invalid_argument(Msg::kDxfNoNumber);
  // A number too large for a double comes back as infinity and is refused, so that it cannot enter
  // the drawing as a coordinate.
  if (std::isinf(value))
    throw std::out_of_range(Msg::kDxfNumberOutOfRange);
  return value;
}

double QVDbAsciiDxfFiler::ReadDouble() {
  const double value = readDoubleValue();
  // The group code decides: angle codes hold degrees and are returned in radians, so 180 becomes
  // pi. ReadAngle converts whatever the code is.
  return QVDxfCode::GetType(m_groupCode) == QVDxfCode::Angle ? value * kPi / 180.0 : value;
}

double QVDbAsciiDxfFiler::ReadAngle() { return readDoubleValue() * kPi / 180.0; }

void QVDbAsciiDxfFiler::ReadBinaryChunk(QVDB::BinaryData& data) {
  const unsigned long n = m_value.length();
  // Two digits make a byte. With an odd count the first digit stands alone, as if a 0 came before
  // it: "ABC" gives 0A BC.
  data.resize(static_cast<unsigned>((n + 1) / 2));
  unsigned long in = 0;
  unsigned out = 0;
  if (n % 2 == 1)
    data[out++] = static_cast<unsigned char>(hexDigit(m_value[in++]));
  for (; in < n; in += 2)
    data[out++] = static_cast<unsigned char>(hexDigit(m_value[in]) << 4 | hexDigit(m_value[in + 1]));
}

QVDbHandle QVDbAsciiDxfFiler::ReadHandle() { return QVDbHandle(m_value.c_str()); }

QVDbObjectId QVDbAsciiDxfFiler::ReadObjectId() {
  const QVDbHandle handle = ReadHandle();
  QVDbDatabase* db = database();
  // A null handle or a missing database gives a null id, and IdLoaded is not called.
  if (handle.isNull() || db == nullptr)
    return QVDbObjectId();
  QVDbObjectId id;
  // An alias for the handle takes precedence over the database's own lookup.
  const auto alias = m_aliases.empty() ? m_aliases.end() : m_aliases.find(static_cast<std::uint64_t>(handle));
  if (alias != m_aliases.end())
    id = alias->second;
  else
    db->getAcDbObjectId(id, true, handle, 0);
  // The kind of reference comes from the group code, so the group must still be the current one.
  return IdLoaded(QVDxfCode::GetType(m_groupCode), id);
}

// The point reads take the coordinate groups that follow the first: each
// next group of the expected code is consumed, the first other one stays
// pending.
void QVDbAsciiDxfFiler::readCoordinates(double* xyz, int count, bool readAhead) {
  // Kept because readNext overwrites m_groupCode; the following coordinates are expected at code +
  // 10 and code + 20, such as 10, 20, 30.
  const int code = m_groupCode;
  xyz[0] = readDoubleValue();
  for (int i = 1; i < count; ++i) {
    m_state = NotReady;
    readNext();
    // Returning here leaves the foreign group pending and the remaining entries of xyz at the
    // caller's defaults.
    if (m_groupCode != code + 10 * i)
      return;
    xyz[i] = readDoubleValue();
    m_state = NotReady;
  }
  if (readAhead)
    readNext();
}

void QVDbAsciiDxfFiler::ReadPoint3d(QVGePoint3d& value) {
  double xyz[3] = {0.0, 0.0, 0.0};
  // Reading ahead means that a group is pending on return in either case: the one after z, or the
  // one found where a coordinate was missing.
  readCoordinates(xyz, 3, true);
  value.set(xyz[0], xyz[1], xyz[2]);
}

void QVDbAsciiDxfFiler::ReadPoint2d(QVGePoint2d& value) {
  const int code = m_groupCode;
  double xyz[3] = {0.0, 0.0, 0.0};
  readCoordinates(xyz, 2, false);
  value.set(xyz[0], xyz[1]);
  // The state tells the two endings of readCoordinates apart: Ready when y was missing, NotReady
  // when both were taken.
  if (m_state == Ready)
    return;  // y was missing: its place holds the next group
  readNext();
  // A z that follows a 2D point is taken and dropped, so it does not reach the caller as an
  // unknown group; another code stays pending.
  if (m_groupCode == code + 20)
    m_state = NotReady;
}

void QVDbAsciiDxfFiler::ReadVector3d(QVGeVector3d& value) {
  double xyz[3] = {0.0, 0.0, 0.0};
  // No reading ahead: after a full triple nothing is pending, while a missing coordinate leaves
  // the group found in its place pending.
  readCoordinates(xyz, 3, false);
  value.set(xyz[0], xyz[1], xyz[2]);
}

void QVDbAsciiDxfFiler::ReadScale3d(QVGeScale3d& value) {
  // Factors missing from the file read as 1, not 0. The first entry is overwritten by the current
  // group's value.
  double xyz[3] = {0.0, 1.0, 1.0};
  readCoordinates(xyz, 3, false);
  value.set(xyz[0], xyz[1], xyz[2]);
}

void QVDbAsciiDxfFiler::ReadVector2d(QVGeVector2d& value) {
  double xyz[2] = {0.0, 0.0};
  // A following z group, if there is one, is not consumed here, unlike in ReadPoint2d.
  readCoordinates(xyz, 2, false);
  value.set(xyz[0], xyz[1]);
}

// Takes the next group and stores its value in the form its code calls for. A point also takes the
// coordinate groups that follow, with restype keeping the first code. Handles are stored as text,
// ids are resolved through ReadObjectId.
QVDB::ErrorStatus QVDbAsciiDxfFiler::nextRb(resbuf* rb) {
  const int code = nextItem();
  rb->restype = code;
  switch (QVDxfCode::GetType(code)) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
    case QVDxfCode::Handle:
      ResBufHelper::setString(rb, ReadString());
      break;
    case QVDxfCode::Bool:
      ResBufHelper::setBool(rb, ReadBool());
      break;
    case QVDxfCode::Integer8:
      ResBufHelper::setInt8(rb, ReadInt8());
      break;
    case QVDxfCode::Integer16:
      ResBufHelper::setInt16(rb, ReadInt16());
      break;
    case QVDxfCode::Integer32:
      ResBufHelper::setInt32(rb, ReadInt32());
      break;
    case QVDxfCode::Integer64:
      ResBufHelper::setInt64(rb, static_cast<long>(ReadInt64()));
      break;
    case QVDxfCode::Double:
      // The switch has already set angles apart, so the plain value is enough here.
      ResBufHelper::setDouble(rb, readDoubleValue());
      break;
    case QVDxfCode::Angle:
      ResBufHelper::setDouble(rb, ReadAngle());
      break;
    case QVDxfCode::Point: {
      QVGePoint3d point;
      ReadPoint3d(point);
      ResBufHelper::set3DPoint(rb, point);
      break;
    }
    case QVDxfCode::BinaryChunk: {
      QVDB::BinaryData data;
      ReadBinaryChunk(data);
      ResBufHelper::setBinaryData(rb, std::move(data));
      break;
    }
    case QVDxfCode::ObjectId:
    case QVDxfCode::SoftPointerId:
    case QVDxfCode::HardPointerId:
    case QVDxfCode::SoftOwnershipId:
    case QVDxfCode::HardOwnershipId:
      ResBufHelper::setObjectId(rb, ReadObjectId());
      break;
    default:
      // A code whose type has no case here ends up in QV_FATAL instead of being passed over.
      QV_FATAL();
  }
  return QVDB::eOk;
}
