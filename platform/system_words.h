#pragma once

#include "platform/user_language.h"

#if !defined(_WIN32)
// The C library's words for an errno value (strerror), as UTF-8: in
// English, or in the language of the user's LC_MESSAGES as the C library
// has it. nullptr when that language is asked for and the C library has
// only its English words (its translations aren't installed), so that a
// note can speak one language. Valid until the next call.
const char* SystemWords(int code, Language language);
#endif
