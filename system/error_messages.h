#pragma once

// The system's own words for a failure, as UTF-8: strerror on POSIX, the
// system's message on Windows.

// The words for `code` (an errno value on POSIX, a system error code on
// Windows), on one line. inUsersLanguage asks for the user's messages'
// language rather than English: POSIX then has the C library's words in
// the language of the user's LC_MESSAGES, and nullptr when it has none of
// its own there (its translations aren't installed), so that a note can
// speak one language; Windows speaks the user's language always. Valid
// until the next call.
const char* ErrorMessage(unsigned long code, bool inUsersLanguage);
