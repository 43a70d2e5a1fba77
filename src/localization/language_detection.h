// Which game language a device asks for: the engine's system language and the locale codes,
// walked through one fixed table (the first matching row decides). The enabled check of the
// language table comes afterwards, in the manager.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "localization/languages.h"
#include "platform/system/system_info.h"

namespace verdict {

// Codes compare exactly and case-sensitively ("pt" + "BR"); Portuguese and Spanish are known
// only from the locale with their exact country. Nothing matching gives English.
LocalizationLanguageEnum LanguageFromDevice(engine::SystemLanguage systemLanguage,
                                            std::string_view localeLanguage, std::string_view localeCountry);

// A language asked for by code (the command line's --lang): a locale the table above turns into
// that language. A game short form ("es_ES", "kr") or a plain code that names one game language
// ("es" is Spanish of Spain, "pt" Brazilian Portuguese, "ko" and "kr" Korean) gives that
// language's locale; any other locale code ("en_GB", "es_MX", "sv") is taken as it is. "zh" names
// two languages and is refused with an error naming zh_CN and zh_TW.
struct LanguageCodeChoice {
    std::optional<engine::LocaleInfo> locale;
    std::string error;  // when there is no locale
};
LanguageCodeChoice LocaleForLanguageCode(std::string_view code);

}  // namespace verdict
