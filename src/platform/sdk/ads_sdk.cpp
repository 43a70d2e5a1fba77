/*
 * Gives each consent value the short code that log lines print; a value outside the enumerators
 * falls past the switch and also reads UNKNOWN.
 */
#include "platform/sdk/ads_sdk.h"

namespace engine {

std::string_view ConsentName(Consent consent) {
    switch (consent) {
        case Consent::kUnderAge:
            return "UA";
        case Consent::kNonPersonalised:
            return "NPA";
        case Consent::kPersonalised:
            return "PA";
        case Consent::kNotEligible:
            return "NE";
        case Consent::kUnknown:
            return "UNKNOWN";
    }
    return "UNKNOWN";
}

}  // namespace engine
