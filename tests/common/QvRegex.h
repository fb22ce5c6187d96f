// Regular expressions for tests, on the C library's extended syntax
// (regex.h), written with the escapes of ECMAScript that tests use: \d \D
// \s \S \w \W, \r \n \t, and non-capturing groups (?:...). A lazy quantifier
// or a look-around is refused: the C syntax has none.
//
// Not std::regex: under the sanitizers GCC cannot follow the moves of its
// automaton's states and warns that each may read an unset std::function, in
// every program that compiles a pattern.
#pragma once

#include <regex.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qvtest {

class Regex {
 public:
  // std::invalid_argument for a pattern the C syntax cannot take.
  explicit Regex(const std::string& pattern) {
    const std::string translated = translate(pattern);
    const int status = regcomp(&m_regex, translated.c_str(), REG_EXTENDED);
    if (status != 0) {
      char text[256];
      regerror(status, &m_regex, text, sizeof text);
      throw std::invalid_argument("pattern \"" + pattern + "\": " + text);
    }
  }
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;
  ~Regex() { regfree(&m_regex); }

  // The first match: groups[0] is the whole match, groups[i] the i-th
  // capturing group (empty when it took no part).
  bool search(const std::string& text, std::vector<std::string>* groups = nullptr) const {
    return find(text, 0, false, groups) != std::string::npos;
  }
  bool search(const std::string& text, std::vector<std::string>& groups) const { return search(text, &groups); }

  // The whole text matches.
  bool matches(const std::string& text, std::vector<std::string>* groups = nullptr) const {
    std::vector<std::string> found;
    const std::size_t at = find(text, 0, false, &found);
    if (at != 0 || found[0].size() != text.size())
      return false;
    if (groups != nullptr)
      *groups = std::move(found);
    return true;
  }
  bool matches(const std::string& text, std::vector<std::string>& groups) const { return matches(text, &groups); }

  // Every match, each beginning where the one before ended.
  std::vector<std::vector<std::string>> all(const std::string& text) const {
    std::vector<std::vector<std::string>> result;
    std::size_t from = 0;
    while (from <= text.size()) {
      std::vector<std::string> groups;
      const std::size_t at = find(text, from, from > 0, &groups);
      if (at == std::string::npos)
        break;
      from = at + (groups[0].empty() ? 1 : groups[0].size());
      result.push_back(std::move(groups));
    }
    return result;
  }

 private:
  // The offset of the first match at or after `from` (npos for none), its
  // groups filled. The text may hold zero bytes.
  std::size_t find(const std::string& text, std::size_t from, bool notAtStart,
                   std::vector<std::string>* groups) const {
    std::vector<regmatch_t> spans(m_regex.re_nsub + 1);
    spans[0].rm_so = static_cast<regoff_t>(from);
    spans[0].rm_eo = static_cast<regoff_t>(text.size());
    const int flags = REG_STARTEND | (notAtStart ? REG_NOTBOL : 0);
    if (regexec(&m_regex, text.c_str(), spans.size(), spans.data(), flags) != 0)
      return std::string::npos;
    if (groups != nullptr) {
      groups->clear();
      groups->push_back(part(text, spans[0]));
      for (std::size_t index : m_capturing)
        groups->push_back(part(text, spans[index]));
    }
    return static_cast<std::size_t>(spans[0].rm_so);
  }

  static std::string part(const std::string& text, const regmatch_t& span) {
    if (span.rm_so < 0)
      return std::string();
    return text.substr(static_cast<std::size_t>(span.rm_so), static_cast<std::size_t>(span.rm_eo - span.rm_so));
  }

  std::string translate(const std::string& pattern) {
    const auto refuse = [&](const char* what) {
      throw std::invalid_argument("pattern \"" + pattern + "\": " + what);
    };
    std::string out;
    std::size_t groups = 0;
    bool inClass = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      const char c = pattern[i];
      if (c == '\\') {
        if (i + 1 == pattern.size())
          refuse("ends in a backslash");
        const char n = pattern[++i];
        if (inClass) {
          switch (n) {
            case 'd': out += "0-9"; break;
            case 's': out += "[:space:]"; break;
            case 'w': out += "[:alnum:]_"; break;
            case 'D': case 'S': case 'W': case ']': case '-': case '^': refuse("escape inside a class"); break;
            default: out += n;  // a backslash is plain inside a class
          }
          continue;
        }
        switch (n) {
          case 'd': out += "[0-9]"; break;
          case 'D': out += "[^0-9]"; break;
          case 's': out += "[[:space:]]"; break;
          case 'S': out += "[^[:space:]]"; break;
          case 'w': out += "[[:alnum:]_]"; break;
          case 'W': out += "[^[:alnum:]_]"; break;
          case 'r': out += '\r'; break;
          case 'n': out += '\n'; break;
          case 't': out += '\t'; break;
          default:
            if (std::string(".[]()*+?{}|^$\\").find(n) != std::string::npos) {
              out += '\\';
              out += n;
            } else if ((n >= 'a' && n <= 'z') || (n >= 'A' && n <= 'Z') || (n >= '0' && n <= '9')) {
              refuse("unknown escape");
            } else {
              out += n;
            }
        }
        continue;
      }
      if (inClass) {
        out += c;
        if (c == '[' && i + 1 < pattern.size() && pattern[i + 1] == ':') {
          const std::size_t end = pattern.find(":]", i + 2);
          if (end == std::string::npos)
            refuse("unclosed character class name");
          out += pattern.substr(i + 1, end + 2 - (i + 1));
          i = end + 1;
        } else if (c == ']') {
          inClass = false;
        }
        continue;
      }
      switch (c) {
        case '[':
          inClass = true;
          out += c;
          // A leading ^ and a ']' right after the bracket are the class's own.
          if (i + 1 < pattern.size() && pattern[i + 1] == '^')
            out += pattern[++i];
          if (i + 1 < pattern.size() && pattern[i + 1] == ']')
            out += pattern[++i];
          break;
        case '(':
          ++groups;
          if (i + 1 < pattern.size() && pattern[i + 1] == '?') {
            if (i + 2 >= pattern.size() || pattern[i + 2] != ':')
              refuse("look-around");
            i += 2;
          } else {
            m_capturing.push_back(groups);
          }
          out += c;
          break;
        case '*':
        case '+':
        case '?':
        case '}':
          if (i + 1 < pattern.size() && pattern[i + 1] == '?')
            refuse("lazy quantifier");
          out += c;
          break;
        default:
          out += c;
      }
    }
    if (inClass)
      refuse("unclosed class");
    return out;
  }

  regex_t m_regex;
  std::vector<std::size_t> m_capturing;
};

}  // namespace qvtest
