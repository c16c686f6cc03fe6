#pragma once

#include <string>
#include <string_view>

// Any bytes as text that every file the program writes can hold: valid UTF-8 in which XML 1.0
// allows every character. A byte that starts no valid UTF-8 character, a control character
// other than tab, line feed and carriage return, and U+FFFE and U+FFFF each become U+FFFD, so
// that what was there still shows. Valid text comes back as it was.
std::string WritableText(std::string_view bytes);
