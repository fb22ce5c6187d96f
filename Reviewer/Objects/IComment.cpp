/*
 * Stores the review texts and the answer number of a mark, carries them to and from a property
 * tree, and makes the time stamps for them. The container owns its slots through bare pointers, so
 * copying duplicates each slot and clear deletes them. Time stamps come from a replaceable clock
 * function that the whole program shares.
 */
#include "Objects/IComment.h"

#include <boost/locale/encoding_utf.hpp>

#include <ctime>

namespace reviewer {

namespace {

std::chrono::system_clock::time_point systemNow() { return std::chrono::system_clock::now(); }

ReviewClock reviewClock = &systemNow;

// The slots written and read are those between the first and the last.
constexpr std::size_t kFirstStoredSlot = 1;

// Keys count from zero while the stored slots start at id 1: id 1 gives "Comment.0" and id 3 gives
// "Comment.2".
std::string commentKey(int id) { return "Comment." + std::to_string(id - 1); }

}  // namespace

I_Comment::I_Comment(int id, const char* text) : m_id(id), m_text(text ? text : "") {}

bool I_Comment::SetText(const char* text) {
  // Null counts as empty text, and the copy lets text point into m_text itself.
  const std::string next(text ? text : "");
  if (next == m_text)
    return false;
  m_text = next;
  return true;
}

CommentsContainer::CommentsContainer(std::size_t n) {
  m_container.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    m_container.push_back(new I_Comment(int(i), ""));
}

// Delegating first makes the object complete, so the destructor frees the slots already copied if
// Assign throws.
CommentsContainer::CommentsContainer(const CommentsContainer& other) : CommentsContainer(0) { Assign(other); }

CommentsContainer& CommentsContainer::operator=(const CommentsContainer& other) {
  if (this != &other)
    Assign(other);
  return *this;
}

CommentsContainer::~CommentsContainer() { clear(); }

void CommentsContainer::clear() {
  for (I_Comment* c : m_container)
    delete c;
  m_container.clear();
}

void CommentsContainer::Assign(const CommentsContainer& other) {
  if (this == &other)
    return;
  clear();
  m_container.reserve(other.m_container.size());
  for (const I_Comment* c : other.m_container)
    m_container.push_back(new I_Comment(*c));
  m_idAnswer = other.m_idAnswer;
}

I_Comment* CommentsContainer::GetComment(int id) {
  for (I_Comment* c : m_container)
    if (c->GetId() == id)
      return c;
  return nullptr;
}

const I_Comment* CommentsContainer::GetComment(int id) const {
  // The cast picks the non-const overload; without it this would call itself forever.
  return const_cast<CommentsContainer*>(this)->GetComment(id);
}

const char* CommentsContainer::GetText(int id) const {
  const I_Comment* c = GetComment(id);
  // Null means there is no such slot; an empty slot gives "".
  return c ? c->GetText() : nullptr;
}

bool CommentsContainer::SetText(int id, const char* text) {
  I_Comment* c = GetComment(id);
  return c && c->SetText(text);
}

void CommentsContainer::Save(boost::property_tree::ptree& tree) const {
  tree.put("Answer", m_idAnswer);
  if (m_container.size() < 3)
    return;
  // With five slots this writes ids 1, 2 and 3, leaving out the number and checkbox columns at the
  // ends.
  for (std::size_t i = kFirstStoredSlot; i + 1 < m_container.size(); ++i)
    tree.put(commentKey(m_container[i]->GetId()), std::string(m_container[i]->GetText()));
}

void CommentsContainer::Read(const boost::property_tree::ptree& tree) {
  if (const auto answer = tree.get_optional<int>("Answer"))
    m_idAnswer = *answer;
  for (std::size_t i = kFirstStoredSlot; i <= 3 && i < m_container.size(); ++i) {
    if (const auto text = tree.get_optional<std::string>(commentKey(m_container[i]->GetId())))
      m_container[i]->SetText(text->c_str());
  }
}

std::string toUtf8(const std::wstring& text) {
  return boost::locale::conv::utf_to_utf<char>(text, boost::locale::conv::skip);
}

ReviewClock SetReviewClock(ReviewClock clock) {
  const ReviewClock old = reviewClock;
  // Null restores the system clock, so reviewClock can be called without a check.
  reviewClock = clock ? clock : &systemNow;
  return old;
}

std::string LocalTimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(reviewClock());
  std::tm local{};
  char buffer[32] = {};
  // A time that cannot be converted or formatted gives an empty stamp.
  if (!localtime_r(&now, &local) || std::strftime(buffer, sizeof buffer, "%d.%m.%Y %H:%M", &local) == 0)
    return {};
  return buffer;
}

}  // namespace reviewer
