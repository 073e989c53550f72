#pragma once

#include "engine/text.h"

namespace vantrel {

// The text that PASTE puts into the display for a text read from the clipboard. Two things are
// mended, and everything else goes in as it stands:
//  - one line break at the end (CR LF, LF or CR), as a terminal or a spreadsheet cell copies a
//    number, is dropped, so that the number is not left above an empty line;
//  - a text that is, less surrounding blanks, one number written with digit grouping in a form
//    that cannot be misread becomes that number without its separators, so that the number shown
//    is the number used. The forms: an optional "-" or minus sign U+2212 (written "-"), a first
//    group of one to three digits, then groups of exactly three digits, then optionally "." and
//    digits. All separators are one and the same character: a space, a no-break space (U+00A0),
//    a narrow no-break space (U+202F), a thin space (U+2009) or an apostrophe; or "," when the
//    number also has a "." fraction or more than one ",". So "1,234" and "1.234,5" stay as they
//    are.
Text cleanPastedText(Text text);

} // namespace vantrel
