// The locale variables as the C library loads them.
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "system/locale_charset.h"

// Static, because each variable's codeset pointer must still be valid after the loop, and
// nl_langinfo's own buffer can change with the next setlocale; snprintf cuts a name longer than 63
// bytes.
LocaleCharset UsersLocaleCharset(char* setName, std::size_t size) {
    static char codesets[3][64];
    LocaleVariable variables[3] = {};
    const char* const names[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (std::size_t i = 0; i < 3; ++i) {
        variables[i].value = std::getenv(names[i]);
        if (variables[i].value == nullptr || *variables[i].value == 0) continue;
        // A locale that can't be loaded keeps codeset nullptr, which LocaleCharsetFor takes to
        // mean going by the variable's name alone.
        if (std::setlocale(LC_CTYPE, variables[i].value) == nullptr) continue;
        std::snprintf(codesets[i], sizeof codesets[i], "%s", nl_langinfo(CODESET));
        variables[i].codeset = codesets[i];
        variables[i].multiByte = MB_CUR_MAX > 1;
    }
    // Set back before deciding, so the process stays in the C locale.
    std::setlocale(LC_CTYPE, "C");
    std::size_t naming = 0;
    const LocaleCharset charset = LocaleCharsetFor(variables, &naming);
    if (charset != LocaleCharset::Utf8) CharsetName(variables[naming], setName, size);
    return charset;
}
