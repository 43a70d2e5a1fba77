// Which game language a device asks for: the engine's system language and the locale codes,
// walked through one fixed table (the first matching row decides). The enabled check of the
// language table comes afterwards, in the manager.
#pragma once

#include <string_view>

#include "localization/languages.h"
#include "platform/system/system_info.h"

namespace verdict {

// Codes compare exactly and case-sensitively ("pt" + "BR"); Portuguese and Spanish are known
// only from the locale with their exact country. Nothing matching gives English.
LocalizationLanguageEnum LanguageFromDevice(engine::SystemLanguage systemLanguage,
                                            std::string_view localeLanguage, std::string_view localeCountry);

}  // namespace verdict
