#pragma once

#if !defined(_WIN32)
// The C library's words for an errno value (strerror), in the language of
// the user's LC_MESSAGES as the C library has it, as UTF-8; English where
// it has no such words. Valid until the next call.
const char* SystemWords(int code);
#endif
