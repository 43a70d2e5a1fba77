// prefs, set_pref, delete_pref: the saved progress as the game stores it. Writes go through
// the store, so they are committed before the answer is sent.
#include <fmt/format.h>

#include <limits>
#include <string>

#include "platform/driver/arguments.h"
#include "platform/driver/commands.h"
#include "platform/store/errors.h"
#include "platform/store/pref_store.h"

namespace engine::driver {

using json = nlohmann::ordered_json;

namespace {

// Commands call this after their argument names are checked, so a malformed request is reported
// before a missing store. The dereference relies on Fail not returning.
PrefStore& Store(CommandContext& ctx, const Arguments& args) {
    if (!ctx.services.prefs) args.Fail("no preference store is open");
    return *ctx.services.prefs;
}

// The shortest decimal that reads back as the same float, so 0.1f answers 0.1 and not
// 0.10000000149011612.
double FloatForJson(float value) {
    return std::stod(fmt::format("{}", value));
}

// The order of the tests does not matter, as a variant holds one type at a time; std::get at the
// end would throw for a type other than string.
json ValueJson(const PrefValue& value) {
    if (auto* i = std::get_if<int>(&value)) return *i;
    if (auto* f = std::get_if<float>(&value)) return FloatForJson(*f);
    return std::get<std::string>(value);
}

std::string RequiredKey(const Arguments& args) {
    auto key = args.String("key");
    if (!key || key->empty()) args.Fail("'key' is required (a non-empty string)");
    return *key;
}

}  // namespace

json Prefs(CommandContext& ctx, const json& request) {
    Arguments args(request, "prefs", {});
    json prefs = json::object();
    for (const PrefEntry& e : Store(ctx, args).Entries()) prefs[e.key] = ValueJson(e.value);
    json out{{"ok", true}};
    out["prefs"] = std::move(prefs);  // moved, not copied through an initializer list
    return out;
}

json SetPref(CommandContext& ctx, const json& request) {
    Arguments args(request, "set_pref", {"key", "int", "float", "string"});
    std::string key = RequiredKey(args);
    // The branches below dereference the optional of the chosen field without a test, on the
    // strength of this check.
    std::string_view kind = args.ExactlyOneOf({"int", "float", "string"});
    PrefStore& store = Store(ctx, args);
    PrefValue written;
    try {
        if (kind == "int") {
            // Read as 64 bits so that 2147483648 is refused here instead of being changed by the
            // cast to int.
            int64_t v = *args.Integer("int");
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                args.Fail("'int' must fit in 32 bits");
            store.SetInt(key, int(v));
            written = int(v);
        } else if (kind == "float") {
            double v = *args.Number("float");
            // Compared as a double, before narrowing: 1e39 exceeds the largest float, about
            // 3.4e38, and converting it would be undefined behaviour.
            if (std::abs(v) > double(std::numeric_limits<float>::max())) args.Fail("'float' is out of range");
            store.SetFloat(key, float(v));
            // Keeps the narrowed value, so the answer shows what was handed to the store and not
            // what was asked for: 16777217 has no exact float and answers as 16777216.
            written = float(v);
        } else {
            std::string v = *args.String("string");
            store.SetString(key, v);
            // Moved only after SetString has used it; the other way round the store would be given
            // a moved-from string.
            written = std::move(v);
        }
    } catch (const StoreError& e) {
        args.Fail(e.what());
    }
    return json{{"ok", true}, {"key", key}, {"value", ValueJson(written)}};
}

json DeletePref(CommandContext& ctx, const json& request) {
    Arguments args(request, "delete_pref", {"key"});
    std::string key = RequiredKey(args);
    PrefStore& store = Store(ctx, args);
    // Must be asked before the delete, after which the key is gone either way. A key that was not
    // there is still passed to DeleteKey, and the answer then tells the two cases apart through
    // "existed".
    bool existed = store.HasKey(key);
    try {
        store.DeleteKey(key);
    } catch (const StoreError& e) {
        args.Fail(e.what());
    }
    return json{{"ok", true}, {"key", key}, {"existed", existed}};
}

}  // namespace engine::driver
