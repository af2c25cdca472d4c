#pragma once
// The markup the localized texts understand, found without a regular-expression engine: one
// left-to-right pass per search, no recursion, linear in the text's length whatever it holds
// (unclosed or nested tags, very long lines, lone surrogates). Positions are UTF-16 unit
// indexes into the text searched.
//
// The matches are exactly those of these patterns in single-line mode ('.' takes line breaks
// too), searched from left to right, each search starting where the last match ended:
//   tag pairs  <open>(.*?)<close>                     e.g. <shaketxt1>(.*?)</shaketxt1>
//   links      <a href=([^>\n\s]+)>(.*?)(</a>)
// The leftmost match wins and its inner group is the shortest (it ends at the first closing
// tag after the opening one). In a link the target is one or more units that are not '>', a
// line break or white space (\s: tab to carriage return, U+0085 and the Unicode space
// separators), directly followed by '>'.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace yarv::UIUtilities {

struct TagMatch {
  size_t begin = 0, end = 0;            // the whole match
  size_t innerBegin = 0, innerEnd = 0;  // the text between the tags
  size_t nameBegin = 0, nameEnd = 0;    // a link's target (empty for tag pairs)
};

// Every match of <open>(.*?)<close> in `text`, left to right, into `out` (replacing it). Empty
// tags match nothing.
void ScanTagPairs(std::u16string_view text, std::u16string_view open, std::u16string_view close,
                  std::vector<TagMatch>& out);
// Every match of <a href=([^>\n\s]+)>(.*?)(</a>) in `text`, left to right, into `out`.
void ScanLinks(std::u16string_view text, std::vector<TagMatch>& out);
// Whether `text` holds a match of <open>(.*?)<close>.
bool HasTagPair(std::u16string_view text, std::u16string_view open, std::u16string_view close);

// The text without its markup runs, for measuring: from the start, each '<' up to the first
// '>' after it is removed, brackets included; a '<' with no '>' after it and the rest stay.
std::u16string StripMarkup(std::u16string_view text);

}  // namespace yarv::UIUtilities
